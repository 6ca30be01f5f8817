#pragma once
#include <memory>

#include "model/PackData.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Link.h"
#include "ui/ScreenObj.h"

class GameManager;

// The level list ("levels"): the catalogue's packs of ten, one row each, a row opening to its level
// buttons.
class LevelsScreenObj : public ScreenObjFrameWork::ScreenObj {
public:
    ENGINE_COMPONENT(LevelsScreenObj)

    Link<GameManager> gameManager;  // the catalogue and the player's place in it; passed on to the rows
    ScrollRectFrameWork::ExpandableListHandlerBase::ItemTemplate packItemPrefab;  // a PackItem row
    engine::Ref<engine::RectTransform> packListContainer;
    engine::Ref<engine::ScrollRect> packScrollRect;
    float expandAnimDuration = 0.5f;
    // Made on the first showing, kept for the life of the scene.
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<PackData>> expandableListHandler;

    LevelsScreenObj();
    ~LevelsScreenObj() override;

    void Show(bool back, bool immediate) override;
};
