/*
 * Translates keys to names and back by scanning one table, so the two directions agree for every
 * listed key. An unknown name gives nullopt, while an unlisted key gives "?", which does not
 * translate back.
 */
#include "engine/ui/KeyEvents.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<Key, std::string_view>, 9> kNames = {{
    {Key::Tab, "Tab"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Backspace, "Backspace"},
    {Key::Escape, "Escape"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
}};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [key, n] : kNames)
        if (n == name) return key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [k, n] : kNames)
        if (k == key) return n;
    return "?";
}

}  // namespace engine
