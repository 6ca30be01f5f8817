#include "features/PackItem.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "ui/ExpandableListHandlerBase.h"
#include "ui/PrefabContainer.h"

void PackItem::Initialize(PackData&) {}

void PackItem::Setup(PackData& data, bool) {
    for (auto& button : levelItems)
        if (button) button->gameObject().SetActive(false);
    packData = &data;
    GameManager* game = gameManager.get();
    const int next = game ? game->GetDataInGame().lastLevel : 1;
    const int count = game ? static_cast<int>(game->allLevel.size()) : 0;
    const int first = GameManager::MAX_LEVEL_IN_PACK * data.index + 1;
    // The last pack may be short: it ends with the catalogue, and shows no buttons past it.
    const int last = std::max(first, std::min(first + GameManager::MAX_LEVEL_IN_PACK - 1, count));
    if (packNameText) packNameText->text = data.packName;
    if (startLevelText) startLevelText->text = std::to_string(first);
    if (endLevelText) endLevelText->text = std::to_string(last);
    const bool isLocked = next < first;
    const bool isCompleted = next > last;
    if (lockedObj) lockedObj->SetActive(isLocked);
    if (headerCompleted) headerCompleted->SetActive(isCompleted);
    if (headerCurrent) headerCurrent->SetActive(next >= first && !isCompleted);
    if (headerButton) headerButton->name = "Pack" + std::to_string(data.index + 1);
    if (game)
        for (int i = first - 1; i < last && i < count; ++i)
            if (LevelItem* button = RegisterLevelItem()) button->SetUp(game->allLevel[static_cast<std::size_t>(i)]);
    // A pooled row may have been open for another pack, or closed by the list when another opened.
    isOpen = OpenInList();
}

void PackItem::Collapsed() { isOpen = false; }

void PackItem::Removed() {}

LevelItem* PackItem::RegisterLevelItem() {
    if (LevelItem* idle = PrefabContainer::TakeIdle(levelItems)) return idle;
    PrefabContainer* prefabs = PrefabContainer::Instance();
    engine::GameObject* parent = levelContainer ? &levelContainer->gameObject() : &gameObject();
    LevelItem* button =
        prefabs ? PrefabContainer::Create<LevelItem>(prefabs->levelItemPrefab, *parent, "[PackItem]", "level button")
                : nullptr;
    if (button) {
        button->gameManager = gameManager;
        levelItems.emplace_back(button);
    }
    return button;
}

bool PackItem::OpenInList() const {
    const ScrollRectFrameWork::ExpandableListHandlerBase* list = GetExpandableListHandler();
    if (!list || !IsExpanded) return false;
    return list->expandedHeight >= list->ListItemSize().y + sizeShowLevelItem - 0.5f;
}

void PackItem::OnEventClicked() {
    // What the list shows decides, not a flag a pooled row may have brought from another pack.
    isOpen = !OpenInList();
    Expand(isOpen ? sizeShowLevelItem : sizeNormal);
}
