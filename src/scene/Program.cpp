#include "scene/Program.h"

#include <chrono>
#include <cstdio>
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
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/backend/FrontEnd.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/scene/Scene.h"
#include "board/LayerTemplateData.h"
#include "tools/MakePositionCreateFile.h"
#include "tools/PinnedBoards.h"
#include "game/GameManager.h"
#include "scene/GameConfig.h"
#include "scene/GameScene.h"
#include "tools/Autoplay.h"
#include "tools/LevelChecker.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "velmora";
constexpr const char* kWindowTitle = "Velmora";

constexpr const char* kUsage = R"(Usage: velmora [options]

With no options the game opens in a window.

Options:
  --help                    show this help and exit
  --version                 show the version and exit
  --headless                no window and no audio; frames advance at a fixed 1/60 s
  --frames N                with --headless: run N frames, then exit
  --data-dir DIR            where the save store lives (default: $XDG_DATA_HOME/velmora,
                            else ~/.local/share/velmora)
  --seed N                  seed of the random generator
  --now YYYY-MM-DDTHH:MM    start the clock at this local date and time
  --assets DIR              read levels, position files and art from DIR (default: the assets folder
                            found beside the program)
  --export-save             write the whole save store to standard output as one JSON object
  --import-save FILE        replace the save store with a file written by --export-save
  --screenshot FILE.png     with --headless: render the frame reached after --after seconds of game
                            time (default 1) to a 1080 x 1920 PNG, then exit (with --autoplay: a
                            frame of the demo)
  --after SECONDS           with --screenshot: how much game time to run first
  --autoplay N              play N levels from the profile's next level as a player would, then
                            print a summary (with --headless: as fast as possible)
  --make-level-position     with --headless: lay out and write the position files of the levels
  --out DIR                 with --make-level-position: where the files go (default: DIR/LevelPosition
                            with --assets DIR, else the source tree's assets/LevelPosition)
  --pins FILE               with --make-level-position: boards laid out by hand, written as given
                            ({"<level ID>/<layer>/<board>": {"<word>": [tile index, ...]}})
  --from N, --to M          with --make-level-position: the first and last level to make
  --check-levels            check every catalogue level and its position file; exit 0 when all is well
  --positions DIR           with --check-levels: read position files from DIR instead of the assets
)";

struct Options {
    bool help = false;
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
};

struct UsageError {
    std::string message;
};

std::optional<long long> ParseInteger(const std::string& s) {
    if (s.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const long long v = std::stoll(s, &used, 10);
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

Options Parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{a + " needs " + what};
            return args[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            const auto v = ParseInteger(value("a number of frames"));
            if (!v || *v < 0) throw UsageError{"--frames needs a whole number of 0 or more"};
            o.frames = static_cast<long>(*v);
        } else if (a == "--data-dir") {
            o.dataDir = fs::path(value("a folder"));
        } else if (a == "--seed") {
            const auto v = ParseInteger(value("a number"));
            if (!v || *v < 0) throw UsageError{"--seed needs a whole number of 0 or more"};
            o.seed = static_cast<std::uint64_t>(*v);
        } else if (a == "--now") {
            const std::string& v = value("a date and time");
            o.now = engine::DateTime::Parse(v);
            if (!o.now) throw UsageError{"--now needs a local date and time as YYYY-MM-DDTHH:MM, not '" + v + "'"};
        } else if (a == "--export-save") {
            o.exportSave = true;
        } else if (a == "--import-save") {
            o.importSave = fs::path(value("a file"));
        } else if (a == "--screenshot") {
            o.screenshot = fs::path(value("a PNG file"));
        } else if (a == "--after") {
            const std::string& v = value("a number of seconds");
            try {
                std::size_t used = 0;
                o.after = std::stof(v, &used);
                if (used != v.size() || !(o.after >= 0) || o.after > 3600) throw 0;
            } catch (...) {
                throw UsageError{"--after needs a number of seconds from 0 to 3600, not '" + v + "'"};
            }
        } else if (a == "--autoplay") {
            const auto v = ParseInteger(value("a number of levels"));
            if (!v || *v < 1 || *v > 100000) throw UsageError{"--autoplay needs a number of levels from 1"};
            o.autoplay = static_cast<int>(*v);
        } else if (a == "--make-level-position") {
            o.makeLevelPosition = true;
        } else if (a == "--out") {
            o.outDir = fs::path(value("a folder"));
        } else if (a == "--from" || a == "--to") {
            const auto v = ParseInteger(value("a level number"));
            if (!v || *v < 1 || *v > 1000000) throw UsageError{a + " needs a level number from 1"};
            (a == "--from" ? o.from : o.to) = static_cast<int>(*v);
        } else if (a == "--check-levels") {
            o.checkLevels = true;
        } else if (a == "--positions") {
            o.positionsDir = fs::path(value("a folder"));
        } else if (a == "--assets") {
            o.assets = fs::path(value("a folder"));
        } else if (a == "--pins") {
            o.pins = fs::path(value("a file"));
        } else {
            throw UsageError{"unknown option '" + a + "'"};
        }
    }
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
    return o;
}

// Binds a store for the game's reads and writes for as long as it lives, whatever way a mode ends.
class StoreBinding {
public:
    explicit StoreBinding(engine::KeyValueStore& store) { engine::Prefs::Bind(&store); }
    ~StoreBinding() { engine::Prefs::Bind(nullptr); }
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;
};

fs::path StorePath(const Options& o) {
    const fs::path dir = o.dataDir ? *o.dataDir : engine::KeyValueStore::DefaultDataDir(kAppFolder);
    return dir / "velmora.sqlite";
}

int ExportSave(const Options& o) {
    engine::KeyValueStore store(StorePath(o));
    engine::OrderedJson out = engine::OrderedJson::object();
    for (const auto& [key, value] : store.All()) {
        if (const auto* i = std::get_if<std::int64_t>(&value)) out[key] = *i;
        else out[key] = std::get<std::string>(value);
    }
    std::cout << engine::JsonDump(out) << "\n";
    return std::cout.good() ? 0 : 1;
}

// Reads an export and checks every entry before anything is written.
bool ReadExport(const fs::path& file, std::map<std::string, engine::KeyValueStore::Value>& values, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    engine::OrderedJson j;
    try {
        j = engine::OrderedJson::parse(ss.str());
    } catch (const std::exception& e) {
        why = std::string("not JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object()) {
        why = "not a JSON object of keys and values";
        return false;
    }
    for (const auto& [key, v] : j.items()) {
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
    return true;
}

int ImportSave(const Options& o) {
    std::map<std::string, engine::KeyValueStore::Value> values;
    std::string why;
    if (!ReadExport(*o.importSave, values, why)) {
        std::cerr << "velmora: " << o.importSave->string() << " is not a save export: " << why
                  << "; the save store was not changed\n";
        return 1;
    }
    engine::KeyValueStore store(StorePath(o));
    if (!store.ReplaceAll(values, &why)) {
        std::cerr << "velmora: could not import the save: " << why << "; the save store was not changed\n";
        return 1;
    }
    std::cerr << "velmora: imported " << values.size() << " saved values into " << store.path().string() << "\n";
    return 0;
}

void SetUpEngine(const Options& o, const char* argv0) {
    engine::Application::SetHeadless(o.headless);
    engine::Resources::SetRoot(o.assets ? *o.assets : engine::Resources::Locate(argv0, kAppFolder));
    engine::Random::Seed(o.seed ? *o.seed : std::random_device{}());
    if (o.now) engine::Clock::StartAt(*o.now);
    engine::UseFontMetrics();
}

int CheckLevels(const Options& o) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::KeyValueStore scratch(":memory:");  // the check reads no save data
    const StoreBinding binding(scratch);
    engine::Scene scene;
    // An inactive holder: the controller's start-up (profile, gift) must not run for a check.
    engine::GameObject* holder = scene.CreateObject("LevelCheck");
    holder->SetActive(false);
    GameManager* gm = holder->AddComponent<GameManager>();
    GameConfig::LoadSettings(*gm);
    GameConfig::LoadCatalogue(*gm);
    LevelChecker checker(LayerTemplateData::Get(), gm->TOTAL_SHUFFLE_GIRD_ONE_LEVEL, o.positionsDir);
    checker.SetPacks(gm->GetPacksData());
    const int faults = checker.CheckAll(gm->GetAllLevel(), std::cout);
    return faults == 0 && !gm->GetAllLevel().empty() ? 0 : 1;
}

int MakeLevelPositions(const Options& o) {
    // The tool starts from the default profile; an in-memory store keeps the player's saves untouched.
    engine::KeyValueStore scratch(":memory:");
    const StoreBinding binding(scratch);
    const fs::path out = o.outDir   ? *o.outDir
                         : o.assets ? *o.assets / "LevelPosition"
                                    : fs::path(VELMORA_SOURCE_ASSETS) / "LevelPosition";
    PinnedBoards pins;
    if (o.pins) {
        std::ifstream in(*o.pins, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string why = "cannot read the file";
        auto parsed = in ? PinnedBoards::Parse(text.str(), &why) : std::nullopt;
        if (!parsed) {
            std::cerr << "velmora: " << o.pins->string() << ": " << why << "\n";
            return 1;
        }
        pins = std::move(*parsed);
    }
    int status = 0;
    {
        engine::Scene scene;
        GameManager* gm = nullptr;
        MakePositionCreateFile* writer = nullptr;
        {
            engine::Scene::Batch batch(scene);  // settings go in before the controller starts up
            BuildGameScene(scene);
            gm = scene.FindObjectOfType<GameManager>();
            writer = scene.FindObjectOfType<MakePositionCreateFile>();
            if (!gm || !writer) {
                std::cerr << "velmora: the scene has no game controller or position writer\n";
                return 1;
            }
            gm->makeLevelPosition = true;
            gm->dataDefaultFirstPlayGame.lastLevel = o.from.value_or(1);
            writer->originPath = out.string();
            writer->stopAfterLevel = o.to.value_or(0);
            writer->pinnedBoards = pins;
        }
        const int count = static_cast<int>(gm->GetAllLevel().size());
        if (o.from.value_or(1) > count) {
            std::cerr << "velmora: there is no level " << o.from.value_or(1) << " (the catalogue has " << count << ")\n";
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        gm->PlayGameLastLevel();
        engine::HeadlessRunner runner(scene);
        // A layer whose words can never fit keeps retrying; the budget turns that into an error.
        constexpr long kFrameBudget = 20'000'000;
        runner.RunUntil([&] { return engine::Application::QuitRequested(); }, kFrameBudget);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (writer->failed) {
            std::cerr << "velmora: " << writer->failure << "\n";
            status = 1;
        } else if (!writer->finished) {
            std::cerr << "velmora: gave up after " << kFrameBudget << " frames without finishing the levels\n";
            status = 1;
        } else {
            std::cout << writer->filesWritten << " position files written to " << out.string() << " in " << seconds
                      << " s\n";
        }
    }
    return status;
}

// Until the menu screen exists the game opens straight on the profile's next level.
void StartNextLevel(engine::Scene& scene) {
    if (GameManager* gm = scene.FindObjectOfType<GameManager>()) gm->PlayGameLastLevel();
}

// Boots the authored scene on the player's store for one mode; the scene goes before the store.
template <class Run>
int WithGameScene(const Options& o, Run&& run) {
    engine::KeyValueStore store(StorePath(o));
    const StoreBinding binding(store);
    engine::Scene scene;
    BuildGameScene(scene);
    return run(scene);
}

int RunHeadless(const Options& o) {
    return WithGameScene(o, [&](engine::Scene& scene) {
        if (o.screenshot) {
            std::optional<Autoplay> demo;
            std::function<bool()> beforeFrame;
            if (o.autoplay) {
                demo.emplace(scene, *o.autoplay, std::cout);
                beforeFrame = [&] { return demo->Step(); };
            } else {
                StartNextLevel(scene);
            }
            std::string why;
            if (!engine::RenderScreenshot(scene, *o.screenshot, o.after, &why, beforeFrame)) {
                std::cerr << "velmora: screenshot failed: " << why << "\n";
                return 1;
            }
            return 0;
        }
        if (o.autoplay) return RunAutoplay(scene, *o.autoplay, true, std::cout);
        StartNextLevel(scene);
        engine::HeadlessRunner(scene).RunFrames(o.frames.value_or(1));
        return 0;
    });
}

int RunWindow(const Options& o) {
    return WithGameScene(o, [&](engine::Scene& scene) {
        engine::WindowOptions window;
        window.title = kWindowTitle;
        std::optional<Autoplay> demo;
        if (o.autoplay) {
            // The demo plays at normal speed in the window; closing it ends the demo.
            demo.emplace(scene, *o.autoplay, std::cout);
            window.beforeFrame = [&] { return demo->Step(); };
            window.afterFrame = [&](double ms) { demo->FrameDone(ms); };
        } else {
            StartNextLevel(scene);
        }
        const int status = engine::RunWindowed(scene, window);
        if (!demo || status != 0) return status;
        const int result = demo->Finish();
        return demo->totals().levelsPlayed < *o.autoplay ? 0 : result;  // closing the window early is no failure
    });
}

}  // namespace

int RunProgram(int argc, char** argv) {
    Options o;
    try {
        o = Parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "velmora: " << e.message << " (see velmora --help)\n";
        return 2;
    }
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (o.version) {
        std::cout << "velmora " << engine::Application::Version() << "\n";
        return 0;
    }
    if (o.exportSave) return ExportSave(o);
    if (o.importSave) return ImportSave(o);
    SetUpEngine(o, argv[0]);
    if (o.checkLevels) return CheckLevels(o);
    if (o.makeLevelPosition) return MakeLevelPositions(o);
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
}
