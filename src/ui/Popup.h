#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPanelBase.h"

namespace PopUpFrameWork {

// A dialog over the current screen. It animates itself in (fade, or fade plus zoom of its inner
// panel) and fades itself out; the closed-callback runs before the fade.
class Popup : public UIPanelBase {
public:
    ENGINE_COMPONENT(Popup)

    enum class AnimType { Fade = 0, Zoom = 1 };
    using Data = std::vector<std::any>;
    using PopupClosed = std::function<void(bool cancelled, const Data& outData)>;
    using Action = std::function<void()>;

    bool canAndroidBackClosePopup = true;
    float animDuration = 0.3f;
    AnimType animType = AnimType::Fade;
    engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> animContainer;
    bool isInitialized = false;
    bool isShowing = false;
    PopupClosed callback;
    // Set by the manager that lists the popup as open, so it can drop it from that list.
    std::function<void(Popup*)> onHiding;

    virtual void Initialize() {}
    virtual void OnShowing(const Data& /*inData*/) {}
    virtual void OnShowing(const Action& /*actionCallBack*/) {}
    // Tells the manager; derived popups that override it call the base.
    virtual void OnHiding();
    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    // The back key while this is the newest open popup. True when the popup took the key (closed as
    // its close or default button would, or stays because it has none); false lets it go to what is
    // under it. The base closes as cancelled when it may, and keeps the key either way.
    virtual bool OnBackKey();

    void Show() { Show({}, nullptr, nullptr); }
    void Show(const Data& inData, PopupClosed closed, Action actionCallBack);
    void Hide(bool cancelled) { Hide(cancelled, {}); }
    void Hide(bool cancelled, const Data& outData);
    // For buttons: closes with the one-element output list [action].
    void HideWithAction(const std::string& action);

private:
    void AnimateIn();
    void AnimateOut();
};

}  // namespace PopUpFrameWork
