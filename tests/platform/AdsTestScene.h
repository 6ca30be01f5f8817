#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/AdsScript.h"
#include "platform/HouseAdsProvider.h"
#include "scene/AdsSceneBuilder.h"
#include "support/EngineFixture.h"
#include "support/ScriptRun.h"

// A canvas with the ads service and the house provider as the game builds them, on the built
// assets, with known timings: loads take 0.5 s, a rewarded video 15 s, an interstitial 5 s.
class AdsFixture : public EngineFixture {
protected:
    void TearDown() override {
        HouseAdsAnswer::SetCommandLine(std::nullopt);
        EngineFixture::TearDown();
    }

    static AdsSettings Settings() {
        AdsSettings s;
        s.houseAds.loadSeconds = 0.5f;
        s.houseAds.rewardedVideoSeconds = 15;
        s.houseAds.interstitialSeconds = 5;
        return s;
    }

    void Build(const AdsSettings& settings = Settings()) {
        engine::Scene::Batch batch(*scene);
        engine::GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* managers = canvas->CreateChild("Managers");
        const AdsParts parts = BuildAds(*canvas, *managers, settings);
        provider = parts.provider;
        ads = parts.ads;
    }

    // Starts the service and lets its first loads answer.
    void BuildLoaded(const AdsSettings& settings = Settings()) {
        Build(settings);
        Seconds(1);
    }

    ScriptResult Script(const std::string& text) { return RunScript(*scene, *runner, text); }

    // The rewarded video's events, in the order they arrive.
    void RecordVideoEvents() {
        auto& v = *ads->rewardBasedVideo;
        v.OnAdOpening.AddListener([this] { videoEvents.push_back("opening"); });
        v.OnAdRewarded.AddListener([this](const Reward&) { videoEvents.push_back("rewarded"); });
        v.OnAdClosed.AddListener([this] { videoEvents.push_back("closed"); });
    }

    std::vector<std::string> Formats() const {
        std::vector<std::string> out;
        for (const auto& r : provider->records()) out.push_back(r.format);
        return out;
    }

    HouseAdsProvider* provider = nullptr;
    AdsScript* ads = nullptr;
    std::vector<std::string> videoEvents;
};
