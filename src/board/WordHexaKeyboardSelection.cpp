/*
 * Turns typed letters into the same tile selection that a drag makes. Text input is split into
 * letters for TypeLetter, which lengthens the candidate paths through neighbouring tiles and asks
 * the board to show the first; Backspace and Enter come in through the key listener. paths_ and
 * typed_ move in step, so each path holds one tile per typed letter. The board's own selection can
 * change behind them, so the typing steps call Playable first, which also proves the board and its
 * layer exist, and then Resync, before relying on either list.
 */
#include "board/WordHexaKeyboardSelection.h"

#include <algorithm>
#include <set>
#include <utility>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "model/LevelData.h"
#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "board/BoardController.h"
#include "board/ShowWordSelected.h"

namespace {

constexpr char32_t kDottedCapitalI = 0x130;  // İ
constexpr char32_t kDotlessSmallI = 0x131;   // ı

// Being active is not enough: a tile sent off by DestroyWord stays active until it lands.
bool Usable(const WordHexaObj* t) { return t && !t->isCompleted && t->gameObject().activeInHierarchy(); }

bool Contains(const WordHexaKeyboardSelection::Path& path, const WordHexaObj* tile) {
    return std::any_of(path.begin(), path.end(), [&](const engine::Ref<WordHexaObj>& r) { return r.get() == tile; });
}

// Paths that can go on alike: the same tiles used, ending on the same tile.
std::pair<std::vector<const WordHexaObj*>, const WordHexaObj*> Shape(const WordHexaKeyboardSelection::Path& path) {
    // Sorting drops the order of the tiles: A-B-C and B-A-C get the same key, since both end on C
    // and have the same tiles left to go on to. C-B-A ends elsewhere and stays distinct.
    std::vector<const WordHexaObj*> used;
    for (const auto& t : path) used.push_back(t.get());
    std::sort(used.begin(), used.end());
    return {used, path.empty() ? nullptr : path.back().get()};
}

// The first path of each shape wins and the order is kept, so the path at the front, the one on
// show, is never the one dropped.
void Deduplicate(std::vector<WordHexaKeyboardSelection::Path>& paths) {
    std::set<std::pair<std::vector<const WordHexaObj*>, const WordHexaObj*>> seen;
    std::vector<WordHexaKeyboardSelection::Path> kept;
    for (auto& p : paths)
        if (seen.insert(Shape(p)).second) kept.push_back(std::move(p));
    paths = std::move(kept);
}

}  // namespace

// Turkish pairs i with İ and ı with I. Otherwise all four forms come out as I, so a plain i also
// finds a tile lettered İ.
std::string WordHexaKeyboardSelection::UpperLetter(char32_t c, bool turkish) {
    if (turkish && c == 'i') return engine::Utf8::Encode(kDottedCapitalI);
    if (turkish && c == kDotlessSmallI) return "I";
    if (!turkish && (c == kDottedCapitalI || c == kDotlessSmallI)) return "I";
    return engine::Utf8::ToUpper(engine::Utf8::Encode(c));
}

// A tile whose text is not exactly one code point can't be matched by a key.
bool WordHexaKeyboardSelection::SameLetter(char32_t typed, const std::string& tileLetter, bool turkish) {
    const std::vector<char32_t> tile = engine::Utf8::Decode(tileLetter);
    if (tile.size() != 1) return false;
    return UpperLetter(typed, turkish) == UpperLetter(tile.front(), turkish);
}

bool WordHexaKeyboardSelection::LevelIsTurkish() const {
    BoardController* game = gameManager.get();
    const LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (!level) return false;
    for (const WordData& w : level->wordsInLevel)
        for (char32_t c : engine::Utf8::Decode(w.word))
            if (c == kDottedCapitalI || c == kDotlessSmallI) return true;
    return false;
}

// The listener ids are kept because OnDisable needs them to unregister these two callbacks.
void WordHexaKeyboardSelection::OnEnable() {
    engine::EventSystem& events = engine::EventSystem::Of(scene());
    engine::Ref<WordHexaKeyboardSelection> self(this);
    textListener_ = events.onTextInput.AddListener([self](const std::string& text) {
        if (self) self->TypeText(text);
    });
    keyListener_ = events.onKey.AddListener([self](engine::KeyEventData& e) {
        if (self) self->OnKey(e);
    });
}

// Only the typing state is dropped here. Tiles still selected on the board are ended by the next
// TypeLetter, which finds them without a path of its own.
void WordHexaKeyboardSelection::OnDisable() {
    engine::EventSystem& events = engine::EventSystem::Of(scene());
    events.onTextInput.RemoveListener(textListener_);
    events.onKey.RemoveListener(keyListener_);
    paths_.clear();
    typed_.clear();
}

// The event is marked used only for the two keys taken here and only while the board is playable,
// so other handlers can still have it.
void WordHexaKeyboardSelection::OnKey(engine::KeyEventData& e) {
    if (e.used || !Playable()) return;
    if (e.key == engine::Key::Backspace) {
        Backspace();
        e.used = true;
    } else if (e.key == engine::Key::Enter) {
        EndTyping();
        e.used = true;
    }
}

bool WordHexaKeyboardSelection::Playable() const {
    BoardController* game = gameManager.get();
    WordHexaContainerManager* manager = board.get();
    if (!game || !game->Play || !manager || !manager->gameObject().activeInHierarchy()) return false;
    if (!manager->GetCurrentWordHexaLayer()) return false;
    const engine::EventSystem& events = engine::EventSystem::Of(scene());
    // A finger on the board owns the selection.
    if (events.IsPointerPressed()) return false;
    // Only where a tap would reach the board: not on another screen, not under a popup.
    const engine::GameObject* hit = events.RaycastTopmost(events.ScreenCenterOf(manager->rectTransform()));
    // The hit may be a child of the board, such as a tile. Hitting nothing counts as not playable.
    return hit && (hit == &manager->gameObject() || hit->IsChildOf(&manager->gameObject()));
}

// Compares the board's selection with the front path tile by tile. On any difference, or with no
// path at all, both lists are emptied together so they can't fall out of step.
void WordHexaKeyboardSelection::Resync() {
    WordHexaContainerManager* manager = board.get();
    const auto& shown = manager->wordHexaSelectedContainer;
    const bool same = !paths_.empty() && paths_.front().size() == shown.size() &&
                      std::equal(shown.begin(), shown.end(), paths_.front().begin(),
                                 [](const auto& a, const auto& b) { return a.get() == b.get(); });
    if (same) return;
    paths_.clear();
    typed_.clear();
}

// Each letter is a full step of its own, with Playable asked again, so a chunk of several letters
// may stop being accepted midway.
void WordHexaKeyboardSelection::TypeText(const std::string& utf8) {
    for (char32_t c : engine::Utf8::Decode(utf8)) {
        if (engine::Utf8::IsWhiteSpace(c) || c < 0x20 || c == 0xFFFD) continue;
        TypeLetter(c);
    }
}

void WordHexaKeyboardSelection::TypeLetter(char32_t letter) {
    if (!Playable()) return;
    WordHexaContainerManager* manager = board.get();
    Resync();
    // Left over from a drag whose finger has gone: typing starts afresh.
    if (paths_.empty() && !manager->wordHexaSelectedContainer.empty()) manager->EndSelection();

    const bool turkish = LevelIsTurkish();
    std::vector<Path> next;
    // A first letter starts one path on every usable tile that bears it: three A tiles give three
    // paths of one tile.
    if (paths_.empty()) {
        for (const auto& tile : manager->GetCurrentWordHexaLayer()->GetWordHexaObjsInGame())
            if (Usable(tile.get()) && SameLetter(letter, tile->GetWord(), turkish)) next.push_back({tile});
    } else {
        // Paths are extended in order, so if the one on show can go on, its extension comes first
        // in next and the selection just grows by a tile.
        for (const Path& p : paths_) {
            WordHexaObj* end = p.back().get();
            if (!end) continue;
            for (const auto& n : end->wordsHexaConnectAround) {
                if (!Usable(n.get()) || Contains(p, n.get()) || !SameLetter(letter, n->GetWord(), turkish)) continue;
                Path longer = p;
                longer.push_back(n);
                next.push_back(std::move(longer));
                if (next.size() >= kMaxPaths) break;
            }
            // The inner break only leaves the neighbour loop; this one stops the remaining paths
            // as well.
            if (next.size() >= kMaxPaths) break;
        }
    }
    Deduplicate(next);
    // The letter isn't in typed_ yet, so Wrong gets it separately. paths_ is still the old list
    // here.
    if (next.empty()) return Wrong(letter);

    paths_ = std::move(next);
    typed_.push_back(letter);
    ShowPath(paths_.front());

    // The word check took the letters as a word: its tiles are on their way, typing starts afresh.
    BoardController* game = gameManager.get();
    if (game && game->wordsHexaSelected.empty()) {
        paths_.clear();
        typed_.clear();
        manager->ClearSelectWord();
    }
}

// The path on show stays where the new one shares it; only the rest is taken back and laid again.
// The letters laid again spell what was typed before, which was no word then and is none now.
void WordHexaKeyboardSelection::ShowPath(const Path& path) {
    // With A1-B1 on show and A1-B2-C1 wanted, common is 1: B1 is taken back, then B2 and C1 are
    // laid. The path refers into paths_, so that list must not change while this runs.
    WordHexaContainerManager* manager = board.get();
    auto& shown = manager->wordHexaSelectedContainer;
    std::size_t common = 0;
    while (common < shown.size() && common < path.size() && shown[common].get() == path[common].get()) ++common;
    while (shown.size() > common) manager->ShortenSelection();
    for (std::size_t i = common; i < path.size(); ++i) manager->ExtendSelection(path[i].get());
}

void WordHexaKeyboardSelection::Backspace() {
    if (!Playable()) return;
    Resync();
    if (typed_.empty()) return;
    typed_.pop_back();
    // Shortened paths can become alike: A1-B1-C1 and A1-B1-C2 both turn into A1-B1, hence the new
    // deduplication. One-tile paths end up empty and are removed, since TypeLetter reads the last
    // tile of each.
    for (Path& p : paths_) p.pop_back();
    std::erase_if(paths_, [](const Path& p) { return p.empty(); });
    Deduplicate(paths_);
    board->ShortenSelection();
}

// Enter also ends a selection that typing did not make: Resync then clears the lists, but the
// tiles on the board are still released.
void WordHexaKeyboardSelection::EndTyping() {
    if (!Playable()) return;
    Resync();
    if (board->wordHexaSelectedContainer.empty()) return;
    paths_.clear();
    typed_.clear();
    board->EndSelection();
}

// The attempt is put together before typed_ is cleared and includes the refused letter: c, a and
// then x shows CAX.
void WordHexaKeyboardSelection::Wrong(char32_t letter) {
    const bool turkish = LevelIsTurkish();
    std::string attempt;
    for (char32_t c : typed_) attempt += UpperLetter(c, turkish);
    attempt += UpperLetter(letter, turkish);
    paths_.clear();
    typed_.clear();
    board->EndSelection();
    if (ShowWordSelected* banner = wordBanner.get()) banner->Shake(attempt);
}
