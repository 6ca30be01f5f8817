#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/TextAsset.h"
#include "save/WordData.h"

// One level of the catalogue: its files, its words and its two saved values
// ("LevelData_{ID}" found words and bonus words, "LevelCompleted_{ID}" completion).
struct LevelData {
    std::string levelName;
    int ID = 0;
    // Played as the daily challenge: its words and hints are the challenge's own, kept in memory only,
    // so the level's saved progress is neither written over nor cleared by it.
    bool unsaved = false;
    TextAsset textAsset;
    std::optional<TextAsset> levelHintAsset;
    std::vector<WordData> wordsInLevel;
    // The bonus words taken in this level, in the order taken. A replay keeps them: each pays once.
    std::vector<std::string> bonusWords;

    // Reads the word-list and hint files, once: a list that already holds words is kept.
    void SetUp();
    // Why the word-list file cannot make a playable level, as found by the last SetUp that read it:
    // its name would leave the data folder, it is missing or empty, or it holds no words.
    const std::optional<std::string>& WordFileFault() const { return wordFileFault_; }
    std::string WordFileName() const { return textAsset.path + ".txt"; }
    // Reads the files if not yet done, then gives each word the state saved for it (found, hint letters
    // shown); words with nothing saved, and every word when the save cannot be read, start fresh.
    void LoadFoundWord();
    bool IsLevelCompleted() const;
    void FoundWord(const std::string& word);
    void SaveFoundWord();
    void ClearData();
    // Reads the saved bonus words alone (none when nothing readable is saved).
    void LoadBonusWords();
    bool HasBonusWord(const std::string& word) const;
    // Records a bonus word with the level's words; false, nothing saved, when it was taken before.
    bool AddBonusWord(const std::string& word);
    void ClearDataWhenReplay();
    // Marks the level completed (the session does so for normal play only).
    void Save();

    std::string FoundWordsKey() const;
    std::string CompletedKey() const;
    // Where saved found words that cannot be read are kept.
    std::string UnreadableFoundWordsKey() const;

    // Splits text at every line feed, keeping empty entries (a trailing LF gives a last empty entry);
    // a CR right before a line feed goes with it.
    static std::vector<std::string> SplitLines(const std::string& text);

private:
    void CarryOver(const std::vector<WordData>& saved);

    std::optional<std::string> wordFileFault_;
};
