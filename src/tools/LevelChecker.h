#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/LevelData.h"
#include "model/PackData.h"

struct LayerTemplateData;
class WordFilter;

// Checks shipped levels against what the game relies on and what players expect of them: files
// present under names that stay in the data folder, a name, clue lines aligned with words, never
// giving their answer away and never the same as another, words of 3 to 10 letters the fonts can
// draw (A to Z in English packs), no word twice, no layer of a single word, no answer inside another
// of its layer, and position files that follow the layer split and lie on the template, with a
// first board in one piece over the centre tile and no board on which an offensive word can be
// traced. Over the whole catalogue: no clue twice, and letters per level that climb pack by pack.
class LevelChecker {
public:
    struct Fault {
        int level = 0;
        std::string file;
        std::string message;
    };

    // positionsDir: read position files from this folder instead of the resources.
    LevelChecker(const LayerTemplateData& layerTemplate, int boardsPerLayer,
                 std::optional<std::filesystem::path> positionsDir = std::nullopt);

    // The catalogue's packs: a level of a pack whose language is "en" may use the letters A to Z only.
    void SetPacks(std::vector<PackData> packs) { packs_ = std::move(packs); }
    // Words no board may let a player trace; without one, the shipped offensive list.
    void SetWordFilter(const WordFilter* filter) { filter_ = filter; }

    std::vector<Fault> CheckLevel(const LevelData& level) const;
    // The rules over several levels: a clue used by two levels, and the curve of letters per level
    // over the packs the levels fill completely (see kMostRisePerPack and the first levels' limits).
    std::vector<Fault> CheckCatalogue(const std::vector<LevelData>& levels) const;
    // Prints one line per fault and the summary line; returns the number of faults.
    int CheckAll(const std::vector<LevelData>& levels, std::ostream& out) const;

    // A pack's letters per level may rise by this share of the pack before at most, and never fall.
    static constexpr double kMostRisePerPack = 0.25;
    // The first levels of the catalogue, one small board each: words and letters per word.
    static constexpr int kSmallFirstLevels = 5;
    static constexpr std::size_t kFirstLevelsMostWords = 5, kFirstLevelsFewestWords = 3;
    static constexpr std::size_t kFirstLevelsMostLetters = 4;

    std::string PositionFileName(int levelId) const;
    // Whether a tile can show this code point: a letter the game's fonts carry (the Turkish ones among them).
    static bool IsDrawableLetter(char32_t cp);

private:
    void CheckTexts(const LevelData& level, std::vector<Fault>& faults) const;
    void CheckPositions(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                        std::vector<Fault>& faults) const;
    void CheckLayers(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                     std::vector<Fault>& faults) const;
    // The file's text, or nullopt with the fault to report in `why`.
    std::optional<std::string> ReadPositionFile(int levelId, std::string* why) const;
    bool IsEnglish(int levelId) const;

    const LayerTemplateData& template_;
    int boardsPerLayer_;
    std::optional<std::filesystem::path> positionsDir_;
    std::vector<PackData> packs_;
    const WordFilter* filter_ = nullptr;
};
