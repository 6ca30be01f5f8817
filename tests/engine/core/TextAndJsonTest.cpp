#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "save/JsonArray.h"
#include "support/EngineFixture.h"
#include "support/BuildPaths.h"

using namespace engine;

namespace rec {
struct Sample {
    int gold = 5;
    std::string name = "init";
    bool flag = false;
    float ratio = 0.5f;
};
// The order of the names here is the order in which the fields are written.
JSON_RECORD(Sample, gold, name, flag, ratio)
}  // namespace rec

TEST(Utf8Test, CountsCodePointsNotBytes) {
    // Five letters but seven bytes, as Ç and Ğ take two each.
    EXPECT_EQ(Utf8::Length("ÇAĞRI"), 5u);
    EXPECT_EQ(Utf8::At("ÇAĞRI", 2), "Ğ");
    EXPECT_EQ(Utf8::At("ÇAĞRI", 9), "");
    // Position and count are in letters; byte offset 1 would fall inside İ.
    EXPECT_EQ(Utf8::Substr("İSTANBUL", 1, 3), "STA");
    EXPECT_EQ(Utf8::Letters("şu").size(), 2u);
    // Malformed bytes count one each instead of stalling.
    EXPECT_EQ(Utf8::Length("A\xC3"), 2u);
    EXPECT_FALSE(Utf8::IsValid("A\xC3"));
    EXPECT_TRUE(Utf8::IsValid("ığüşöç"));
}

// Every malformed byte is a U+FFFD of its own, and text built from letters never lets two stray
// bytes, or a stray byte and its neighbour, join into another letter.
TEST(Utf8Test, MalformedBytesAreReplacementsThatNeverMerge) {
    constexpr char32_t R = 0xFFFD;
    // Literals are split after an escape because a hex escape swallows every hex digit that
    // follows: "\xC3A" would be read as one oversized escape.
    const std::vector<std::pair<std::string, std::vector<char32_t>>> cases = {
        {"\xC3" "A", {R, 'A'}},
        {"\xE2\x82" "A", {R, R, 'A'}},
        {"\xC0\xAF", {R, R}},                  // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},          // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\x80\xBF", {R, R}},
        {"\xFF\xFE", {R, R}},
        {"\xEF\xBF\xBD", {R}},                // a real U+FFFD stays one
        {"\xC3\xA9", {0xE9}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(Utf8::Decode(text), expected);
        EXPECT_EQ(Utf8::Length(text), expected.size());
        // Joining the letters again shows whether a raw stray byte slipped through: it could
        // combine with its neighbour, and the decoded text would differ from the expected one.
        std::string joined;
        for (const std::string& letter : Utf8::Letters(text)) {
            EXPECT_TRUE(Utf8::IsValid(letter));
            EXPECT_EQ(Utf8::Length(letter), 1u);
            joined += letter;
        }
        EXPECT_EQ(Utf8::Decode(joined), expected);
        EXPECT_EQ(Utf8::Decode(Utf8::Substr(text, 0)), expected);
    }
    // A stray lead byte and a stray continuation byte on either side of a space do not become "é".
    EXPECT_EQ(Utf8::Decode(Utf8::RemoveWhiteSpace("\xC3 \xA9")), (std::vector<char32_t>{R, R}));
    // Each call returns the three-byte replacement character, not the stray byte itself, so the
    // sum is two whole characters.
    EXPECT_EQ(Utf8::At("\xC3" "A", 0) + Utf8::At("x\xA9", 1), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A surrogate, and below it the first value past U+10FFFF: neither has a UTF-8 form.
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(char32_t{0x110000}), "\xEF\xBF\xBD");
}

TEST(Utf8Test, WhiteSpaceIsTheUnicodeSet) {
    // Besides ASCII blanks this holds U+00A0, U+2003 and U+3000. D, E and F stand in literals of
    // their own because they are hex digits.
    EXPECT_EQ(Utf8::RemoveWhiteSpace("A B\tC\r\n\xC2\xA0" "D\xE2\x80\x83" "E\xE3\x80\x80" "F"), "ABCDEF");
    EXPECT_EQ(Utf8::RemoveWhiteSpace(" \r "), "");
    // Both ı and i become plain I: the mapping does not follow Turkish rules, which would give İ
    // for i.
    EXPECT_EQ(Utf8::ToUpper("çağrı istanbul"), "ÇAĞRI ISTANBUL");
}

TEST(JsonMapperTest, WritesFieldsInOrderCompactly) {
    rec::Sample s{12, "Ödül", true, 0.25f};
    EXPECT_EQ(ToJsonText(s), R"({"gold":12,"name":"Ödül","flag":true,"ratio":0.25})");
}

TEST(JsonMapperTest, ReadingFillsFoundMembersOnly) {
    rec::Sample s;
    ASSERT_TRUE(FromJsonText(R"({"name":"\u00d6d\u00fcl","unknown":[1,2],"gold":9})", s));
    EXPECT_EQ(s.gold, 9);
    EXPECT_EQ(s.name, "Ödül");  // \u escapes and raw UTF-8 read the same
    EXPECT_FALSE(s.flag);
    // Neither flag nor ratio is in the text, so both keep their defaults, and the unknown member
    // is skipped.
    EXPECT_FLOAT_EQ(s.ratio, 0.5f);
}

TEST(JsonMapperTest, BadInputLeavesRecordUntouched) {
    // "[1,2]" and "42" are valid JSON but no objects. The last text holds a good gold value and
    // lacks its closing brace, so nothing may be stored until the whole text has been accepted.
    for (const char* bad : {"", "not json", "[1,2]", "42", R"({"gold":"many"})", R"({"gold":1)"}) {
        rec::Sample s;
        s.gold = 77;
        std::string err;
        EXPECT_FALSE(FromJsonText(bad, s, &err)) << bad;
        EXPECT_EQ(s.gold, 77) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
}

// Every reader goes through these limits: nesting, size and numbers that no int can hold are refused
// with the reason, and the record is left as it was.
TEST(JsonMapperTest, InputPastTheLimitsIsRefusedWithTheReason) {
    // The outer object is one level itself, so depth 64 means 63 brackets inside it.
    auto nested = [](int depth) {
        return R"({"unknown":)" + std::string(static_cast<std::size_t>(depth - 1), '[') +
               std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
    };
    // Numbered names keep the members distinct, so repeated keys cannot lower the count.
    auto members = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return out;
    };
    // Each element brings its own leading comma, as the text it is added to already starts with a
    // 0. With kMaxMembers the array thus has 10001 elements and is still accepted.
    auto elements = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += ",0";
        return out;
    };
    struct Case {
        std::string text;
        const char* reason;  // nullptr: accepted
    };
    // Both int limits are themselves accepted and one step beyond is refused. The range holds for
    // the float field and for numbers inside unknown members too.
    const std::vector<Case> cases = {
        {nested(JsonLimits::kMaxDepth), nullptr},
        {nested(JsonLimits::kMaxDepth + 1), "nested deeper than 64"},
        {nested(100000), "nested deeper than 64"},
        {R"({"name":")" + std::string(500, '[') + R"(\"{{"})", nullptr},  // brackets in a string are text
        {R"({"gold":2147483647,"ratio":-2147483648})", nullptr},
        {R"({"gold":2147483648})", "outside the integer range"},
        {R"({"gold":-2147483649})", "outside the integer range"},
        {R"({"gold":18446744073709551615})", "outside the integer range"},
        {R"({"gold":1e30})", "outside the integer range"},
        {R"({"ratio":-1e300})", "outside the integer range"},
        {R"({"unknown":[1,2,[3e12]]})", "outside the integer range"},
        {std::string(JsonLimits::kMaxBytes + 1, ' '), "larger than 16777216 bytes"},
        {R"({"unknown":{)" + members(JsonLimits::kMaxMembers) + "}}", nullptr},
        {R"({"unknown":{)" + members(JsonLimits::kMaxMembers + 1) + "}}", "more than 10000 members"},
        {R"({"unknown":[0)" + elements(JsonLimits::kMaxMembers) + "]}", nullptr},  // arrays are not objects
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        rec::Sample s;
        s.gold = 77;
        std::string err;
        const bool read = FromJsonText(c.text, s, &err);
        EXPECT_EQ(read, c.reason == nullptr) << err;
        if (c.reason) {
            // The reason is searched for inside the message, which may say more around it.
            EXPECT_NE(err.find(c.reason), std::string::npos) << err;
            EXPECT_EQ(s.gold, 77);
        }
    }
    std::string err;
    // The text is 7 bytes long, one over the limit passed here.
    EXPECT_FALSE(ParseJson("[1,2,3]", &err, JsonLimits{.maxBytes = 6}));
    EXPECT_NE(err.find("larger than 6 bytes"), std::string::npos) << err;
}

// Readers that convert a parsed value themselves get the same range check on every int, so no number
// converts with undefined behaviour (the board template's reader fell to 1e10 as a tile index).
TEST(JsonMapperTest, EveryIntConversionIsRangeChecked) {
    const OrderedJson j = OrderedJson::parse(
        R"({"fine":[2147483647,-2147483648,-3.9,true],"big":1e10,"wide":4294967296,"list":[1,-3e9],"text":"7"})");
    // Fractions are cut towards zero, so -3.9 gives -3, and true converts to 1.
    EXPECT_EQ(j["fine"].get<std::vector<int>>(), (std::vector<int>{2147483647, -2147483648, -3, 1}));
    EXPECT_THROW((void)j["big"].get<int>(), std::out_of_range);
    // This is 2 to the power 32, which would wrap to 0 if merely cut to 32 bits.
    EXPECT_THROW((void)j["wide"].get<int>(), std::out_of_range);
    // One element out of range fails the whole list.
    EXPECT_THROW((void)j["list"].get<std::vector<int>>(), std::out_of_range);
    // Text is a wrong kind, not a wrong range, hence the other exception; the digits are not
    // parsed.
    EXPECT_THROW((void)j["text"].get<int>(), std::invalid_argument);
    OrderedJson out = 5;
    EXPECT_EQ(JsonDump(out), "5");
}

TEST(ClockTest, DatesAndDayDifferences) {
    const DateTime lastGift{2026, 12, 22, 0, 0, 0};
    EXPECT_LT(DateTime::DaysBetween(lastGift, {2026, 12, 22, 23, 59, 0}), 1.0);
    EXPECT_GE(DateTime::DaysBetween(lastGift, {2026, 12, 23, 0, 0, 0}), 1.0);
    // Two hours after 23:00 on 28 February 2024 is 01:00 on the 29th, because 2024 is a leap year.
    EXPECT_EQ(DateTime(DateTime{2024, 2, 28, 23, 0, 0}.AddSeconds(3600 * 2)), (DateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_FALSE(DateTime::IsValidDate(2026, 0, 10));
    EXPECT_FALSE(DateTime::IsValidDate(2026, 2, 29));
    EXPECT_TRUE(DateTime::IsValidDate(2028, 2, 29));
    // Seconds may be left out and count as 0.
    EXPECT_EQ(DateTime::Parse("2026-12-23T09:30"), (DateTime{2026, 12, 23, 9, 30, 0}));
    EXPECT_FALSE(DateTime::Parse("2026-13-01T00:00"));
    EXPECT_FALSE(DateTime::Parse("yesterday"));
}

TEST(ClockTest, SteppedClockAdvancesPerReading) {
    Clock::SetStepped({2026, 1, 1, 23, 59, 0}, 60);
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 1, 1, 23, 59, 0}));
    // The first reading gives the start itself, and the step of 60 s is added for the next one,
    // here across midnight.
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 1, 2, 0, 0, 0}));
    // The clock is shared by the process, so a stepped one would carry over into later tests.
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(99);
    bool sawLow = false, sawTop = false;
    // With 2000 draws from three values, missing either end by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // upper bound exclusive
        sawLow |= v == 0;
        sawTop |= v == 2;
        const float f = Random::Range(1.0f, 3.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    const int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

// The draws are the game's own, so a seed deals alike with every standard library; the values were
// worked out apart from this code, from the 64-bit Mersenne Twister and the rejection rule.
TEST(RandomTest, SeededDrawsArePinned) {
    Random::Seed(2026);
    std::vector<int> digits;
    for (int i = 0; i < 6; ++i) digits.push_back(Random::Range(0, 10));
    EXPECT_EQ(digits, (std::vector<int>{1, 0, 1, 6, 4, 1}));
    EXPECT_EQ(Random::Range(-3, 4), -1);
    EXPECT_EQ(Random::Range(0, 1000000), 703357);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1640278868);
    EXPECT_FLOAT_EQ(Random::Range(1.0f, 3.0f), 1.951456904411316f);
}

TEST(ResourcesTest, LoadsByPathWithoutExtensionAndNeverCrashes) {
    Log::SetConsoleEnabled(false);
    Log::Clear();
    Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    const std::string text = Resources::LoadText("levels/1");
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(Resources::TryLoadText("levels/catalogue").has_value());  // .json found after .txt
    // LoadText answers a missing file with empty text and a logged error, while TryLoadText
    // returns an empty optional.
    EXPECT_EQ(Resources::LoadText("levels/does_not_exist"), "");
    EXPECT_TRUE(Log::Contains("levels/does_not_exist", LogLevel::Error));
    EXPECT_FALSE(Resources::TryLoadText("../CMakeLists").has_value());  // never leaves the root
    Log::SetConsoleEnabled(true);
}

TEST(JsonArrayTest, OnlyTheWrapperFormDecodes) {
    std::vector<std::string> out{"kept"};
    // In turn: no member, a bare array, a number for the list, another name, an element that is no
    // string, and empty input.
    for (const char* bad : {"{}", "[\"a\"]", R"({"private_ad":3})", R"({"other":[]})", R"({"private_ad":[1]})", ""}) {
        std::string err;
        EXPECT_FALSE(JsonArray::TryFromJson(bad, out, &err)) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
    EXPECT_EQ(out, std::vector<std::string>{"kept"});  // a failed read leaves the target alone
    ASSERT_TRUE(JsonArray::TryFromJson(R"({"private_ad":[],"extra":1})", out));
    // A successful read replaces the target, so even an empty list removes "kept"; the extra
    // member is ignored.
    EXPECT_TRUE(out.empty());
}
