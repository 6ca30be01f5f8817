#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/AchievementSave.h"
#include "engine/core/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "features/AchievementItem.h"
#include "features/AchievementPopUp.h"
#include "features/AchievementScreenObj.h"
#include "features/MenuScreenObj.h"
#include "support/GameFixture.h"
#include "save/JsonArray.h"
#include "ui/ScreenObjManager.h"

namespace {

AchievementObject Tier(int target, const std::string& text, int start = 0) {
    AchievementObject t;
    t.numRequestComplete = target;
    t.inforAchievement = text;
    t.numCurrentAchievement = start;
    return t;
}

AchievementGroup Group(AchievementsType type, const std::string& name, int reward, std::vector<AchievementObject> tiers) {
    AchievementGroup g;
    g.achievementsType = type;
    g.nameAchievement = name;
    g.goldReward = reward;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        tiers[i].achievementsType = type;
        tiers[i].level = static_cast<int>(i) + 1;
    }
    g.achievementObjects = std::move(tiers);
    return g;
}

// Three kinds: PLAYED in two tiers (the second complete from its start), EARN_COIN in two, and
// WIN_GAME with a single, final tier. Claims pay gold, which EARN_COIN counts: where a test claims
// and counts something else, `firstGoldTarget` keeps the payouts from completing a tier.
std::vector<AchievementGroup> Groups(int firstGoldTarget = 10) {
    return {Group(AchievementsType::PLAYED, "Player", 25, {Tier(2, "Play 2 levels"), Tier(5, "Play 5 levels", 5)}),
            Group(AchievementsType::EARN_COIN, "Saver", 40,
                  {Tier(firstGoldTarget, "Earn " + std::to_string(firstGoldTarget) + " gold"), Tier(50, "Earn 50 gold")}),
            Group(AchievementsType::WIN_GAME, "Winner", 100, {Tier(1, "Win a level")})};
}
constexpr int kOutOfReach = 1000000;

class AchievementsTest : public GameFixture {
protected:
    // The authored scene with the test's groups, its first-start gift closed.
    void Start(std::vector<AchievementGroup> groups = Groups()) {
        {
            engine::Scene::Batch batch(*scene);
            BuildGameScene(*scene, session);
            AddStandInPopups(*scene);
            screen = scene->FindObjectOfType<AchievementScreenObj>();
            ASSERT_NE(screen, nullptr);
            screen->achievementGroups = std::move(groups);
        }
        gm = scene->FindObjectOfType<GameManager>();
        HideAllPopups();
        Frames(2);
    }
    void Count(AchievementsType type, int amount) { screen->SetAchievement(type, amount); }
    AchievementData& Data(AchievementsType type) { return *screen->FindData(type); }
    std::string Saved() const { return store->GetString(AchievementSave::kKey); }
    void ShowScreen() {
        ScreenObjFrameWork::ScreenObjManager::Instance()->Show("achievements");
        Seconds(0.3f);
    }
    AchievementItem* Row(int index) const {
        return dynamic_cast<AchievementItem*>(screen->expandableListHandler->ItemAt(index));
    }
    std::string OpenAnnouncement() const {
        auto* popup = dynamic_cast<AchievementPopUp*>(PopUpFrameWork::PopupManager::Instance()->GetPopupById("achievement"));
        return popup && popup->gameObject().activeSelf() && popup->isShowing ? popup->infor->text : std::string();
    }
    AchievementScreenObj* screen = nullptr;
    GameManager* gm = nullptr;
};

// The documented example: 25 gold on a target of 10 shows 10/10 and can be claimed; the claim moves
// on to the next tier at its authored start, the 15 beyond the target not carried over.
TEST_F(AchievementsTest, ActivityAdvancesTheTierAndAClaimMovesToTheNextWithoutTheSurplus) {
    Start();
    ShowScreen();
    Count(AchievementsType::EARN_COIN, 25);
    Count(AchievementsType::PLAYED, -1);  // a negative amount counts as positive
    EXPECT_EQ(Data(AchievementsType::EARN_COIN).achievementObject.numCurrentAchievement, 25);
    EXPECT_EQ(Data(AchievementsType::PLAYED).achievementObject.numCurrentAchievement, 1);
    AchievementItem* coins = Row(1);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->proccessText->text, "10/10");
    EXPECT_EQ(coins->inforText->text, "Earn 10 gold");
    EXPECT_EQ(coins->goldReward->text, "40");
    EXPECT_FLOAT_EQ(coins->proccessImage->fillAmount, 1);
    EXPECT_TRUE(coins->buttonClaim->interactable);
    EXPECT_EQ(Row(0)->proccessText->text, "1/2");
    EXPECT_FLOAT_EQ(Row(0)->proccessImage->fillAmount, 0.5f);
    EXPECT_FALSE(Row(0)->buttonClaim->interactable);
    EXPECT_EQ(screen->numberAchievementComplete(), 1);
    EXPECT_NE(Saved().find(R"("numCurrentAchievement":25)"), std::string::npos) << Saved();

    coins->OnClickReward();
    const AchievementObject& next = Data(AchievementsType::EARN_COIN).achievementObject;
    EXPECT_EQ(next.level, 2);
    EXPECT_EQ(next.numCurrentAchievement, 0);  // the claim's own coins have not landed yet
    EXPECT_EQ(next.numRequestComplete, 50);
    EXPECT_FALSE(next.clickedReward);
    EXPECT_EQ(screen->numberAchievementComplete(), 0);
    EXPECT_NE(Saved().find(R"("inforAchievement":"Earn 50 gold","level":2)"), std::string::npos) << Saved();
    EXPECT_EQ(coins->proccessText->text, "0/50");  // set up again at once, while it folds away
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(coins->RectT()->localScale.y, 1);
    EXPECT_FALSE(coins->buttonClaim->interactable);
}

// Two tiers completed at once are announced in the order they completed, the second once the first
// has closed itself; more activity on a completed tier announces nothing more.
TEST_F(AchievementsTest, EachCompletedTierIsAnnouncedOnceInTurn) {
    Start();
    Count(AchievementsType::PLAYED, 2);
    Count(AchievementsType::EARN_COIN, 10);
    Count(AchievementsType::PLAYED, 1);
    EXPECT_EQ(screen->datasSendPopup.size(), 2u);
    Frames(1);
    EXPECT_EQ(LastPopup(), "achievement");
    EXPECT_EQ(OpenAnnouncement(), "Play 2 levels");
    Seconds(2.5f);
    EXPECT_EQ(OpenAnnouncement(), "Play 2 levels");  // still its 3 seconds
    Seconds(0.55f);
    EXPECT_EQ(OpenAnnouncement(), "");  // closing
    Seconds(0.5f);
    EXPECT_EQ(OpenAnnouncement(), "Earn 10 gold");
    Seconds(4);
    EXPECT_EQ(LastPopup(), "");
    EXPECT_TRUE(screen->datasSendPopup.empty());
    Count(AchievementsType::EARN_COIN, 5);
    Seconds(0.5f);
    EXPECT_EQ(LastPopup(), "");
}

// Two quick taps pay once; a final tier is claimed once and then shows as done; a tier that is complete
// from its start can be claimed as soon as it comes.
TEST_F(AchievementsTest, ClaimsPayOnceAndAFinalTierStaysClaimed) {
    Start(Groups(kOutOfReach));
    ShowScreen();
    Count(AchievementsType::PLAYED, 2);
    AchievementItem* played = Row(0);
    played->OnClickReward();
    played->OnClickReward();  // the row is still folding: ignored
    AchievementObject& tier = Data(AchievementsType::PLAYED).achievementObject;
    EXPECT_EQ(tier.level, 2);
    EXPECT_FALSE(tier.clickedReward);
    Seconds(0.5f);
    EXPECT_TRUE(played->buttonClaim->interactable);  // 5 of 5 from the start
    played->OnClickReward();
    EXPECT_EQ(tier.level, 2);  // the last tier: it stays, claimed
    EXPECT_TRUE(tier.clickedReward);
    Seconds(0.5f);
    played->OnClickReward();
    EXPECT_EQ(tier.level, 2);
    EXPECT_FALSE(played->buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(played->claimedObj->activeSelf());
    EXPECT_EQ(screen->numberAchievementComplete(), 0);
    Count(AchievementsType::PLAYED, 1);  // counting on goes on quietly
    EXPECT_EQ(tier.numCurrentAchievement, 6);
    EXPECT_TRUE(screen->datasSendPopup.empty());
}

// The call that completes a final tier is saved and shown like any other; it is not announced.
TEST_F(AchievementsTest, CompletingTheFinalTierIsSavedAndShown) {
    Start();
    ShowScreen();
    Count(AchievementsType::WIN_GAME, 1);
    EXPECT_NE(Saved().find(R"("inforAchievement":"Win a level","level":1,"clickedReward":false)"), std::string::npos);
    EXPECT_NE(Saved().find(R"("achievementsType":8,"numCurrentAchievement":1)"), std::string::npos) << Saved();
    EXPECT_EQ(Row(2)->proccessText->text, "1/1");
    EXPECT_TRUE(Row(2)->buttonClaim->interactable);
    EXPECT_EQ(screen->numberAchievementComplete(), 1);
    EXPECT_TRUE(screen->datasSendPopup.empty());
}

TEST_F(AchievementsTest, TheSavedStateComesBackExactly) {
    Start();
    EXPECT_EQ(Saved(), "");  // nothing written until something is counted
    Count(AchievementsType::PLAYED, 1);
    EXPECT_EQ(Saved(),
              R"({"private_ad":[)"
              R"({"achievementsType":10,"nameAchievement":"Player","goldReward":25,"achievementObject":)"
              R"({"achievementsType":10,"numCurrentAchievement":1,"numRequestComplete":2,"inforAchievement":"Play 2 levels","level":1,"clickedReward":false,"showAchievement":false}},)"
              R"({"achievementsType":7,"nameAchievement":"Saver","goldReward":40,"achievementObject":)"
              R"({"achievementsType":7,"numCurrentAchievement":0,"numRequestComplete":10,"inforAchievement":"Earn 10 gold","level":1,"clickedReward":false,"showAchievement":false}},)"
              R"({"achievementsType":8,"nameAchievement":"Winner","goldReward":100,"achievementObject":)"
              R"({"achievementsType":8,"numCurrentAchievement":0,"numRequestComplete":1,"inforAchievement":"Win a level","level":1,"clickedReward":false,"showAchievement":false}}]})");
    Count(AchievementsType::EARN_COIN, 12);
    Count(AchievementsType::WIN_GAME, 1);
    ShowScreen();
    Row(1)->OnClickReward();
    Seconds(1);  // its coins land, and count toward the next tier
    Count(AchievementsType::PLAYED, 2);  // announced, not yet claimed
    const std::string before = Saved();

    NewScene();
    Start();
    EXPECT_EQ(JsonArray::ToJson(screen->achievementDatas), before);
    EXPECT_EQ(Data(AchievementsType::EARN_COIN).achievementObject.level, 2);
    EXPECT_TRUE(Data(AchievementsType::PLAYED).achievementObject.showAchievement);
    EXPECT_TRUE(screen->datasSendPopup.empty());  // an announcement is not made twice
    EXPECT_EQ(screen->numberAchievementComplete(), 2);
}

TEST_F(AchievementsTest, AnUnreadableSaveIsKeptAsideAndCountingStartsFromTheGroups) {
    AllowLog("saved achievements cannot be read");
    store->SetString("achievement", "{\"private_ad\":[{\"achievementsType\":10,");
    Start();
    EXPECT_EQ(store->GetString("achievement_unreadable"), "{\"private_ad\":[{\"achievementsType\":10,");
    EXPECT_TRUE(engine::Log::Contains("achievement_unreadable", engine::LogLevel::Error));
    ASSERT_EQ(screen->achievementDatas.size(), 3u);
    EXPECT_EQ(Data(AchievementsType::PLAYED).achievementObject.numCurrentAchievement, 0);
    Count(AchievementsType::PLAYED, 1);
    EXPECT_EQ(store->GetString("achievement_unreadable"), "{\"private_ad\":[{\"achievementsType\":10,");
    EXPECT_NE(Saved().find("\"private_ad\""), std::string::npos);
}

// A save from another version: its kinds keep their state, a kind it lacks starts fresh, and a kind
// the game no longer has is dropped with a word.
TEST_F(AchievementsTest, KindsMissingFromASaveAreAddedAndUnknownOnesSkipped) {
    AllowLog("has no group any more");
    AchievementData shuffle;
    shuffle.achievementsType = AchievementsType::USE_SHUFFLE;
    AchievementData played;
    played.achievementsType = AchievementsType::PLAYED;
    played.nameAchievement = "Old name";
    played.goldReward = 5;
    played.achievementObject = Tier(2, "Old text", 1);
    played.achievementObject.achievementsType = AchievementsType::PLAYED;
    store->SetString("achievement", JsonArray::ToJson(std::vector<AchievementData>{shuffle, played}));
    Start();
    ASSERT_EQ(screen->achievementDatas.size(), 3u);
    EXPECT_EQ(screen->achievementDatas[0].achievementsType, AchievementsType::PLAYED);
    EXPECT_EQ(screen->achievementDatas[0].nameAchievement, "Old name");  // the save wins over the groups
    EXPECT_EQ(screen->achievementDatas[0].achievementObject.numCurrentAchievement, 1);
    EXPECT_EQ(screen->achievementDatas[1].achievementsType, AchievementsType::EARN_COIN);
    EXPECT_EQ(screen->achievementDatas[2].achievementsType, AchievementsType::WIN_GAME);
    EXPECT_EQ(screen->FindData(AchievementsType::USE_SHUFFLE), nullptr);
    EXPECT_TRUE(engine::Log::Contains("USE_SHUFFLE has no group", engine::LogLevel::Warning));
}

// A level set up before the first frame (the scene's start-up) is counted on the saved state, not on
// a model that Start would load over it.
TEST_F(AchievementsTest, TheModelIsThereBeforeTheFirstFrame) {
    {
        Start();
        Count(AchievementsType::PLAYED, 1);
    }
    NewScene();
    {
        engine::Scene::Batch batch(*scene);
        BuildGameScene(*scene, session);
        AddStandInPopups(*scene);
        scene->FindObjectOfType<AchievementScreenObj>()->achievementGroups = Groups();
    }
    screen = scene->FindObjectOfType<AchievementScreenObj>();
    ASSERT_NE(screen, nullptr);
    scene->FindObjectOfType<GameManager>()->PlayGameLastLevel();  // no frame has run
    EXPECT_EQ(Data(AchievementsType::PLAYED).achievementObject.numCurrentAchievement, 2);
    Frames(2);
    EXPECT_EQ(Data(AchievementsType::PLAYED).achievementObject.numCurrentAchievement, 2);
    EXPECT_NE(Saved().find(R"("numCurrentAchievement":2)"), std::string::npos);
    EXPECT_EQ(OpenAnnouncement(), "Play 2 levels");
}

TEST_F(AchievementsTest, TheMenuBadgeCountsWhatCanBeClaimed) {
    Start(Groups(kOutOfReach));
    auto* menu = scene->FindObjectOfType<MenuScreenObj>();
    EXPECT_FALSE(menu->notifAchievementObj->activeSelf());
    Count(AchievementsType::PLAYED, 2);
    Count(AchievementsType::WIN_GAME, 1);
    EXPECT_TRUE(menu->notifAchievementObj->activeSelf());
    EXPECT_EQ(menu->inforAchievement->text, "2");
    ShowScreen();
    Row(2)->OnClickReward();
    EXPECT_EQ(menu->inforAchievement->text, "1");
    Row(0)->OnClickReward();
    Seconds(0.5f);
    EXPECT_EQ(menu->inforAchievement->text, "1");  // the next PLAYED tier is complete from its start
    Row(0)->OnClickReward();
    EXPECT_FALSE(menu->notifAchievementObj->activeSelf());
}

// The claim's coins fly from the screen, which stays active: the row going back to the pool at once
// must not lose them.
TEST_F(AchievementsTest, AClaimIsPaidInFullThoughItsRowLeavesAtOnce) {
    Start();
    ShowScreen();
    Count(AchievementsType::PLAYED, 2);
    const int before = gm->GetDataInGame().gold;
    const std::size_t hosted = scene->RunningRoutineCount(screen);
    Row(0)->OnClickReward();
    EXPECT_EQ(scene->RunningRoutineCount(screen), hosted + 1);  // the flight, launching its coins
    screen->expandableListHandler->Reset();  // every row back to the pool this frame
    ScreenObjFrameWork::ScreenObjManager::Instance()->Show("menu");
    Seconds(2);
    EXPECT_EQ(gm->GetDataInGame().gold, before + 25);
}

// The claim credits and saves the gold at once; the counter counts it up as the coins land. A scene
// closed before they land (the app left) keeps the gold.
TEST_F(AchievementsTest, AClaimIsSavedAtOnceAndShownAsItsCoinsLand) {
    Start();
    ShowScreen();
    Count(AchievementsType::PLAYED, 2);
    const int before = gm->GetDataInGame().gold;
    Row(0)->OnClickReward();
    EXPECT_NE(store->GetString("Data").find("\"gold\":" + std::to_string(before + 25)), std::string::npos);
    EXPECT_EQ(gm->goldText->text, std::to_string(before));
    Seconds(0.52f);  // the first coin has landed
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 8));
    Seconds(0.5f);
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 25));

    Row(0)->OnClickReward();  // the next tier, complete from its start
    Seconds(0.1f);
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 25));
    NewScene();
    EXPECT_NE(store->GetString("Data").find("\"gold\":" + std::to_string(before + 50)), std::string::npos);
}

}  // namespace
