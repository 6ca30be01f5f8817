#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Renderer;
class Scene;
}  // namespace engine

// A player's journey written as lines of actions and checks, run through the real event system:
//   wait S | tap NAME | spell WORD | type TEXT | key NAME | screenshot FILE.png | dump
//   expect screen ID | expect popup ID | expect no-popup | expect text NAME "TEXT" | expect profile FIELD VALUE
//   expect focus NAME | expect no-focus
// One line of output per step; the first failing line stops the run with "script line N: ...".
class PlayerScript {
public:
    struct Line {
        int number = 0;
        std::string source;              // the line as written, without its comment
        std::vector<std::string> words;  // command and arguments, quotes removed
    };

    // Checks every line before anything runs. False with "script line N: ..." in `error`. A UTF-8
    // byte-order mark before the first line is passed over, as editors may write one.
    static bool Parse(const std::string& text, std::vector<Line>& lines, std::string* error);
    // Reads `file` (a regular file of at most kMaxBytes) and parses it. False with one line in
    // `error` naming the file or the script line.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static bool Load(const std::filesystem::path& file, std::vector<Line>& lines, std::string* error);

    PlayerScript(engine::Scene& scene, std::vector<Line> lines, std::ostream& out, std::ostream& err);
    ~PlayerScript();
    PlayerScript(const PlayerScript&) = delete;
    PlayerScript& operator=(const PlayerScript&) = delete;

    // Called before every frame: finishes the step whose frames have run, then carries out lines up
    // to the next one that needs frames. False once the script has ended (all lines ran, or one failed).
    bool Step();
    bool failed() const { return failed_; }
    // 0 when every line ran, 1 otherwise.
    int status() const { return failed_ || next_ < lines_.size() ? 1 : 0; }

    // Visible, active objects whose path (names from the top, joined by '/') is `name` or ends
    // with "/" + `name`.
    std::vector<engine::GameObject*> FindVisible(const std::string& name) const;
    static std::string PathOf(const engine::GameObject& object);

private:
    enum class Pending { None, Wait, Tap, Spell, Key, Type };

    bool Start(const Line& line);  // false: failed; leaves pending_ set when frames are needed
    bool Continue();               // true when the pending step is complete
    void Done(const Line& line);
    bool Fail(const Line& line, const std::string& why);

    bool StartTap(const Line& line);
    bool StartSpell(const Line& line);
    void StartKey(const std::string& name);
    void TypeNext();
    bool Screenshot(const Line& line);
    bool Expect(const Line& line);
    void Dump();
    // One object for `name`, or a reason why not.
    engine::GameObject* FindOne(const std::string& name, std::string* why) const;
    std::string TextOf(const engine::GameObject& object) const;
    bool Visible(const engine::GameObject& object) const;
    engine::Rect ScreenRect(const engine::GameObject& object) const;
    // The box round what takes the object's presses: its own raycast targets and its children's, but
    // not those of a child that takes presses itself.
    engine::Rect HitRect(const engine::GameObject& object) const;
    bool TakesTaps(const engine::GameObject& object) const;

    engine::Scene& scene_;
    std::vector<Line> lines_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t next_ = 0;
    bool failed_ = false;
    Pending pending_ = Pending::None;
    double waitUntil_ = 0;
    engine::Vec2 tapPoint_{};
    engine::Ref<engine::GameObject> tapTarget_;
    std::string stepFailure_;  // set while a step is under way and has found it cannot go on
    std::vector<engine::Vec2> path_;
    std::size_t pathIndex_ = 0;
    std::vector<std::string> typing_;  // the letters of a type line, one a frame
    std::size_t typed_ = 0;            // how many of them have gone
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Vec2 shotSize_;
};
