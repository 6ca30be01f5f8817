#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/AchievementData.h"
#include "ui/ExpandableListItem.h"
#include "ui/Link.h"

class AchievementScreenObj;

// One kind's row in the achievements list: its current tier, the progress toward it, the reward and
// the claim button.
class AchievementItem : public ScrollRectFrameWork::ExpandableListItem<AchievementData> {
public:
    ENGINE_COMPONENT(AchievementItem)

    engine::Ref<engine::Text> inforText;
    engine::Ref<engine::Text> proccessText;  // "{0}/{1}"
    engine::Ref<engine::Text> goldReward;
    engine::Ref<engine::Image> proccessImage;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> claimedObj;  // in place of the button once a final tier is claimed
    engine::Ref<engine::Image> claimFace;         // the button's picture: ready, or still counting
    engine::SpriteRef claimReadySprite;
    engine::SpriteRef claimWaitSprite;
    bool prevClick = false;
    AchievementData* data = nullptr;  // the list's entry
    Link<AchievementScreenObj> screen;  // the list's screen, set when the row is made

    void Initialize(AchievementData& data) override;
    void Setup(AchievementData& data, bool isExpanded) override;
    void Collapsed() override;
    void Removed() override;
    void OnClickReward();

private:
    engine::Routine ReplaceRoutine();
    void StopScaling();
    void ShowClaimable(bool claimable);
};
