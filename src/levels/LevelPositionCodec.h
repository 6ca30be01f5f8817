#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/WordHexaCell.h"

// A level's position file: four levels of {"private_ad":[...]} wrappers, each inner level kept as a
// JSON string inside the outer one (file -> layers -> boards -> words -> cells).
//
// Readers that open only what they use (the board opens one board of a layer) go one level at a
// time with the *Texts functions; Decode reads a whole file. Decoding checks the form only: whether
// the words match the level and the cells lie on the template is the level checker's business.
class LevelPositionCodec {
public:
    using Word = std::vector<WordHexaCell>;  // one cell per letter, in letter order
    using Board = std::vector<Word>;         // the layer's words, in the layer's word order
    using Layer = std::vector<Board>;        // the alternative boards; board 0 opens the level
    using Level = std::vector<Layer>;        // in play order

    // A place in a file; -1 for the levels it does not reach.
    struct Where {
        int layer = -1;
        int board = -1;
        int word = -1;
        int cell = -1;

        // "layer 0 board 3 word 1 cell 2", naming only the levels set; empty for the file itself.
        std::string ToString() const;
        bool operator==(const Where&) const = default;
    };
    struct Error {
        Where where;
        std::string message;  // what was expected there and what was found

        std::string ToString() const;
    };

    // The one name of a level's position file, used by the authoring mode and by every reader: it
    // follows the level ID, not the word-list file, whose name the catalogue may choose freely.
    static constexpr const char* kFolder = "LevelPosition";
    static std::string FileName(int levelId);      // "7_Position.json"
    static std::string ResourceName(int levelId);  // "LevelPosition/7_Position", under the assets root

    static std::string EncodeWord(const Word& word);
    static std::string EncodeBoard(const Board& board);
    static std::string EncodeLayer(const Layer& layer);
    static std::string Encode(const Level& level);
    // The outer two levels from texts already encoded (the authoring tool keeps its boards as text).
    static std::string WrapBoardTexts(const std::vector<std::string>& boardTexts);
    static std::string WrapLayerTexts(const std::vector<std::string>& layerTexts);

    // Each returns nullopt and, through `error`, the first fault with its place. `at` is the place of
    // the text being read, so that faults inside it are named in full.
    static std::optional<Level> Decode(std::string_view file, Error* error = nullptr);
    static std::optional<std::vector<std::string>> LayerTexts(std::string_view file, Error* error = nullptr);
    static std::optional<std::vector<std::string>> BoardTexts(std::string_view layer, Where at, Error* error = nullptr);
    // Board `index` of a layer text alone: the other boards are not decoded.
    static std::optional<std::string> BoardText(std::string_view layer, int index, Where at, Error* error = nullptr);
    static std::optional<std::vector<std::string>> WordTexts(std::string_view board, Where at, Error* error = nullptr);
    static std::optional<Layer> DecodeLayer(std::string_view layer, Where at, Error* error = nullptr);
    static std::optional<Board> DecodeBoard(std::string_view board, Where at, Error* error = nullptr);
    static std::optional<Word> DecodeWord(std::string_view word, Where at, Error* error = nullptr);
};
