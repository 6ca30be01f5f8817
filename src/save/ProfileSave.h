#pragma once
#include <string>

#include "save/DataInGame.h"
#include "save/SaveHandler.h"

// The player profile, one JSON object under "Data"; one that cannot be read is kept under
// "Data_unreadable" (then "Data_unreadable_2", ...).
class ProfileSave : public SaveHandler {
public:
    static constexpr const char* kKey = "Data";
    static constexpr const char* kUnreadableKey = "Data_unreadable";

    enum class Loaded { Missing, Read, Unreadable };
    // Reads the stored profile over `firstStart` and brings it into range for `levelCount` levels (0:
    // unknown), logging each change. An unreadable one is kept aside, logged, and `out` is untouched.
    static Loaded Load(const DataInGame& firstStart, int levelCount, DataInGame& out);
    static bool Save(const DataInGame& profile);
    // The stored text as it is, "" when none (for checks that read single members).
    static std::string StoredText();

    std::string_view Name() const override { return "profile"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override { return key == kKey || IsUnreadableKey(key, kUnreadableKey); }
    bool Check(std::string_view key, const engine::KeyValueStore::Value& value, std::string& why) const override;
    std::string_view RequiredKey() const override { return kKey; }
};
