/*
 * Reads and writes the achievement list as one JSON array in Prefs, and tells the caller whether
 * the record was missing, read or unreadable.
 */
#include "save/AchievementSave.h"

#include "engine/core/Log.h"
#include "save/JsonArray.h"

AchievementSave::Loaded AchievementSave::Load(std::vector<AchievementData>& out) {
    const std::string stored = engine::Prefs::GetString(kKey, "");
    if (stored.empty()) return Loaded::Missing;
    // Parsed into a local so that `out` changes only once the whole text has been read.
    std::vector<AchievementData> loaded;
    std::string error;
    if (JsonArray::TryFromJson(stored, loaded, &error)) {
        out = std::move(loaded);
        return Loaded::Read;
    }
    // Starting empty would let the next save write over the player's record: keep it aside.
    const std::string kept = KeepUnreadable(kUnreadableKey, stored);
    // The message uses the returned key because it can be a numbered one when earlier unreadable
    // records exist.
    engine::Log::Error("[AchievementScreenObj] The saved achievements cannot be read (" + error +
                       "); they are kept under \"" + kept + "\" and counting starts afresh.");
    return Loaded::Unreadable;
}

bool AchievementSave::Save(const std::vector<AchievementData>& records) {
    return engine::Prefs::SetString(kKey, JsonArray::ToJson(records));
}
