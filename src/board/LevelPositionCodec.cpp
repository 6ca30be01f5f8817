/*
 * Turns a level's letter positions into nested JSON text and back. A layer is a list of board
 * texts, a board a list of word texts, and a word a list of cell objects, so each outer level is
 * JSON held as strings inside JSON. Encoding works from the innermost word outwards; decoding
 * unwraps one level at a time through Elements and Texts, then hands each inner text to the
 * decoder below it. The first fault ends a decode with nullopt, and the Where passed down the
 * calls gains one index per level, so the error names the exact spot.
 */
#include "board/LevelPositionCodec.h"

#include <utility>

#include "engine/core/Json.h"
#include "ui/JsonArray.h"

namespace {

using Codec = LevelPositionCodec;
using Json = engine::OrderedJson;

// The article is part of the result because it goes straight behind "found " in the messages. The
// parser's three number types all read as "a number", since the difference does not matter to
// whoever mends the file.
std::string Kind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::null: return "null";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return j.type_name();
    }
}

// A null `error` is allowed: the caller then learns of the failure only from the empty result.
void Fail(Codec::Error* error, const Codec::Where& where, std::string message) {
    if (error) *error = {where, std::move(message)};
}

// The parser's own words without its "[json.exception.parse_error.101] " tag.
std::string ParseProblem(const std::exception& e) {
    const std::string what = e.what();
    const auto tag = what.find("] ");
    // A message without that exact prefix, or without the closing "] ", is passed on whole rather
    // than cut at a wrong place.
    return what.starts_with("[json.exception.") && tag != std::string::npos ? what.substr(tag + 2) : what;
}

// The "private_ad" list of one wrapper text. `holds` names its elements for the messages.
std::optional<Json> Elements(std::string_view text, const Codec::Where& at, const std::string& holds,
                             Codec::Error* error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        Fail(error, at, "expected JSON text holding the " + holds + ": " + ParseProblem(e));
        return std::nullopt;
    }
    // Text such as [1,2] parses without complaint, so the kind is checked separately from the
    // syntax; the message can then say what was found instead of reporting a missing member.
    if (!j.is_object()) {
        Fail(error, at, "expected an object {\"private_ad\":[...]} holding the " + holds + ", found " + Kind(j));
        return std::nullopt;
    }
    const auto it = j.find("private_ad");
    if (it == j.end()) {
        Fail(error, at, "expected a \"private_ad\" member holding the " + holds);
        return std::nullopt;
    }
    if (!it->is_array()) {
        Fail(error, at, "expected \"private_ad\" to be an array of the " + holds + ", found " + Kind(*it));
        return std::nullopt;
    }
    // `j` ends with this function, so the array is moved out of it instead of copying its long
    // nested strings.
    return std::move(*it);
}

// A list whose elements are the next level's texts; `inner` is the level those elements stand at.
std::optional<std::vector<std::string>> Texts(std::string_view text, const Codec::Where& at, int Codec::Where::*inner,
                                              const std::string& each, Codec::Error* error) {
    auto list = Elements(text, at, each + "s", error);
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Not const, so that the string can be moved into `out` once its type is proved.
        Json& element = (*list)[i];
        if (!element.is_string()) {
            // Only a bad element gets an index of its own; a fault in the list itself is reported
            // at `at`. With `at` at layer 0 and a number as the third board, the place reads
            // "layer 0 board 2".
            Codec::Where where = at;
            where.*inner = static_cast<int>(i);
            Fail(error, where, "expected a string holding the " + each + ", found " + Kind(element));
            return std::nullopt;
        }
        out.push_back(std::move(element.get_ref<std::string&>()));
    }
    return out;
}

// A member left out keeps its initial value, as the object mapper reads every record; one of the
// wrong type is a fault.
template <class T>
bool ReadMember(const Json& cell, const char* name, T& out, const char* kind, const Codec::Where& where,
                Codec::Error* error) {
    // Only absence counts as left out. A member that is present but null is found here, fails the
    // conversion below and is reported as "found null".
    const auto it = cell.find(name);
    if (it == cell.end()) return true;
    try {
        it->get_to(out);
        return true;
    } catch (const std::exception&) {
        Fail(error, where, std::string("expected \"") + name + "\" to be " + kind + ", found " + Kind(*it));
        return false;
    }
}

}  // namespace

// Indexes count from 0 and a negative one means "not set" and is left out: layer 2, board 0 and
// negative word and cell give "layer 2 board 0".
std::string LevelPositionCodec::Where::ToString() const {
    std::string out;
    auto add = [&](const char* name, int index) {
        if (index < 0) return;
        if (!out.empty()) out += ' ';
        out += name;
        out += ' ';
        out += std::to_string(index);
    };
    add("layer", layer);
    add("board", board);
    add("word", word);
    add("cell", cell);
    return out;
}

// A fault of the file as a whole has no place, and its message then stands without a leading
// colon.
std::string LevelPositionCodec::Error::ToString() const {
    const std::string place = where.ToString();
    return place.empty() ? message : place + ": " + message;
}

// The innermost text: DecodeWord expects cell objects as its elements, where the levels above
// expect strings.
std::string LevelPositionCodec::EncodeWord(const Word& word) { return JsonArray::ToJson(word); }

// The words become texts first and are then listed as strings. The quotes of a word are therefore
// escaped once in its board, again in the layer and again in the file, and decoding must undo the
// levels in the opposite order.
std::string LevelPositionCodec::EncodeBoard(const Board& board) {
    std::vector<std::string> texts;
    texts.reserve(board.size());
    for (const Word& word : board) texts.push_back(EncodeWord(word));
    return JsonArray::ToJson(texts);
}

std::string LevelPositionCodec::EncodeLayer(const Layer& layer) {
    std::vector<std::string> texts;
    texts.reserve(layer.size());
    for (const Board& board : layer) texts.push_back(EncodeBoard(board));
    return WrapBoardTexts(texts);
}

std::string LevelPositionCodec::Encode(const Level& level) {
    std::vector<std::string> texts;
    texts.reserve(level.size());
    for (const Layer& layer : level) texts.push_back(EncodeLayer(layer));
    return WrapLayerTexts(texts);
}

// EncodeLayer ends here too, so a layer put together from board texts already at hand comes out in
// the same form as one encoded from cells.
std::string LevelPositionCodec::WrapBoardTexts(const std::vector<std::string>& boardTexts) {
    return JsonArray::ToJson(boardTexts);
}

std::string LevelPositionCodec::WrapLayerTexts(const std::vector<std::string>& layerTexts) {
    return JsonArray::ToJson(layerTexts);
}

// Starts from an empty place, as nothing encloses the file; `layer` is filled in only for an
// element that is not a string.
std::optional<std::vector<std::string>> LevelPositionCodec::LayerTexts(std::string_view file, Error* error) {
    return Texts(file, Where{}, &Where::layer, "layer", error);
}

std::optional<std::vector<std::string>> LevelPositionCodec::BoardTexts(std::string_view layer, Where at, Error* error) {
    return Texts(layer, at, &Where::board, "board", error);
}

std::optional<std::vector<std::string>> LevelPositionCodec::WordTexts(std::string_view board, Where at, Error* error) {
    return Texts(board, at, &Where::word, "word", error);
}

std::optional<LevelPositionCodec::Word> LevelPositionCodec::DecodeWord(std::string_view word, Where at, Error* error) {
    auto list = Elements(word, at, "cells", error);
    if (!list) return std::nullopt;
    Word out;
    out.reserve(list->size());
    for (std::size_t k = 0; k < list->size(); ++k) {
        const Json& element = (*list)[k];
        Where where = at;
        where.cell = static_cast<int>(k);
        if (!element.is_object()) {
            Fail(error, where, "expected a cell object, found " + Kind(element));
            return std::nullopt;
        }
        // A fresh cell on each pass: a member left out must fall back to the cell's initial value,
        // not to what the previous cell held.
        WordHexaCell cell;
        // The && chain stops at the first bad member, so `error` keeps that one and no later
        // member overwrites it.
        const bool read = ReadMember(element, "x", cell.x, "a number", where, error) &&
                          ReadMember(element, "y", cell.y, "a number", where, error) &&
                          ReadMember(element, "letter", cell.letter, "a string", where, error) &&
                          ReadMember(element, "keyWord", cell.keyWord, "a string", where, error) &&
                          ReadMember(element, "letterPosition", cell.letterPosition, "a number", where, error);
        if (!read) return std::nullopt;
        out.push_back(std::move(cell));
    }
    return out;
}

// `where` starts as a copy of `at`, so the layer and board set by the caller stay in the message
// and only the word index changes from pass to pass.
std::optional<LevelPositionCodec::Board> LevelPositionCodec::DecodeBoard(std::string_view board, Where at,
                                                                        Error* error) {
    const auto texts = WordTexts(board, at, error);
    if (!texts) return std::nullopt;
    Board out;
    out.reserve(texts->size());
    for (std::size_t w = 0; w < texts->size(); ++w) {
        Where where = at;
        where.word = static_cast<int>(w);
        auto word = DecodeWord((*texts)[w], where, error);
        if (!word) return std::nullopt;
        out.push_back(std::move(*word));
    }
    return out;
}

std::optional<LevelPositionCodec::Layer> LevelPositionCodec::DecodeLayer(std::string_view layer, Where at,
                                                                        Error* error) {
    const auto texts = BoardTexts(layer, at, error);
    if (!texts) return std::nullopt;
    Layer out;
    out.reserve(texts->size());
    for (std::size_t b = 0; b < texts->size(); ++b) {
        Where where = at;
        where.board = static_cast<int>(b);
        auto board = DecodeBoard((*texts)[b], where, error);
        if (!board) return std::nullopt;
        out.push_back(std::move(*board));
    }
    return out;
}

// All or nothing: one bad cell anywhere gives nullopt, never a level with parts left out. An empty
// list is no fault and gives an empty level.
std::optional<LevelPositionCodec::Level> LevelPositionCodec::Decode(std::string_view file, Error* error) {
    const auto texts = LayerTexts(file, error);
    if (!texts) return std::nullopt;
    Level out;
    out.reserve(texts->size());
    for (std::size_t l = 0; l < texts->size(); ++l) {
        Where where;
        where.layer = static_cast<int>(l);
        auto layer = DecodeLayer((*texts)[l], where, error);
        if (!layer) return std::nullopt;
        out.push_back(std::move(*layer));
    }
    return out;
}
