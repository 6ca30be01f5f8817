/*
 * Records messages of every level in memory and prints those at or above the console level to
 * standard error. Contains and Count search the record, so they also see messages the console
 * settings kept quiet.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    std::vector<LogEntry> entries;
    LogLevel consoleLevel = LogLevel::Warning;
    bool consoleEnabled = true;
};
LogState& State() {
    static LogState s;
    return s;
}
constexpr std::size_t kMaxEntries = 20000;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Keep the newest lines; a long soak must not grow memory without bound.
    if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
    s.entries.push_back({level, std::string(message)});
    if (s.consoleEnabled && level >= s.consoleLevel) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() { State().entries.clear(); }

// Here `level` is a minimum, whereas Count matches it exactly.
bool Log::Contains(std::string_view needle, LogLevel level) {
    for (const auto& e : State().entries)
        if (e.level >= level && e.message.find(needle) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count(LogLevel level) {
    std::size_t n = 0;
    for (const auto& e : State().entries) n += e.level == level;
    return n;
}

}  // namespace engine
