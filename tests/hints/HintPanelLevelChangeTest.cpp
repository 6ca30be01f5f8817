#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "hints/LevelHint.h"
#include "hints/WordHintTileManager.h"
#include "support/GameFixture.h"
#include "ui/PrefabContainer.h"

namespace {

// The real scene: a level left half-played must leave nothing of its panel behind.
class HintPanelLevelChangeTest : public GameFixture {
protected:
    std::vector<std::string> OpenClues() const {
        std::vector<std::string> out;
        for (const auto& line : PrefabContainer::Instance()->levelHints)
            if (line && line->gameObject().activeSelf()) out.push_back(line->levelHintText->text);
        return out;
    }
};

TEST_F(HintPanelLevelChangeTest, ANewLevelOpensWithoutTheLastLevelsCluesOrRows) {
    GameManager& gm = Boot();
    gm.PlayGameSelectedLevel(1);
    Seconds(4.0f);
    const std::vector<std::string> firstClues = OpenClues();
    ASSERT_EQ(firstClues.size(), gm.allLevel[0].wordsInLevel.size());
    EXPECT_EQ(firstClues.front(), gm.allLevel[0].wordsInLevel.front().wordHint);

    gm.PlayGameSelectedLevel(2);
    Frames(1);  // the new board is still being built
    EXPECT_TRUE(OpenClues().empty());
    for (const auto& row : gm.hintManager->rowsContainer) EXPECT_FALSE(row->activeSelf());

    Seconds(4.0f);
    const std::vector<std::string> secondClues = OpenClues();
    ASSERT_EQ(secondClues.size(), gm.allLevel[1].wordsInLevel.size());
    EXPECT_EQ(secondClues.front(), gm.allLevel[1].wordsInLevel.front().wordHint);
}

// The layer animations fade the rows of the layers waiting behind the first; a level left before
// those layers came up must not hand out faded rows to the next level.
TEST_F(HintPanelLevelChangeTest, RowsFadedByALevelLeftEarlyAreFullyVisibleInTheNext) {
    GameManager& gm = Boot();
    gm.PlayGameSelectedLevel(101);
    Seconds(6.0f);
    WordHintTileManager& panel = *gm.hintManager.get();
    ASSERT_EQ(panel.wordHintLayers.size(), 3u);
    ASSERT_EQ(panel.currentWordHintLayer, panel.wordHintLayers[2]);
    EXPECT_FLOAT_EQ(panel.rowsContainer[0]->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);

    gm.PlayGameSelectedLevel(1);
    Seconds(4.0f);
    ASSERT_EQ(panel.wordHintLayers.size(), 1u);
    ASSERT_EQ(panel.currentWordHintLayer, panel.wordHintLayers[0]);
    for (const auto& row : panel.currentWordHintLayer->rowObjs) {
        EXPECT_TRUE(row->activeInHierarchy());
        EXPECT_FLOAT_EQ(row->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    }
}

}  // namespace
