/*
 * Moves the player profile between the store and a DataInGame as JSON text. Load decodes, then
 * clamps, then hands over the result; text that cannot be decoded is set aside first, since the
 * next Save overwrites the main key. Check runs the same decoding on an import without touching
 * the store.
 */
#include "save/ProfileSave.h"

#include "engine/core/Log.h"

ProfileSave::Loaded ProfileSave::Load(const DataInGame& firstStart, int levelCount, DataInGame& out) {
    const std::string stored = engine::Prefs::GetString(kKey, "");
    if (stored.empty()) return Loaded::Missing;
    // `out` is assigned after decoding and clamping, so on Missing or Unreadable the caller's own
    // profile stands.
    DataInGame loaded;
    std::string error;
    if (!DataInGame::Decode(stored, firstStart, loaded, &error)) {
        // Kept rather than lost to the first save of the fresh profile.
        const std::string kept = KeepUnreadable(kUnreadableKey, stored);
        engine::Log::Error("[GameManager] The stored profile cannot be read (" + error + "); it is kept under \"" +
                           kept + "\" and a new profile starts.");
        return Loaded::Unreadable;
    }
    // The corrections are made in memory; the stored text keeps the old values until the next
    // Save.
    for (const std::string& change : loaded.ClampToRange(levelCount))
        engine::Log::Warning("[GameManager] Stored profile: " + change + ".");
    out = loaded;
    return Loaded::Read;
}

bool ProfileSave::Save(const DataInGame& profile) { return engine::Prefs::SetString(kKey, engine::ToJsonText(profile)); }

std::string ProfileSave::StoredText() { return engine::Prefs::GetString(kKey, ""); }

bool ProfileSave::Check(std::string_view key, const engine::KeyValueStore::Value& value, std::string& why) const {
    // Copies set aside belong to this handler too, but they are unreadable by nature and must not
    // block an import.
    if (key != kKey) return true;
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
        why = "it holds no \"Data\" profile";
        return false;
    }
    // A throwaway profile: what counts is whether the text decodes. Values out of range are
    // accepted, because Load clamps them later; gold -5 passes here and loads as 0.
    DataInGame firstStart, profile;
    firstStart.lastLevel = 1;
    std::string error;
    if (!DataInGame::Decode(*text, firstStart, profile, &error)) {
        why = "its profile cannot be read (" + error + ")";
        return false;
    }
    return true;
}
