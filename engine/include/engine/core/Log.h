#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Engine-wide log. Lines at or above the console level go to stderr; every line is kept in an
// in-memory ring that tests and the debug overlay read.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // True when some kept line of at least `level` contains `needle`.
    static bool Contains(std::string_view needle, LogLevel level = LogLevel::Debug);
    static std::size_t Count(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
