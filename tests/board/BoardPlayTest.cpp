#include <gtest/gtest.h>

#include <functional>

#include "economy/ArrowDirectionObj.h"
#include "board/BoardTestScene.h"
#include "economy/SpriteManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Utf8.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "hints/WordHintTileManager.h"

namespace {

class BoardPlay : public BoardSceneFixture {
protected:
    // A chain of free neighbouring tiles of the current layer spelling `word`, whoever's tiles they are.
    std::vector<WordHexaObj*> FindPath(const std::string& word) {
        const auto letters = engine::Utf8::Letters(word);
        std::vector<WordHexaObj*> path;
        std::function<bool(WordHexaObj*)> walk = [&](WordHexaObj* t) {
            path.push_back(t);
            if (path.size() == letters.size()) return true;
            for (const auto& n : t->wordsHexaConnectAround)
                if (Usable(n.get()) && n->GetWord() == letters[path.size()] &&
                    std::find(path.begin(), path.end(), n.get()) == path.end() && walk(n.get()))
                    return true;
            path.pop_back();
            return false;
        };
        for (const auto& t : Layer()->GetWordHexaObjsInGame())
            if (Usable(t.get()) && t->GetWord() == letters[0] && walk(t.get())) return path;
        return {};
    }
    bool Usable(WordHexaObj* t) {
        const auto& inGame = Layer()->GetWordHexaObjsInGame();
        return t && !t->isCompleted && t->gameObject().activeSelf() &&
               std::any_of(inGame.begin(), inGame.end(), [&](const auto& r) { return r.get() == t; });
    }
    bool Found(const std::string& word) {
        for (const WordData& w : game->GetCurrentLevelData()->wordsInLevel)
            if (w.word == word) return w.completed;
        return false;
    }
    WordHintContainer* SlotOf(const std::string& word) {
        for (const auto& s : Layer()->wordHintLayer->wordHintContainersInGame)
            if (s->GetWordFull() == word) return s.get();
        return nullptr;
    }
    void SolveLayer() {
        WordHexaContainer* layer = Layer();
        for (WordData* w : layer->GetWordData()) {
            if (w->completed) continue;
            auto path = FindPath(w->word);
            ASSERT_EQ(path.size(), engine::Utf8::Length(w->word)) << w->word;
            Drag(path);
            EXPECT_TRUE(w->completed) << w->word;
            Frames(2);
        }
    }
};

// The fixture level of three layers, played through the pointer pipeline to its win.
TEST_F(BoardPlay, ThreeLayerLevelToTheWin) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    WordHexaContainer* layer0 = Layer();
    const auto cat = TilesOf("CAT"), top = TilesOf("TOP"), cot = TilesOf("COT"), dolphins = TilesOf("DOLPHINS");
    ASSERT_EQ(cat.size(), 3u);
    ASSERT_EQ(dolphins.size(), 8u);

    // Dragging D, O, L back onto D changes nothing; onto O it shortens the path by one; the release
    // rejects "DO".
    Drag({dolphins[0], dolphins[1], dolphins[2], dolphins[0]}, false);
    EXPECT_EQ(board->wordHexaSelectedContainer.size(), 3u);
    EXPECT_EQ(game->selectedWord, "DOL");
    Events().InjectPointerMove(ScreenOf(dolphins[1]));
    Frames(1);
    EXPECT_EQ(board->wordHexaSelectedContainer.size(), 2u);
    EXPECT_EQ(game->selectedWord, "DO");
    EXPECT_TRUE(dolphins[0]->arrowDirectionObj);
    EXPECT_FALSE(dolphins[1]->arrowDirectionObj);
    // A tile that is not a neighbour of the last one is passed over.
    Events().InjectPointerMove(ScreenOf(dolphins[5]));
    Frames(1);
    EXPECT_EQ(game->selectedWord, "DO");
    Events().InjectPointerUp(ScreenOf(dolphins[1]));
    Frames(1);
    EXPECT_TRUE(game->selectedWord.empty());
    EXPECT_TRUE(board->wordHexaSelectedContainer.empty());
    EXPECT_FALSE(Found("DOLPHINS"));
    Seconds(0.4f);
    for (WordHexaObj* t : {dolphins[0], dolphins[1], dolphins[2]}) {
        EXPECT_NEAR(t->GetRectT()->anchoredPosition.y, 0.0f, 1e-3f);
        EXPECT_FALSE(t->isCompleted);
    }

    // COT spelled over CAT's C and TOP's O and T: accepted, re-targeted to COT's own hint tiles.
    const std::vector<WordHexaObj*> mixed = {cat[0], top[1], top[0]};
    std::vector<WordHintTile*> cotTargets;
    for (WordHexaObj* t : cot) cotTargets.push_back(t->Target.get());
    Drag(mixed, false);
    EXPECT_TRUE(Found("COT"));
    EXPECT_NE(store->GetString("LevelData_1").find(R"("word":"COT","hintShow":0,"wordHint":"A small bed","completed":true)"),
              std::string::npos);  // saved before any tile moves
    for (std::size_t j = 0; j < mixed.size(); ++j) EXPECT_EQ(mixed[j]->Target.get(), cotTargets[j]);
    Events().InjectPointerUp(ScreenOf(mixed.back()));
    Seconds(1.5f);
    for (std::size_t j = 0; j < mixed.size(); ++j) {
        EXPECT_TRUE(mixed[j]->isCompleted);
        EXPECT_FALSE(mixed[j]->gameObject().activeSelf());
        EXPECT_TRUE(cotTargets[j]->Show()) << "COT letter " << j;
    }
    EXPECT_EQ(layer0->totalCharRemainInLevel, 17 - 3);
    // A second after the crossing word the layer is re-dealt without COT; COT's slot stays filled.
    Seconds(1.6f);
    EXPECT_EQ(layer0->GetWordHexaObjsInGame().size(), 14u);
    EXPECT_EQ(layer0->totalCharRemainInLevel, 17 - 3);
    for (WordHintTile* t : cotTargets) EXPECT_TRUE(t->Show());

    // CAT with the release in the removal window, and a tile added in that window: only CAT leaves.
    const auto catPath = FindPath("CAT");
    ASSERT_EQ(catPath.size(), 3u);
    WordHexaObj* extra = nullptr;
    for (const auto& n : catPath.back()->wordsHexaConnectAround)
        if (Usable(n.get()) && std::find(catPath.begin(), catPath.end(), n.get()) == catPath.end()) extra = n.get();
    ASSERT_NE(extra, nullptr);
    Drag({catPath[0], catPath[1]}, false);
    Events().InjectPointerMove(ScreenOf(catPath[2]));
    Events().InjectPointerMove(ScreenOf(extra));
    Events().InjectPointerUp(ScreenOf(extra));
    Frames(1);  // acceptance, the extra tile and the release all before the 0.02 s removal step
    EXPECT_TRUE(Found("CAT"));
    Seconds(1.5f);
    for (WordHexaObj* t : catPath) EXPECT_TRUE(t->isCompleted);
    EXPECT_FALSE(extra->isCompleted);
    EXPECT_TRUE(extra->gameObject().activeSelf());
    EXPECT_NEAR(extra->GetRectT()->anchoredPosition.y, 0.0f, 1e-3f);  // shaken back down
    EXPECT_EQ(layer0->totalCharRemainInLevel, 17 - 6);
    EXPECT_EQ(game->textEffectIndex, 2);

    SolveLayer();
    if (HasFailure()) return;

    // Layer 0 cleared: layer 1 comes in with hint layer 1; layer 0, its tiles and hint rows hide 1.0 s
    // after its last tile was reported (a few frames before this point).
    EXPECT_EQ(Layer(), board->GetWordHexaContainersInLevel()[1].get());
    EXPECT_EQ(game->hintManager->currentWordHintLayer, game->hintManager->wordHintLayers[1]);
    Seconds(0.85f);
    EXPECT_TRUE(layer0->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(layer0->gameObject().activeSelf());
    for (const auto& t : layer0->GetWordHexaObjs()) EXPECT_FALSE(t->gameObject().activeSelf());
    for (const auto& row : layer0->wordHintLayer->rowObjs) EXPECT_FALSE(row->activeSelf());
    ASSERT_TRUE(WaitForPlay());
    EXPECT_NEAR(Layer()->GetRectT()->localScale.x, board->ScaleContainer, 1e-3f);
    SolveLayer();
    if (HasFailure()) return;
    ASSERT_TRUE(WaitForPlay());
    SolveLayer();
    EXPECT_FALSE(game->Play);  // the last layer wins the level
    for (const WordData& w : game->GetCurrentLevelData()->wordsInLevel) EXPECT_TRUE(w.completed) << w.word;

    // Touches after the win are ignored.
    const std::size_t before = board->wordHexaSelectedContainer.size();
    Events().InjectPointerDown({540, 1000});
    Frames(1);
    EXPECT_EQ(board->wordHexaSelectedContainer.size(), before);
}

// The shuffle re-deals the current layer on a stored board and the word check follows the new tiles.
TEST_F(BoardPlay, ShuffleRedealsOnlyTheWordsLeft) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Drag(TilesOf("DOLPHINS"));
    Seconds(1.5f);
    WordHexaContainer* layer = Layer();
    const int n = static_cast<int>(layer->GetWordHexaObjsInGame().size());
    layer->Shuffle();
    EXPECT_NEAR(layer->DurationLoadShuffleSuccess, n * 0.14f, 1e-4f);
    Seconds(n * 0.07f + 0.5f);
    EXPECT_EQ(layer->GetWordHexaObjsInGame().size(), 9u);  // CAT TOP COT; DOLPHINS stays found
    EXPECT_EQ(layer->wordHexasLayer.count("DOLPHINS"), 0u);
    EXPECT_EQ(layer->totalCharRemainInLevel, 9);
    EXPECT_EQ(game->wordsHexaLayer.size(), layer->wordHexasLayer.size());
    for (const auto& [word, tiles] : layer->wordHexasLayer) {
        ASSERT_EQ(game->wordsHexaLayer[word].size(), tiles.size());
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            EXPECT_EQ(game->wordsHexaLayer[word][k].get(), tiles[k].get());
            EXPECT_EQ(tiles[k]->Target.get(), SlotOf(word)->GetWordHintTile(static_cast<int>(k)));
        }
    }
    for (const auto& t : layer->GetWordHexaObjsInGame()) EXPECT_NEAR(t->GetRectT()->localScale.x, 1.0f, 1e-3f);
    SolveLayer();
}

// The full-word reveal starts after the found words at the front of the layer and solves the rest;
// a layer Reset ends a reveal before its next trail.
TEST_F(BoardPlay, FullWordRevealSolvesTheWordsLeft) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    WordHexaContainer* layer0 = Layer();
    Drag(TilesOf("CAT"));
    Seconds(1.5f);
    ASSERT_TRUE(Found("CAT"));
    BoosterManager* boosters = game->boosterManager.get();
    boosters->StartRoutine(layer0->BoosterShowFullWordOnLayer({0, -4, 0}));
    ASSERT_EQ(layer0->GetWordHexaObjsInGame().size(), 14u);  // CAT's tiles left the front of the list
    EXPECT_EQ(layer0->GetWordHexaObjsInGame().front()->GetFullWord(), "TOP");
    Seconds(8.0f);
    for (const char* word : {"TOP", "COT", "DOLPHINS"}) EXPECT_TRUE(Found(word)) << word;
    EXPECT_EQ(Layer(), board->GetWordHexaContainersInLevel()[1].get());

    ASSERT_TRUE(WaitForPlay());
    WordHexaContainer* layer1 = Layer();
    boosters->StartRoutine(layer1->BoosterShowFullWordOnLayer({0, -4, 0}));
    Frames(2);  // before the first trail leaves
    layer1->Reset();
    Seconds(4.0f);
    for (WordData* w : layer1->GetWordData()) EXPECT_FALSE(w->completed) << w->word;
    EXPECT_TRUE(game->selectedWord.empty());
}

// A new letter on a tile cancels the flight its found word had scheduled, and leaves it at rest.
TEST_F(BoardPlay, TileSetupCancelsAPendingFlight) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    WordHexaObj* tile = TilesOf("CAT").front();
    WordHintTile* target = tile->Target.get();
    ASSERT_NE(target, nullptr);
    tile->SetSelected(true, false);
    Frames(5);
    ASSERT_GT(tile->GetRectT()->anchoredPosition.y, 4.0f);
    tile->DestroyWord();
    Frames(3);  // inside the 0.1 s before the flight starts
    tile->Setup("C", "CAT", 0);
    Seconds(1.5f);
    EXPECT_TRUE(tile->gameObject().activeSelf());
    EXPECT_FALSE(target->Show());
    EXPECT_FALSE(tile->Target);
    EXPECT_EQ(tile->GetRectT()->localScale, engine::Vec3(0, 0, 0));
    EXPECT_EQ(tile->GetRectT()->anchoredPosition, engine::Vec2(0, 0));
    EXPECT_EQ(tile->GetWordHexaImage()->sprite, SpriteManager::Instance()->GetBlock(false));
    EXPECT_EQ(tile->GetWordText()->text, "C");
}

// The last word found while a shuffle's tiles shrink: the cleared layer keeps its place in the level.
TEST_F(BoardPlay, LayerClearedDuringAShuffleIsNotDealtAgain) {
    Build(FixtureAssets());
    game->PlayGameSelectedLevel(1);
    ASSERT_TRUE(WaitForPlay());
    WordHexaContainer* layer0 = Layer();
    for (const char* word : {"CAT", "TOP", "COT"}) {
        Drag(TilesOf(word));
        Frames(2);
    }
    Seconds(1.5f);
    layer0->Shuffle();  // the new board is due 17 x 0.07 s later: found tiles still count
    Seconds(0.3f);
    Drag(TilesOf("DOLPHINS"));  // cleared well inside the second before the new board is due
    ASSERT_TRUE(Found("DOLPHINS"));
    Seconds(1.0f);
    ASSERT_EQ(board->GetWordHexaContainersInLevel().size(), 3u);
    EXPECT_EQ(Layer(), board->GetWordHexaContainersInLevel()[1].get());
    EXPECT_EQ(board->currentWordHexaContainerIndex, 1);
    ASSERT_TRUE(WaitForPlay());
    SolveLayer();
    EXPECT_EQ(Layer(), board->GetWordHexaContainersInLevel()[2].get());
}

}  // namespace
