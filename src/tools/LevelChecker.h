#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/LevelData.h"
#include "model/PackData.h"

struct LayerTemplateData;

// Checks shipped levels against what the game relies on and what players expect of them: files
// present under names that stay in the data folder, a name, clue lines aligned with words and never
// giving their answer away, words of 3 to 10 letters the fonts can draw (A to Z in English packs), no
// word twice, and position files that follow the layer split and lie on the template.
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

    std::vector<Fault> CheckLevel(const LevelData& level) const;
    // Prints one line per fault and the summary line; returns the number of faults.
    int CheckAll(const std::vector<LevelData>& levels, std::ostream& out) const;

    std::string PositionFileName(int levelId) const;
    // Whether a tile can show this code point: a letter the game's fonts carry (the Turkish ones among them).
    static bool IsDrawableLetter(char32_t cp);

private:
    void CheckTexts(const LevelData& level, std::vector<Fault>& faults) const;
    void CheckPositions(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                        std::vector<Fault>& faults) const;
    // The file's text, or nullopt with the fault to report in `why`.
    std::optional<std::string> ReadPositionFile(int levelId, std::string* why) const;
    bool IsEnglish(int levelId) const;

    const LayerTemplateData& template_;
    int boardsPerLayer_;
    std::optional<std::filesystem::path> positionsDir_;
    std::vector<PackData> packs_;
};
