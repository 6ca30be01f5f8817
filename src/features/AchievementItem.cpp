/*
 * Draws one achievement row from its list entry and turns a tap on the claim button into a claim.
 * Setup keeps a pointer to the entry, OnClickReward hands that entry to the screen's Claim, and
 * ReplaceRoutine runs Setup again on the same entry once the claim has gone through. While that
 * exchange plays, prevClick holds off further taps; Collapsed and Removed clear it and restore the
 * row's height.
 */
#include "features/AchievementItem.h"

#include <string>

#include "economy/SpriteManager.h"
#include "features/AchievementScreenObj.h"
#include "ui/UIAnimation.h"
#include "text/Texts.h"

void AchievementItem::Initialize(AchievementData&) {}

void AchievementItem::Setup(AchievementData& entry, bool) {
    // The address is kept, not a copy, so the entry must stay where it is for as long as the row
    // may be tapped.
    data = &entry;
    const AchievementObject& tier = entry.achievementObject;
    // Named after its kind, so a script can tell the rows' claim buttons apart.
    gameObject().name = AchievementsTypeName(entry.achievementsType);
    if (goldReward) goldReward->text = std::to_string(entry.goldReward);
    const std::string kind = AchievementsTypeName(entry.achievementsType);
    if (inforText)
        inforText->text = Texts::Authored("achievement." + kind + ".tier", tier.inforAchievement,
                                          {{"n", std::to_string(tier.numRequestComplete)}});
    if (nameText) nameText->text = Texts::Authored("achievement." + kind + ".name", entry.nameAchievement);
    const int shown = tier.ShownProgress();
    if (proccessText) proccessText->text = std::to_string(shown) + "/" + std::to_string(tier.numRequestComplete);
    // A shown count of 3 out of 12 fills 0.25 of the bar; a tier that asks for nothing shows full
    // instead of dividing by zero.
    if (proccessImage)
        proccessImage->fillAmount = tier.numRequestComplete > 0
                                        ? static_cast<float>(shown) / static_cast<float>(tier.numRequestComplete)
                                        : 1.0f;
    const bool claimed = tier.IsComplete() && tier.clickedReward;
    ShowClaimable(tier.IsComplete() && !tier.clickedReward);
    if (buttonClaim) buttonClaim->gameObject().SetActive(!claimed);
    if (claimedObj) claimedObj->SetActive(claimed);
    if (icon)
        if (AchievementScreenObj* owner = screen.get())
            if (const AchievementGroup* group = owner->FindGroup(entry.achievementsType); group && !group->icon.empty())
                icon->sprite = SpriteManager::LoadArt(group->icon);
}

void AchievementItem::OnClickReward() {
    if (prevClick || !data) return;
    AchievementScreenObj* owner = screen.get();
    const engine::Vec3 from = buttonClaim ? buttonClaim->rectTransform().position() : rectTransform().position();
    // A refused claim returns before prevClick is set, so the same button can be tried again.
    if (!owner || !owner->Claim(*data, from)) return;
    prevClick = true;
    StartRoutine(ReplaceRoutine());
}

// The row folds away, comes back showing the next tier, and takes taps again.
engine::Routine AchievementItem::ReplaceRoutine() {
    if (UIAnimation* shrink = UIAnimation::ScaleY(RectT(), 0, 0.2f)) shrink->Play();
    if (data) Setup(*data, IsExpanded);
    // Slightly longer than the 0.2 second fold, so that growing starts after the shrinking is
    // over.
    co_await engine::Wait(0.23);
    if (UIAnimation* grow = UIAnimation::ScaleY(RectT(), 1, 0.2f)) grow->Play();
    prevClick = false;
    // A tier that is complete from its start (an authored count) can be claimed at once.
    if (data) ShowClaimable(data->achievementObject.IsComplete() && !data->achievementObject.clickedReward);
}

void AchievementItem::ShowClaimable(bool claimable) {
    if (buttonClaim) buttonClaim->interactable = claimable;
    if (engine::Image* face = claimFace.get()) {
        const engine::SpriteRef& art = claimable ? claimReadySprite : claimWaitSprite;
        // Without a picture for this state the button keeps the one it has.
        if (art) face->sprite = art;
    }
}

void AchievementItem::StopScaling() {
    if (UIAnimation* anim = UIAnimation::GetAnimation(&gameObject(), UIAnimation::Type::ScaleY)) anim->Stop();
    // Stopping part way would leave the row squashed, so full height is put back by hand.
    RectT()->localScale.y = 1;
}

void AchievementItem::Collapsed() {
    StopScaling();
    prevClick = false;
}

// Back in the pool: a fold cut short must not carry on when the row is used again.
void AchievementItem::Removed() {
    if (proccessImage) proccessImage->fillAmount = 0;
    StopScaling();
    prevClick = false;
}
