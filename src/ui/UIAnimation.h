#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Routine.h"
#include "ui/MonoHandler.h"

// Tweens one property of its scene object. Authored on an object, or made from code through the
// creators, which reuse the live animation of the same kind so a new request replaces the running one.
class UIAnimation : public MonoHandler {
public:
    ENGINE_COMPONENT(UIAnimation)

    enum class Type { PositionX = 0, PositionY = 1, ScaleX = 2, ScaleY = 3, RotationZ = 4, Width = 5, Height = 6, Color = 7, Alpha = 8 };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };
    using FinishedCallback = std::function<void(engine::GameObject*)>;

    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 1.0f;
    float startDelay = 0;  // applied at every play, loops included
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float elapsedTime = 0;
    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    bool isPlaying = false;
    bool destroyOnFinish = false;
    bool isDestroyed = false;  // removal requested: never handed out again
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool canvasGroupAdded = false;
    // Called with the scene object when a non-looping run ends.
    FinishedCallback OnAnimationFinished;

    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    // The eased progress and the property value at `time` seconds into the run.
    float Progress(float time) const;
    float ValueAt(float time) const;
    engine::Color ColorAt(float time) const;

    static const char* TypeToString(Type type);

    // Creators: the caller configures further and calls Play(). Without a start value the start is read
    // from the object when played.
    static UIAnimation* PositionX(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* PositionX(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform* rect, float from, float to, float duration);
    // Grows both axes to `scale` and back, 0.3 s each way: the pulse of a value that changed.
    static engine::Routine ScaleAnimation(engine::Ref<engine::RectTransform> rect, float scale);
    static UIAnimation* ScaleX(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* ScaleX(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Width(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* Width(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Height(engine::RectTransform* rect, float to, float duration);
    static UIAnimation* Height(engine::RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Alpha(engine::GameObject* object, float to, float duration);
    static UIAnimation* Alpha(engine::GameObject* object, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic* graphic, engine::Color to, float duration);
    static UIAnimation* Color(engine::Graphic* graphic, engine::Color from, engine::Color to, float duration);

    static UIAnimation* CreateUIAnimation(engine::GameObject* object, Type type, float duration, bool useCurrentFrom);
    static UIAnimation* CreateAnimation(Type type, engine::GameObject* object, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation* CreateColorAnimation(engine::GameObject* object, bool useCurrentFrom, engine::Color from,
                                             engine::Color to, float duration);
    // The first live animation of `type` on the object, or a fresh one.
    static UIAnimation* GetUIAnimation(engine::GameObject* object, Type type);

    static void DestroyAllAnimations(engine::GameObject* object);
    static UIAnimation* GetAnimation(engine::GameObject* object, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(engine::GameObject* object, const std::string& id);
    static void PlayAllById(engine::GameObject* object, const std::string& id);
    static void StopAllById(engine::GameObject* object, const std::string& id);

    void Start() override;
    void Update() override;

private:
    bool PrepareTarget();
    float ReadCurrent() const;
    void Apply(float time);
    void Begin();
    void Finish();
    void DestroyAnimation();
    engine::Routine BeginAfter(float delay);

    engine::RoutineId delayRoutine_;
};
