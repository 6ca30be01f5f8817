/*
 * Turns a command line into one run of the program and its exit status. Parse fills an Options or
 * throws a UsageError, which RunProgram reports with status 2; RunMode then sets up the engine and
 * hands over to the single mode that was asked for, where 0 means success and 1 a failure. Modes
 * that play the game go through WithGameScene, which binds the player's store, builds the scene,
 * runs the mode and turns its result into a failure when saving broke down. The level tools bind
 * an in-memory store instead, and export and import work on the store directly without a scene.
 * Engine settings, the pinned display and the bound store are process-wide, so the order of the
 * steps in RunMode matters.
 */
#include "scene/Program.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/FileReader.h"
#include "engine/backend/FrontEnd.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "config/GameSettings.h"
#include "config/Loader.h"
#include "levels/LayerTemplateData.h"
#include "levels/MakePositionCreateFile.h"
#include "levels/PinnedBoards.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "model/GameSession.h"
#include "save/SaveHome.h"
#include "platform/DeviceProfile.h"
#include "platform/HouseAdsProvider.h"
#include "scene/GameConfig.h"
#include "scene/GameScene.h"
#include "tools/Autoplay.h"
#include "tools/LevelChecker.h"
#include "tools/PlayerScript.h"
#include "text/Texts.h"
#include "ui/ScreenNotice.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "velmora";
constexpr const char* kWindowTitle = "Velmora";

// What the command line asked for, after checking. An optional member stays empty when its option
// was not given, and the combination checks in Parse and the defaults in the modes depend on
// telling that apart from a given value: --frames 0 is a request, no --frames is not.
struct Options {
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<fs::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<engine::DateTime> now;
    bool exportSave = false;
    std::optional<fs::path> importSave;
    bool checkLevels = false;
    std::optional<int> autoplay;
    bool makeLevelPosition = false;
    std::optional<fs::path> outDir;
    std::optional<int> from, to;
    std::optional<fs::path> screenshot;
    float after = 1.0f;
    std::optional<fs::path> positionsDir;
    std::optional<fs::path> assets;
    std::optional<fs::path> pins;
    std::optional<fs::path> script;
    std::optional<engine::LogLevel> logLevel;
    std::optional<std::string> device;
    std::optional<std::string> ads;
};

// Thrown by Whole, Seconds and Parse, and caught by type in RunProgram, which adds the program
// name and a pointer to the help. It does not derive from std::exception, so a handler for that
// type would let it pass.
struct UsageError {
    std::string message;
};

// Validators check quietly: their ranges would otherwise crowd the option names in the help.
CLI::Validator Quiet(CLI::Validator v) {
    v.description("");
    return v;
}

constexpr long kMaxFrames = 1'000'000'000;  // over six months of game time

// A whole number in decimal digits (a leading '-' for a signed type) within lo … hi, or a usage error.
template <class T>
T Whole(const char* option, const std::string& text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no '+', and for an unsigned type no '-', so "-1" as a seed
    // fails. It stops at the first character it cannot use: "12x" yields 12 but leaves stop short
    // of the end, which is why the end is compared too. A number too large for T comes back in ec
    // instead of wrapping.
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < lo || value > hi)
        throw UsageError{std::string(option) + " needs a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'"};
    return value;
}

// Seconds as a decimal number within lo … hi (no infinity, no NaN), or a usage error.
float Seconds(const char* option, const std::string& text, int lo, int hi) {
    // Digits with at most one point, as a person writes seconds (strtod alone would also take spaces,
    // hexadecimal or "inf"); not from_chars, which some standard libraries lack for floating point.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                        std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
    char* stop = nullptr;
    // strtod runs only on text that passed the digit test; otherwise stop stays null, and the test
    // below ends at !digits before it would be compared. "5." and ".5" are accepted. A very long
    // row of digits can overflow to infinity, which isfinite turns away, and a locale with another
    // decimal sign makes strtod stop early, which the end comparison catches.
    const double value = digits ? std::strtod(text.c_str(), &stop) : 0;
    if (!digits || stop != text.c_str() + text.size() || !std::isfinite(value) || value < lo || value > hi)
        throw UsageError{std::string(option) + " needs a number of seconds from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'"};
    return static_cast<float>(value);
}

// Help is printed (and the program ends with 0) when asked for; usage errors are thrown.
enum class ParseOutcome { Run, Help };

// Works in three stages: CLI11 collects the raw texts into locals, the given ones are converted
// into `o`, and then the combinations are checked. A thrown UsageError can leave `o` half filled,
// so the caller must not use it after one. The language choice is the one effect that reaches
// beyond `o`: it takes hold during parsing.
ParseOutcome Parse(int argc, char** argv, Options& o) {
    CLI::App app("A portrait word puzzle. With no options the game opens in a window.", "velmora");
    app.set_help_flag("--help,-h", "show this help and exit");
    app.get_formatter()->column_width(28);

    // Numbers are taken as text and read here, whole and in range, not by the library, which
    // saturates a number past its type's range and reads "-1" as a huge unsigned seed.
    std::string frames, seed, after, autoplay, from, to;
    std::string dataDir, now, importSave, outDir, screenshot, positions, script, logLevel, assets, pins, device, ads;
    app.add_flag("--version", o.version, "show the version and exit");
    app.add_flag("--headless", o.headless, "no window and no audio; frames advance at a fixed 1/60 s");
    auto* framesOpt = app.add_option("--frames", frames, "with --headless: run N frames, then exit")
                          ->type_name("N");
    auto* dataDirOpt = app.add_option("--data-dir", dataDir,
                                      "where the save store lives (default: $XDG_DATA_HOME/velmora,\n"
                                      "else ~/.local/share/velmora)")->type_name("DIR");
    auto* seedOpt = app.add_option("--seed", seed, "seed of the random generator")->type_name("N");
    auto* nowOpt = app.add_option("--now", now, "start the clock at this local date and time")
                       ->type_name("YYYY-MM-DDTHH:MM");
    auto* assetsOpt = app.add_option("--assets", assets,
                                     "read levels, position files and art from DIR (default: the\n"
                                     "assets folder found beside the program)")->type_name("DIR");
    app.add_flag("--export-save", o.exportSave,
                 "write the whole save store to standard output as one JSON\n"
                 "object");
    auto* importOpt = app.add_option("--import-save", importSave,
                                     "replace the save store with a file written by --export-save")->type_name("FILE");
    auto* shotOpt = app.add_option("--screenshot", screenshot,
                                   "with --headless: render the frame reached after --after seconds\n"
                                   "of game time (default 1) to a 1080 x 1920 PNG, then exit (with\n"
                                   "--autoplay: a frame of the demo)")->type_name("FILE.png");
    auto* afterOpt = app.add_option("--after", after, "with --screenshot: how much game time to run first")
                         ->type_name("SECONDS");
    auto* autoplayOpt = app.add_option("--autoplay", autoplay,
                                       "play N levels from the profile's next level as a player would,\n"
                                       "then print a summary (with --headless: as fast as possible)")
                            ->type_name("N");
    app.add_flag("--make-level-position", o.makeLevelPosition,
                 "with --headless: lay out and write the position files of the levels");
    auto* outOpt = app.add_option("--out", outDir,
                                  "with --make-level-position: where the files go (default:\n"
                                  "DIR/LevelPosition with --assets DIR, else the source tree's\n"
                                  "assets/LevelPosition)")->type_name("DIR");
    auto* pinsOpt = app.add_option("--pins", pins,
                                   "with --make-level-position: boards laid out by hand, written as\n"
                                   "given")->type_name("FILE");
    auto* fromOpt = app.add_option("--from", from, "with --make-level-position: the first level to make")
                        ->type_name("N");
    auto* toOpt = app.add_option("--to", to, "with --make-level-position: the last level to make")
                      ->type_name("M");
    app.add_flag("--check-levels", o.checkLevels,
                 "check every catalogue level and its position file; exit 0 when\n"
                 "all is well");
    auto* positionsOpt = app.add_option("--positions", positions,
                                        "with --check-levels: read position files from DIR instead of\n"
                                        "the assets")
                             ->type_name("DIR");
    auto* scriptOpt = app.add_option("--script", script,
                                     "run a player's journey from FILE (taps, words, keys, checks; see\n"
                                     "the README), one line of output per step; exit 0 when every\n"
                                     "line ran")->type_name("FILE");
    auto* logOpt = app.add_option("--log-level", logLevel, "lowest level of log lines on the console: error, warning,\n"
                                                            "info or debug (default: warning)")
                       ->type_name("LEVEL")->check(Quiet(CLI::IsMember({"error", "warning", "info", "debug"})));

    auto* deviceOpt = app.add_option("--device", device,
                                     "play on a phone or tablet profile: its aspect, safe area and\n"
                                     "cutouts (list: print the profiles and exit)")->type_name("NAME|list");
    auto* adsOpt = app.add_option("--ads", ads,
                                  "how the local ads provider answers: fill, nofill, offline, or\n"
                                  "slow=S (fill after S seconds)")->type_name("MODE");
    Texts::Choose(Texts::FromEnvironment());  // the system's locale, unless --lang says otherwise
    app.add_option_function<std::string>("--lang", [](const std::string& code) { Texts::Choose(code, true); },
                                         "the language of the game's texts, as tr or pt_BR (default: the\n"
                                         "system's locale; English where a table has no text)")
        ->type_name("CODE")
        ->check(Quiet(CLI::Validator([](std::string& code) {
            // CLI11 takes an empty string from a validator as accepted and any other text as the
            // error to show, which then arrives below as a ParseError.
            return Texts::Normalise(code) ? std::string() : "'" + code + "' is not a language code such as tr or pt_BR";
        }, "")));

    try {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first; the other
        // way round, --help would end as a usage error with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return ParseOutcome::Help;
    } catch (const CLI::ParseError& e) {
        throw UsageError{e.what()};
    }

    // Conversion goes by count(), not by whether the text is empty, so an option given with an
    // empty value still reaches Whole or Seconds and is refused there instead of being taken as
    // absent.
    if (framesOpt->count()) o.frames = Whole<long>("--frames", frames, 0, kMaxFrames);
    if (seedOpt->count()) o.seed = Whole<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max());
    if (afterOpt->count()) o.after = Seconds("--after", after, 0, 3600);
    if (autoplayOpt->count()) o.autoplay = Whole<int>("--autoplay", autoplay, 1, 100000);
    if (fromOpt->count()) o.from = Whole<int>("--from", from, 1, 1000000);
    if (toOpt->count()) o.to = Whole<int>("--to", to, 1, 1000000);
    // An empty folder or file name would quietly stand for the current folder.
    for (const auto& [opt, name, value] : {std::tuple{dataDirOpt, "--data-dir", &dataDir}, {assetsOpt, "--assets", &assets},
                                          {outOpt, "--out", &outDir}, {positionsOpt, "--positions", &positions},
                                          {importOpt, "--import-save", &importSave}, {shotOpt, "--screenshot", &screenshot},
                                          {pinsOpt, "--pins", &pins}, {scriptOpt, "--script", &script}})
        if (opt->count() && value->empty()) throw UsageError{std::string(name) + " needs a name, not an empty text"};
    if (dataDirOpt->count()) o.dataDir = fs::path(dataDir);
    if (nowOpt->count()) {
        o.now = engine::DateTime::Parse(now);
        if (!o.now) throw UsageError{"--now needs a local date and time as YYYY-MM-DDTHH:MM, not '" + now + "'"};
    }
    if (importOpt->count()) o.importSave = fs::path(importSave);
    if (shotOpt->count()) o.screenshot = fs::path(screenshot);
    if (outOpt->count()) o.outDir = fs::path(outDir);
    if (positionsOpt->count()) o.positionsDir = fs::path(positions);
    if (assetsOpt->count()) o.assets = fs::path(assets);
    if (pinsOpt->count()) o.pins = fs::path(pins);
    if (scriptOpt->count()) o.script = fs::path(script);
    if (deviceOpt->count()) o.device = device;
    if (adsOpt->count()) {
        std::string why;
        // This call only finds out whether the text is valid; its result is dropped. The text
        // itself is kept, and SetUpEngine passes it on to the ads provider.
        if (!HouseAdsAnswer::Parse(ads, 0, &why)) throw UsageError{"--ads " + why};
        o.ads = ads;
    }
    if (logOpt->count()) {
        static const std::map<std::string, engine::LogLevel> levels = {{"error", engine::LogLevel::Error},
                                                                       {"warning", engine::LogLevel::Warning},
                                                                       {"info", engine::LogLevel::Info},
                                                                       {"debug", engine::LogLevel::Debug}};
        // The option's IsMember check has let through only these four names, so at() finds the
        // entry. The two lists must stay in step: a name added only to the check would make at()
        // throw an exception that RunProgram does not handle.
        o.logLevel = levels.at(logLevel);
    }

    // These pair checks come before the general mode count below because they can say more exactly
    // what is wrong, such as an option that needs --headless. Several of the pairs would be
    // stopped by the count as well, with its plainer message.
    if (o.frames && !o.headless) throw UsageError{"--frames only works with --headless"};
    if (o.exportSave && o.importSave) throw UsageError{"--export-save and --import-save cannot be combined"};
    if (o.screenshot && !o.headless) throw UsageError{"--screenshot only works with --headless"};
    if (o.screenshot && o.frames) throw UsageError{"--screenshot and --frames cannot be combined"};
    if (o.autoplay && o.frames) throw UsageError{"--autoplay cannot be combined with --frames"};
    if (o.makeLevelPosition && !o.headless) throw UsageError{"--make-level-position only works with --headless"};
    if ((o.outDir || o.from || o.to || o.pins) && !o.makeLevelPosition)
        throw UsageError{"--out, --from, --to and --pins only work with --make-level-position"};
    if (o.from && o.to && *o.to < *o.from) throw UsageError{"--to must not be below --from"};
    if (o.positionsDir && !o.checkLevels) throw UsageError{"--positions only works with --check-levels"};
    if (o.script && (o.frames || o.screenshot || o.autoplay || o.makeLevelPosition || o.checkLevels ||
                     o.exportSave || o.importSave))
        throw UsageError{"--script runs on its own: it cannot be combined with --frames, --screenshot, --autoplay, "
                         "--make-level-position, --check-levels, --export-save or --import-save"};
    // One mode a run: any two of these would leave one of them quietly undone. A screenshot may
    // show the autoplay demo; --frames and --screenshot are headless runs of the game.
    std::vector<std::string> modes;
    // Collects the modes that were asked for, in this order, and the first two are named in the
    // message: --headless --check-levels --frames 5 gives "--check-levels and --frames". With
    // --autoplay 3 --screenshot a.png only --autoplay is counted, so that pair passes. A new mode
    // needs an entry here as well as a branch in RunMode; without the entry it could be combined
    // with another and one of them would be skipped.
    for (const auto& [on, name] : {std::pair{o.exportSave, "--export-save"}, {o.importSave.has_value(), "--import-save"},
                                   {o.checkLevels, "--check-levels"}, {o.makeLevelPosition, "--make-level-position"},
                                   {o.script.has_value(), "--script"}, {o.device == "list", "--device list"},
                                   {o.autoplay.has_value(), "--autoplay"}, {o.frames.has_value(), "--frames"},
                                   {o.screenshot.has_value() && !o.autoplay, "--screenshot"}})
        if (on) modes.push_back(name);
    if (modes.size() > 1)
        throw UsageError{modes[0] + " and " + modes[1] + " cannot be combined: each is a mode of its own"};
    return ParseOutcome::Run;
}

// Binds a store for the game's reads and writes for as long as it lives, whatever way a mode ends.
class StoreBinding {
public:
    // Declare it after the store it binds: locals are destroyed in reverse order, so the binding
    // is then cleared before the store goes and Prefs is not left with a dangling pointer. It does
    // not own the store.
    explicit StoreBinding(engine::KeyValueStore& store) { engine::Prefs::Bind(&store); }
    ~StoreBinding() { engine::Prefs::Bind(nullptr); }
    // A copy would clear the binding when it was destroyed, while the first object was still meant
    // to hold it.
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;
};

// The one place that decides which file is the save, so that play, export and import agree on it.
// --data-dir replaces the folder only; the file name is fixed.
fs::path StorePath(const Options& o) {
    const fs::path dir = o.dataDir ? *o.dataDir : engine::KeyValueStore::DefaultDataDir(kAppFolder);
    return dir / "velmora.sqlite";
}

// A game started on a store another game has open gives up after this; import and export wait longer.
constexpr std::chrono::milliseconds kGameLockWait{1000};

// Read-only: an export never creates, moves or changes the store, and a store it cannot read is an
// error, not an empty save.
int ExportSave(const Options& o) {
    engine::KeyValueStore store(StorePath(o), engine::KeyValueStore::kDefaultLockWait,
                                engine::KeyValueStore::Access::ReadOnly);
    engine::OrderedJson out = engine::OrderedJson::object();
    for (const auto& [key, value] : SaveHome::Export(store)) {
        // Numbers are written as JSON numbers and strings as JSON strings, so that ReadExport can
        // tell from the JSON type which kind of value to restore. A stored string "12" thus comes
        // back as a string, not as the number 12.
        if (const auto* i = std::get_if<std::int64_t>(&value)) out[key] = *i;
        else out[key] = std::get<std::string>(value);
    }
    // Cleared first so that a value found after a failure comes from the writing below and not
    // from some earlier call. It is copied into `why` before the message is printed, since
    // printing may change errno again.
    errno = 0;
    std::cout << engine::JsonDump(out) << "\n";
    std::cout.flush();
    // A full disk, /dev/full or a closed output only shows when the bytes leave the buffer.
    const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        const int why = errno;
        std::cerr << "velmora: the save export could not be written to standard output"
                  << (why ? std::string(" (") + std::strerror(why) + ")" : std::string()) << "\n";
        return 1;
    }
    return 0;
}

// Reads an export and checks every entry before anything is written.
bool ReadExport(const fs::path& file, std::map<std::string, engine::KeyValueStore::Value>& values, std::string& why) {
    constexpr std::uintmax_t kMaxExportBytes = 16u << 20;
    std::error_code ec;
    // Tested before opening because a pipe or device has no usable size and reading one might not
    // end. The error-code form does not throw; a path that does not exist also comes back false
    // and gets this same message.
    if (!fs::is_regular_file(file, ec)) {
        why = "not a regular file";
        return false;
    }
    // When the size cannot be read, file_size returns the largest uintmax_t, which is over the
    // limit too, so `ec` is what picks the right message. The limit bounds the memory used below,
    // where the whole file is held as text and then as parsed JSON.
    if (const auto size = fs::file_size(file, ec); ec || size > kMaxExportBytes) {
        why = ec ? "cannot read the file" : "larger than 16 MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    const std::optional<engine::OrderedJson> parsed = engine::ParseJson(ss.str(), &error);
    if (!parsed) {
        why = "not JSON (" + error + ")";
        return false;
    }
    const engine::OrderedJson& j = *parsed;
    if (!j.is_object()) {
        why = "not a JSON object of keys and values";
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        // Comes before the signed test because is_number_integer is true for unsigned numbers as
        // well, and reading a huge one as int64 would wrap: 18446744073709551615 would turn into
        // -1 and be accepted as a small number. 2147483647 passes here, 2147483648 is refused.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            why = "the value of '" + key + "' is too large for a save value";
            return false;
        }
        // Values are held as 64-bit numbers but must fit an int; after the test above, this range
        // check matters for negative numbers, down to -2147483648. A number with a fraction or
        // exponent, even 1.0, is not an integer to the JSON library and ends in the last branch.
        // On any refusal `values` may already hold earlier entries, so callers must drop it.
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                why = "the value of '" + key + "' is too large for a save value";
                return false;
            }
            values[key] = n;
        } else if (v.is_string()) {
            values[key] = v.get<std::string>();
        } else {
            why = "the value of '" + key + "' is neither a whole number nor a string";
            return false;
        }
    }
    // A save the game could not start from is refused.
    return SaveHome::CheckImport(values, why);
}

int ImportSave(const Options& o) {
    std::map<std::string, engine::KeyValueStore::Value> values;
    std::string why;
    if (!ReadExport(*o.importSave, values, why)) {
        std::cerr << "velmora: " << o.importSave->string() << " is not a save export: " << why
                  << "; the save store was not changed\n";
        return 1;
    }
    // The store is opened only once the file has passed every check, so a bad file is reported
    // without the save being opened at all. If opening fails, the exception goes up to RunProgram,
    // which prints it and returns 1.
    engine::KeyValueStore store(StorePath(o));
    if (!SaveHome::Import(store, values, why)) {
        std::cerr << "velmora: could not import the save: " << why << "; the save store was not changed\n";
        return 1;
    }
    std::cerr << "velmora: imported " << values.size() << " saved values into " << store.path().string() << "\n";
    return 0;
}

// Pins the chosen device's display, so the game fits itself to it headless and in a window alike.
// 0, or the exit status with the reason printed: 2 for a name no profile has, 1 for a broken list.
int UseDevice(const Options& o, std::optional<DeviceProfile>& chosen) {
    // Without --device nothing is pinned and `chosen` stays empty, which RunWindow and RunScript
    // take as leaving the window at its default width.
    if (!o.device) return 0;
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    if (!profiles) {
        std::cerr << "velmora: " << why << "\n";
        return 1;
    }
    // Names must match exactly, including case. The loop does not stop at a match, so if two
    // profiles shared a name the later one would be used.
    for (const DeviceProfile& p : *profiles)
        if (p.name == *o.device) chosen = p;
    if (!chosen) {
        std::cerr << "velmora: there is no device profile '" << *o.device << "' (velmora --device list shows them)\n";
        return 2;
    }
    // Has to happen before a scene is built: WithGameScene fits the headless canvases to
    // Display::FramePixels right after building, and a later pin would not reach them.
    engine::Display::Pin(chosen->Display());
    return 0;
}

int ListDevices() {
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    if (!profiles) {
        std::cerr << "velmora: " << why << "\n";
        return 1;
    }
    std::cout << DeviceProfile::Listing(*profiles);
    return std::cout.good() ? 0 : 1;
}

// Sets process-wide engine state from the options. It must run before a mode loads resources,
// draws random numbers, asks for the time or checks whether the run is headless, since each of
// those depends on a value set here.
void SetUpEngine(const Options& o, const char* argv0) {
    // Ctrl-C and a system shutdown end every mode as the close button does: the store closed, status 0.
    engine::Application::QuitOnTerminationSignals();
    // Left alone when the option is missing, so that CheckLevels can then pick its own quieter
    // level without overriding a choice made on the command line.
    if (o.logLevel) engine::Log::SetConsoleLevel(*o.logLevel);
    engine::Application::SetHeadless(o.headless);
    engine::Resources::SetRoot(o.assets ? *o.assets : engine::Resources::Locate(argv0, kAppFolder));
    // With --seed the generator starts from the same point in every run; otherwise the start is
    // drawn from random_device.
    engine::Random::Seed(o.seed ? *o.seed : std::random_device{}());
    if (o.now) engine::Clock::StartAt(*o.now);
    engine::UseFontMetrics();
    HouseAdsAnswer::SetCommandLine(o.ads);
}

// The tuning values the level tools need, read as the game reads them, with no game controller.
GameSettings ReadGameSettings() { return GameSettings(config::Loader::Load<config::GameSettings>()); }

// The packs and levels of the catalogue; none, logged, when it cannot be read.
void ReadLevelCatalogue(std::vector<PackData>& packs, std::vector<LevelData>& levels) {
    const std::string path(GameConfig::kCataloguePath);
    const auto text = engine::Resources::TryLoadText(path);
    // On a failure here both lists stay as the caller passed them, and nothing is returned to say
    // so. Callers pass empty lists and must look at the count: CheckLevels fails on an empty one,
    // and MakeLevelPositions reports that level 1 does not exist.
    if (!text) {
        engine::Log::Error("[GameConfig] No level catalogue " + path + "; there are no levels.");
        return;
    }
    std::string error;
    if (!GameConfig::ReadCatalogue(*text, packs, levels, &error))
        engine::Log::Error("[GameConfig] Level catalogue " + path + " cannot be read (" + error + "); there are no levels.");
}

int CheckLevels(const Options& o) {
    // The report goes to standard output; raising the console level keeps warnings and lesser log
    // lines from being mixed into it on a terminal. An explicit --log-level wins.
    if (!o.logLevel) engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::KeyValueStore scratch(":memory:");  // the check reads no save data
    const StoreBinding binding(scratch);
    const GameSettings settings = ReadGameSettings();
    std::vector<PackData> packs;
    std::vector<LevelData> levels;
    ReadLevelCatalogue(packs, levels);
    LevelChecker checker(LayerTemplateData::Get(), settings.TOTAL_SHUFFLE_GIRD_ONE_LEVEL, o.positionsDir);
    checker.SetPacks(std::move(packs));
    const int faults = checker.CheckAll(levels, std::cout);
    // An empty catalogue has no faults, so without the second test a catalogue that could not be
    // read would count as a pass.
    return faults == 0 && !levels.empty() ? 0 : 1;
}

int MakeLevelPositions(const Options& o) {
    // The words are read as a first start reads them; an in-memory store keeps the player's saves untouched.
    engine::KeyValueStore scratch(":memory:");
    const StoreBinding binding(scratch);
    const fs::path out = o.outDir   ? *o.outDir
                         : o.assets ? *o.assets / "LevelPosition"
                                    : fs::path(VELMORA_SOURCE_ASSETS) / "LevelPosition";
    PinnedBoards pins;
    if (o.pins) {
        std::string why;
        // Both steps report through the same `why`. When the read fails, Parse is skipped and the
        // reading error survives to be printed; otherwise a parse error fills it.
        const auto text = engine::FileReader::Read(*o.pins, engine::FileReader::kMaxTextBytes, &why);
        auto parsed = text ? PinnedBoards::Parse(*text, &why) : std::nullopt;
        if (!parsed) {
            std::cerr << "velmora: " << o.pins->string() << ": " << why << "\n";
            return 1;
        }
        pins = std::move(*parsed);
    }
    const GameSettings settings = ReadGameSettings();
    std::vector<PackData> packs;
    std::vector<LevelData> catalogue;
    ReadLevelCatalogue(packs, catalogue);
    const int count = static_cast<int>(catalogue.size());
    // Also stops a run with no levels at all: the default first level 1 is above a count of 0.
    // Past this point the start index below is known to lie inside the catalogue.
    if (o.from.value_or(1) > count) {
        std::cerr << "velmora: there is no level " << o.from.value_or(1) << " (the catalogue has " << count << ")\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<MakePositionCreateFile::Level> levels;
    // --from counts places in the catalogue from 1, so --from 11 starts at index 10, while --to is
    // compared with the level's ID. The first level whose ID reaches --to is added before the loop
    // ends, so it is included: where IDs follow the order of the catalogue, --from 11 --to 20
    // takes ten levels. SetUp comes before the words are read from the level, and that order must
    // stay.
    for (std::size_t i = static_cast<std::size_t>(o.from.value_or(1) - 1); i < catalogue.size(); ++i) {
        LevelData& level = catalogue[i];
        level.SetUp();
        MakePositionCreateFile::Level& made = levels.emplace_back();
        made.ID = level.ID;
        for (const WordData& w : level.wordsInLevel) made.words.push_back(w.word);
        if (o.to && level.ID >= *o.to) break;
    }
    MakePositionCreateFile writer(LayerTemplateData::Get(), settings.TOTAL_SHUFFLE_GIRD_ONE_LEVEL);
    writer.originPath = out.string();
    // 0 when --to was not given. Parse accepts 1 and up, so it cannot be confused with a level the
    // user asked for.
    writer.stopAfterLevel = o.to.value_or(0);
    writer.pinnedBoards = std::move(pins);
    writer.Run(levels);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Two different ends without success: `failed` comes with a reason of its own, while not
    // `finished` means the round budget ran out. Both return 1, and the count of files is printed
    // only when neither applies.
    if (writer.failed) {
        std::cerr << "velmora: " << writer.failure << "\n";
        return 1;
    }
    if (!writer.finished) {
        std::cerr << "velmora: gave up after " << writer.roundBudget << " rounds without finishing the levels\n";
        return 1;
    }
    std::cout << writer.filesWritten << " position files written to " << out.string() << " in " << seconds << " s\n";
    return 0;
}

// Boots the authored scene on the player's store for one mode; the scene goes before the store.
template <class Run>
int WithGameScene(const Options& o, Run&& run) {
    // The lifetimes here are nested on purpose. The store and its binding are outermost, then the
    // session, then the scene built on it, so on the way out the scene goes first, the session
    // next, and the store is still open and bound for whatever they save while closing. The
    // failure checks come after the inner block for the same reason: a save that fails during that
    // closing still counts.
    engine::KeyValueStore store(StorePath(o), kGameLockWait);
    const StoreBinding binding(store);
    int status = 0;
    {
        GameSession session;
        engine::Scene scene;
        BuildGameScene(scene, session);
        // Headless frames are drawn at the display's aspect; a window fits its canvases to itself.
        if (engine::Application::IsHeadless())
            for (engine::Canvas* canvas : scene.FindObjectsOfType<engine::Canvas>())
                canvas->Fit(engine::Display::FramePixels());
        // The player hears of it at once, on the passing notice; the mode's end says it again.
        store.SetTroubleListener([&scene](engine::KeyValueStore::Trouble kind, const std::string&) {
            using T = engine::KeyValueStore::Trouble;
            // Any kind of trouble without a text of its own falls through to the general write
            // failure message. If the scene has no ScreenNotice nothing is shown, and only the
            // report at the end remains.
            const char* id = kind == T::DiskFull   ? "save.diskFull"
                             : kind == T::Damaged  ? "save.damaged"
                             : kind == T::Deleted  ? "save.deleted"
                             : kind == T::Replaced ? "save.replaced"
                                                   : "save.writeFails";
            if (auto* notice = scene.FindObjectOfType<ScreenNotice>()) notice->ShowNotice(Texts::Get(id), 5.0f);
        });
        status = run(scene);
        // The listener holds a reference to the scene, so it must also be gone before the scene is
        // destroyed at the end of this block.
        store.SetTroubleListener({});  // the scene's own closing saves tell no one
    }
    // Play went on after saving stopped or failed, but what was done since was not kept: never a success.
    if (const auto& replaced = store.replaced()) {
        std::cerr << "velmora: the save store " << store.path().string() << " " << *replaced
                  << " while the game ran; progress since then was not saved, and the file now there was left "
                     "alone\n";
        return 1;
    }
    // When damage is recorded along with a write failure, this branch steps aside so that the
    // message below, which also says what will happen to the file, is the one printed.
    if (const auto& failure = store.writeFailure(); failure && !store.damage()) {
        std::cerr << "velmora: saving to " << store.path().string() << " failed (" << *failure
                  << "); progress since then was not kept\n";
        return 1;
    }
    if (const auto& damage = store.damage()) {
        std::cerr << "velmora: the save store " << store.path().string() << " was found damaged during play (" << *damage
                  << "); progress since then was not saved. The file was left as it was; the next start checks it "
                     "and moves it aside if it is damaged\n";
        return 1;
    }
    // The mode's own status counts only when the store came through intact. A script whose lines
    // all ran still ends with 1 if saving stopped halfway.
    return status;
}

int RunHeadless(const Options& o) {
    return WithGameScene(o, [&](engine::Scene& scene) {
        if (o.screenshot) {
            // Declared outside the if because beforeFrame captures it by reference and is called
            // while the screenshot runs. Without --autoplay both stay empty, and the frames run
            // with nothing stepping the game.
            std::optional<Autoplay> demo;
            std::function<bool()> beforeFrame;
            if (o.autoplay) {
                demo.emplace(scene, *o.autoplay, std::cout);
                beforeFrame = [&] { return demo->Step(); };
            }
            std::string why;
            if (!engine::RenderScreenshot(scene, *o.screenshot, o.after, &why, beforeFrame)) {
                std::cerr << "velmora: screenshot failed: " << why << "\n";
                return 1;
            }
            return 0;
        }
        if (o.autoplay) {
            const int result = RunAutoplay(scene, *o.autoplay, true, std::cout);
            // Stopped by a signal, as a closed window stops it: no failure.
            return engine::Application::QuitRequested() ? 0 : result;
        }
        // A plain --headless run with no other mode advances one frame, enough to start the scene
        // and leave again. --frames 0 passes 0, which differs from leaving the option out.
        engine::HeadlessRunner(scene).RunFrames(o.frames.value_or(1));
        return 0;
    });
}

// Reads and checks the whole script before the game starts, so a typo fails before anything runs.
bool LoadScript(const fs::path& file, std::vector<PlayerScript::Line>& lines) {
    std::string error;
    if (!PlayerScript::Load(file, lines, &error)) {
        // Errors in a particular line already start with "script line " and are printed as they
        // are; other errors get the program name in front.
        std::cerr << (error.starts_with("script line ") ? "" : "velmora: ") << error << "\n";
        return false;
    }
    return true;
}

int RunScript(const Options& o, const std::optional<DeviceProfile>& device) {
    std::vector<PlayerScript::Line> lines;
    // Returns before WithGameScene, so a script with a mistake in it opens no save store and
    // builds no scene.
    if (!LoadScript(*o.script, lines)) return 1;
    return WithGameScene(o, [&](engine::Scene& scene) {
        // The lines are moved out of the enclosing function, which works because WithGameScene
        // calls this function once; a second call would get an empty script.
        PlayerScript script(scene, std::move(lines), std::cout, std::cerr);
        if (o.headless) {
            // Alternates one step with one frame, so the game has advanced by a frame before the
            // next step looks at it. The loop ends at the first step that returns false, with no
            // frame after it.
            engine::HeadlessRunner runner(scene);
            while (script.Step()) runner.RunFrames(1);
        } else {
            // Watched in a window at normal speed; the last step is closed after the window is.
            engine::WindowOptions window;
            if (device) window.width = device->WindowWidth(window.height);
            // One frame first: it fits the canvas to the window, which places every tap.
            window.beforeFrame = [&, fitted = false]() mutable {
                // The assignment yields true, so the first call lets the frame go ahead without
                // taking a step. `fitted` belongs to the lambda and is changed by it, which is why
                // the lambda is mutable. Later calls pass on the script's own answer, false once
                // it has no more to do.
                if (!fitted) return fitted = true;
                return script.Step();
            };
            // A window that could not run outranks the script's result: its status is returned at
            // once and the closing step is skipped. Otherwise the exit status is the script's.
            const int status = engine::RunWindowed(scene, window);
            if (status != 0) return status;
            script.Step();
        }
        return script.status();
    });
}

int RunWindow(const Options& o, const std::optional<DeviceProfile>& device) {
    return WithGameScene(o, [&](engine::Scene& scene) {
        engine::WindowOptions window;
        window.title = kWindowTitle;
        // The width is derived from the window's default height, so the window takes on the
        // device's shape while its height stays the same.
        if (device) {
            window.width = device->WindowWidth(window.height);
            window.title += " \xE2\x80\x94 " + device->name;
        }
        std::optional<Autoplay> demo;
        if (o.autoplay) {
            // The demo plays at normal speed in the window; closing it ends the demo.
            demo.emplace(scene, *o.autoplay, std::cout);
            // Both callbacks refer to `demo`, which therefore has to be declared in the outer
            // scope and live until RunWindowed returns. Without --autoplay neither is set, and the
            // window runs until it is closed.
            window.beforeFrame = [&] { return demo->Step(); };
            window.afterFrame = [&](double ms) { demo->FrameDone(ms); };
        }
        const int status = engine::RunWindowed(scene, window);
        if (!demo || status != 0) return status;
        // Finish runs however the demo ended, and only then are the totals compared. With
        // --autoplay 5, closing the window after two levels gives 2 < 5 and so status 0; with all
        // five played, the demo's own result is returned.
        const int result = demo->Finish();
        return demo->totals().levelsPlayed < *o.autoplay ? 0 : result;  // closing the window early is no failure
    });
}

}  // namespace

int RunMode(const Options& o, const char* argv0);

int RunProgram(int argc, char** argv) {
    Options o;
    try {
        if (Parse(argc, argv, o) == ParseOutcome::Help) return 0;
    } catch (const UsageError& e) {
        std::cerr << "velmora: " << e.message << " (see velmora --help)\n";
        return 2;
    }
    // Comes after Parse, so a faulty command line is reported even with --version, and before any
    // mode, so --version together with --export-save prints the version and exports nothing.
    if (o.version) {
        std::cout << "velmora " << engine::Application::Version() << "\n";
        return 0;
    }
    try {
        // The store's constructor reports trouble by throwing, from deep inside whichever mode
        // opened it. By the time a handler below runs, the stack has been unwound, so bindings and
        // scenes are already gone.
        return RunMode(o, argv[0]);
    } catch (const engine::StoreInUseError& e) {
        std::cerr << "velmora: " << e.what() << "\n";
        // A game started from a desktop has no terminal to read this on.
        if (!o.headless && !o.exportSave && !o.importSave) engine::ShowErrorBox(kWindowTitle, e.what());
        return 1;
    } catch (const engine::StoreOpenError& e) {
        // The save was left as it was; the player is told why in one line.
        std::cerr << "velmora: " << e.what() << "\n";
        return 1;
    }
}

// Picks the one mode Parse has let through. Export and import come first because they need only
// the store: no assets, no seed, no display. Everything after them relies on SetUpEngine having
// run.
int RunMode(const Options& o, const char* argv0) {
    if (o.exportSave) return ExportSave(o);
    if (o.importSave) return ImportSave(o);
    SetUpEngine(o, argv0);
    // "list" is a word of its own and not a profile; left to UseDevice, it would be looked up as a
    // device name.
    if (o.device == "list") return ListDevices();
    std::optional<DeviceProfile> device;
    if (const int status = UseDevice(o, device); status != 0) return status;
    if (o.checkLevels) return CheckLevels(o);
    if (o.makeLevelPosition) return MakeLevelPositions(o);
    // Must be tested before the headless branch. RunScript handles both the headless and the
    // windowed case itself, and in the other order a headless script would run as a plain single
    // frame and be ignored.
    if (o.script) return RunScript(o, device);
    // The device is not handed over here because UseDevice has already pinned its display, which
    // is all a headless run needs; a window also uses its width and name.
    if (o.headless) return RunHeadless(o);
    return RunWindow(o, device);
}
