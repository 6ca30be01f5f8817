#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"

// The announcement of a completed tier ("achievement"): shows the tier's text and closes itself.
class AchievementPopUp : public PopUpFrameWork::Popup {
public:
    ENGINE_COMPONENT(AchievementPopUp)

    static constexpr float kShowSeconds = 3.0f;
    engine::Ref<engine::Text> infor;

    using Popup::OnShowing;
    // inData: [the tier's inforAchievement].
    void OnShowing(const Data& inData) override;
    void OnHiding() override;
    // A passing notice, never in the way: the back key goes to what is under it.
    bool OnBackKey() override { return false; }

private:
    engine::RoutineId closing_;
};
