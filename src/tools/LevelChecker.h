#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/LevelData.h"

struct LayerTemplateData;

// Checks shipped levels against what the game relies on: files present, clue lines aligned with
// words, word lengths, and position files that follow the layer split and lie on the template.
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

    std::vector<Fault> CheckLevel(const LevelData& level) const;
    // Prints one line per fault and the summary line; returns the number of faults.
    int CheckAll(const std::vector<LevelData>& levels, std::ostream& out) const;

    std::string PositionFileName(int levelId) const;

private:
    void CheckTexts(const LevelData& level, std::vector<Fault>& faults) const;
    void CheckPositions(const LevelData& level, const std::vector<std::vector<std::string>>& layers,
                        std::vector<Fault>& faults) const;
    std::optional<std::string> ReadPositionFile(int levelId) const;

    const LayerTemplateData& template_;
    int boardsPerLayer_;
    std::optional<std::filesystem::path> positionsDir_;
};
