/*
 * Keeps the progress of each achievement kind and drives its list, announcements and claims. The
 * authored achievementGroups and the saved achievementDatas are matched by type, and the model is
 * loaded in Awake before Start builds rows on it. SetAchievement adds to the current tier, queues
 * a text when the tier completes, then refreshes the list, saves and updates the badge. Update
 * hands the queued texts to the popup manager one by one, and Claim takes a completed tier and
 * moves the entry on in place.
 */
#include "features/AchievementScreenObj.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "save/AchievementSave.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"
#include "ui/PrefabContainer.h"
#include "text/Texts.h"

AchievementScreenObj::AchievementScreenObj() = default;
AchievementScreenObj::~AchievementScreenObj() = default;

void AchievementScreenObj::Awake() {
    LoadDataAchievement();
}

// Without a template the handler stays null; counting, claiming and saving still work, because
// each later use of the handler checks it first.
void AchievementScreenObj::Start() {
    PrefabContainer* prefabs = scene().FindObjectOfType<PrefabContainer>(true);
    if (!prefabs || !prefabs->achievementItemPrefab) {
        engine::Log::Error("[AchievementScreenObj] No achievement row template; the list stays empty.");
        return;
    }
    expandableListHandler = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<AchievementData>>(
        achievementDatas, ScrollRectFrameWork::ExpandableListHandlerBase::ItemTemplate{prefabs->achievementItemPrefab,
                                                                                      achievementItemSize},
        achievementListContainer.get(), achievementScrollRect.get(), expandAnimDuration);
    expandableListHandler->Setup();
}

// ---- saving ---------------------------------------------------------------------------------------

AchievementData AchievementScreenObj::Fresh(const AchievementGroup& group) {
    AchievementData data;
    data.achievementsType = group.achievementsType;
    data.nameAchievement = group.nameAchievement;
    data.goldReward = group.goldReward;
    // A group without tiers leaves the default tier in place, since front() on an empty vector is
    // undefined.
    if (!group.achievementObjects.empty()) data.achievementObject = group.achievementObjects.front();
    return data;
}

// Rebuilds the list from nothing: accepted saved entries first, in their saved order, then the
// kinds the save lacks, in authored order.
void AchievementScreenObj::LoadDataAchievement() {
    achievementDatas.clear();
    std::vector<AchievementData> loaded;
    // Any result other than Read discards what was loaded, and every authored kind starts fresh.
    const bool restored = AchievementSave::Load(loaded) == AchievementSave::Loaded::Read;
    if (restored) {
        for (AchievementData& data : loaded) {
            const std::string kind = AchievementsTypeName(data.achievementsType);
            if (!FindGroup(data.achievementsType)) {
                engine::Log::Warning("[AchievementScreenObj] The saved achievement " + kind +
                                     " has no group any more; it is left out.");
                continue;
            }
            // FindData sees just the entries accepted so far, which is why the first of two
            // duplicates wins.
            if (FindData(data.achievementsType)) {
                engine::Log::Warning("[AchievementScreenObj] The saved achievement " + kind +
                                     " is there twice; the first is kept.");
                continue;
            }
            data.goldReward = FindGroup(data.achievementsType)->goldReward;  // the table's, whatever the save says
            achievementDatas.push_back(std::move(data));
        }
    }
    // Kinds the save does not know yet start at their first tier.
    for (const AchievementGroup& group : achievementGroups)
        if (!FindData(group.achievementsType)) {
            // Logged just for a restored save; without one every kind would be reported as new.
            if (restored)
                engine::Log::Info("[AchievementScreenObj] Achievement " + AchievementsTypeName(group.achievementsType) +
                                  " is new to this save.");
            achievementDatas.push_back(Fresh(group));
        }
}

void AchievementScreenObj::SaveDataAchievement() {
    AchievementSave::Save(achievementDatas);
}

// ---- counting -------------------------------------------------------------------------------------

void AchievementScreenObj::SetAchievement(AchievementsType type, int addValue) {
    AchievementData* data = FindData(type);
    const AchievementGroup* group = FindGroup(type);
    if (!data || !group) {
        engine::Log::Error("[AchievementScreenObj] There is no achievement " + AchievementsTypeName(type) +
                           " to count.");
        return;
    }
    AchievementObject& tier = data->achievementObject;
    // The sum is made in 64 bits and then capped, so a count near INT_MAX stops there instead of
    // wrapping negative. The sign of addValue is dropped: 5 with -3 added becomes 8.
    const long long sum = static_cast<long long>(tier.numCurrentAchievement) + std::llabs(static_cast<long long>(addValue));
    tier.numCurrentAchievement = static_cast<int>(std::min<long long>(sum, INT_MAX));
    if (tier.IsComplete()) {
        // Levels count from 1, so with three tiers level 3 is the final one. A final tier is not
        // queued for the popup.
        const bool finalTier = tier.level >= static_cast<int>(group->achievementObjects.size());
        if (!finalTier && !tier.showAchievement) {
            // The text is built now, with its number filled in, because a claim may replace this
            // tier before the popup gets to it.
            datasSendPopup.push_back({std::any(Texts::Authored("achievement." + AchievementsTypeName(type) + ".tier",
                                                                tier.inforAchievement,
                                                                {{"n", std::to_string(tier.numRequestComplete)}}))});
            // Further counts on the completed tier must not queue it again.
            tier.showAchievement = true;
        }
    }
    // The final tier too: its count is shown and kept like any other.
    if (expandableListHandler) expandableListHandler->Refresh();
    SaveDataAchievement();
    UpdateMenuBadge();
}

int AchievementScreenObj::numberAchievementComplete() const {
    // A final tier already claimed stays complete, so the clickedReward test keeps it out of the
    // count.
    return static_cast<int>(std::count_if(achievementDatas.begin(), achievementDatas.end(), [](const AchievementData& d) {
        return d.achievementObject.IsComplete() && !d.achievementObject.clickedReward;
    }));
}

AchievementData& AchievementScreenObj::LoadNextAchievement(AchievementData& data) {
    const AchievementGroup* group = FindGroup(data.achievementsType);
    // A level counted from 1 is also the zero-based index of the following tier: level 1 leads to
    // element 1, the second. Past the last element the entry is left as it is, with its claimed
    // flag; otherwise the whole tier is overwritten, count and flags included.
    const int next = data.achievementObject.level;
    if (group && next >= 0 && next < static_cast<int>(group->achievementObjects.size()))
        data.achievementObject = group->achievementObjects[static_cast<std::size_t>(next)];
    return data;
}

bool AchievementScreenObj::Claim(AchievementData& data, engine::Vec3 from) {
    const AchievementGroup* group = FindGroup(data.achievementsType);
    // A static empty list gives the reference something lasting to bind to when the kind has no
    // group.
    static const std::vector<AchievementObject> kNoTiers;
    const std::vector<AchievementObject>& tiers = group ? group->achievementObjects : kNoTiers;
    GameManager* game = scene().FindObjectOfType<GameManager>();
    std::optional<int> paid;
    if (game) {
        // The session receives the entry, its tiers and the whole list; here just the amount comes
        // back, and an empty result means the claim was refused.
        paid = game->ClaimReward([&](GameSession& session) { return session.ClaimAchievement(data, tiers, group ? group->goldReward : 0, achievementDatas); });
    } else if (data.achievementObject.IsComplete() && !data.achievementObject.clickedReward) {
        // No account to pay into: the tier is still taken and the kind moves on.
        data.achievementObject.clickedReward = true;
        // The claimed flag is set before this call, so a final tier, which is not replaced, stays
        // marked and cannot be claimed twice.
        LoadNextAchievement(data);
        SaveDataAchievement();
        // Zero still counts as a successful claim, unlike an empty value.
        paid = 0;
    }
    if (!paid) return false;
    if (game) StartRoutine(game->FlyClaimedGold(*paid, from));
    UpdateMenuBadge();
    return true;
}

// The badge follows at once, also for what the menu itself pays out (the daily gift).
void AchievementScreenObj::UpdateMenuBadge() {
    // Calling an empty std::function throws, hence the test for scenes that set no badge.
    if (onBadgeChanged) onBadgeChanged();
}

// ---- announcements --------------------------------------------------------------------------------

void AchievementScreenObj::Update() {
    if (datasSendPopup.empty()) return;
    engine::GameObject* popup = achieventPopupObj.get();
    PopUpFrameWork::PopupManager* popups = PopUpFrameWork::PopupManager::Instance();
    // The text stays queued until the popup is inactive and a manager exists, so waiting loses no
    // announcement.
    if (!popup || popup->activeSelf() || !popups) return;
    // Moved out before pop_front destroys the queue's element.
    PopUpFrameWork::Popup::Data payload = std::move(datasSendPopup.front());
    datasSendPopup.pop_front();
    popups->Show(kPopupId, payload);
}

// ---- screen ---------------------------------------------------------------------------------------

void AchievementScreenObj::Show(bool back, bool immediate) {
    if (GameManager* game = scene().FindObjectOfType<GameManager>()) game->ShowHeaderInfor({Texts::Get("header.achievements")});
    if (expandableListHandler) expandableListHandler->Reset();
    Transition(showTransition, back, immediate, true);
}

void AchievementScreenObj::Hide(bool back, bool immediate) {
    if (GameManager* game = scene().FindObjectOfType<GameManager>()) game->ShowHeaderInfor({""});
    Transition(hideTransition, back, immediate, false);
}

// ---- lookups --------------------------------------------------------------------------------------

const AchievementGroup* AchievementScreenObj::FindGroup(AchievementsType type) const {
    for (const AchievementGroup& group : achievementGroups)
        if (group.achievementsType == type) return &group;
    return nullptr;
}

// The pointer leads into achievementDatas, so it must not be kept across LoadDataAchievement,
// which clears and refills that vector. Null means the kind has no entry.
AchievementData* AchievementScreenObj::FindData(AchievementsType type) {
    for (AchievementData& data : achievementDatas)
        if (data.achievementsType == type) return &data;
    return nullptr;
}
