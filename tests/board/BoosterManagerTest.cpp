/*
 * Checks what the booster buttons take from the player's gold and owned boosters, and what they do
 * to the board in return. A shared fixture boots the game, opens level 1 and reads labels, hint
 * tiles and button states, so its level start has to come before its other helpers. One test loads
 * a saved profile and reads the labels, one presses during the pause after the last word, and a
 * table-driven test runs one press per row. That last test compares the account first and the
 * slower board effects afterwards, against values noted just before the press.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "board/BoosterManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "features/AchievementScreenObj.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

namespace {

// The booster strip of the authored scene on the shipped level 1 (one layer of six words), pressed
// through the real buttons.
class BoosterTest : public GameFixture {
protected:
    // An ASSERT here leaves only this helper, not the calling test, so a failed start is reported
    // but the test body still goes on.
    void StartLevel() {
        gm = &Boot();
        HideAllPopups();  // the first start's gift
        boosters = gm->boosterManager.get();
        gm->PlayGameSelectedLevel(1);
        // LayerInPlay comes first in the condition, so the layer is not asked about its animation
        // until there is one in play. The wait gives up after 600 frames.
        ASSERT_TRUE(runner->RunUntil([&] { return boosters->LayerInPlay() && Layer()->FinishAnimation; }, 600));
        Frames(2);
    }
    WordHexaContainer* Layer() const { return gm->boardManager->GetCurrentWordHexaLayer(); }
    // The nested conditional picks the count field to assign, and a type that is neither of the
    // first two falls to the shuffle count. Saving here matters for presses that are refused: the
    // test later looks for the gold amount in the stored text, which must already hold the row's
    // starting value.
    void SetProfile(BoosterType type, int owned, int gold) {
        DataInGame& d = gm->GetDataInGame();
        d.gold = gold;
        (type == BoosterType::WORD_HINT_TILE ? d.boosterWordHintTile
         : type == BoosterType::SHOW_FULL_WORD ? d.boosterShowFullWord
                                               : d.boosterShuffle) = owned;
        boosters->UpdateBoosterText(type);
        gm->SaveData();
    }
    // The entries lie in enum order and the enum's booster values start at 1, hence the minus one.
    const HintData& Entry(BoosterType type) const { return boosters->hintDatas[static_cast<int>(type) - 1]; }
    // Show() counts as 0 or 1, so the sum is the number of letters visible over all the slots of
    // the current hint layer.
    int RevealedLetters() const {
        int n = 0;
        for (const auto& slot : gm->hintManager->currentWordHintLayer->wordHintContainersInGame)
            for (const auto& tile : slot->wordHintTilesInGame) n += tile->Show();
        return n;
    }
    // A missing button gives false for either argument, and so does a mix of on and off buttons. A
    // false result for `true` therefore does not mean they are all off; ask with `false` for that.
    bool AllButtonsInteractable(bool on) const {
        for (const auto* b : {boosters->buttonShowWordHintTile.get(), boosters->buttonShowFullWordOnLayer.get(),
                              boosters->buttonShuffle.get(), boosters->buttonSetting.get()})
            if (!b || b->interactable != on) return false;
        return true;
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }

    GameManager* gm = nullptr;
    BoosterManager* boosters = nullptr;
};

// The profile is stored before the boot, because the boot is what reads it. An owned booster shows
// its count, as 7 gives "x7" with the gold icon hidden, while 0 owned shows the price, "60", with
// the icon on.
TEST_F(BoosterTest, LabelsShowTheLoadedProfile) {
    DataInGame saved;
    saved.gold = 75;
    saved.lastLevel = 1;
    saved.boosterWordHintTile = 7;
    saved.boosterShowFullWord = 0;
    saved.boosterShuffle = 1;
    const engine::DateTime today = engine::Clock::Now();  // taken today: no gift due
    saved.yearGift = today.year;
    saved.monthGift = today.month;
    saved.dayGift = today.day;
    store->SetString("Data", engine::ToJsonText(saved));
    gm = &Boot();
    boosters = gm->boosterManager.get();
    Frames(1);
    EXPECT_EQ(Entry(BoosterType::WORD_HINT_TILE).boosterText->text, "x7");
    EXPECT_FALSE(Entry(BoosterType::WORD_HINT_TILE).goldObj->activeSelf());
    EXPECT_EQ(Entry(BoosterType::SHOW_FULL_WORD).boosterText->text, "60");
    EXPECT_TRUE(Entry(BoosterType::SHOW_FULL_WORD).goldObj->activeSelf());
    EXPECT_EQ(Entry(BoosterType::SHUFFLE).boosterText->text, "x1");
    EXPECT_EQ(gm->goldText->text, "75");
    // Switched off until a level's first layer has opened.
    gm->PlayGameSelectedLevel(1);
    EXPECT_TRUE(AllButtonsInteractable(false));
    ASSERT_TRUE(runner->RunUntil([&] { return AllButtonsInteractable(true); }, 600));
    EXPECT_NE(boosters->LayerInPlay(), nullptr);
}

// The last word goes while a shuffle runs: in the pause before the win popup no press takes gold or
// a booster, and the shuffle's due re-enable leaves the buttons off.
TEST_F(BoosterTest, NothingIsTakenInThePauseBeforeTheWinPopup) {
    StartLevel();
    const ScriptResult r = Run("tap BoosterShuffle\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Completing the words through ShowWord ends the level at once, while the tapped shuffle is
    // still under way.
    for (WordData* w : Layer()->wordDatas)
        for (const auto& tile : Layer()->wordHexasLayer[w->word]) gm->ShowWord(tile.get(), true);
    Seconds(0.2f);
    ASSERT_FALSE(gm->Play);
    const DataInGame before = gm->GetDataInGame();
    boosters->OnEventBoosterWordHintTile();
    boosters->OnEventBoosterFullWordOnLayer();
    boosters->OnEventBoosterShuffle(false);
    boosters->OnEventBoosterShuffle(true);
    // Comparing the whole profile as JSON catches a change in any saved field, not just gold and
    // the three counts.
    EXPECT_EQ(engine::ToJsonText(gm->GetDataInGame()), engine::ToJsonText(before));
    Seconds(3.0f);  // past the shuffle's re-enable
    EXPECT_TRUE(AllButtonsInteractable(false));
    EXPECT_EQ(LastPopup(), "win");
}

enum class Effect { Nothing, Letter, FullWord, ReDeal };

// One row: the account before the press, then what must be left of it. With 0 owned and 200 gold a
// hint costs 20 and is used at once, leaving 180 and 0; with no letter to reveal the purchase
// stands but is not used up, leaving 180 and 1.
struct Press {
    const char* name;
    BoosterType type;
    const char* button;  // the button tapped; none for the word check's automatic shuffle
    int owned, gold;
    bool nothingToReveal;
    int goldAfter, ownedAfter;
    const char* label;
    Effect effect;
    // A purchase is reported before the use it pays for: 4 then 1 for a hint, 5 then 2 for a full
    // word. An automatic shuffle that buys reports 6 alone, without the 3 of a pressed one.
    std::vector<int> reports;  // achievement kinds, in order
    bool pulse;                // the gold counter pulses
};

// GoogleTest finds this by its name and argument type, and prints the row's name in messages
// instead of its raw bytes.
void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }

class BoosterPressTest : public BoosterTest, public ::testing::WithParamInterface<Press> {};

TEST_P(BoosterPressTest, TakesGoldAndBoostersAndActs) {
    const Press& p = GetParam();
    StartLevel();
    SetProfile(p.type, p.owned, p.gold);
    // Marks each word as fully hinted, counted in characters rather than bytes, so the hint finds
    // no letter left to show.
    if (p.nothingToReveal)
        for (WordData* w : Layer()->wordDatas) w->hintShow = static_cast<int>(engine::Utf8::Length(w->word));
    // Uncounted, as in a scene without achievements: no announcement comes between the press and its effect.
    scene->Destroy(scene->FindObjectOfType<AchievementScreenObj>());
    Frames(1);
    std::vector<int> reports;  // the kinds of activity the press reports
    // Added after the level start so that only the press is recorded. It writes to a local vector,
    // so it must be removed before that vector goes.
    const auto listener =
        session.activity.AddListener([&](AchievementsType type, int) { reports.push_back(static_cast<int>(type)); });
    engine::Log::Clear();
    engine::AudioSystem::ClearPlayed();
    // The baselines are read after all the setup, since the effects below are judged as
    // differences from them.
    const int deal = Layer()->boosterGeneration;
    const int letters = RevealedLetters();

    if (p.button) {
        const ScriptResult r = Run(std::string("tap ") + p.button + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
    } else {
        boosters->OnEventBoosterShuffle(true);
    }
    EXPECT_EQ(gm->GetDataInGame().gold, p.goldAfter);
    EXPECT_EQ(boosters->Owned(p.type), p.ownedAfter);
    EXPECT_EQ(Entry(p.type).boosterText->text, p.label);
    EXPECT_EQ(Entry(p.type).goldObj->activeSelf(), p.ownedAfter <= 0);
    session.activity.RemoveListener(listener);
    EXPECT_EQ(reports, p.reports);
    Seconds(0.3f);
    // Compared with the flag both ways, so a pulse on a row that expects none fails too.
    EXPECT_EQ(gm->goldContainer->localScale.x > 1.1f, p.pulse);
    const bool used = !engine::AudioSystem::played().empty() &&
                      std::any_of(engine::AudioSystem::played().begin(), engine::AudioSystem::played().end(),
                                  [](const auto& s) { return s.clip == "hint_used"; });
    EXPECT_EQ(used, p.effect != Effect::Nothing);
    const std::string saved = store->GetString("Data");
    EXPECT_NE(saved.find("\"gold\":" + std::to_string(p.goldAfter)), std::string::npos) << saved;

    switch (p.effect) {
        case Effect::Nothing:
            // The long wait gives a delayed reveal or re-deal time to show itself before the board
            // is declared unchanged.
            Seconds(3.0f);
            EXPECT_EQ(RevealedLetters(), letters);
            EXPECT_EQ(Layer()->boosterGeneration, deal);
            EXPECT_TRUE(AllButtonsInteractable(true));
            break;
        case Effect::Letter:
            EXPECT_EQ(RevealedLetters(), letters + 1);
            EXPECT_TRUE(AllButtonsInteractable(true));
            break;
        case Effect::ReDeal: {
            // Off while the tiles shrink and come back, on again after the layer's shuffle time.
            EXPECT_TRUE(AllButtonsInteractable(false));
            // About 0.3 s has already passed since the press, so waiting duration - 0.4 stops 0.1
            // s before the buttons are due, and 0.2 more lands 0.1 s after. The layer's duration
            // must stay above 0.4 s for this to work.
            const float duration = Layer()->DurationLoadShuffleSuccess;
            Seconds(duration - 0.4f);
            EXPECT_EQ(Layer()->boosterGeneration, deal + 1);
            EXPECT_TRUE(AllButtonsInteractable(false));
            Seconds(0.2f);
            EXPECT_TRUE(AllButtonsInteractable(true));
            break;
        }
        case Effect::FullWord:
            EXPECT_TRUE(AllButtonsInteractable(false));
            ASSERT_TRUE(runner->RunUntil([&] { return !gm->Play; }, 60 * 30));  // every word, then the win
            // Play going false shows only that the level ended, so the words are checked one by
            // one.
            for (const WordData& w : gm->GetCurrentLevelData()->wordsInLevel) EXPECT_TRUE(w.completed) << w.word;
            break;
    }
}

using BT = BoosterType;
// The rows sit on the price limits: 20 gold buys a hint and leaves 0, 19 is refused. Automatic
// shuffles leave an owned count of 2 alone, yet with 0 owned and 200 gold still buy one and keep
// it, ending at 190 and 1. Row names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoosterPressTest,
    ::testing::Values(
        Press{"HintOwnedTwo", BT::WORD_HINT_TILE, "BoosterHint", 2, 200, false, 200, 1, "x1", Effect::Letter, {1}, false},
        Press{"HintLastOwned", BT::WORD_HINT_TILE, "BoosterHint", 1, 200, false, 200, 0, "20", Effect::Letter, {1}, false},
        Press{"HintBought", BT::WORD_HINT_TILE, "BoosterHint", 0, 200, false, 180, 0, "20", Effect::Letter, {4, 1}, false},
        Press{"HintBoughtWithExactlyThePrice", BT::WORD_HINT_TILE, "BoosterHint", 0, 20, false, 0, 0, "20",
              Effect::Letter, {4, 1}, false},
        Press{"HintGoldShortByOne", BT::WORD_HINT_TILE, "BoosterHint", 0, 19, false, 19, 0, "20", Effect::Nothing, {}, true},
        Press{"HintBoughtButNothingToReveal", BT::WORD_HINT_TILE, "BoosterHint", 0, 200, true, 180, 1, "x1",
              Effect::Nothing, {4}, false},
        Press{"FullWordOwned", BT::SHOW_FULL_WORD, "BoosterFullWord", 1, 200, false, 200, 0, "60", Effect::FullWord, {2},
              false},
        Press{"FullWordBought", BT::SHOW_FULL_WORD, "BoosterFullWord", 0, 200, false, 140, 0, "60", Effect::FullWord,
              {5, 2}, false},
        Press{"FullWordGoldShort", BT::SHOW_FULL_WORD, "BoosterFullWord", 0, 59, false, 59, 0, "60", Effect::Nothing, {},
              true},
        Press{"ShuffleOwned", BT::SHUFFLE, "BoosterShuffle", 2, 200, false, 200, 1, "x1", Effect::ReDeal, {3}, false},
        Press{"ShuffleGoldShort", BT::SHUFFLE, "BoosterShuffle", 0, 9, false, 9, 0, "10", Effect::Nothing, {}, true},
        Press{"AutomaticShuffleKeepsOwned", BT::SHUFFLE, nullptr, 2, 200, false, 200, 2, "x2", Effect::ReDeal, {}, false},
        // The board's own re-deal is free when gold is short, and says nothing of gold.
        Press{"AutomaticShuffleFreeWhenShort", BT::SHUFFLE, nullptr, 0, 9, false, 9, 0, "10", Effect::ReDeal, {}, false},
        Press{"AutomaticShuffleBuysOneWithGold", BT::SHUFFLE, nullptr, 0, 200, false, 190, 1, "x1", Effect::ReDeal, {6},
              false}),
    [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });

}  // namespace
