/*
 * Writes and reads level position files, in which a level holds layers, a layer boards, a board
 * words and a word cells, each list being JSON text stored as a string in the list above. Encoding
 * works from the innermost list outwards and decoding from the file inwards. Lists of strings go
 * first to StringListScanner and, if it gives up, to the general parser, which also supplies the
 * error. A Where travels down with the decoding and gains one index per level, so a message can
 * name the exact place.
 */
#include "levels/LevelPositionCodec.h"

#include <cstdint>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Utf8.h"

namespace {

using Codec = LevelPositionCodec;
using Json = engine::OrderedJson;

// The three ways the library stores a number get one name, since the difference means nothing to
// someone reading the message.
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

// {"private_ad":[...]}, the wrapper every stored array is written in.
template <class T>
std::string Wrap(const std::vector<T>& list) {
    // A list holding a gives {"private_ad":["a"]}. When such a text becomes an element of the next
    // list, its quotes are escaped once more, so each nesting level adds a layer of backslashes.
    Json j = Json::object();
    j["private_ad"] = list;
    return engine::JsonDump(j);
}

void Fail(Codec::Error* error, const Codec::Where& where, std::string message) {
    // Callers may pass a null error when they only need to know that decoding failed.
    if (error) *error = {where, std::move(message)};
}

// The parser's own words without its "[json.exception.parse_error.101] " tag.
std::string ParseProblem(const std::string& what) {
    const auto tag = what.find("] ");
    // Both conditions are needed: "[json.exception.parse_error.101] syntax error" becomes "syntax
    // error", while a message that merely contains "] " somewhere is kept whole.
    return what.starts_with("[json.exception.") && tag != std::string::npos ? what.substr(tag + 2) : what;
}

// The "private_ad" list of one wrapper text. `holds` names its elements for the messages. Every
// level's text, the inner ones held in strings included, is held to the limits of the outer file:
// a string can carry a nesting as deep as any file.
std::optional<Json> Elements(std::string_view text, const Codec::Where& at, const std::string& holds,
                             Codec::Error* error) {
    std::string problem;
    std::optional<Json> parsed = engine::ParseJson(text, &problem);
    if (!parsed) {
        Fail(error, at, "expected JSON text holding the " + holds + ": " + ParseProblem(problem));
        return std::nullopt;
    }
    Json& j = *parsed;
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
    // Moved out because the parsed document ends with this function; the iterator points into it.
    return std::move(*it);
}

// Reads exactly four hex digits starting at `at`, in either case, and gives nullopt if the text
// ends early or another character appears. For "00e9" the value goes 0, 0, 14, then 14 * 16 + 9 =
// 233.
std::optional<std::uint32_t> Hex4(std::string_view s, std::size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else return std::nullopt;
    }
    return v;
}

// Position files nest JSON in JSON strings three deep, so the general parser's byte-by-byte lexing
// of every list is most of a level's set-up. The lists are always {"private_ad":["...", ...]}: this
// reads exactly that shape, and gives up (nullopt) on anything else so the general parser reports
// what is wrong. With `only`, the other elements are skipped without being unescaped.
class StringListScanner {
public:
    // Keeps only a view, so the text must outlive the scanner. All and One both start at the
    // cursor and move it, so a scanner serves for one call.
    explicit StringListScanner(std::string_view s) : s_(s) {}

    std::optional<std::vector<std::string>> All() {
        std::vector<std::string> out;
        if (!Open()) return std::nullopt;
        // An empty list is a valid result here, unlike in One, where no element could match.
        if (Peek(']')) return Close() ? std::optional(std::move(out)) : std::nullopt;
        do {
            std::string item;
            if (!String(&item)) return std::nullopt;
            out.push_back(std::move(item));
        } while (Comma());
        if (!Expect(']') || !Close()) return std::nullopt;
        return out;
    }

    // Element `index` only, and how many elements the list holds; the others are passed over
    // without being unescaped.
    std::optional<std::pair<std::string, std::size_t>> One(std::size_t index) {
        // The second member is both the running index and the final count: index 1 of
        // ["a","b","c"] gives "b" and 3. The scan goes on after the match, so a list that is
        // broken further on is still refused.
        std::pair<std::string, std::size_t> out{std::string(), 0};
        if (!Open()) return std::nullopt;
        bool found = false;
        if (Peek(']')) return std::nullopt;  // no boards at all: the general reader says so
        do {
            if (out.second == index) {
                if (!String(&out.first)) return std::nullopt;
                found = true;
            } else if (!Skip()) {
                return std::nullopt;
            }
            ++out.second;
        } while (Comma());
        if (!found || !Expect(']') || !Close()) return std::nullopt;
        return out;
    }

private:
    // Passes over a string as written. Its content is checked when it is read.
    bool Skip() {
        if (!Expect('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            // Steps over the escaped character, so an escaped quote does not end the string. If
            // the backslash is the last byte, the cursor passes the end, the loop stops and the
            // result is false.
            if (c == '\\') ++i_;
        }
        return false;
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Skips white space, then consumes the character only if it matches. On a mismatch the cursor
    // stays at the character found.
    bool Expect(char c) {
        Space();
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    // Consumes the character when it matches, just as Expect does; a caller that got true must not
    // ask for it again.
    bool Peek(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Comma() { return Peek(','); }
    // The key is read as a JSON string, so it is compared after unescaping. Any other first key
    // makes the scan give up.
    bool Open() {
        if (!Expect('{')) return false;
        std::string key;
        if (!String(&key) || key != "private_ad") return false;
        return Expect(':') && Expect('[');
    }
    bool Close() {
        if (!Expect('}')) return false;
        Space();
        // Nothing but white space may follow the brace. Further members fail one line earlier,
        // where a comma stands in place of the brace.
        return i_ == s_.size();
    }
    // A JSON string at the cursor, unescaped into `out`: a tight loop into a buffer sized for the
    // escaped text, which the unescaped one never exceeds.
    bool String(std::string* out) {
        if (!Expect('"')) return false;
        out->resize(s_.size() - i_);
        char* w = out->data();
        const char* r = s_.data() + i_;
        const char* const e = s_.data() + s_.size();
        // Stays true while no raw byte is 0x80 or above, which spares the UTF-8 check at the end.
        // Escapes do not clear it, because they are encoded from code points already checked here.
        bool ascii = true;
        while (r < e) {
            const char c = *r++;
            if (c == '"') {
                out->resize(static_cast<std::size_t>(w - out->data()));
                // The cursor moves only when the whole string has been read; until then r runs
                // ahead alone.
                i_ = static_cast<std::size_t>(r - s_.data());
                return ascii || engine::Utf8::IsValid(*out);
            }
            // JSON allows control characters in strings only as escapes. The cast matters, because
            // a plain char may be signed and bytes from 0x80 up would then compare as negative.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
                *w++ = c;
                continue;
            }
            // A backslash as the last byte has nothing to escape, and reading on would pass the
            // end.
            if (r >= e) return false;
            switch (*r++) {
                case '"': *w++ = '"'; break;
                case '\\': *w++ = '\\'; break;
                case '/': *w++ = '/'; break;
                case 'b': *w++ = '\b'; break;
                case 'f': *w++ = '\f'; break;
                case 'n': *w++ = '\n'; break;
                case 'r': *w++ = '\r'; break;
                case 't': *w++ = '\t'; break;
                case 'u': {
                    const std::size_t at = static_cast<std::size_t>(r - s_.data());
                    // Hex4 checks the length itself, so r can move on by four once it has
                    // succeeded.
                    auto cp = Hex4(s_, at);
                    if (!cp) return false;
                    r += 4;
                    if (*cp >= 0xD800 && *cp <= 0xDBFF) {  // a surrogate pair must follow
                        if (e - r < 6 || r[0] != '\\' || r[1] != 'u') return false;
                        const auto low = Hex4(s_, at + 6);
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
                        r += 6;
                        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                        // The second half of a pair with no first half before it is not a
                        // character.
                        return false;
                    }
                    for (char b : engine::Utf8::Encode(static_cast<char32_t>(*cp))) *w++ = b;
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// A list whose elements are the next level's texts; `inner` is the level those elements stand at.
std::optional<std::vector<std::string>> Texts(std::string_view text, const Codec::Where& at, int Codec::Where::*inner,
                                              const std::string& each, Codec::Error* error) {
    // Success here leaves error untouched. A refusal is not yet a fault: the general parser may
    // still accept the text, for instance when the object has further members.
    if (auto fast = StringListScanner(text).All()) return fast;
    auto list = Elements(text, at, each + "s", error);
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Not const, so that the string can be moved out below instead of copied; these texts can
        // be large.
        Json& element = (*list)[i];
        if (!element.is_string()) {
            // Only the failing element needs its index: with `at` naming layer 2 and inner being
            // the board, a bad element 3 is reported as layer 2 board 3.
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
    const auto it = cell.find(name);
    // Returning true leaves `out` untouched, so the caller's initial value stands.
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

// Lists the levels from the outside in and leaves out negative indexes, so layer 0 and board 2
// alone give "layer 0 board 2". With none set the result is empty, and Error::ToString then drops
// the colon too.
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

std::string LevelPositionCodec::Error::ToString() const {
    const std::string place = where.ToString();
    return place.empty() ? message : place + ": " + message;
}

std::string LevelPositionCodec::EncodeWord(const Word& word) { return Wrap(word); }

// Each word becomes a finished text first, and the list of those texts is wrapped again. The order
// of the words is kept, as decoding tells them apart by position alone.
std::string LevelPositionCodec::EncodeBoard(const Board& board) {
    std::vector<std::string> texts;
    texts.reserve(board.size());
    for (const Word& word : board) texts.push_back(EncodeWord(word));
    return Wrap(texts);
}

std::string LevelPositionCodec::EncodeLayer(const Layer& layer) {
    std::vector<std::string> texts;
    texts.reserve(layer.size());
    for (const Board& board : layer) texts.push_back(EncodeBoard(board));
    return WrapBoardTexts(texts);
}

// Must mirror Decode level by level: wrapping once more or once less would leave the reader
// looking at the wrong kind of element.
std::string LevelPositionCodec::Encode(const Level& level) {
    std::vector<std::string> texts;
    texts.reserve(level.size());
    for (const Layer& layer : level) texts.push_back(EncodeLayer(layer));
    return WrapLayerTexts(texts);
}

std::string LevelPositionCodec::WrapBoardTexts(const std::vector<std::string>& boardTexts) {
    return Wrap(boardTexts);
}

// Level 12 gives "12_Position.json". ResourceName puts the folder in front and leaves the
// extension off.
std::string LevelPositionCodec::FileName(int levelId) { return std::to_string(levelId).append("_Position.json"); }

std::string LevelPositionCodec::ResourceName(int levelId) {
    return std::string(kFolder).append("/").append(std::to_string(levelId)).append("_Position");
}

std::string LevelPositionCodec::WrapLayerTexts(const std::vector<std::string>& layerTexts) {
    return Wrap(layerTexts);
}

// Opens only the outermost wrapper. The layers come back as undecoded texts, so a caller can go on
// with just the one it needs.
std::optional<std::vector<std::string>> LevelPositionCodec::LayerTexts(std::string_view file, Error* error) {
    return Texts(file, Where{}, &Where::layer, "layer", error);
}

std::optional<std::vector<std::string>> LevelPositionCodec::BoardTexts(std::string_view layer, Where at, Error* error) {
    return Texts(layer, at, &Where::board, "board", error);
}

std::optional<std::string> LevelPositionCodec::BoardText(std::string_view layer, int index, Where at, Error* error) {
    // A negative index would become a huge one in the cast, so it goes straight to the path that
    // reports it.
    if (index >= 0)
        if (auto one = StringListScanner(layer).One(static_cast<std::size_t>(index))) return std::move(one->first);
    // Anything the fast path cannot read, or an index past the end, goes the long way for its message.
    auto all = BoardTexts(layer, at, error);
    if (!all) return std::nullopt;
    // Set only now, because a fault in the list itself belongs to the layer and not to the board
    // asked for. An index past the end then reads like "layer 0 board 5: the layer holds 3
    // boards".
    at.board = index;
    if (index < 0 || index >= static_cast<int>(all->size())) {
        Fail(error, at, "the layer holds " + std::to_string(all->size()) + " boards");
        return std::nullopt;
    }
    return std::move((*all)[static_cast<std::size_t>(index)]);
}

std::optional<std::vector<std::string>> LevelPositionCodec::WordTexts(std::string_view board, Where at, Error* error) {
    return Texts(board, at, &Where::word, "word", error);
}

// The innermost level: its elements are objects, not strings, so it goes to the general parser
// without trying the scanner.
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
        WordHexaCell cell;
        // The && chain stops at the first member of a wrong type, so the error names that one.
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

std::optional<LevelPositionCodec::Board> LevelPositionCodec::DecodeBoard(std::string_view board, Where at,
                                                                        Error* error) {
    // `at` names the board here; each word then gets its own copy with its index added. The first
    // bad word fails the whole board, so no partial board is returned.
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
    // Decodes every board of the layer. For a single one, BoardText followed by DecodeBoard avoids
    // unescaping the others.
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

std::optional<LevelPositionCodec::Level> LevelPositionCodec::Decode(std::string_view file, Error* error) {
    const auto texts = LayerTexts(file, error);
    if (!texts) return std::nullopt;
    Level out;
    out.reserve(texts->size());
    for (std::size_t l = 0; l < texts->size(); ++l) {
        // Starts from an empty place, as the file is the top level; DecodeLayer and the calls
        // below it add the board, word and cell.
        Where where;
        where.layer = static_cast<int>(l);
        auto layer = DecodeLayer((*texts)[l], where, error);
        if (!layer) return std::nullopt;
        out.push_back(std::move(*layer));
    }
    return out;
}
