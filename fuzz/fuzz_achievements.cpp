// The stored achievement state: whatever the save holds, the screen ends up with one state per
// authored kind, counts only upwards, and saves what it reads back the same.
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "features/AchievementScreenObj.h"
#include "save/AchievementSave.h"

namespace {
engine::KeyValueStore& Store() {
    static engine::KeyValueStore store(":memory:");
    return store;
}

AchievementGroup Group(AchievementsType type, int reward, const std::vector<int>& targets) {
    AchievementGroup g;
    g.achievementsType = type;
    g.nameAchievement = AchievementsTypeName(type);
    g.goldReward = reward;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        AchievementObject tier;
        tier.achievementsType = type;
        tier.numRequestComplete = targets[i];
        tier.inforAchievement = "Reach " + std::to_string(targets[i]);
        tier.level = static_cast<int>(i) + 1;
        g.achievementObjects.push_back(tier);
    }
    return g;
}

// One screen for the whole run: a scene per input would cost more than the reader.
AchievementScreenObj& Screen() {
    static engine::Scene scene;
    static AchievementScreenObj* screen = [] {
        AchievementScreenObj* s = scene.CreateObject("achievements")->AddComponent<AchievementScreenObj>();
        s->achievementGroups = {Group(AchievementsType::PLAYED, 25, {2, 5}),
                                Group(AchievementsType::EARN_COIN, 40, {10, 50, 100}),
                                Group(AchievementsType::WIN_GAME, 100, {1})};
        return s;
    }();
    return *screen;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    engine::Prefs::Bind(&Store());
    Screen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OneRun run;
    AchievementScreenObj& screen = Screen();
    const std::string stored(AsText(data, size));
    Store().DeleteKey(AchievementSave::kUnreadableKey);
    Store().SetString(AchievementSave::kKey, stored);
    screen.LoadDataAchievement();

    // Exactly the authored kinds, each once; an unreadable save is kept, never dropped.
    FUZZ_CHECK(screen.achievementDatas.size() == screen.achievementGroups.size());
    std::set<AchievementsType> kinds;
    for (const AchievementData& d : screen.achievementDatas) {
        FUZZ_CHECK(screen.FindGroup(d.achievementsType) != nullptr);
        FUZZ_CHECK(kinds.insert(d.achievementsType).second);
    }
    if (Store().HasKey(AchievementSave::kUnreadableKey))
        FUZZ_CHECK(Store().GetString(AchievementSave::kUnreadableKey) == stored);

    // What is saved reads back the same.
    screen.SaveDataAchievement();
    const std::string saved = Store().GetString(AchievementSave::kKey);
    screen.LoadDataAchievement();
    screen.SaveDataAchievement();
    FUZZ_CHECK(Store().GetString(AchievementSave::kKey) == saved);

    // Counting never goes backwards or wraps, whatever the stored count; claiming moves on or stays.
    const int amounts[] = {1, -7, 1 << 30};
    for (const AchievementGroup& group : screen.achievementGroups) {
        for (const int amount : amounts) {
            const int before = screen.FindData(group.achievementsType)->achievementObject.numCurrentAchievement;
            screen.SetAchievement(group.achievementsType, amount);
            FUZZ_CHECK(screen.FindData(group.achievementsType)->achievementObject.numCurrentAchievement >= before);
        }
        screen.Claim(*screen.FindData(group.achievementsType), {});
    }
    const int complete = screen.numberAchievementComplete();
    FUZZ_CHECK(complete >= 0 && complete <= static_cast<int>(screen.achievementGroups.size()));
    screen.datasSendPopup.clear();
    return 0;
}
