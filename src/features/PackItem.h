#pragma once
#include <vector>

#include "model/PackData.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/LevelItem.h"
#include "ui/ExpandableListItem.h"
#include "ui/Link.h"

class GameManager;

// One pack's row in the level list: its name and level numbers, whether it is locked, being played
// or done, and, open, its level buttons.
class PackItem : public ScrollRectFrameWork::ExpandableListItem<PackData> {
public:
    ENGINE_COMPONENT(PackItem)

    engine::Ref<engine::Text> packNameText;
    engine::Ref<engine::Text> startLevelText;
    engine::Ref<engine::Text> endLevelText;
    engine::Ref<engine::RectTransform> levelContainer;
    engine::Ref<engine::GameObject> headerCurrent;
    engine::Ref<engine::GameObject> headerCompleted;
    engine::Ref<engine::GameObject> lockedObj;
    engine::Ref<engine::GameObject> headerButton;  // the row's tap target, named Pack{N}
    float sizeNormal = 300;         // extra height asked for when the row closes again
    float sizeShowLevelItem = 800;  // extra height asked for when it opens
    Link<GameManager> gameManager;  // handed over by the level list that makes the row
    std::vector<engine::Ref<LevelItem>> levelItems;  // every button made so far; reused
    const PackData* packData = nullptr;
    bool isOpen = false;

    void Initialize(PackData& data) override;
    void Setup(PackData& data, bool isExpanded) override;
    void Collapsed() override;
    void Removed() override;
    // An idle button of this row, woken; or a new one from the level button template.
    LevelItem* RegisterLevelItem();
    void OnEventClicked();

private:
    // Whether the list shows this row open now (expanded to the open height).
    bool OpenInList() const;
};
