#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Utf8.h"
#include "features/AchievementScreenObj.h"
#include "features/RewardedVideo.h"
#include "features/ShareAction.h"
#include "platform/AdsScript.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "text/Texts.h"

namespace {

namespace fs = std::filesystem;

// What the player may read that no table holds: the levels' names and clues, the packs' names,
// letters and numbers, and in English the achievements' names and tiers as authored (other languages
// translate them). Whole answers are left out: the board shows
// them letter by letter, and one would hide a literal such as "PLAY".
class Content {
public:
    explicit Content(bool authoredAchievements) {
        const fs::path assets = BuiltAssets();
        for (const auto& entry : fs::directory_iterator(assets / "levels")) {
            if (entry.path().extension() != ".txt") continue;
            const bool clues = entry.path().stem().string().ends_with("_hint");
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                Add(line);
                if (!clues) break;  // the level's name; the answers follow
            }
        }
        std::vector<const char*> files{"levels/catalogue.json"};
        if (authoredAchievements) files.push_back("config/achievements.json");
        for (const char* file : files) {
            std::ifstream in(assets / file);
            std::stringstream text;
            text << in.rdbuf();
            if (const auto j = engine::ParseJson(text.str())) AddStrings(*j);
        }
    }

    bool Holds(const std::string& text) const {
        if (std::regex_match(text, std::regex("[0-9][0-9 /:+.,]*"))) return true;
        bool letters = true;  // tiles, the hint panel's slots: one letter each, spaced
        std::istringstream words(text);
        for (std::string w; words >> w;) letters = letters && engine::Utf8::Letters(w).size() == 1;
        return letters || texts_.contains(text);
    }

private:
    void Add(std::string s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
        if (s.empty()) return;
        texts_.insert(s);
    }
    void AddStrings(const engine::OrderedJson& j) {
        if (j.is_string()) Add(j.get<std::string>());
        for (const auto& child : j)
            if (j.is_structured()) AddStrings(child);
    }
    std::set<std::string, std::less<>> texts_;
};

// A table's texts as patterns: each placeholder stands for any non-empty text.
std::vector<std::regex> Patterns(const TextTable& table) {
    std::vector<std::regex> out;
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex placeholder(R"(\\\{[A-Za-z]+\\\})");
    for (const auto& [id, text] : table.entries()) {
        const std::string escaped = std::regex_replace(text, special, R"(\$&)");
        out.emplace_back(std::regex_replace(escaped, placeholder, "(.+)"));
    }
    return out;
}

struct ShownText {
    std::string state, path, text;
};

class ScreenTextsTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        Texts::Choose("");
        GameFixture::TearDown();
    }
    // Every text the player can see now.
    void Collect(const std::string& state) {
        const ScriptResult r = RunScript(*scene, *runner, "dump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        bool any = false;
        for (std::string line; std::getline(lines, line);) {
            const auto j = engine::ParseJson(line);
            if (!j || !j->contains("path") || !j->contains("text")) continue;
            const std::string text = (*j)["text"].get<std::string>();
            any = true;
            if (!text.empty()) shown.push_back({state, (*j)["path"].get<std::string>(), text});
        }
        EXPECT_TRUE(any) << state << ": nothing visible";
    }
    void Tap(const std::string& name, float after) {
        const ScriptResult r = RunScript(*scene, *runner, "tap " + name + "\n");
        EXPECT_EQ(r.status, 0) << r.err;
        Seconds(after);
    }

    std::vector<ShownText> shown;
};

// Every screen and popup, walked in each language: each text shown is a value of that language's
// table (its placeholders filled) or the game's content. In Turkish a literal left in the code, or a
// text the Turkish table lacks, shows in English and fails here; in English a literal that is no
// table value does.
TEST_P(ScreenTextsTest, EveryVisibleTextComesFromTheLanguagesTable) {
    const std::string lang = GetParam();
    Texts::Choose(lang);
    const auto table = TextTable::Load("text/" + lang);
    ASSERT_TRUE(table);

    GameManager& gm = Boot();
    Seconds(0.5f);
    Collect("first start's gift");
    Tap("Gift", 0.7f);
    Collect("opened gift");
    Tap("Claim", 1.2f);
    Collect("menu with its banner");
    Tap("Settings", 0.4f);
    Collect("settings drawer");
    Tap("Levels", 0.6f);
    Collect("level list");
    Tap("Pack1", 0.6f);
    Collect("open pack");
    Tap("Back", 0.6f);
    Tap("Achievements", 0.6f);
    Collect("achievements");
    Tap("Back", 0.6f);

    AdsScript& ads = *AdsScript::Instance();
    ads.showGUI = true;
    Frames(2);
    Collect("ads developer panel");
    ads.OnEventRequestInterstitial();
    Seconds(1);
    ads.OnEventShowInterstitial();
    Seconds(0.5f);
    Collect("interstitial");
    EXPECT_TRUE(CloseAd(6));
    ads.showGUI = false;
    ASSERT_TRUE(VideoLoaded());
    RewardedVideo::Show(*scene, [] {});
    Seconds(1);
    Collect("rewarded video");
    Seconds(kVideoSeconds);
    Collect("rewarded video earned");
    EXPECT_TRUE(CloseAd(0));

    scene->FindObjectOfType<ShareAction>()->OnEventShare();
    Seconds(0.3f);
    Collect("notice");
    PopUpFrameWork::PopupManager::Instance()->Show("rate");
    Seconds(0.5f);
    Collect("rate dialog");
    HideAllPopups();
    Seconds(0.5f);

    gm.PlayGameLastLevel();
    Seconds(2.5f);
    Collect("game screen");
    scene->FindObjectOfType<AchievementScreenObj>()->SetAchievement(AchievementsType::PLAYED, 3);
    Seconds(0.5f);
    Collect("achievement toast");
    gm.WinGame();
    Seconds(1.5f);
    CloseAd(0);  // an interstitial, where one is due
    Seconds(2);
    Collect("win popup");
    HideAllPopups();
    Seconds(0.5f);

    gm.GetDataInGame().lastLevel = 6;
    EXPECT_EQ(RunScript(*scene, *runner, "key back\n").status, 0);
    Seconds(0.6f);
    Collect("menu with the daily challenge open");
    gm.GetDataInGame().levelDaily = 2;
    gm.GetDataInGame().newLevelDailyChallenge = false;
    gm.PlayDailyChallenge();
    Seconds(2.5f);
    Collect("daily challenge");
    gm.WinGame();
    Seconds(1.5f);
    CloseAd(0);
    Seconds(1);
    Collect("daily challenge won");
    Tap("Daily/Claim", 2.5f);
    Collect("menu after the daily challenge");

    const Content content(lang == "en");
    const std::vector<std::regex> patterns = Patterns(*table);
    std::set<std::string> states;
    for (const ShownText& s : shown) {
        states.insert(s.state);
        bool fromTable = false;
        for (const std::regex& p : patterns) fromTable = fromTable || std::regex_match(s.text, p);
        EXPECT_TRUE(fromTable || content.Holds(s.text))
            << lang << ", " << s.state << ": " << s.path << " shows \"" << s.text << "\", which is in no table";
    }
    EXPECT_EQ(states.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextsTest, ::testing::Values("en", "tr"));

}  // namespace
