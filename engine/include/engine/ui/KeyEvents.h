#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The keys the UI reacts to. Letters and other printable characters arrive as text input, as typed
// (layout, shift and dead keys already applied), never as keys.
enum class Key { Tab, Enter, Space, Backspace, Escape, Left, Right, Up, Down };

struct KeyEventData {
    Key key = Key::Enter;
    bool shift = false;
    // Set by whoever acted on the key; later listeners see it and normally leave the key alone.
    bool used = false;
};

// Script and config spellings: "Tab", "Enter", "Space", "Backspace", "Escape", "Left", "Right", "Up", "Down".
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Enter or Space on the object that has the keyboard focus.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace engine
