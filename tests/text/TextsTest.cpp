#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdlib.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "text/Texts.h"
#include "support/BuildPaths.h"

namespace {

class TextsTest : public EngineFixture {
protected:
    void TearDown() override {
        Texts::Choose("");
        EngineFixture::TearDown();
    }
    // An assets folder holding only these tables.
    void UseTables(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, text] : files) dir.Write("text/" + name + ".json", text);
        engine::Resources::SetRoot(dir.path());
    }
    static std::size_t Lines(const std::string& needle) {
        std::size_t n = 0;
        for (const engine::LogEntry& e : engine::Log::Entries()) n += e.message.find(needle) != std::string::npos;
        return n;
    }
    TempDir dir;
};

TEST_F(TextsTest, LanguageCodesAndLocales) {
    struct Case {
        const char* given;
        const char* code;    // Normalise; "-" for none
        const char* locale;  // FromLocale of the same text
    };
    const std::vector<Case> cases = {
        {"tr", "tr", "tr"},
        {"tr_TR", "tr_TR", "tr_TR"},
        {"pt-br", "pt_BR", "pt_BR"},
        {"tr_TR.UTF-8", "-", "tr_TR"},
        {"de_DE@euro", "-", "de_DE"},
        {"fil", "fil", "fil"},
        {"C", "-", ""},
        {"C.UTF-8", "-", ""},
        {"POSIX", "-", ""},
        {"", "-", ""},
        {"TR", "-", ""},
        {"english", "-", ""},
        {"../en", "-", ""},
        {"tr/../../x", "-", ""},
        {"tr_TRX", "-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(Texts::Normalise(c.given).value_or("-"), c.code);
        EXPECT_EQ(Texts::FromLocale(c.given), c.locale);
    }
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty one is passed over.
TEST_F(TextsTest, TheEnvironmentsLanguage) {
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, "tr_TR.UTF-8", "tr_TR"},
        {nullptr, "de_DE.UTF-8", "tr_TR.UTF-8", "de_DE"},
        {"fr_FR", "de_DE", "tr_TR", "fr_FR"},
        {"", "", "tr_TR", "tr_TR"},
        {"C", nullptr, "tr_TR", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) saved.push_back(getenv(n) ? std::optional<std::string>(getenv(n)) : std::nullopt);
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(Texts::FromEnvironment(), c.expected) << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST_F(TextsTest, PlaceholdersAreFilledByName) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Level {n}", "Level 6"},
        {"{name} · {n}", "Farm · 6"},
        {"{n}{n}", "66"},
        {"{other} {n}", "{other} 6"},
        {"{", "{"},
        {"{n", "{n"},
        {"}{n}{", "}6{"},
        {"no placeholder", "no placeholder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTable::Fill(c.pattern, {{"n", "6"}, {"name", "Farm"}}), c.expected) << c.pattern;
    // A value is put in as it is, never read again for placeholders.
    EXPECT_EQ(TextTable::Fill("{a}{b}", {{"a", "{b}"}, {"b", "x"}}), "{b}x");
}

// The chosen table first, then English; a text the chosen table lacks is logged once.
TEST_F(TextsTest, AMissingTextIsTheEnglishOneLoggedOnce) {
    UseTables({{"en", R"({"a": "Play", "b": "Level {n}", "c": "Play {n}"})"}, {"tr", R"({"a": "Oyna", "c": "{n} oyna"})"}});
    AllowLog("The tr table has no text b");
    Texts::Choose("tr");
    EXPECT_EQ(Texts::Get("a"), "Oyna");
    EXPECT_EQ(Texts::Format("b", {{"n", "3"}}), "Level 3");
    EXPECT_EQ(Texts::Get("b"), "Level {n}");
    EXPECT_EQ(Lines("The tr table has no text b"), 1u);
    // Authored content: the chosen table's translation where it has one, else the authored text.
    EXPECT_EQ(Texts::Authored("c", "Play 3 levels", {{"n", "3"}}), "3 oyna");
    EXPECT_EQ(Texts::Authored("d", "Puzzle Lover"), "Puzzle Lover");

    // A region without a table of its own reads its language's; English has no such line.
    Texts::Choose("tr_TR");
    EXPECT_EQ(Texts::Get("a"), "Oyna");
    EXPECT_EQ(Texts::Get("b"), "Level {n}");
    Texts::Choose("en");
    EXPECT_EQ(Texts::Get("b"), "Level {n}");
    EXPECT_EQ(Texts::Authored("c", "Play 3 levels", {{"n", "3"}}), "Play 3 levels");
    EXPECT_EQ(Lines("table has no text b"), 2u);  // once more after the new choice, for tr_TR
}

// A language with no table shows English, said once at info level unless the player asked for it.
TEST_F(TextsTest, ALanguageWithoutATableIsEnglish) {
    UseTables({{"en", R"({"a": "Play"})"}});
    AllowLog("No text table for the language de");
    Texts::Choose("de_DE");
    EXPECT_EQ(Texts::Get("a"), "Play");
    EXPECT_EQ(Texts::Get("a"), "Play");
    EXPECT_EQ(Lines("No text table for the language de_DE"), 1u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
    Texts::Choose("de", true);
    EXPECT_EQ(Texts::Get("a"), "Play");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
}

// Without a readable English table the one built into the program serves; an identifier no table
// knows is an error, once, and shows as itself.
TEST_F(TextsTest, TheBuiltInEnglishAndUnknownIdentifiers) {
    UseTables({{"en", "[1, 2]"}, {"tr", R"({"menu.play": "Oyna", "x": 5, "y": null})"}});
    AllowLog("text/en cannot be read");
    AllowLog("text/tr: x 5 is not a text");
    AllowLog("text/tr: y null is not a text");
    AllowLog("There is no text");
    AllowLog("The tr table has no text");
    Texts::Choose("tr");
    EXPECT_EQ(Texts::Get("menu.play"), "Oyna");
    EXPECT_EQ(Texts::Get("rate.later"), "Later");  // built in
    EXPECT_EQ(Texts::Get("x"), "x");
    EXPECT_EQ(Texts::Get("no.such.id"), "no.such.id");
    EXPECT_EQ(Texts::Get("no.such.id"), "no.such.id");
    EXPECT_EQ(Lines("There is no text no.such.id"), 1u);
    EXPECT_EQ(Lines("text/en cannot be read (not a JSON object)"), 1u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 5u);  // en, x, y, x unknown, no.such.id
}

// The shipped tables: Turkish has every English text with the same placeholders, and the Turkish
// texts the game first shipped with kept as they were written.
TEST_F(TextsTest, TheShippedTablesMatch) {
    engine::Resources::SetRoot(VELMORA_SOURCE_ASSETS);
    const auto en = TextTable::Load("text/en");
    const auto tr = TextTable::Load("text/tr");
    const auto builtIn = TextTable::Parse(Texts::BuiltInEnglish(), "built in");
    ASSERT_TRUE(en && tr && builtIn);
    EXPECT_EQ(builtIn->entries(), en->entries());
    const std::regex placeholder(R"(\{[A-Za-z]+\})");
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    for (const auto& [id, text] : en->entries()) {
        const std::string* turkish = tr->Find(id);
        ASSERT_NE(turkish, nullptr) << id;
        EXPECT_EQ(placeholders(*turkish), placeholders(text)) << id;
    }
    // Beyond the English ids, Turkish only translates the achievements' authored names and tiers.
    for (const auto& [id, text] : tr->entries())
        EXPECT_TRUE(en->Find(id) || id.starts_with("achievement.")) << id;
    EXPECT_EQ(*tr->Find("header.levels"), "bölümler");
    EXPECT_EQ(*tr->Find("header.achievements"), "ödüller");
    EXPECT_EQ(*tr->Find("share.message"),
              "Velmora oyununu oynadım ve beğendim. Sizde indirin ve bilginizi arttırın.  ");
}

}  // namespace
