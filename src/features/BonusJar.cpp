/*
 * Shows the session's bonus word count by comparing it each frame with the last one drawn, while
 * the session's change event serves just to pulse the icon.
 */
#include "features/BonusJar.h"

#include "model/GameSession.h"
#include "ui/MotionPreference.h"
#include "ui/UIAnimation.h"

void BonusJar::UseSession(GameSession& session) {
    // A second handover first drops the earlier listener, so one change does not pulse the icon
    // twice.
    if (session_ && listener_) session_->bonusJarChanged.RemoveListener(listener_);
    session_ = &session;
    engine::Ref<BonusJar> self(this);
    listener_ = session.bonusJarChanged.AddListener([self](int) {
        if (self) self->Pulse();
    });
}

std::string BonusJar::CountText(int count) {
    return std::to_string(count) + "/" + std::to_string(GameSession::kBonusJarWords);
}

// Read each frame: a profile loaded, reset or imported shows without an event of its own.
void BonusJar::Update() {
    if (!session_ || !countText) return;
    const int count = session_->BonusJar();
    // shown_ starts at -1, so a count of 0 is still written the first time.
    if (count == shown_) return;
    shown_ = count;
    countText->text = CountText(count);
}

void BonusJar::OnDestroy() {
    if (session_ && listener_) session_->bonusJarChanged.RemoveListener(listener_);
    listener_ = 0;
}

void BonusJar::Pulse() {
    if (!icon || !gameObject().activeInHierarchy() || MotionPreference::Reduced()) return;
    StartRoutine(UIAnimation::ScaleAnimation(icon, 1.25f));
}
