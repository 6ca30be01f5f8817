/*
 * Plays a text script of player actions and checks against a running scene, spread over frames.
 * Parse checks the form of each line before anything runs, which is why Start, StartKey and Expect
 * index words and unwrap values without testing them again. Step drives the run: it first
 * continues the action under way, then starts lines until one needs more frames, with pending_
 * telling which kind is waiting. Touches and keys go in through the scene's EventSystem, and a
 * raycast first confirms that the target is what a finger would reach. The first failure is
 * written to err_ and ends the run.
 */
#include "tools/PlayerScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Application.h"
#include "engine/core/Display.h"
#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "save/ProfileSave.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "platform/HouseAdsProvider.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

using engine::GameObject;

namespace {

// Stands in for the name of the covering object when a raycast finds nothing at the point.
constexpr const char* kNothingHit = "something that takes no touches";

// Words of a line: white space separates, "double quotes" group (with \" and \\ inside), and a #
// outside quotes starts a comment.
bool SplitWords(const std::string& text, std::vector<std::string>& words, std::string& source, std::string* why) {
    words.clear();
    std::string word;
    // inWord is kept apart from word being empty, so that a pair of quotes with nothing between
    // them still counts as a word: type "" has two words, the second empty.
    bool inWord = false, quoted = false;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Only these two escapes are known. A backslash before any other character stays in
            // the text as it is.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // A # needs no space before it: tap Play#now gives the words tap and Play.
        if (c == '#') {
            end = i;
            break;
        }
        if (c == '"') {
            // Quotes do not end a word, they only protect what is inside: ab"c d"e is the single
            // word abc de.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Lines are split before this runs, so a quoted text cannot go on to the next line.
    if (quoted) {
        *why = "a quoted text is not closed";
        return false;
    }
    if (inWord) words.push_back(word);
    // The line without its comment and outer blanks is kept for Done to print.
    source = text.substr(0, end);
    const std::size_t first = source.find_first_not_of(" \t");
    const std::size_t last = source.find_last_not_of(" \t\r");
    source = first == std::string::npos ? std::string() : source.substr(first, last - first + 1);
    return true;
}

// Accepts a whole number or fraction from 0 to 3600, both included. The used count refuses
// trailing text such as "5s", the negated comparison also refuses NaN, and stod's exceptions for
// text that is no number, or one out of range, end as nullopt.
std::optional<double> Seconds(const std::string& s) {
    try {
        std::size_t used = 0;
        const double v = std::stod(s, &used);
        if (used != s.size() || !(v >= 0) || v > 3600) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length is tested first because the unsigned subtraction would wrap for a tail longer
    // than the text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Returns an empty string for a well-formed line, otherwise the message to show. The line needs at
// least one word, so Parse drops empty ones first. A command added here needs its branch in Start
// too, because Start hands whatever it does not know to Expect.
std::string CheckLine(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    const std::size_t args = w.size() - 1;
    auto count = [&](std::size_t n, const char* form) -> std::string {
        return args == n ? std::string() : std::string("expected: ") + form;
    };
    if (cmd == "wait") {
        if (args != 1 || !Seconds(w[1])) return "expected: wait SECONDS (from 0 to 3600)";
        return {};
    }
    if (cmd == "tap") return count(1, "tap NAME");
    if (cmd == "spell") return count(1, "spell WORD");
    if (cmd == "type") return count(1, "type TEXT");
    if (cmd == "key") {
        // "back" and "Shift+Tab" are not looked up as key names, since StartKey treats them
        // separately. Every other name must resolve here, because StartKey unwraps the result
        // unchecked.
        const bool known = args == 1 && (w[1] == "back" || w[1] == "Shift+Tab" || engine::KeyFromName(w[1]));
        return known ? std::string()
                     : "expected: key back|Escape|Tab|Shift+Tab|Enter|Space|Backspace|Left|Right|Up|Down";
    }
    if (cmd == "screenshot") {
        if (args != 1 || !EndsWith(w[1], ".png")) return "expected: screenshot FILE.png";
        return {};
    }
    if (cmd == "dump") return count(0, "dump");
    if (cmd == "expect") {
        const std::string what = args >= 1 ? w[1] : "";
        if (what == "screen") return count(2, "expect screen ID");
        if (what == "popup") return count(2, "expect popup ID");
        if (what == "no-popup") return count(1, "expect no-popup");
        if (what == "text") return count(3, "expect text NAME \"TEXT\"");
        if (what == "profile") return count(3, "expect profile FIELD VALUE");
        if (what == "focus") return count(2, "expect focus NAME");
        if (what == "no-focus") return count(1, "expect no-focus");
        return "expected: expect screen|popup|no-popup|text|profile|focus|no-focus ...";
    }
    return "unknown command '" + cmd + "'";
}

// Visits active descendants depth first, a parent before its children. The object passed in is not
// visited itself, and an inactive object hides its whole subtree.
template <class Fn>
void Walk(GameObject& object, Fn&& fn) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        fn(*child);
        Walk(*child, fn);
    }
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give size 0 instead of a negative one: spans 0 to 10 and 20 to
    // 30 give x0 = 20, x1 = 10 and width 0. Visible and HitRect rely on that when they test for a
    // size above 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// JSON quoting makes line breaks and other control characters visible in a failure message.
std::string Quoted(const std::string& s) { return engine::JsonDump(engine::OrderedJson(s)); }

}  // namespace

// Stops at the first bad line and returns false; lines then holds the good ones before it.
bool PlayerScript::Parse(const std::string& text, std::vector<Line>& lines, std::string* error) {
    lines.clear();
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A byte order mark left in place would stick to the first word and make its command unknown.
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line line;
        line.number = number;
        std::string why;
        if (!SplitWords(raw, line.words, line.source, &why)) {
            if (error) *error = "script line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Blank and comment lines are dropped after being counted, so the numbers in messages
        // still match the script as written.
        if (line.words.empty()) continue;
        why = CheckLine(line.words);
        if (!why.empty()) {
            if (error) *error = "script line " + std::to_string(number) + ": " + why;
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

bool PlayerScript::Load(const std::filesystem::path& file, std::vector<Line>& lines, std::string* error) {
    std::string why;
    const std::optional<std::string> text = engine::FileReader::Read(file, kMaxBytes, &why);
    if (!text) {
        if (error) *error = "the script " + file.string() + " is not read: " + why;
        return false;
    }
    // A script that cannot be read is reported by file name, one that is badly formed by line
    // number.
    return Parse(*text, lines, error);
}

PlayerScript::PlayerScript(engine::Scene& scene, std::vector<Line> lines, std::ostream& out, std::ostream& err)
    : scene_(scene), lines_(std::move(lines)), out_(out), err_(err) {}

PlayerScript::~PlayerScript() = default;

// Returns true while the script needs more frames. False means it is over, whether it ran to the
// end or failed, and failed_ tells the two apart.
bool PlayerScript::Step() {
    if (failed_) return false;
    if (pending_ != Pending::None) {
        // A game that quit runs no more frames: whatever was under way is over.
        const bool complete = Continue();
        // Continue has no line to report against, so it leaves its reason in stepFailure_ and the
        // message is written here.
        if (!stepFailure_.empty()) return Fail(lines_[next_], stepFailure_);
        if (!complete && !engine::Application::QuitRequested()) return true;
        pending_ = Pending::None;
        Done(lines_[next_]);
        ++next_;
    }
    // Lines that finish at once share one call: with an expect, a dump and a tap in a row, all
    // three start in the same Step, which returns at the tap because that one sets pending_.
    while (next_ < lines_.size()) {
        const Line& line = lines_[next_];
        // A line that makes the game quit still counts as done; only a line after it fails. A
        // script may therefore end with the tap that quits.
        if (engine::Application::QuitRequested()) return Fail(line, "the game has quit before this line");
        if (!Start(line)) return false;
        if (pending_ != Pending::None) return true;
        Done(line);
        ++next_;
    }
    return false;
}

void PlayerScript::Done(const Line& line) {
    out_ << "line " << line.number << ": " << line.source << " ok\n";
    // Flushed line by line, so the progress is out even if the game stops abruptly in the next
    // step.
    out_.flush();
}

// Returns false in every case, so that callers can report and leave in one statement.
bool PlayerScript::Fail(const Line& line, const std::string& why) {
    failed_ = true;
    pending_ = Pending::None;
    err_ << "script line " << line.number << ": " << why << "\n";
    err_.flush();
    if (!stepFailure_.empty()) {
        // The press is still down: lift it where nothing listens, so the game is not left mid-touch.
        engine::EventSystem::Of(scene_).InjectPointerUp({-1, -1});
        // Cleared only now because Step passes stepFailure_ itself as why, by reference: clearing
        // it earlier would empty the message before it is printed.
        stepFailure_.clear();
    }
    return false;
}

// Three outcomes: true with pending_ still None means the line is done, true with pending_ set
// means Continue finishes it in later frames, and false means Fail has already reported it.
bool PlayerScript::Start(const Line& line) {
    const std::string& cmd = line.words[0];
    if (cmd == "wait") {
        const double seconds = *Seconds(line.words[1]);
        // A wait of 0 takes no frame; the next line runs in the same Step.
        if (seconds <= 0) return true;
        // A hair early, so 1 s is exactly 60 frames of 1/60 s.
        waitUntil_ = engine::Time::time() + seconds - 1e-6;
        pending_ = Pending::Wait;
        return true;
    }
    if (cmd == "tap") return StartTap(line);
    if (cmd == "spell") return StartSpell(line);
    if (cmd == "key") {
        StartKey(line.words[1]);
        // The key is already sent. Pending::Key only holds the next line back until the following
        // Step, so that the game gets a frame to react.
        pending_ = Pending::Key;
        return true;
    }
    if (cmd == "type") {
        typing_ = engine::Utf8::Letters(line.words[1]);
        typed_ = 0;
        if (typing_.empty()) return true;
        // The first letter goes out in this frame and Continue sends the rest, one per Step.
        TypeNext();
        pending_ = Pending::Type;
        return true;
    }
    if (cmd == "screenshot") return Screenshot(line);
    if (cmd == "dump") {
        Dump();
        return true;
    }
    // CheckLine lets no other command through, so what is left here is an expect line.
    return Expect(line);
}

// Does one frame's share of the pending action and returns true once nothing is left. A false
// return comes either with more to do or with a reason in stepFailure_.
bool PlayerScript::Continue() {
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    switch (pending_) {
        case Pending::None: return true;
        case Pending::Wait: return engine::Time::time() >= waitUntil_;
        case Pending::Key: return true;
        case Pending::Type:
            // Tested before typing, so the last letter gets a frame of its own: for "ab", a is
            // sent by Start, b by the first Continue, and the second one reports the end.
            if (typed_ == typing_.size()) return true;
            TypeNext();
            return false;
        case Pending::Tap:
            // For a tap, pathIndex_ is the stage: 0 while pressed, 1 once released. The line ends
            // one Step after the release, which leaves the game a frame to handle the click.
            if (pathIndex_ == 0) {
                // A release off the pressed object clicks nothing: say so rather than report a tap.
                GameObject* target = tapTarget_.get();
                GameObject* hit = events.RaycastTopmost(tapPoint_);
                // The same rule as in StartTap: the topmost object at the point must be the target
                // or lie inside it. The target may also have gone since the press, hence the null
                // test.
                if (!target || !hit || (hit != target && !hit->IsChildOf(target))) {
                    stepFailure_ = (target ? PathOf(*target) : std::string("the object")) +
                                   " moved away from under the finger before the release";
                    return false;
                }
                events.InjectPointerUp(tapPoint_);
                pathIndex_ = 1;
                return false;
            }
            return true;
        case Pending::Spell:
            // pathIndex_ runs past the end to mark the stages. With three tiles StartSpell presses
            // on point 0, values 1 and 2 move to the next points, 3 releases at the last point,
            // and 4 means done.
            if (pathIndex_ < path_.size()) {
                events.InjectPointerMove(path_[pathIndex_++]);
                return false;
            }
            if (pathIndex_ == path_.size()) {
                events.InjectPointerUp(path_.back());
                ++pathIndex_;
                return false;
            }
            return true;
    }
    return true;
}

void PlayerScript::StartKey(const std::string& name) {
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    // Back has an event of its own and is not sent as a key press.
    if (name == "back") return events.InjectBackKey();
    if (name == "Shift+Tab") return events.InjectKeyDown(engine::Key::Tab, true);
    events.InjectKeyDown(*engine::KeyFromName(name));
}

// One key a frame, as typed: a space is the Space key, anything else arrives as text.
void PlayerScript::TypeNext() {
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    // typed_ must be below typing_.size() here; Start and Continue both test that before calling.
    const std::string& letter = typing_[typed_++];
    if (letter == " ") events.InjectKeyDown(engine::Key::Space);
    else events.InjectTextInput(letter);
}

// ---- finding objects --------------------------------------------------------------------------

std::string PlayerScript::PathOf(const GameObject& object) {
    std::string path = object.name;
    // The topmost object is left out of the path: a Play below Menu below the root reads
    // "Menu/Play". Only the root itself is given by its own name.
    for (const GameObject* p = object.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Gives the upright bounds of the object's corners in screen units, cut by each enabled mask above
// it. It is not cut to the screen's edges; Visible does that.
engine::Rect PlayerScript::ScreenRect(const GameObject& object) const {
    const engine::EventSystem& events = engine::EventSystem::Of(scene_);
    engine::Rect rect =
        engine::BoundsOf(object.rect().GetWorldCorners(), [&](engine::Vec2 c) { return events.WorldToScreen(c); });
    // What a mask above it cuts away is not on screen.
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        const auto* mask = p->GetComponent<engine::RectMask2D>();
        // The mask's own rectangle comes from the same method, so it is already cut by the masks
        // further up.
        if (mask && mask->enabled()) rect = Intersect(rect, ScreenRect(*p));
    }
    return rect;
}

// Bounds the area where a touch reaches this object: its own raycast graphics and those of its
// descendants, except where a descendant handles touches itself. Dump writes it as "hit" beside
// the object's own "rect", and the two can differ.
engine::Rect PlayerScript::HitRect(const GameObject& object) const {
    const auto handles = [](const GameObject& g) {
        for (const auto& c : g.components())
            if (c->enabled() && (dynamic_cast<const engine::Button*>(c.get()) ||
                                 dynamic_cast<const engine::IPointerClickHandler*>(c.get()) ||
                                 dynamic_cast<const engine::IPointerDownHandler*>(c.get())))
                return true;
        return false;
    };
    // Starts inside out, so the first graphic found sets all four edges. If none is found x1 stays
    // below x0, which the return turns into an empty rectangle.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const std::function<void(const GameObject&)> visit = [&](const GameObject& g) {
        // A descendant with its own handler takes its touches, so it is left out with everything
        // below it. The object asked about is exempt, or a button would rule itself out.
        if (!g.activeInHierarchy() || (&g != &object && handles(g))) return;
        // A group that lets raycasts through removes its whole subtree, not just its own graphic.
        for (const auto& c : g.components())
            if (c->enabled())
                if (auto* group = dynamic_cast<const engine::CanvasGroup*>(c.get()); group && !group->blocksRaycasts) return;
        const auto* graphic = g.GetComponent<engine::Graphic>();
        if (graphic && graphic->enabled() && graphic->raycastTarget && !g.rect().IsDegenerate()) {
            const engine::Rect r = ScreenRect(g);
            if (r.width > 0 && r.height > 0)
                x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.width),
                y1 = std::max(y1, r.y + r.height);
        }
        for (const auto& child : g.children()) visit(*child);
    };
    visit(object);
    // One box around everything found, gaps included: graphics spanning 0 to 10 and 30 to 40 give
    // a width of 40.
    return x1 < x0 ? engine::Rect{0, 0, 0, 0} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Any part on screen and inside its masks is enough, however small. Being covered by another
// object does not count as hidden; StartTap finds that out with its raycast.
bool PlayerScript::Visible(const GameObject& object) const {
    if (!object.activeInHierarchy() || object.rect().IsDegenerate()) return false;
    // The effective alpha takes in the canvas groups, so an object faded out to almost nothing is
    // treated as absent.
    if (engine::CanvasGroup::EffectiveAlpha(object) < 0.01f) return false;
    const engine::Vec2 screen = engine::EventSystem::Of(scene_).screenSize();
    const engine::Rect onScreen = Intersect(ScreenRect(object), {0, 0, screen.x, screen.y});
    return onScreen.width > 0 && onScreen.height > 0;
}

std::vector<GameObject*> PlayerScript::FindVisible(const std::string& name) const {
    std::vector<GameObject*> found;
    Walk(scene_.root(), [&](GameObject& g) {
        const std::string path = PathOf(g);
        // A name matches the full path or its tail from a slash on: "Play" finds "Menu/Play" but
        // not "Menu/Replay", and "Menu/Play" narrows the choice further.
        if ((path == name || EndsWith(path, "/" + name)) && Visible(g)) found.push_back(&g);
    });
    return found;
}

// Insists on exactly one match. Several are an error that lists their paths, since taking the
// first would tie the script to the order of the tree. why is written without a test, so it must
// not be null.
GameObject* PlayerScript::FindOne(const std::string& name, std::string* why) const {
    const std::vector<GameObject*> found = FindVisible(name);
    if (found.empty()) {
        *why = "no active, visible object is named '" + name + "'";
        return nullptr;
    }
    if (found.size() > 1) {
        std::string list;
        for (const GameObject* g : found) list += (list.empty() ? "" : ", ") + PathOf(*g);
        *why = std::to_string(found.size()) + " visible objects match '" + name + "' (" + list +
               "); a longer path picks one";
        return nullptr;
    }
    return found.front();
}

// Tells whether a tap would be acted on, leaving aside what covers the object, which StartTap
// checks separately.
bool PlayerScript::TakesTaps(const GameObject& object) const {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        // An enabled button decides alone. It has a pass of its own before the handlers, so the
        // answer does not depend on the order of the components.
        if (auto* button = dynamic_cast<const engine::Button*>(c.get())) return button->IsInteractable();
    }
    for (const auto& c : object.components())
        if (c->enabled() && (dynamic_cast<const engine::IPointerClickHandler*>(c.get()) ||
                             dynamic_cast<const engine::IPointerDownHandler*>(c.get())))
            return engine::CanvasGroup::IsInteractable(object);
    return false;
}

std::string PlayerScript::TextOf(const GameObject& object) const {
    // An object with its own text answers with that text even when it is empty; its children are
    // then not read.
    if (const auto* own = object.GetComponent<engine::Text>()) return own->text;
    // A label's drop shadow (an object named "...Shadow") repeats the label and is not read.
    std::string joined;
    // Walk needs a non-const object, but the callback only reads. Texts are joined in tree order
    // with one space, so labels "Level" and "5" read as "Level 5".
    Walk(const_cast<GameObject&>(object), [&](GameObject& g) {
        const auto* text = g.GetComponent<engine::Text>();
        if (!text || text->text.empty() || EndsWith(g.name, "Shadow")) return;
        joined += (joined.empty() ? "" : " ") + text->text;
    });
    return joined;
}

// ---- actions ----------------------------------------------------------------------------------

bool PlayerScript::StartTap(const Line& line) {
    std::string why;
    GameObject* target = FindOne(line.words[1], &why);
    if (!target) return Fail(line, why);
    const std::string path = PathOf(*target);
    // Tested before the raycast, so a disabled button is reported as such and not as covered.
    if (!TakesTaps(*target)) return Fail(line, path + " is not interactable");
    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    const engine::Vec2 centre = events.ScreenCenterOf(target->rect());
    // Only the centre is tried: a target with its middle covered fails even if an edge is free. A
    // hit on a child counts, as a button's label usually lies on top of it.
    GameObject* hit = events.RaycastTopmost(centre);
    if (hit != target && !(hit && hit->IsChildOf(target)))
        return Fail(line, path + " is covered by " + (hit ? PathOf(*hit) : std::string(kNothingHit)));
    // Point and target are kept for Continue, which checks them again before the release in a
    // later Step.
    tapPoint_ = centre;
    tapTarget_ = target;
    pathIndex_ = 0;
    events.InjectPointerDown(centre);
    pending_ = Pending::Tap;
    return true;
}

// Traces a word over the board with one press, a move per tile and a release. It looks for an
// answer stored on the layer first and for any chain of neighbouring tiles second, then leaves the
// screen points in path_ for Continue.
bool PlayerScript::StartSpell(const Line& line) {
    const std::string& word = line.words[1];
    GameManager* game = scene_.FindObjectOfType<GameManager>();
    WordHexaContainerManager* board = scene_.FindObjectOfType<WordHexaContainerManager>();
    WordHexaContainer* layer = board ? board->GetCurrentWordHexaLayer() : nullptr;
    if (!game || !board || !game->Play || !Visible(board->gameObject()))
        return Fail(line, "there is no board taking words now");
    // Kept apart from the check above because this state passes: a wait line before the spell gets
    // round it.
    if (!layer || board->gameState != GameState::NONE || !layer->FinishAnimation)
        return Fail(line, "the board is still moving; wait for it first");

    auto usable = [](const WordHexaObj* t) { return t && !t->isCompleted && t->gameObject().activeInHierarchy(); };
    std::vector<WordHexaObj*> tiles;
    // Tries the word as written and then in capitals, so a script may use either for an answer
    // stored in capitals.
    for (const std::string& w : {word, engine::Utf8::ToUpper(word)}) {
        auto it = layer->wordHexasLayer.find(w);
        if (it == layer->wordHexasLayer.end() || it->second.empty()) continue;
        std::vector<WordHexaObj*> own;
        for (const auto& t : it->second)
            if (usable(t.get())) own.push_back(t.get());
        // All tiles of the answer must still be usable. If one is completed or inactive the stored
        // path is dropped, and the search below may still find the word elsewhere.
        if (own.size() == it->second.size()) {
            tiles = own;
            break;
        }
    }
    if (tiles.empty()) {
        // Not an answer placed here: any chain of neighbouring tiles spelling it (a wrong word, say).
        const std::vector<std::string> letters = engine::Utf8::Letters(engine::Utf8::ToUpper(word));
        std::vector<WordHexaObj*> chain;
        // Depth-first search with backtracking, where chain is both the path so far and the set of
        // tiles in use. For CAT with two A tiles beside the C, an A with no T next to it is popped
        // again and the other one tried.
        std::function<bool(WordHexaObj*)> extend = [&](WordHexaObj* t) {
            if (!usable(t) || std::find(chain.begin(), chain.end(), t) != chain.end()) return false;
            // chain.size() is the index of the letter wanted next. It stays below letters.size(),
            // because the search returns as soon as the chain is full.
            if (engine::Utf8::ToUpper(t->GetWord()) != letters[chain.size()]) return false;
            chain.push_back(t);
            if (chain.size() == letters.size()) return true;
            for (const auto& n : t->wordsHexaConnectAround)
                if (extend(n.get())) return true;
            chain.pop_back();
            return false;
        };
        // An empty word would make extend read a letter that does not exist.
        if (!letters.empty())
            for (const auto& t : layer->GetWordHexaObjsInGame())
                if (extend(t.get())) break;
        // A failed search pops each tile it pushed, so chain is either the whole word or empty.
        tiles = chain;
    }
    if (tiles.empty()) return Fail(line, "'" + word + "' cannot be traced on the current layer");

    engine::EventSystem& events = engine::EventSystem::Of(scene_);
    path_.clear();
    // Screen points are worked out once, at the press, and are not refreshed while the finger
    // moves.
    for (WordHexaObj* t : tiles) path_.push_back(events.WorldToScreen(t->GetRectT()->position().xy()));
    // Only the first tile is checked for a cover; the moves that follow are sent without a
    // raycast.
    GameObject* hit = events.RaycastTopmost(path_.front());
    if (!hit || (hit != &board->gameObject() && !hit->IsChildOf(&board->gameObject())))
        return Fail(line, "the board is covered by " + (hit ? PathOf(*hit) : std::string(kNothingHit)));
    events.InjectPointerDown(path_.front());
    // The press has used point 0, so Continue goes on with point 1.
    pathIndex_ = 1;
    pending_ = Pending::Spell;
    return true;
}

bool PlayerScript::Screenshot(const Line& line) {
    std::string why;
    // The display's aspect at the canvas reference scale: 1080 x 1920 unless a device is chosen.
    const engine::Vec2 size = engine::Display::FramePixels();
    // The renderer is kept from one shot to the next and made again only when the frame size
    // changes. After a failed creation it is still null, so the next screenshot tries again.
    if (!renderer_ || !(shotSize_ == size)) {
        renderer_ = engine::Renderer::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y), &why);
        shotSize_ = size;
    }
    if (!renderer_) return Fail(line, "cannot draw offscreen: " + why);
    renderer_->RenderScene(scene_);
    if (!renderer_->SavePng(line.words[1], &why)) return Fail(line, "cannot write " + line.words[1] + ": " + why);
    return true;
}

// Each check looks at the state once, at this moment, and does not wait for it to come true. A
// script has to put a wait before it when the game needs time.
bool PlayerScript::Expect(const Line& line) {
    const std::string& what = line.words[1];
    if (what == "screen") {
        auto* screens = scene_.FindObjectOfType<ScreenObjFrameWork::ScreenObjManager>();
        // Without a screen manager the id is empty, so the failure message shows '' as the current
        // screen.
        const std::string current = screens ? screens->CurrentScreenId() : std::string();
        if (current != line.words[2]) return Fail(line, "the screen is '" + current + "', not '" + line.words[2] + "'");
        return true;
    }
    if (what == "popup" || what == "no-popup") {
        auto* popups = PopUpFrameWork::PopupManager::Instance();
        // Without a popup manager the list is empty, so no-popup passes and popup fails.
        const std::vector<std::string> open = popups ? popups->ActivePopupIds() : std::vector<std::string>{};
        std::string list;
        for (const auto& id : open) list += (list.empty() ? "" : ", ") + id;
        if (what == "no-popup") return open.empty() ? true : Fail(line, "open popups: " + list);
        if (std::find(open.begin(), open.end(), line.words[2]) == open.end())
            return Fail(line, "popup '" + line.words[2] + "' is not open (open: " + (list.empty() ? "none" : list) +
                                  ")");
        return true;
    }
    if (what == "focus" || what == "no-focus") {
        GameObject* focused = engine::EventSystem::Of(scene_).focused();
        if (what == "no-focus")
            return focused ? Fail(line, PathOf(*focused) + " has the keyboard focus") : true;
        std::string why;
        GameObject* target = FindOne(line.words[2], &why);
        if (!target) return Fail(line, why);
        // The focus must be on the very object named; unlike a tap, a child of it does not count.
        // The object must also be visible, since FindOne looks it up.
        if (focused != target)
            return Fail(line, "the keyboard focus is on " + (focused ? PathOf(*focused) : std::string("nothing")) +
                                  ", not " + PathOf(*target));
        return true;
    }
    if (what == "text") {
        std::string why;
        GameObject* target = FindOne(line.words[2], &why);
        if (!target) return Fail(line, why);
        const std::string text = TextOf(*target);
        // The comparison is exact, including case and spaces, and for a container it is made on
        // the joined text of its children.
        if (text != line.words[3])
            return Fail(line, PathOf(*target) + " says " + Quoted(text) + ", not " + Quoted(line.words[3]));
        return true;
    }
    // profile
    const std::string stored = ProfileSave::StoredText();
    const std::optional<engine::OrderedJson> parsed = engine::ParseJson(stored);
    if (!parsed) return Fail(line, "there is no readable saved profile");
    const engine::OrderedJson& profile = *parsed;
    const std::string& field = line.words[2];
    if (!profile.is_object() || !profile.contains(field))
        return Fail(line, "the saved profile has no member '" + field + "'");
    const engine::OrderedJson& value = profile[field];
    bool same = false;
    // A stored string is compared as plain text, so the script needs no JSON quotes around it.
    // Other values go through the parser: 5, true or [1,2] are read as JSON first, and a word that
    // is not valid JSON matches nothing.
    if (value.is_string()) {
        same = value.get<std::string>() == line.words[3];
    } else {
        const std::optional<engine::OrderedJson> expected = engine::ParseJson(line.words[3]);
        same = expected && *expected == value;
    }
    if (!same) return Fail(line, "the saved " + field + " is " + engine::JsonDump(value) + ", not " + line.words[3]);
    return true;
}

// Writes one JSON object per line for each visible object that has a graphic or a button, parents
// before children. Objects with neither, such as plain containers, are left out, but their
// children are still visited.
void PlayerScript::Dump() {
    Walk(scene_.root(), [&](GameObject& g) {
        const bool drawn = g.GetComponent<engine::Graphic>() != nullptr;
        const bool button = g.GetComponent<engine::Button>() != nullptr;
        if ((!drawn && !button) || !Visible(g)) return;
        const engine::Rect r = ScreenRect(g);
        engine::OrderedJson j = engine::OrderedJson::object();
        j["path"] = PathOf(g);
        const auto* text = g.GetComponent<engine::Text>();
        j["text"] = text ? text->text : std::string();
        // Both must hold: the object acts on taps, and the canvas groups let touches reach it.
        const bool interactable = TakesTaps(g) && engine::CanvasGroup::BlocksRaycasts(g);
        j["interactable"] = interactable;
        j["rect"] = {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)};
        if (text && !text->text.empty()) {
            // The lines as the font measures them, in the units of `rect`: wider or taller than the
            // label's own box, they spill over whatever lies beside it.
            const engine::Vec2 box = g.rect().rect().size();
            const auto c = g.rect().GetWorldCorners();
            const engine::EventSystem& events = engine::EventSystem::Of(scene_);
            const engine::Vec2 a = events.WorldToScreen(c[0]), b = events.WorldToScreen(c[2]);
            // Scale from the label's own units to screen units: a box 200 wide that covers 100 on
            // screen gives 0.5, so text measured at 240 is written as 120, wider than its box. An
            // empty box gives 0 instead of a division by zero.
            const float sx = box.x > 0 ? std::fabs(b.x - a.x) / box.x : 0;
            const float sy = box.y > 0 ? std::fabs(b.y - a.y) / box.y : 0;
            const engine::TextLayoutResult& l = text->layout();
            j["textSize"] = {std::lround(l.width * sx), std::lround(l.height * sy)};
            // A mask cut it (a list's row half scrolled away): `rect` is then what is left of the box.
            j["clipped"] = std::lround(r.width) < std::lround(std::fabs(b.x - a.x)) ||
                           std::lround(r.height) < std::lround(std::fabs(b.y - a.y));
        }
        // Written for interactable objects only. It can differ from "rect", for instance when a
        // button's touch area comes from its children's graphics.
        if (interactable) {
            const engine::Rect h = HitRect(g);
            j["hit"] = {std::lround(h.x), std::lround(h.y), std::lround(h.width), std::lround(h.height)};
        }
        out_ << engine::JsonDump(j) << "\n";
    });
    // Then every ad request the local provider has had, oldest first.
    if (const auto* ads = scene_.FindObjectOfType<HouseAdsProvider>())
        for (const HouseAdsProvider::Record& r : ads->records()) out_ << engine::JsonDump(HouseAdsProvider::ToJson(r)) << "\n";
}
