/*
 * Supplies the current date and time, from the system or a replacement, and does calendar
 * arithmetic on DateTime. UseSystem, SetFixed, SetStepped and StartAt each replace the whole
 * ClockState, and Now chooses its source from it. Arithmetic converts the fields to a count of
 * seconds and back without any time zone, so a daylight saving change has no effect on it.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct ClockState {
    bool fixed = false;
    DateTime value;
    long long step = 0;
    bool followsFrames = false;
    double startedAt = 0;  // Time::unscaledTime() when StartAt was called
};
ClockState& S() {
    static ClockState s;
    return s;
}

// Era-based civil date <-> day count, exact over the proleptic Gregorian calendar.
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // The year is taken to start in March, which puts the leap day last; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted to round down: -1 gives era
    // -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and the fraction gives the days before a month: April is 1, and 155 /
    // 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. The last constant makes 1 January 1970 day 0: era 4 and
    // doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that 365 divides evenly into years. The last term matters on an
    // era's final day: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

long long SecondsOf(const DateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400LL +
           t.hour * 3600LL + t.minute * 60LL + t.second;
}
}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    // The month is checked before it indexes kDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

double DateTime::DaysBetween(const DateTime& a, const DateTime& b) {
    return static_cast<double>(SecondsOf(b) - SecondsOf(a)) / 86400.0;
}

long long DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

DateTime DateTime::AddSeconds(long long seconds) const {
    long long total = SecondsOf(*this) + seconds;
    // Rounds down so that the remainder stays within 0 to 86399: a total of -1 gives day -1 and
    // 86399 seconds, which is 23:59:59.
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rem = total - days * 86400;
    DateTime r;
    CivilFromDays(days, r.year, r.month, r.day);
    r.hour = static_cast<int>(rem / 3600);
    r.minute = static_cast<int>(rem % 3600 / 60);
    r.second = static_cast<int>(rem % 60);
    return r;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    DateTime t;
    char sep = 0;
    int consumed = 0;
    const std::string str(s);
    const int n = std::sscanf(str.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour,
                              &t.minute, &consumed);
    // %n is not counted, so a full match is 6. The widths are maxima, so single-digit months and
    // hours pass too.
    if (n != 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
    // Whatever follows the minutes must be exactly a colon and seconds; anything left over refuses
    // the text.
    if (static_cast<std::size_t>(consumed) < str.size()) {
        int sec = 0, more = 0;
        if (std::sscanf(str.c_str() + consumed, ":%2d%n", &sec, &more) != 1 ||
            static_cast<std::size_t>(consumed + more) != str.size())
            return std::nullopt;
        t.second = sec;
    }
    if (!IsValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime Clock::Now() {
    auto& s = S();
    // Must come before the `fixed` test, since StartAt sets both flags. Unscaled time is used, so
    // the clock ignores the time scale.
    if (s.followsFrames)
        return s.value.AddSeconds(static_cast<long long>(Time::unscaledTime() - s.startedAt));
    if (s.fixed) {
        const DateTime now = s.value;
        // The value from before the step is returned, so the first call after SetStepped gives the
        // start itself.
        if (s.step != 0) s.value = s.value.AddSeconds(s.step);
        return now;
    }
    const std::time_t raw = std::time(nullptr);
    std::tm tm{};
    localtime_r(&raw, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::UseSystem() { S() = ClockState{}; }
void Clock::SetFixed(const DateTime& t) { S() = ClockState{true, t, 0, false, 0}; }
void Clock::SetStepped(const DateTime& start, long long stepSeconds) { S() = ClockState{true, start, stepSeconds, false, 0}; }
void Clock::StartAt(const DateTime& start) { S() = ClockState{true, start, 0, true, Time::unscaledTime()}; }
// Has no effect while the system clock is in use.
void Clock::Advance(long long seconds) {
    if (S().fixed) S().value = S().value.AddSeconds(seconds);
}
bool Clock::IsFixed() { return S().fixed; }

}  // namespace engine
