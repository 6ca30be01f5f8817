#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTestScene.h"
#include "economy/TextShowEffect.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "hints/WordHintTile.h"
#include "engine/audio/AudioSystem.h"

namespace {

// The word check on the fixture level, whose layer 0 holds CAT, TOP, COT and DOLPHINS and whose
// layer 1 begins with MOUNTAINS and RIVER.
class WordCheckTest : public BoardSceneFixture {
protected:
    void SetUp() override {
        BoardSceneFixture::SetUp();
        Build(FixtureAssets());
    }
    void Open() {
        game->PlayGameSelectedLevel(1);
        ASSERT_TRUE(WaitForPlay());
        engine::AudioSystem::ClearPlayed();
    }
    bool Found(const std::string& word) const {
        for (const WordData& w : game->GetCurrentLevelData()->wordsInLevel)
            if (w.word == word) return w.completed;
        return false;
    }
    static long Played(const std::string& clip) {
        const auto& played = engine::AudioSystem::played();
        return std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; });
    }
    // Which letters of the word's hint slot show, on the layer being played.
    std::vector<bool> SlotShows(const std::string& word) {
        std::vector<bool> out;
        for (const auto& slot : Layer()->wordHintLayer->wordHintContainersInGame)
            if (slot->GetWordFull() == word)
                for (const auto& tile : slot->wordHintTilesInGame) out.push_back(tile->Show());
        return out;
    }
    bool Accepts(const std::string& spelled) {
        game->selectedWord = spelled;
        const bool accepted = game->IsWordInLevel();
        game->selectedWord.clear();
        return accepted;
    }
};

TEST_F(WordCheckTest, OnlyAnUnfoundWordOfTheCurrentLayerIsAccepted) {
    game->PlayGameSelectedLevel(1);
    EXPECT_FALSE(Accepts("CAT"));  // still building: no current layer
    ASSERT_TRUE(WaitForPlay());
    const struct {
        const char* spelled;
        bool accepted;
    } cases[] = {
        {"CAT", true}, {"DOLPHINS", true}, {"cat", false}, {"CA", false}, {"CATS", false},
        {"RIVER", false},  // a word of the next layer
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Accepts(c.spelled), c.accepted) << c.spelled;
    game->GetCurrentLevelData()->FoundWord("CAT");
    EXPECT_FALSE(Accepts("CAT"));
}

TEST_F(WordCheckTest, EveryReleaseSoundsWrongAndPraiseEscalatesPerWord) {
    Open();
    TextShowEffect& praise = *TextShowEffect::Instance();
    ASSERT_GE(praise.textEffects.size(), 2u);

    // A word that is not one of the layer's: nothing until the release, then the wrong sound.
    const auto dolphins = TilesOf("DOLPHINS");
    Drag({dolphins[0], dolphins[1], dolphins[2]});
    Seconds(0.2f);
    EXPECT_EQ(Played("word_wrong"), 1);
    EXPECT_EQ(Played("word_correct"), 0);
    EXPECT_EQ(game->textEffectIndex, 0);

    // A found word: the right sound and the first praise image, and its release still sounds wrong.
    Drag(TilesOf("CAT"));
    Seconds(0.2f);
    EXPECT_TRUE(Found("CAT"));
    EXPECT_EQ(Played("word_correct"), 1);
    EXPECT_EQ(Played("word_wrong"), 2);
    EXPECT_EQ(praise.textImage->sprite, praise.textEffects[0]);

    Drag(TilesOf("TOP"));
    Seconds(0.2f);
    EXPECT_EQ(Played("word_correct"), 2);
    EXPECT_EQ(praise.textImage->sprite, praise.textEffects[1]);
    EXPECT_EQ(game->textEffectIndex, 2);

    // A new set-up starts the praise over.
    game->PlayGameSelectedLevel(1);
    EXPECT_EQ(game->textEffectIndex, 0);
}

TEST_F(WordCheckTest, BoosterWordsLeaveLaterAndALostLayerCountsNothing) {
    Open();
    WordHexaContainer* layer = Layer();
    const int remaining = layer->totalCharRemainInLevel;

    // Tiles fed by the full-word booster leave 0.1 seconds after acceptance, not 0.02.
    const auto top = TilesOf("TOP");
    for (WordHexaObj* t : top) game->ShowWord(t, true);
    EXPECT_TRUE(Found("TOP"));
    Seconds(0.05f);
    EXPECT_EQ(Played("word_correct"), 0);
    EXPECT_EQ(layer->totalCharRemainInLevel, remaining);
    Seconds(0.1f);
    EXPECT_EQ(Played("word_correct"), 1);
    EXPECT_EQ(layer->totalCharRemainInLevel, remaining - 3);
    for (WordHexaObj* t : top) EXPECT_TRUE(t->isCompleted);

    // The board loses its current layer before the removal step: the word stays found, nothing is
    // counted on a layer, and nothing breaks.
    const auto cat = TilesOf("CAT");
    for (WordHexaObj* t : cat) game->ShowWord(t, false);
    board->Reset();
    Seconds(0.2f);
    EXPECT_TRUE(Found("CAT"));
    EXPECT_EQ(Played("word_correct"), 2);
    EXPECT_EQ(layer->totalCharRemainInLevel, remaining - 3);
    for (WordHexaObj* t : cat) EXPECT_FALSE(t->isCompleted);
}

// A word fed by the full-word booster leaves 0.1 s after acceptance; if another layer has become
// current by then, neither layer counts its tiles.
TEST_F(WordCheckTest, AWordIsCountedOnlyOnItsOwnLayerWhileThatIsInPlay) {
    Open();
    WordHexaContainer* first = Layer();
    WordHexaContainer* second = board->GetWordHexaContainersInLevel()[1].get();
    const int firstLeft = first->totalCharRemainInLevel, secondLeft = second->totalCharRemainInLevel;
    for (WordHexaObj* t : TilesOf("CAT")) game->ShowWord(t, true);
    board->LoadNextWordHexaContainer();
    ASSERT_EQ(Layer(), second);
    Seconds(0.2f);
    EXPECT_TRUE(Found("CAT"));
    EXPECT_EQ(second->totalCharRemainInLevel, secondLeft);
    EXPECT_EQ(first->totalCharRemainInLevel, firstLeft);
}

// CAT and CATER on one layer. CAT spelled on CATER's first three tiles crosses words although all its
// tiles are CATER's: the tiles fill CAT's slot, and the layer is re-dealt so CATER can still be made.
TEST_F(WordCheckTest, APrefixSpelledOnALongerWordsTilesIsReDealt) {
    game->PlayGameSelectedLevel(2);
    ASSERT_TRUE(WaitForPlay());
    const auto cater = TilesOf("CATER");
    ASSERT_EQ(cater.size(), 5u);
    Drag({cater[0], cater[1], cater[2]});
    EXPECT_TRUE(Found("CAT"));
    EXPECT_FALSE(Found("CATER"));
    Seconds(1.3f);  // the tiles' flight
    EXPECT_EQ(SlotShows("CAT"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(SlotShows("CATER"), std::vector<bool>(5, false));

    Seconds(1.5f);  // the automatic shuffle a second after the find, free with no gold
    const auto dealt = TilesOf("CATER");
    ASSERT_EQ(dealt.size(), 5u);
    for (WordHexaObj* t : dealt) EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_TRUE(TilesOf("CAT").empty());
    EXPECT_EQ(SlotShows("CAT"), (std::vector<bool>{true, true, true}));
    Drag(dealt);
    Drag(TilesOf("DOG"));
    EXPECT_TRUE(Found("CATER"));
    EXPECT_TRUE(Found("DOG"));
    Seconds(1.5f);
    EXPECT_FALSE(game->Play);  // the layer could be finished: the level is won
}

}  // namespace
