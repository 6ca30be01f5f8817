/*
 * Reads and writes two records per level, the found words with their bonus words and a completion
 * flag, under keys built from the level's id. Loading decodes the words first and takes the bonus
 * words from the same text; text that fails is copied aside before the caller starts afresh.
 * Saving replaces the whole record, so the caller passes the full word and bonus lists each time.
 * Check applies the same word decoding to imported values.
 */
#include "save/LevelProgressSave.h"

#include <optional>

#include "engine/core/Log.h"
#include "save/JsonArray.h"

namespace {
constexpr std::string_view kFoundPrefix = "LevelData_";
constexpr std::string_view kCompletedPrefix = "LevelCompleted_";
// Follows the level's id, so a copy set aside still begins with "LevelData_": Owns claims it
// through that prefix, and Check has to let it pass.
constexpr std::string_view kUnreadableSuffix = "_unreadable";
constexpr const char* kBonusMember = "bonus";

// Parses the text a second time, because the array wrapper's decoder looks at "private_ad" alone.
// A missing or misshapen "bonus" gives an empty list and does not spoil the words already read.
std::vector<std::string> BonusOf(std::string_view stored) {
    std::vector<std::string> bonus;
    const std::optional<engine::OrderedJson> j = engine::ParseJson(stored);
    if (!j || !j->is_object()) return bonus;
    const auto it = j->find(kBonusMember);
    if (it == j->end() || !it->is_array()) return bonus;
    for (const auto& entry : *it)
        if (entry.is_string()) bonus.push_back(entry.get<std::string>());
    return bonus;
}
}  // namespace

// Level 12 gives "LevelData_12", "LevelCompleted_12" and, for a copy set aside,
// "LevelData_12_unreadable".
std::string LevelProgressSave::FoundWordsKey(int id) { return std::string(kFoundPrefix) + std::to_string(id); }
std::string LevelProgressSave::CompletedKey(int id) { return std::string(kCompletedPrefix) + std::to_string(id); }
std::string LevelProgressSave::UnreadableFoundWordsKey(int id) {
    return FoundWordsKey(id) + std::string(kUnreadableSuffix);
}

LevelProgressSave::Loaded LevelProgressSave::LoadFoundWords(int id, std::vector<WordData>& saved,
                                                            std::vector<std::string>* bonus) {
    const std::string stored = engine::Prefs::GetString(FoundWordsKey(id), "");
    if (stored.empty()) return Loaded::Missing;
    // Decoded into a local, so `saved` changes only after the whole text has been read.
    std::vector<WordData> words;
    std::string error;
    if (JsonArray::TryFromJson(stored, words, &error)) {
        saved = std::move(words);
        if (bonus) *bonus = BonusOf(stored);
        return Loaded::Read;
    }
    // Kept rather than overwritten by the next save: the player's progress may still be in there.
    const std::string kept = KeepUnreadable(UnreadableFoundWordsKey(id), stored);
    // The bad text also stays under its own key until the next SaveFoundWords; loading it again
    // before then finds the identical copy and adds no second one.
    engine::Log::Error("[LevelData] Saved found words of level " + std::to_string(id) + " cannot be read (" + error +
                       "); they are kept under \"" + kept + "\" and the level starts with no word found.");
    return Loaded::Unreadable;
}

bool LevelProgressSave::SaveFoundWords(int id, const std::vector<WordData>& words,
                                       const std::vector<std::string>& bonus) {
    if (bonus.empty()) return engine::Prefs::SetString(FoundWordsKey(id), JsonArray::ToJson(words));
    // The wrapper converts to an object holding "private_ad", and the bonus list is set beside it,
    // as in {"private_ad":[...],"bonus":["cat"]}. The word decoder ignores the extra member, so
    // both forms load the same way.
    engine::OrderedJson j = JsonArray::Wrapper<WordData>{words};
    j[kBonusMember] = bonus;
    return engine::Prefs::SetString(FoundWordsKey(id), engine::JsonDump(j));
}

bool LevelProgressSave::IsCompleted(int id) { return engine::Prefs::GetInt(CompletedKey(id), 0) != 0; }
bool LevelProgressSave::MarkCompleted(int id) { return engine::Prefs::SetInt(CompletedKey(id), 1); }

bool LevelProgressSave::Owns(std::string_view key) const {
    return key.starts_with(kFoundPrefix) || key.starts_with(kCompletedPrefix);
}

bool LevelProgressSave::Check(std::string_view key, const engine::KeyValueStore::Value& value, std::string& why) const {
    // Completion flags and copies set aside pass unchecked. The suffix is searched for anywhere in
    // the key, so "LevelData_12_unreadable_2" is let through as well.
    if (!key.starts_with(kFoundPrefix) || key.find(kUnreadableSuffix) != std::string_view::npos) return true;
    std::vector<WordData> words;
    std::string error;
    // Null when the value is of another type; `why` then carries no decoder message.
    const auto* text = std::get_if<std::string>(&value);
    if (text && JsonArray::TryFromJson(*text, words, &error)) return true;
    why = "the found words under '" + std::string(key) + "' cannot be read" + (text ? " (" + error + ")" : "");
    return false;
}
