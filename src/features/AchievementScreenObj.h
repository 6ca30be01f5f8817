#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "save/AchievementData.h"
#include "features/AchievementGroup.h"
#include "save/AchievementsType.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"
#include "ui/ScreenObj.h"

// The achievements screen ("achievements") and the counter behind it: every kind of counted activity
// advances the current tier of its kind; a completed tier is announced once, one announcement at a
// time, and claimed for the kind's gold, which moves the kind on to its next tier. Handed by
// link to the rows, the menu and the session's activity listener.
class AchievementScreenObj : public ScreenObjFrameWork::ScreenObj {
public:
    ENGINE_COMPONENT(AchievementScreenObj)

    static constexpr const char* kPopupId = "achievement";

    // Shows the count of claimable tiers wherever it is badged; set by the scene set-up.
    std::function<void()> onBadgeChanged;

    std::vector<AchievementGroup> achievementGroups;  // authored
    std::vector<AchievementData> achievementDatas;    // one per kind, saved
    engine::Ref<engine::RectTransform> achievementListContainer;
    engine::Ref<engine::ScrollRect> achievementScrollRect;
    engine::Ref<engine::GameObject> achieventPopupObj;
    engine::Vec2 achievementItemSize{960, 200};  // the row template's size (PrefabContainer holds the template)
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<AchievementData>> expandableListHandler;
    float expandAnimDuration = 0.5f;
    std::deque<PopUpFrameWork::Popup::Data> datasSendPopup;  // [inforAchievement] each; not saved

    AchievementScreenObj();
    ~AchievementScreenObj() override;

    // The model is loaded here, so that a level set up in the very first frame is counted on the
    // saved state; the rows come in Start.
    void Awake() override;
    void Start() override;
    void Update() override;

    // Counts `addValue` (taken as positive) on the current tier of `type`.
    void SetAchievement(AchievementsType type, int addValue);
    // Kinds whose current tier is complete and not yet claimed; the menu's badge shows the number.
    int numberAchievementComplete() const;
    // The kind's next authored tier, counted afresh; a final tier stays (claimed).
    AchievementData& LoadNextAchievement(AchievementData& data);
    void SaveDataAchievement();
    void LoadDataAchievement();

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;

    const AchievementGroup* FindGroup(AchievementsType type) const;
    AchievementData* FindData(AchievementsType type);

    // A claim from a row: pays, moves the kind on and saves. The coins fly from `from` (world) on
    // this screen, which stays active, not on the row, which the list may switch off. False when the
    // kind's tier is not claimable.
    bool Claim(AchievementData& data, engine::Vec3 from);

private:
    static AchievementData Fresh(const AchievementGroup& group);
    void UpdateMenuBadge();

};
