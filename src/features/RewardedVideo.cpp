#include "features/RewardedVideo.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "platform/AdsScript.h"
#include "ui/ScreenNotice.h"
#include "text/Texts.h"

bool RewardedVideo::ServicePresent() { return AdsScript::Exists(); }

bool RewardedVideo::Show(engine::Scene& scene, std::function<void()> reward) {
    AdsScript* ads = AdsScript::Exists() ? AdsScript::Instance() : nullptr;
    if (!ads || !ads->CheckRewardBasedVideo()) {
        // The service would show nothing and say nothing: a button that seems dead is worse than a word.
        if (auto* notice = scene.FindObjectOfType<ScreenNotice>()) notice->ShowNotice(Texts::Get("notice.noVideo"));
        return false;
    }
    ads->ShowRewardBasedVideo(std::move(reward));
    return true;
}
