#include "features/AchievementPopUp.h"

#include <string>

#include "ui/Timer.h"

void AchievementPopUp::OnShowing(const Data& inData) {
    if (infor) {
        const std::string* text = inData.empty() ? nullptr : std::any_cast<std::string>(&inData.front());
        infor->text = text ? *text : std::string();
    }
    // Closed early and shown again: the earlier countdown must not cut the new one short.
    if (closing_) StopRoutine(closing_);
    closing_ = Timer::Schedule(this, kShowSeconds, [this] {
        closing_ = {};
        Hide(false);
    });
}

void AchievementPopUp::OnHiding() {
    if (closing_) {
        StopRoutine(closing_);
        closing_ = {};
    }
    Popup::OnHiding();
}
