#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "economy/EffectManager.h"
#include "economy/GoldMoveEffect.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "features/AchievementScreenObj.h"
#include "platform/AdsScript.h"
#include "support/GameFixture.h"
#include "ui/PrefabContainer.h"

namespace {

// The gold account of the authored scene: the header's counter, its coin icon and the reward coins.
class GoldAccountTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gm = &Boot();
        HideAllPopups();  // the first start's gift
        Frames(2);
        engine::AudioSystem::ClearPlayed();
    }

    struct Landing {
        int value;
        std::string label;  // the counter when the coin's event was raised
        double at;  // seconds after the reward started
    };

    // Credits `total` as a reward claim does: the account and the store have it at once.
    int Claim(int total) {
        return gm->ClaimReward([total](GameSession& s) {
            s.ChangeGold(total);
            return total;
        });
    }
    // Claims `total`, flies it from `from` and records every coin landing until the flight is over.
    std::vector<Landing> Pay(int total, engine::Vec3 from = {0, -2, 0}) {
        std::vector<Landing> landings;
        std::vector<std::pair<GoldMoveEffect*, engine::Event<int>::Id>> hooked;
        const double start = engine::Time::time();
        gm->StartRoutine(gm->FlyClaimedGold(Claim(total), from));
        for (int frame = 0; frame < 90; ++frame) {
            for (const auto& coin : EffectManager::Instance()->goldMoveEffects) {
                if (!coin || !coin->isUpdate ||
                    std::any_of(hooked.begin(), hooked.end(), [&](const auto& h) { return h.first == coin.get(); }))
                    continue;
                hooked.emplace_back(coin.get(), coin->updateGold.AddListener([&, start](int value) {
                    landings.push_back({value, gm->goldText->text, engine::Time::time() - start});
                }));
            }
            Frames(1);
        }
        for (auto& [coin, id] : hooked) coin->updateGold.RemoveListener(id);
        return landings;
    }
    // The counter shows the whole account: no claimed gold is still on its way.
    void ExpectCounterCaughtUp() const {
        EXPECT_EQ(gm->goldText->text, std::to_string(gm->GetDataInGame().gold));
    }
    long GoldSounds() const {
        const auto& played = engine::AudioSystem::played();
        return std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "gold_earn"; });
    }

    GameManager* gm = nullptr;
};

TEST_F(GoldAccountTest, AClaimIsStoredAtOnceAndItsThreeCoinsCountTheLabelUpAsTheyLand) {
    const struct {
        int total;
        std::vector<int> shares;
    } cases[] = {
        {100, {33, 33, 34}},
        {1, {0, 0, 1}},
        {10, {3, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const int before = gm->GetDataInGame().gold;
        const long sounds = GoldSounds();
        const auto landings = Pay(c.total);
        ASSERT_EQ(landings.size(), 3u);
        int shown = before;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(landings[i].value, c.shares[i]);
            shown += c.shares[i];
            EXPECT_EQ(landings[i].label, std::to_string(shown));  // each share is counted with its own coin
            // Half a second of flight, the coins leaving 0.04 s apart (to the frame).
            EXPECT_NEAR(landings[i].at, 0.5 + 0.04 * static_cast<double>(i), 2.5 / 60);
        }
        EXPECT_EQ(gm->GetDataInGame().gold, before + c.total);
        EXPECT_EQ(gm->goldText->text, std::to_string(before + c.total));
        EXPECT_EQ(GoldSounds(), sounds + 3);  // coins of 0 land with the sound too
    }

    // The claim is in the account and the store before any coin has left; the label waits for them.
    const int before = gm->GetDataInGame().gold;
    gm->StartRoutine(gm->FlyClaimedGold(Claim(60), {0, -2, 0}));
    EXPECT_EQ(gm->GetDataInGame().gold, before + 60);
    EXPECT_NE(store->GetString("Data").find("\"gold\":" + std::to_string(before + 60)), std::string::npos);
    EXPECT_EQ(gm->goldText->text, std::to_string(before));
    Seconds(0.7f);
    EXPECT_EQ(gm->goldText->text, std::to_string(before + 60));
}

TEST_F(GoldAccountTest, CoinsFlyFromTheStartToTheCounterIconInHalfASecondAtAnyFrameRate) {
    const engine::Vec3 icon = gm->GetGoldIconPoint()->position();
    for (float scale : {0.5f, 1.0f, 2.0f}) {  // one frame is 1/120, 1/60 or 1/30 s of game time
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        GoldMoveEffect* coin = EffectManager::Instance()->RegisterGoldMove();
        ASSERT_NE(coin, nullptr);
        coin->GetRect()->SetPosition({-1, -3, 0});
        coin->Move(icon, 5);
        EXPECT_FLOAT_EQ(coin->p1.x, icon.x);  // the curve bulges towards the counter's column
        EXPECT_FLOAT_EQ(coin->p1.y, -3 * 1.03f);
        const double start = engine::Time::time();
        ASSERT_TRUE(runner->RunUntil([&] { return !coin->isUpdate; }, 200));
        EXPECT_NEAR(engine::Time::time() - start, 0.5f, scale / 60.0f + 1e-4f);
        EXPECT_FALSE(coin->gameObject().activeSelf());  // back in the pool
        EXPECT_NEAR(coin->GetRect()->position().x, icon.x, 1e-4f);
        EXPECT_NEAR(coin->GetRect()->position().y, icon.y, 1e-4f);
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GoldAccountTest, CanBuyHoldsAtTheBalanceAndPulsesTheCounterOneAbove) {
    gm->GetDataInGame().gold = 60;
    engine::RectTransform* counter = gm->goldContainer.get();
    EXPECT_TRUE(gm->CanBuy(60));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(counter->localScale.x, 1.0f);

    EXPECT_FALSE(gm->CanBuy(61));
    Seconds(0.3f);
    EXPECT_NEAR(counter->localScale.x, 1.2f, 0.02f);
    EXPECT_NEAR(counter->localScale.y, 1.2f, 0.02f);
    Seconds(0.35f);
    EXPECT_NEAR(counter->localScale.x, 1.0f, 1e-3f);
    EXPECT_EQ(gm->GetDataInGame().gold, 60);  // asking never changes the account
}

TEST_F(GoldAccountTest, SpendingIsSilentAndNotCountedAsEarned) {
    std::vector<std::pair<AchievementsType, int>> reports;
    const auto listener = session.activity.AddListener([&](AchievementsType type, int n) { reports.emplace_back(type, n); });
    gm->UpdateGold(-20, false);
    EXPECT_EQ(gm->GetDataInGame().gold, 180);
    EXPECT_EQ(gm->goldText->text, "180");
    EXPECT_EQ(GoldSounds(), 0);
    EXPECT_TRUE(reports.empty());
    gm->UpdateGold(25, true);
    EXPECT_EQ(GoldSounds(), 1);
    session.activity.RemoveListener(listener);
    EXPECT_EQ(reports, (std::vector<std::pair<AchievementsType, int>>{{AchievementsType::EARN_COIN, 25}}));
}

// Faults: a reused coin must count once per flight; a coin the pool cannot hand out, a reward whose
// host closes before the last coin leaves, and a coin switched off in flight must all still be counted.
TEST_F(GoldAccountTest, EveryShareIsCountedExactlyOnce) {
    Pay(30);
    const std::size_t pool = EffectManager::Instance()->goldMoveEffects.size();
    const int before = gm->GetDataInGame().gold;
    Pay(30);  // the same three coins again
    EXPECT_EQ(EffectManager::Instance()->goldMoveEffects.size(), pool);
    EXPECT_EQ(gm->GetDataInGame().gold, before + 30);
    ExpectCounterCaughtUp();

    // The reward's host closes after the first coin has left: the rest is counted at once.
    engine::GameObject* popup = scene->FindObjectOfType<engine::Canvas>()->gameObject().CreateChild("ClaimHost");
    engine::Component* host = popup->AddComponent<engine::Image>();
    host->StartRoutine(gm->FlyClaimedGold(Claim(90), {0, 0, 0}));
    Frames(1);
    popup->SetActive(false);
    Seconds(0.7f);
    EXPECT_EQ(gm->GetDataInGame().gold, before + 30 + 90);
    ExpectCounterCaughtUp();

    // A coin switched off before it lands is counted as it goes.
    gm->StartRoutine(gm->FlyClaimedGold(Claim(12), {0, 0, 0}));
    Seconds(0.2f);
    EffectManager::Instance()->goldMoveEffectContainer->SetActive(false);
    ExpectCounterCaughtUp();
    EffectManager::Instance()->goldMoveEffectContainer->SetActive(true);
    Seconds(0.6f);
    EXPECT_EQ(gm->GetDataInGame().gold, before + 30 + 90 + 12);
    ExpectCounterCaughtUp();

    // No coin to be had: the gold is counted directly.
    AllowLog("[EffectManager] No coin template.");
    for (auto& coin : EffectManager::Instance()->goldMoveEffects) coin->gameObject().SetActive(true);  // all busy
    PrefabContainer::Instance()->goldMoveEffectPrefab = nullptr;
    gm->StartRoutine(gm->FlyClaimedGold(Claim(45), {0, 0, 0}));
    Seconds(0.2f);
    EXPECT_EQ(gm->GetDataInGame().gold, before + 30 + 90 + 12 + 45);
    ExpectCounterCaughtUp();
}

TEST_F(GoldAccountTest, FreeGoldPaysOnlyAfterAVideoAndFliesFromItsButton) {
    // As on a build without the ads service.
    if (AdsScript::Exists()) scene->Destroy(AdsScript::Instance());
    Frames(1);
    ASSERT_FALSE(AdsScript::Exists());
    engine::Log::Clear();
    gm->OnEventEarnFreeGold();
    Seconds(1.0f);
    EXPECT_EQ(gm->GetDataInGame().gold, 200);
    EXPECT_TRUE(engine::Log::Contains("No ads service: the free-gold video cannot be shown"));

    // What the video's reward pays: GOLD_REWARD_FREE_COIN, flying from the free-gold button.
    gm->EarnFreeGold();
    GoldMoveEffect* first = EffectManager::Instance()->goldMoveEffects.front().get();
    EXPECT_NEAR(first->p0.x, gm->freeGoldPoint->position().x, 1e-4f);
    EXPECT_NEAR(first->p0.y, gm->freeGoldPoint->position().y, 1e-4f);
    Seconds(0.7f);
    EXPECT_EQ(gm->GetDataInGame().gold, 200 + gm->GOLD_REWARD_FREE_COIN);
}

}  // namespace
