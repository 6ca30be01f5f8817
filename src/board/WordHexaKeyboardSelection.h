#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/KeyEvents.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

class BoardController;
class ShowWordSelected;
class WordHexaContainerManager;
class WordHexaObj;

// Keyboard play on the board: each typed letter extends the selection to a neighbouring tile with
// that letter, through the board manager's own selection steps, so the banner, arrows, sounds, word
// check, saving and flights are a drag's. Every path of the current layer that spells the letters
// typed so far is kept; the one on show is extended when it can be, else the selection moves over
// to another. Backspace takes the last letter back, Enter ends the selection as a release does, and
// a letter no path can take shakes the banner and ends the selection. Letters match without case;
// the dotted and dotless i pair as the level's own letters do (Turkish when the level has İ or ı).
class WordHexaKeyboardSelection : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHexaKeyboardSelection)

    engine::Ref<WordHexaContainerManager> board;
    Link<BoardController> gameManager;
    Link<ShowWordSelected> wordBanner;  // shakes at a letter that leads nowhere

    // More paths than this spelling one prefix are not followed (a board of 25 tiles of one letter).
    static constexpr std::size_t kMaxPaths = 4096;

    void TypeText(const std::string& utf8);
    void TypeLetter(char32_t letter);
    void Backspace();
    void EndTyping();

    // The paths that spell the letters typed so far; the first is the one on show.
    using Path = std::vector<engine::Ref<WordHexaObj>>;
    const std::vector<Path>& paths() const { return paths_; }
    const std::vector<char32_t>& typed() const { return typed_; }

    // Whether two letters are the same key for this level's letters.
    static bool SameLetter(char32_t typed, const std::string& tileLetter, bool turkish);
    static std::string UpperLetter(char32_t letter, bool turkish);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Playable() const;
    // Forgets typed letters that the board no longer shows (a drag, a release, a shuffle, a find).
    void Resync();
    void ShowPath(const Path& path);
    void Wrong(char32_t letter);
    bool LevelIsTurkish() const;
    void OnKey(engine::KeyEventData& e);

    std::vector<Path> paths_;
    std::vector<char32_t> typed_;
    std::size_t textListener_ = 0;
    std::size_t keyListener_ = 0;
};
