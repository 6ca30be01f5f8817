#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
    // Whole and fractional days between two local times (b − a), calendar arithmetic only.
    static double DaysBetween(const DateTime& a, const DateTime& b);
    static bool IsValidDate(int year, int month, int day);
    static std::optional<DateTime> Parse(std::string_view isoMinutes);  // YYYY-MM-DDTHH:MM[:SS]
    DateTime AddSeconds(long long seconds) const;
    std::string ToString() const;
    // Days since 1970-01-01 for this calendar date (proleptic Gregorian).
    long long DayNumber() const;
};

// Local date and time. Tests and --now fix it or make it advance a set step per reading.
class Clock {
public:
    static DateTime Now();
    static void UseSystem();
    static void SetFixed(const DateTime& t);
    // Each Now() returns the current value, then moves it on by stepSeconds.
    static void SetStepped(const DateTime& start, long long stepSeconds);
    // Starts at `start` and moves on with the frame loop's unscaled time (headless runs, --now).
    static void StartAt(const DateTime& start);
    // Moves a fixed or stepped clock; also usable from tests to jump days.
    static void Advance(long long seconds);
    static bool IsFixed();
};

}  // namespace engine
