#pragma once
#include <string>
#include <vector>

#include "save/WordData.h"
#include "save/SaveHandler.h"

// Per level: its words' state under "LevelData_{ID}" (an unreadable one kept under
// "LevelData_{ID}_unreadable", then "..._unreadable_2", ...) and its completion under "LevelCompleted_{ID}".
class LevelProgressSave : public SaveHandler {
public:
    static std::string FoundWordsKey(int id);
    static std::string CompletedKey(int id);
    static std::string UnreadableFoundWordsKey(int id);

    enum class Loaded { Missing, Read, Unreadable };
    // An unreadable save is kept aside and logged; `saved` is then untouched.
    static Loaded LoadFoundWords(int id, std::vector<WordData>& saved);
    static bool SaveFoundWords(int id, const std::vector<WordData>& words);
    static bool IsCompleted(int id);
    static bool MarkCompleted(int id);

    std::string_view Name() const override { return "level progress"; }
    int Version() const override { return 1; }
    bool Owns(std::string_view key) const override;
    bool Check(std::string_view key, const engine::KeyValueStore::Value& value, std::string& why) const override;
};
