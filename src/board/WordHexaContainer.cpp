/*
 * Runs one layer of the board: deals the cells of a chosen board onto its tiles, plays the
 * opening, hiding, showing and shuffling, and counts tiles down until the layer is cleared. Setup
 * resets the layer, reads and checks the board text, then fills the tile list that the animations,
 * hint targets and boosters work from. That list keeps a word's tiles together in letter order,
 * and several methods rely on it. FinishAnimation is false while a deal or a move is under way,
 * and boosterGeneration rises with each reset, so that routines and trails from an earlier deal
 * can tell they are out of date.
 */
#include "board/WordHexaContainer.h"

#include "board/WordHexaBoard.h"
#include "board/WordHexaObj.h"
#include "save/WordData.h"
#include "economy/CurveMove.h"
#include "economy/EffectManager.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "board/BoardController.h"
#include "hints/LevelHint.h"
#include "hints/WordHintContainer.h"
#include "hints/WordHintLayer.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "ui/PrefabContainer.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

#include <algorithm>
#include <set>

using engine::Ref;

namespace {

// Compares by the word's text and skips null entries; a word that is listed but not completed
// counts as not found, so its cells stay on the board.
bool IsFound(const std::vector<WordData*>& words, const std::string& keyWord) {
    for (const WordData* w : words)
        if (w && w->completed && w->word == keyWord) return true;
    return false;
}

void AnimateRows(const std::shared_ptr<WordHintLayer>& rows, float alpha, float duration) {
    if (!rows) return;
    for (auto& row : rows->rowObjs)
        if (row)
            if (UIAnimation* a = UIAnimation::Alpha(row.get(), alpha, duration)) a->Play();
}

void AnimateLayer(WordHexaContainer& layer, float alpha, float scale, float duration) {
    if (UIAnimation* a = UIAnimation::Alpha(&layer.gameObject(), alpha, duration)) a->Play();
    if (UIAnimation* a = UIAnimation::ScaleX(layer.GetRectT(), scale, duration)) a->Play();
    if (UIAnimation* a = UIAnimation::ScaleY(layer.GetRectT(), scale, duration)) a->Play();
}

// The routines run on the board manager and may outlive a layer's state; each wait re-checks the link.
engine::Routine OpenBeginGame(Ref<WordHexaContainer> self, bool hide) {
    // `hide` marks a layer that opens behind the one in play: it gets its tiles and hint rows but
    // takes no touches.
    if (hide) self->SetTouchSwitch(false);
    self->GetRectT()->anchoredPosition = self->fitPosition;
    self->GetRectT()->localScale = {self->fitScale, self->fitScale, self->fitScale};
    co_await engine::EndOfFrame();
    if (!self) co_return;
    // Has to be set before SetTargetMoveWordHexaObj below, which does nothing without a hint
    // layer.
    if (WordHintTileManager* hints = self->hintManager.get())
        self->wordHintLayer = hints->GetWordHintLayer(self->wordDatas);
    // A copy, because a reset during one of the waits clears the layer's own list and would break
    // a loop running over it.
    const auto tiles = self->wordHexaObjsInGame;
    for (const auto& tile : tiles) {
        // Tiles appear one by one: with 30 tiles this loop takes about 0.6 s, and the layer counts
        // as ready about 0.3 s later.
        co_await engine::Wait(0.02);
        if (!self) co_return;
        if (!tile) continue;
        tile->gameObject().SetActive(true);
        tile->PlayAppear();
    }
    self->SetTargetMoveWordHexaObj();
    co_await engine::Wait(0.3);
    if (!self) co_return;
    self->FinishAnimation = true;
    // The clue lines are shared and show one layer's words, so a waiting layer leaves them alone;
    // NextLayer fills them when its turn comes.
    if (!hide) self->CreateWordSuggest();
}

engine::Routine HideLayer(Ref<WordHexaContainer> self) {
    self->SetTouchSwitch(false);
    AnimateRows(self->wordHintLayer, 0.0f, 0.5f);
    AnimateLayer(*self, 0.3f, WordHexaContainer::kWaitingScale * self->fitScale, 0.5f);
    co_await engine::Wait(0.5);
    if (!self) co_return;
    // Switched off only after the 0.5 s fade, which would otherwise not be seen.
    if (self->wordHintLayer) self->wordHintLayer->VisibleRow(false);
    self->FinishAnimation = true;
}

engine::Routine NextLayer(Ref<WordHexaContainer> self) {
    self->FinishAnimation = false;
    // A cleared layer switches itself and its hint rows off after 1.0 s, so when both start
    // together the old one is gone before this one grows in.
    co_await engine::Wait(1.1);
    if (!self) co_return;
    // The rows were switched off by HideLayer, so they must be on again before their alpha can be
    // seen rising.
    if (self->wordHintLayer) self->wordHintLayer->VisibleRow(true);
    AnimateRows(self->wordHintLayer, 1.0f, 0.5f);
    self->GetRectT()->anchoredPosition = self->fitPosition;
    AnimateLayer(*self, 1.0f, self->fitScale, 0.5f);
    co_await engine::Wait(0.5);
    if (!self) co_return;
    // Touches come back only now, when the tiles have reached their full size and place.
    self->SetTouchSwitch(true);
    self->FinishAnimation = true;
    self->CreateWordSuggest();
}

// Runs twice for one shuffle: with false it shrinks the old deal's tiles, with true it grows the
// new deal's.
engine::Routine ShuffleTiles(Ref<WordHexaContainer> self, bool loadGirdSuccess) {
    self->SetTouchSwitch(loadGirdSuccess);
    // Setup raises the generation, so a changed value at the end means another deal has replaced
    // this one.
    const int deal = self->boosterGeneration;
    const auto tiles = self->wordHexaObjsInGame;
    for (const auto& tile : tiles) {
        if (!self) co_return;
        // Tiles of found words are on their way to the hint panel; shrinking them would spoil the landing.
        if (tile && !tile->isCompleted) {
            const float to = loadGirdSuccess ? 1.0f : 0.0f;
            if (UIAnimation* a = UIAnimation::ScaleX(tile->GetRectT(), to, 0.2f)) a->Play();
            if (UIAnimation* a = UIAnimation::ScaleY(tile->GetRectT(), to, 0.2f)) a->Play();
            if (self->LoadSuccess) {
                tile->VisibleWord(true);
                self->SetTargetMoveWordHexaObj();
            }
        }
        // Waits for skipped tiles too, so the pass takes 0.02 s per listed tile however many words
        // are found. It is also where the layer may vanish, hence the check at the top of the
        // loop.
        co_await engine::Wait(0.02);
    }
    if (!loadGirdSuccess) co_return;
    // The new deal's Setup cleared the flag; the layer is open again once the last tile has grown.
    co_await engine::Wait(0.2);
    // If a newer deal has begun, its own routine sets the flag; setting it here would open the
    // layer while those tiles are still growing.
    if (self && self->boosterGeneration == deal) self->FinishAnimation = true;
}

engine::Routine FullWord(Ref<WordHexaContainer> self, engine::Vec3 position) {
    // Noted at the start so that the waits and the landing trails can tell whether the tiles still
    // carry the letters the booster was used on.
    const int generation = self->boosterGeneration;
    const engine::Vec3 start = position + engine::Vec3(0.5f, 0.5f, 0.0f);
    int current = 0;
    // A reference, so the trimming below shortens the layer's own list. It stops at the first
    // unfinished tile; finished ones further in stay and are skipped in the loop.
    auto& list = self->wordHexaObjsInGame;
    while (!list.empty() && (!list.front() || list.front()->isCompleted)) list.erase(list.begin());
    if (!list.empty()) current = list.front()->keyWord;
    const auto tiles = list;
    for (const auto& tile : tiles) {
        if (!tile || tile->isCompleted) continue;
        // keyWord is the word's number within the deal, so a change means the next word begins.
        // For a word of three letters the trails leave at about 0.1, 0.2 and 0.3 s, and the next
        // word's first at about 1.5 s.
        if (tile->keyWord != current) {
            co_await engine::Wait(1.1);
            if (!self || self->boosterGeneration != generation) co_return;
            current = tile->keyWord;
        }
        co_await engine::Wait(0.1);
        if (!self || self->boosterGeneration != generation || !tile) co_return;
        EffectManager* effects = EffectManager::Instance();
        CurveMove* trail = effects ? effects->RegisterTrail() : nullptr;
        if (!trail) continue;
        trail->rectTransform().SetPosition(start);
        Ref<CurveMove> trailRef(trail);
        // Runs when the trail lands, possibly after the layer was dealt again or removed, so it
        // holds Refs and the generation and checks them anew.
        trail->Move(&tile->gameObject(), start, [trailRef, self, generation] {
            if (!trailRef) return;
            engine::GameObject* reached = trailRef->GetTarget();
            WordHexaObj* hit = reached ? reached->GetComponent<WordHexaObj>() : nullptr;
            const bool live = hit && self && self->boosterGeneration == generation;
            if (live) hit->SetSelected(true, false);
            // Done even when the deal is out of date: the trail must go in any case, while the
            // tile and the word check are left alone.
            trailRef->gameObject().SetActive(false);
            if (live)
                if (BoardController* game = self->gameManager.get()) game->ShowWord(hit, true);
        });
    }
}

}  // namespace

// Gives the box measured when the board was dealt, so it does not shrink as words are found.
// Without dealt tiles it returns false and leaves `bounds` untouched.
bool WordHexaContainer::TileBounds(engine::Rect& bounds) const {
    if (dealtAny) bounds = dealtBounds;
    return dealtAny;
}

namespace {

// The box around the resting places of `tiles`: their cells; a tile itself moves as it shakes or flies.
bool BoundsOf(const std::vector<engine::Ref<WordHexaObj>>& tiles, engine::Rect& bounds) {
    bool any = false;
    engine::Vec2 lo, hi;
    for (const auto& tile : tiles) {
        if (!tile) continue;
        const engine::GameObject* cell = tile->gameObject().parent();
        const engine::Vec2 at = cell ? cell->rect().anchoredPosition : tile->GetRectT()->anchoredPosition;
        // The position is taken as the tile's centre. Tiles of 100 by 100 at (0,0) and (120,50)
        // reach from (-50,-50) to (170,100), a box 220 wide and 150 high.
        const engine::Vec2 half = tile->GetRectT()->sizeDelta * 0.5f;
        const engine::Vec2 a = at - half, b = at + half;
        lo = any ? engine::Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? engine::Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    }
    if (any) bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return any;
}

}  // namespace

engine::RectTransform* WordHexaContainer::GetRectT() {
    if (!rectT_) rectT_ = &rectTransform();
    return rectT_.get();
}

// Adds the component on first use when the object has none, which is why SetTouchSwitch works on
// the result without a null check.
engine::CanvasGroup* WordHexaContainer::canvasGroup() {
    if (!canvasGroup_) {
        engine::CanvasGroup* g = gameObject().GetComponent<engine::CanvasGroup>();
        if (!g) g = gameObject().AddComponent<engine::CanvasGroup>();
        canvasGroup_ = g;
    }
    return canvasGroup_.get();
}

void WordHexaContainer::SetTouchSwitch(bool on) {
    engine::CanvasGroup* g = canvasGroup();
    g->blocksRaycasts = on;
    g->interactable = on;
}

// Returns the cells of words not yet found. An empty result has two meanings: with a message in
// `error` the text could not be read, without one every word of the board is done. Callers must
// look at the error first.
std::vector<WordHexaCell> WordHexaContainer::ReadBoard(const std::string& data, const std::vector<WordData*>& words,
                                                       int dataIndex, std::vector<std::string>* boards,
                                                       LevelPositionCodec::Error* error) {
    using Codec = LevelPositionCodec;
    auto fail = [&](Codec::Error why) {
        if (error) *error = std::move(why);
        return std::vector<WordHexaCell>{};
    };
    Codec::Error why;
    Codec::Where at;
    at.board = dataIndex;
    std::optional<std::string> text;
    // A caller that passes `boards` wants the whole layer split, so each board text is unwrapped;
    // otherwise only the one asked for is looked up.
    if (boards) {
        auto all = Codec::BoardTexts(data, {}, &why);
        if (!all) return fail(why);
        *boards = *all;
        if (dataIndex < 0 || dataIndex >= static_cast<int>(all->size()))
            return fail({at, "the layer holds " + std::to_string(all->size()) + " boards"});
        // May be moved from, because `boards` already holds its own copy of the list.
        text = std::move((*all)[static_cast<std::size_t>(dataIndex)]);
    } else {
        text = Codec::BoardText(data, dataIndex, {}, &why);  // the other boards are left as they are
        if (!text) return fail(why);
    }
    // A text that cannot be decoded must not read as "every word found": that would win the layer.
    auto board = Codec::DecodeBoard(*text, at, &why);
    if (!board) return fail(why);
    std::vector<WordHexaCell> cells;
    for (Codec::Word& word : *board)
        for (WordHexaCell& cell : word)
            if (!IsFound(words, cell.keyWord)) cells.push_back(std::move(cell));
    return cells;
}

void WordHexaContainer::Setup(const std::string& data, const std::vector<WordData*>& words, int dataIndex) {
    // Shuffle passes this layer's own dataGrid and wordDatas by reference, so Reset must leave
    // both as they are; clearing them there would empty the arguments before they are read.
    Reset();
    dataGrid = data;
    wordDatas = words;

    LevelPositionCodec::Error error;
    wordHexaCells = ReadBoard(data, words, dataIndex, nullptr, &error);
    wordHexaIndex = dataIndex;
    WordHexaBoard* board = boardManager.get();
    // The message decides, not the cell list, since an empty list is also what a fully found board
    // gives.
    if (!error.message.empty()) {
        // ReadBoard knows only the board's index; the layer is added here so that the report names
        // the full place.
        error.where.layer = Layer;
        if (board) board->FailLevel("the position file cannot be read at " + error.ToString());
        return;
    }
    // Such a board would load and simply never let its word be spelled.
    if (std::string fault = CellFault(); !fault.empty()) {
        // A refused board leaves no cells behind, and LoadSuccess stays false from Reset.
        wordHexaCells.clear();
        if (board)
            board->FailLevel(std::string("the position file's layer ").append(std::to_string(Layer)).append(" board ")
                                 .append(std::to_string(dataIndex)).append(": ").append(fault));
        return;
    }
    // No cells and no error means that all its words are found, so the layer has nothing left to
    // play and is taken out of the level.
    if (!wordHexaCells.empty()) {
        SetupWordHexa();
        // The word check keeps its own copy of the map; a new board on the current layer must reach it.
        if (board && board->GetCurrentWordHexaLayer() == this) AddWordHexaLayer();
    } else if (board) {
        board->RemoveWordHexaContainerInLevel(this);
    }
}

// Expects a word's cells one after another in letter order and returns the first fault as text, or
// an empty string. For "CAT" the cells C, A, T pass, while C, T fails at the second cell because A
// is due there.
std::string WordHexaContainer::CellFault() const {
    std::set<std::pair<int, int>> used;
    std::string word;
    std::vector<std::string> letters;
    std::size_t next = 0;  // index in `word` of the cell's letter
    for (const WordHexaCell& cell : wordHexaCells) {
        const std::string at = std::string("(").append(std::to_string(cell.x)).append(",").append(std::to_string(cell.y)).append(")");
        if (cell.keyWord != word) {
            word = cell.keyWord;
            // Split into letters rather than bytes, so a letter of several bytes takes one cell.
            letters = engine::Utf8::Letters(word);
            next = 0;
        }
        const bool onTile = std::any_of(wordHexaObjs.begin(), wordHexaObjs.end(),
                                        [&](const auto& t) { return t && t->x == cell.x && t->y == cell.y; });
        if (!onTile) return std::string("the cell ").append(at).append(" of \"").append(word).append("\" is no tile of the board");
        // One set for the whole board, so two words sharing a tile are caught as well as one word
        // using it twice.
        if (!used.insert({cell.x, cell.y}).second) return std::string("the tile ").append(at).append(" carries two letters");
        // The size check also catches a cell with an empty keyWord: it equals the starting `word`,
        // so `letters` is still empty.
        if (next >= letters.size() || cell.letter != letters[next])
            return std::string("the cell ").append(at).append(" holds \"").append(cell.letter).append("\", not a letter of \"")
                .append(word).append("\" in its place");
        ++next;
    }
    return {};
}

// Numbers the words from 0 in the order they appear: the cells of "CAT" and then "DOG" give their
// tiles 0 and 1. Found words have no cells here, so the numbers hold for this deal only.
void WordHexaContainer::SetupWordHexa() {
    std::string currentWord = wordHexaCells.empty() ? std::string() : wordHexaCells.front().keyWord;
    int wordNumber = 0;
    for (const WordHexaCell& cell : wordHexaCells) {
        if (cell.keyWord != currentWord) {
            currentWord = cell.keyWord;
            ++wordNumber;
        }
        WordHexaObj* tile = nullptr;
        for (const auto& t : wordHexaObjs)
            if (t && t->x == cell.x && t->y == cell.y) {
                tile = t.get();
                break;
            }
        if (!tile) continue;
        // Reset switched off all the layer's tiles; only those that carry a letter in this deal
        // come back.
        tile->gameObject().SetActive(true);
        tile->VisibleWord(false);
        wordHexasLayer[cell.keyWord].emplace_back(tile);
        tile->Setup(cell.letter, cell.keyWord, wordNumber);
        wordHexaObjsInGame.emplace_back(tile);
    }
    LoadSuccess = true;
    ++deal;
    dealtAny = BoundsOf(wordHexaObjsInGame, dealtBounds);
    totalCharRemainInLevel = static_cast<int>(wordHexaObjsInGame.size());
    // Reported a moment later, so the board manager hears of the load after Setup has returned and
    // not in the middle of it.
    Timer::Schedule(this, 0.02f, [this] {
        if (WordHexaBoard* board = boardManager.get()) board->CountWordHexaContainerLoadSuccess();
    });
}

void WordHexaContainer::Reset() {
    wordHexasLayer.clear();
    wordHexaObjsInGame.clear();
    VisibleWordHexaObj(false);
    LoadSuccess = false;
    dealtAny = false;
    wordHexaCells.clear();
    FinishAnimation = false;
    // Makes a running FullWord, its trails still in the air and a growing shuffle see that their
    // deal is over.
    ++boosterGeneration;
}

// To be called once per found tile: a layer of 7 tiles is cleared on the seventh call. A null tile
// is still counted.
void WordHexaContainer::RemoveWordHexaFound(WordHexaObj* wordHexaObj) {
    --totalCharRemainInLevel;
    if (wordHexaObj) wordHexaObj->isCompleted = true;
    if (totalCharRemainInLevel > 0) return;
    Ref<WordHexaContainer> self(this);
    // The cleared layer stays on screen for a second while the call below already asks for the
    // next one. The Ref covers the layer being destroyed in between.
    Timer::Schedule(this, 1.0f, [self] {
        if (!self) return;
        if (self->wordHintLayer) self->wordHintLayer->VisibleRow(false);
        self->VisibleWordHexaObj(false);
        self->gameObject().SetActive(false);
    });
    if (WordHexaBoard* board = boardManager.get()) board->LoadNextWordHexaContainer();
}

// Finds the first tile of each slot's word and gives it and the tiles after it the slot's places
// in order. If "CAT" starts at index 4, tiles 4, 5 and 6 get places 0, 1 and 2. This works only
// because SetupWordHexa lists a word's tiles side by side.
void WordHexaContainer::SetTargetMoveWordHexaObj() {
    if (!wordHintLayer) return;
    const auto tiles = wordHexaObjsInGame;
    for (const auto& slot : wordHintLayer->wordHintContainersInGame) {
        if (!slot) continue;
        const std::string full = slot->GetWordFull();
        for (std::size_t j = 0; j < tiles.size(); ++j) {
            if (!tiles[j] || tiles[j]->fullWord != full) continue;
            // Counted in letters, as tiles and hint places are; a byte count would run on into the
            // next word's tiles.
            const std::size_t length = engine::Utf8::Length(full);
            // A found tile keeps the slot it is flying to: a tile spelled into another word's slot
            // must not be sent back to its own word's slot by a shuffle.
            for (std::size_t k = 0; k < length && j + k < tiles.size(); ++k)
                if (tiles[j + k] && !tiles[j + k]->isCompleted)
                    tiles[j + k]->Target = slot->GetWordHintTile(static_cast<int>(k));
            break;
        }
    }
}

void WordHexaContainer::CreateWordSuggest() {
    PrefabContainer* prefabs = PrefabContainer::Instance();
    if (!prefabs) return;
    // The old lines and their links are dropped first, so a layer change or a found word leaves no
    // stale clue behind.
    prefabs->ResetLevelHint();
    WordHintTileManager* hints = hintManager.get();
    if (hints) hints->ClearClueLines();
    for (WordData* w : wordDatas) {
        if (!w || w->completed) continue;
        LevelHint* line = prefabs->RegisterLevelHint();
        if (!line) continue;
        line->Setup(w->wordHint);
        if (hints) hints->LinkClueLine(*w, *line);
    }
}

void WordHexaContainer::VisibleWordHexaObj(bool visible) {
    for (auto& t : wordHexaObjs)
        if (t) t->gameObject().SetActive(visible);
}

void WordHexaContainer::AddWordHexaLayer() {
    if (BoardController* game = gameManager.get()) game->AddWordHexaLayer(wordHexasLayer);
}

// The routines get a Ref instead of `this`, so after each wait they can notice that the layer is
// gone.
engine::Routine WordHexaContainer::AnimationOpenWordHexaBeginGame(bool hide) { return OpenBeginGame(Ref(this), hide); }
engine::Routine WordHexaContainer::AnimationHideLayer() { return HideLayer(Ref(this)); }
engine::Routine WordHexaContainer::AnimationNextLayer() { return NextLayer(Ref(this)); }
engine::Routine WordHexaContainer::AnimationShuffle(bool loadGirdSuccess) {
    return ShuffleTiles(Ref(this), loadGirdSuccess);
}
engine::Routine WordHexaContainer::BoosterShowFullWordOnLayer(engine::Vec3 position) {
    return FullWord(Ref(this), position);
}

void WordHexaContainer::Shuffle() {
    const int n = static_cast<int>(wordHexaObjsInGame.size());
    // The letters picked so far belong to tiles that are about to change, so the selection goes
    // first.
    if (WordHexaBoard* board = boardManager.get()) board->ClearSelectWord();
    StartRoutine(AnimationShuffle(false));
    Ref<WordHexaContainer> self(this);
    // Leaves the shrinking time to finish: with 20 tiles the last one starts after about 0.38 s
    // and needs 0.2 s, while the new deal comes at 1.4 s.
    Timer::Schedule(this, n * 0.07f, [self] {
        // Cleared while its tiles shrank: a new board would find every word done and drop the layer
        // from the level, shifting the index of the layer now in play.
        if (!self || self->totalCharRemainInLevel <= 0) return;
        // Found tiles still on their way would be switched off by the new deal before reaching their
        // slots, leaving a found word's slot empty for good.
        for (const auto& tile : self->wordHexaObjs)
            if (tile && tile->isCompleted) tile->LandInSlot();
        BoardController* game = self->gameManager.get();
        const int boards = game ? game->Session().Settings().TOTAL_SHUFFLE_GIRD_ONE_LEVEL : 10;
        const int index = engine::Random::Range(0, boards);
        // Reads the stored layer text again with the same word records, so words completed since
        // the last deal drop out of the new one.
        self->Setup(self->dataGrid, self->wordDatas, index);
        // LoadSuccess is false when the board was refused or had no words left; there are then no
        // tiles to grow.
        if (self->LoadSuccess) self->StartRoutine(self->AnimationShuffle(true));
    });
    // Twice the delay, to cover the shrinking and the growing: 2.8 s for 20 tiles. It is set at
    // once, before the new deal exists, and is based on the old number of tiles.
    DurationLoadShuffleSuccess = n * 0.07f * 2.0f;
}
