/*
 * Exercises UIAnimation, a component that moves one property of an object from a start to an end
 * value over a number of frames. The static factories such as PositionY, Alpha and Color find or
 * add the component for that kind and set its range and duration; the caller then sets options and
 * calls Play. Play reads the current value when no start was given, and the frame loop writes
 * eased values until the end. The finish listener is called next, and an animation made by a
 * factory is then removed, so pointers to it must not be used after that. Time advances at 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/UIAnimation.h"
#include "ui/Utilities.h"

using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Graphic;
using engine::Ref;
using Type = UIAnimation::Type;

namespace {
class UIAnimationTest : public EngineFixture {
protected:
    GameObject* obj = nullptr;
    engine::RectTransform* rect = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        obj = scene->CreateObject("Panel");
        rect = &obj->rect();
    }
    // Counts animations of all kinds on the panel, so it reveals leftovers as well as duplicates.
    std::size_t AnimationCount() const { return obj->GetComponents<UIAnimation>().size(); }
};
}  // namespace

TEST_F(UIAnimationTest, DurationZeroAppliesEndOnFirstTickAndCleansUp) {
    // The x of 7 would be lost if PositionY wrote the whole position instead of y alone.
    rect->anchoredPosition = {7, 3};
    int calls = 0;
    GameObject* seen = nullptr;
    // A duration of 0 counts as complete instead of being divided by, so the first tick writes 50
    // and finishes.
    UIAnimation* anim = UIAnimation::PositionY(rect, 50, 0);
    anim->OnAnimationFinished = [&](GameObject* g) { ++calls; seen = g; };
    anim->Play();
    // Taken while the component is alive: a Ref turns false once its object is destroyed, whereas
    // the raw pointer would dangle.
    Ref<UIAnimation> ref(anim);
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition.y, 50.0f);
    EXPECT_EQ(rect->anchoredPosition.x, 7.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, obj);
    EXPECT_FALSE(ref);  // destroyed at the end of that frame
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIAnimationTest, AlphaAddsAGroupAndRemovesItButKeepsAnOwnGroup) {
    UIAnimation* anim = UIAnimation::Alpha(obj, 0, 0.3f);
    anim->Play();
    // The panel had no group, so the animation has added one. It notes this in canvasGroupAdded,
    // which decides whether the group is removed at the end.
    auto* added = obj->GetComponent<CanvasGroup>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(anim->canvasGroupAdded);
    EXPECT_FALSE(added->blocksRaycasts);
    EXPECT_TRUE(anim->useCurrentFrom);
    EXPECT_EQ(anim->fromValue, 1.0f);  // read from the fresh group

    Ref<CanvasGroup> group(added);
    float alphaAtFinish = -1;
    // Tests the order at the end: the group must still exist at alpha 0 when the listener runs,
    // and go afterwards. A result of -2 would mean it went too early, -1 that the listener was not
    // called.
    anim->OnAnimationFinished = [&](GameObject*) { alphaAtFinish = group ? group->alpha : -2; };
    Seconds(0.15f);
    // Half of 0.3 s takes alpha from 1 to 0.5. One frame changes it by about 0.056, so the
    // tolerance allows for one frame more or less.
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    Seconds(0.2f);
    EXPECT_EQ(alphaAtFinish, 0.0f);
    EXPECT_FALSE(group);
    EXPECT_EQ(AnimationCount(), 0u);
    // With the added group gone the panel is fully visible again, although the fade ended at 0. An
    // object that must stay faded out needs a group of its own, as in the next part.
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(*obj), 1.0f);

    // Its own group is left in place, at the end value.
    auto* own = obj->AddComponent<CanvasGroup>();
    UIAnimation* second = UIAnimation::Alpha(obj, 0, 0.3f);
    second->Play();
    EXPECT_FALSE(second->canvasGroupAdded);
    EXPECT_EQ(second->canvasGroup.get(), own);
    Seconds(0.4f);
    ASSERT_EQ(obj->GetComponent<CanvasGroup>(), own);
    EXPECT_EQ(own->alpha, 0.0f);
    EXPECT_EQ(obj->GetComponents<CanvasGroup>().size(), 1u);
}

TEST_F(UIAnimationTest, RotationReadsTheCurrentAngleAtPlay) {
    rect->localEulerAngles = {10, 20, 0};
    UIAnimation::RotationZ(rect, 360, 0.2f)->Play();
    Seconds(0.1f);
    // 0.1 s is 6 of the 12 frames, so the angle is half of 360. One frame is worth 30 degrees, so
    // being a single frame off would fail.
    EXPECT_NEAR(rect->localEulerAngles.z, 180.0f, 6.0f);
    Seconds(0.15f);
    // The angle is kept as 360 and not wrapped to 0. The repeated request below relies on that:
    // from 0 it would make another full turn.
    EXPECT_EQ(rect->localEulerAngles.z, 360.0f);
    EXPECT_EQ(rect->localEulerAngles.x, 10.0f);
    EXPECT_EQ(rect->localEulerAngles.y, 20.0f);

    // The same request again starts where the first ended, so it does not turn.
    UIAnimation* again = UIAnimation::RotationZ(rect, 360, 0.2f);
    again->Play();
    EXPECT_EQ(again->fromValue, 360.0f);
    Seconds(0.1f);
    EXPECT_EQ(rect->localEulerAngles.z, 360.0f);
}

TEST_F(UIAnimationTest, LoopsReverseRepeatAndRepeatFromCurrent) {
    struct Case {
        const char* name;
        UIAnimation::LoopType loop;
        bool giveStart;
        int minDrops;  // large falls of the value, i.e. restarts
        int minRises;
        float finalLow, finalHigh;  // range the value must stay in during the last run
    };
    const Case cases[] = {
        // Back and forth: falls and rises alternate. Made without a start, so the loop must clear
        // useCurrentFrom.
        {"reverse", UIAnimation::LoopType::Reverse, false, 2, 2, 0, 10},
        // Jumps back to 0 and climbs again each time.
        {"repeat", UIAnimation::LoopType::Repeat, true, 2, 2, 0, 10},
        // The start is read again at each repeat: the end value just reached, so it stays there.
        {"repeat from current", UIAnimation::LoopType::Repeat, false, 0, 0, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = scene->CreateObject(c.name);
        // The cases without a given start read this 0 when they are played.
        g->rect().sizeDelta = {0, 0};
        int finished = 0;
        UIAnimation* anim = c.giveStart ? UIAnimation::Width(&g->rect(), 0, 10, 0.1f)
                                        : UIAnimation::Width(&g->rect(), 10, 0.1f);
        anim->loopType = c.loop;
        anim->OnAnimationFinished = [&](GameObject*) { ++finished; };
        anim->Play();
        // Skips the climb from 0 to 10 that all cases share, so the samples come from later laps.
        // For "repeat from current" such a lap runs from 10 to 10.
        Seconds(0.11f);  // first run done
        std::vector<float> values;
        // 40 frames cover more than six laps of 6 frames, enough for at least two falls and two
        // rises in the moving cases.
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            values.push_back(g->rect().sizeDelta.x);
        }
        int drops = 0, rises = 0;
        bool wasFalling = false, wasRising = false;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const float d = values[i] - values[i - 1];
            // A fall spread over several frames counts once, at its first step: 10, 8, 6, 8 gives
            // one drop and one rise. Changes up to 0.01 are taken as rounding.
            if (d < -0.01f && !wasFalling) ++drops;
            if (d > 0.01f && !wasRising) ++rises;
            wasFalling = d < -0.01f;
            wasRising = d > 0.01f;
        }
        EXPECT_GE(drops, c.minDrops);
        EXPECT_GE(rises, c.minRises);
        // The checks above pass for any count when the minimum is 0, so the case that must stand
        // still is tested for exactly none.
        if (c.minDrops == 0) {
            EXPECT_EQ(drops, 0);
            EXPECT_EQ(rises, 0);
        }
        for (float v : values) {
            EXPECT_GE(v, c.finalLow);
            EXPECT_LE(v, c.finalHigh);
        }
        // A looping animation reaches the end of each lap without calling the finish listener.
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(anim->IsPlaying());
        if (c.loop == UIAnimation::LoopType::Reverse) {
            // If the start were read again at each turn, it would be the end value just reached
            // and the width would stop moving, as in the last case.
            EXPECT_FALSE(anim->useCurrentFrom);
        }
    }
}

// Repeat falls in one jump from near the end to near the start; Reverse walks back.
TEST_F(UIAnimationTest, RepeatJumpsBackWhileReverseEasesBack) {
    // Gives the largest fall between two neighbouring frames over 30 frames, which is five laps of
    // 6.
    auto sample = [&](UIAnimation::LoopType loop) {
        GameObject* g = scene->CreateObject("loop");
        UIAnimation* anim = UIAnimation::ScaleX(&g->rect(), 0, 10, 0.1f);
        anim->loopType = loop;
        anim->Play();
        float biggestFall = 0;
        float prev = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            const float v = g->rect().localScale.x;
            biggestFall = std::max(biggestFall, prev - v);
            prev = v;
        }
        return biggestFall;
    };
    // A frame moves the scale by 10 / 6, about 1.67. Reverse falls by no more than such a step,
    // while a restart drops from about 10 to about 1.67, a fall of more than 8.
    EXPECT_GT(sample(UIAnimation::LoopType::Repeat), 7.0f);
    EXPECT_LT(sample(UIAnimation::LoopType::Reverse), 2.0f);
}

TEST_F(UIAnimationTest, SecondRequestForAKindReplacesTheFirst) {
    UIAnimation* first = UIAnimation::PositionY(rect, 100, 0.5f);
    first->Play();
    UIAnimation* second = UIAnimation::PositionY(rect, -100, 0.5f);
    second->Play();
    // The second request sets up the running component anew instead of adding another, so two
    // animations do not write the same property.
    EXPECT_EQ(first, second);
    EXPECT_EQ(AnimationCount(), 1u);
    Seconds(0.6f);
    EXPECT_EQ(rect->anchoredPosition.y, -100.0f);

    // Mid-run, a new request starts from where the property is now.
    UIAnimation::PositionY(rect, 200, 0.4f)->Play();
    Seconds(0.2f);
    // The run goes from -100 to 200, so this is about 50 halfway. No frame passes before the
    // redirect is played, which is why its start can be compared for exact equality.
    const float mid = rect->anchoredPosition.y;
    UIAnimation* redirect = UIAnimation::PositionY(rect, 0, 0.4f);
    redirect->Play();
    EXPECT_EQ(redirect->fromValue, mid);
    // The clock must restart too, or the new run would begin partway along its range and jump.
    EXPECT_EQ(redirect->elapsedTime, 0.0f);
    EXPECT_EQ(AnimationCount(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition.y, 0.0f);

    // Different kinds live side by side.
    UIAnimation::PositionX(rect, 5, 0.2f)->Play();
    UIAnimation::ScaleY(rect, 2, 0.2f)->Play();
    EXPECT_EQ(AnimationCount(), 2u);
}

TEST_F(UIAnimationTest, ReuseKeepsAuthoredSettings) {
    auto* authored = obj->AddComponent<UIAnimation>();
    authored->type = Type::Height;
    authored->style = UIAnimation::Style::EaseOut;
    authored->loopType = UIAnimation::LoopType::Reverse;
    authored->startDelay = 0.5f;
    // The lookup goes by kind. The range, the duration and the removal at the end are overwritten,
    // while style, loop type and delay stay as they were, so the factory on its own does not give
    // a neutral animation.
    UIAnimation* got = UIAnimation::Height(rect, 1, 2, 0.7f);
    EXPECT_EQ(got, authored);
    EXPECT_EQ(got->style, UIAnimation::Style::EaseOut);
    EXPECT_EQ(got->loopType, UIAnimation::LoopType::Reverse);
    EXPECT_EQ(got->startDelay, 0.5f);
    EXPECT_EQ(got->duration, 0.7f);
    EXPECT_TRUE(got->destroyOnFinish);
    EXPECT_FALSE(got->useCurrentFrom);
    EXPECT_EQ(got->fromValue, 1.0f);
    EXPECT_EQ(got->toValue, 2.0f);
    // One marked for removal is never handed out again.
    got->isDestroyed = true;
    EXPECT_NE(UIAnimation::GetUIAnimation(obj, Type::Height), authored);
}

TEST_F(UIAnimationTest, EasingTable) {
    // A key holds time, value, incoming slope and outgoing slope. The slope of 4 at the start
    // lifts the midpoint from 0.5 to 1, so the curve is at its end value halfway and rises above
    // it after that.
    engine::AnimationCurve overshoot{{0, 0, 0, 4}, {1, 1, 0, 0}};
    struct Case {
        UIAnimation::Style style;
        // Seconds into the run, not a fraction. With a duration of 2, t = 1 is halfway and EaseIn
        // gives 0.5 cubed, or 0.125; t = 5 lies past the end and gives the end value.
        float t;
        float expected;
    };
    // from 2 to 12 over 2 s
    const Case cases[] = {
        {UIAnimation::Style::Linear, 0, 2},         {UIAnimation::Style::Linear, 1, 7},
        {UIAnimation::Style::Linear, 5, 12},        {UIAnimation::Style::EaseIn, 1, 2 + 10 * 0.125f},
        {UIAnimation::Style::EaseIn, 1.5f, 2 + 10 * 0.421875f}, {UIAnimation::Style::EaseOut, 1, 2 + 10 * 0.875f},
        {UIAnimation::Style::EaseOut, 0.5f, 2 + 10 * 0.578125f}, {UIAnimation::Style::EaseOut, 2, 12},
        {UIAnimation::Style::Custom, 1, 2 + 10 * 1.0f},  // 0.5 + 0.125·4
    };
    // Not played: ValueAt, ColorAt and Progress work from the fields and the time passed in, so
    // the table needs no frames.
    auto* anim = obj->AddComponent<UIAnimation>();
    anim->fromValue = 2;
    anim->toValue = 12;
    anim->duration = 2;
    anim->animationCurve = overshoot;
    for (const auto& c : cases) {
        anim->style = c.style;
        EXPECT_NEAR(anim->ValueAt(c.t), c.expected, 1e-4f) << static_cast<int>(c.style) << " at " << c.t;
    }
    // A custom curve may overshoot numeric values, never colours.
    anim->style = UIAnimation::Style::Custom;
    float peak = 0;
    // Steps of 0.1 s hit t = 1.3, or 0.65 of the run, where the curve is at about 1.037 and the
    // value at about 12.37.
    for (int i = 0; i <= 20; ++i) peak = std::max(peak, anim->ValueAt(i * 0.1f));
    EXPECT_GT(peak, 12.0f);
    anim->fromColor = Color(0, 0, 0, 0);
    anim->toColor = Color(1, 1, 1, 1);
    // At that same time red would be about 1.037 if it were not held at 1.
    for (int i = 0; i <= 20; ++i) EXPECT_LE(anim->ColorAt(i * 0.1f).r, 1.0f);
    anim->duration = 0;
    // With no duration even time 0 counts as the end, so the curve is read at 1 and nothing is
    // divided by zero.
    EXPECT_EQ(anim->Progress(0), overshoot.Evaluate(1));

    EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Utilities::EaseIn(1), 1);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0), 0);

    // The frame loop writes the eased value.
    UIAnimation* scale = UIAnimation::ScaleX(rect, 0, 8, 1.0f);
    scale->style = UIAnimation::Style::EaseIn;
    scale->Play();
    Seconds(0.5f);
    // Uses the time the component has really counted instead of assuming 0.5, so the check fits
    // the frame reached. The run lasts 1 s, so this is also the fraction that EaseIn cubes.
    const float p = scale->elapsedTime;
    EXPECT_NEAR(rect->localScale.x, 8 * p * p * p, 1e-4f);
    EXPECT_EQ(rect->localScale.y, 1.0f);
}

TEST_F(UIAnimationTest, ColorAnimatesTheGraphicAndReadsItsColour) {
    auto* g = obj->AddComponent<Graphic>();
    g->color = Color(1, 0, 0, 1);
    UIAnimation* anim = UIAnimation::Color(g, Color(0, 0, 1, 0), 0.2f);
    anim->Play();
    // The start colour was not passed in; Play read it from the graphic.
    EXPECT_EQ(anim->fromColor, Color(1, 0, 0, 1));
    Seconds(0.1f);
    EXPECT_NEAR(g->color.r, 0.5f, 0.05f);
    EXPECT_NEAR(g->color.b, 0.5f, 0.05f);
    Seconds(0.15f);
    EXPECT_EQ(g->color, Color(0, 0, 1, 0));

    UIAnimation::Color(g, Color(0, 1, 0, 1), Color(1, 1, 1, 1), 0.1f)->Play();
    // One of six frames has run, a sixth of the way from green to white: red is about 0.17 and
    // green stays at 1. The graphic's earlier blue plays no part, because a start was given.
    Frames(1);
    EXPECT_GT(g->color.g, 0.99f);
    EXPECT_LT(g->color.r, 0.5f);
}

TEST_F(UIAnimationTest, StartDelayAndFirstFrame) {
    // Differs from the start value of 0, so the write made by Play before the delay can be seen.
    rect->anchoredPosition.x = 50;
    UIAnimation* anim = UIAnimation::PositionX(rect, 0, 100, 0.5f);
    anim->startDelay = 0.25f;
    anim->startOnFirstFrame = true;
    anim->Play();
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);  // start value applied at once
    // IsPlaying is false during the delay too, so on its own it does not tell a waiting animation
    // from a stopped one.
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(0.2f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(0.1f);
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.2f);
    // 0.5 s after Play, 0.25 s of it running (give or take the frame that ended the wait).
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 100 * (1 / 60.0f) / 0.5f + 0.01f);

    // Stopped while waiting: it never starts.
    GameObject* other = scene->CreateObject("other");
    UIAnimation* waiting = UIAnimation::PositionX(&other->rect(), 0, 100, 0.2f);
    waiting->startDelay = 0.2f;
    waiting->Play();
    Seconds(0.1f);
    // Stop also has to end the routine that waits out the delay, or that would start the run at
    // 0.2 s. The routine count below proves it is gone.
    waiting->Stop();
    Seconds(0.5f);
    EXPECT_EQ(other->rect().anchoredPosition.x, 0.0f);
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_EQ(scene->RunningRoutineCount(waiting), 0u);
}

TEST_F(UIAnimationTest, PlayOnStartAndDelayAtEveryLoop) {
    auto* anim = obj->AddComponent<UIAnimation>();
    anim->type = Type::ScaleY;
    anim->fromValue = 0;
    anim->toValue = 1;
    anim->duration = 0.1f;
    anim->startDelay = 0.2f;
    anim->loopType = UIAnimation::LoopType::Repeat;
    // Set before the first frame, when Start reads it. A lap is 0.2 s of waiting and 0.1 s of
    // running, so the runs lie at about 0.2 to 0.3 s and 0.5 to 0.6 s, slightly later because
    // Start needs a frame. The checks fall at 0.25, 0.35, 0.5 and 0.6 s.
    anim->playOnStart = true;
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(0.25f);  // Start, then the delay
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.1f);  // run ends, the next delay begins
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(0.15f);
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(0.1f);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(UIAnimationTest, FinishCallbackAndFreshComponentAfterDestroy) {
    std::vector<float> ends;
    UIAnimation* first = UIAnimation::ScaleX(rect, 2, 0.1f);
    Ref<UIAnimation> firstRef(first);
    // Runs after the last value is written, so the scale read here is 2. The finished component
    // still exists but is already marked for removal, and the factory has to pass over it.
    first->OnAnimationFinished = [&](GameObject* g) {
        ends.push_back(g->rect().localScale.x);
        // Chaining from the listener gets a new component, not the one being removed.
        UIAnimation* next = UIAnimation::ScaleX(&g->rect(), 3, 0.1f);
        EXPECT_NE(next, firstRef.get());
        next->OnAnimationFinished = [&](GameObject* g2) { ends.push_back(g2->rect().localScale.x); };
        next->Play();
    };
    first->Play();
    // Covers both runs of 0.1 s: the chained one starts from the 2 just reached and ends at 3.
    Seconds(0.5f);
    EXPECT_EQ(ends, (std::vector<float>{2, 3}));
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(AnimationCount(), 0u);

    // Without destroyOnFinish the component stays and can be played again.
    auto* kept = obj->AddComponent<UIAnimation>();
    kept->type = Type::ScaleX;
    kept->fromValue = 0;
    kept->toValue = 1;
    kept->duration = 0.05f;
    int calls = 0;
    kept->OnAnimationFinished = [&](GameObject*) { ++calls; };
    kept->Play();
    Seconds(0.1f);
    kept->Play();
    Seconds(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(AnimationCount(), 1u);
}

TEST_F(UIAnimationTest, MissingTargetLogsAndDoesNotPlay) {
    // The panel has no Graphic to colour. Play then logs an error with the kind, the object and
    // the missing component, and the animation stays stopped.
    auto* anim = obj->AddComponent<UIAnimation>();
    anim->type = Type::Color;
    anim->Play();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(engine::Log::Contains("Color", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("'Panel'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Graphic", engine::LogLevel::Error));

    // A target destroyed mid-run is no longer written, and nothing dangles.
    engine::Log::Clear();
    auto* g = obj->AddComponent<Graphic>();
    UIAnimation* fade = UIAnimation::Color(g, Color(0, 0, 0, 0), 0.2f);
    int calls = 0;
    fade->OnAnimationFinished = [&](GameObject*) { ++calls; };
    fade->Play();
    Frames(2);
    // The run goes on counting without its target: the writes are skipped, the listener is still
    // called once at the end and no error is logged.
    engine::Destroy(g);
    Seconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(UIAnimationTest, ByObjectOperations) {
    AllowLog("called without a target");
    // The 10 s duration keeps a run from ending by itself, so IsPlaying changes only through the
    // calls under test.
    auto make = [&](Type t, const char* id) {
        auto* a = obj->AddComponent<UIAnimation>();
        a->type = t;
        a->id = id;
        a->fromValue = 0;
        a->toValue = 1;
        a->duration = 10;
        return a;
    };
    UIAnimation* a = make(Type::ScaleX, "pulse");
    UIAnimation* b = make(Type::ScaleY, "pulse");
    UIAnimation* c = make(Type::ScaleX, "other");
    // Two animations of this kind exist, "a" and "c"; the one added first is returned.
    EXPECT_EQ(UIAnimation::GetAnimation(obj, Type::ScaleX), a);
    EXPECT_EQ(UIAnimation::GetAnimation(obj, Type::Width), nullptr);
    EXPECT_EQ(UIAnimation::GetAnimationsById(obj, "pulse"), (std::vector<UIAnimation*>{a, b}));
    UIAnimation::PlayAllById(obj, "pulse");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_FALSE(c->IsPlaying());
    UIAnimation::StopAllById(obj, "pulse");
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());

    UIAnimation* fade = UIAnimation::Alpha(obj, 0.5f, 1.0f);
    fade->Play();
    ASSERT_NE(obj->GetComponent<CanvasGroup>(), nullptr);
    UIAnimation::DestroyAllAnimations(obj);
    // The mark is set at once, so lookups pass over the animation in the same frame, while the
    // component is gone only after the next one.
    EXPECT_TRUE(a->isDestroyed);
    EXPECT_EQ(UIAnimation::GetAnimation(obj, Type::ScaleX), nullptr);
    Frames(1);
    EXPECT_EQ(AnimationCount(), 0u);
    EXPECT_EQ(obj->GetComponent<CanvasGroup>(), nullptr);  // the group it added goes with it

    // With no target there is nothing to hold the component, so the result is null. A caller that
    // goes straight on to Play needs a valid target.
    EXPECT_EQ(UIAnimation::PositionX(nullptr, 1, 1), nullptr);
    EXPECT_TRUE(engine::Log::Contains("PositionX", engine::LogLevel::Error));
}

// At 60 frames a second a 1 s run ends on frame 60 exactly, on its end value, and a repeat loop does not
// drift a frame per lap.
TEST_F(UIAnimationTest, RunsEndOnTheFrameTheirDurationIsReached) {
    int finished = 0;
    UIAnimation* anim = UIAnimation::PositionY(rect, 0, 100, 1.0f);
    anim->OnAnimationFinished = [&](GameObject*) { ++finished; };
    anim->Play();
    // One frame short of 60. The end must count as reached on frame 60 even if 60 added float
    // steps of 1/60 come to slightly less than 1.
    Frames(59);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(rect->anchoredPosition.y, 100.0f);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rect->anchoredPosition.y, 100.0f);

    UIAnimation* loop = UIAnimation::ScaleX(rect, 0, 1, 0.5f);
    loop->loopType = UIAnimation::LoopType::Repeat;
    loop->Play();
    Frames(30 * 4);  // four laps of 30 frames: the fifth begins on the next frame
    Frames(1);
    // The first step of the fifth lap is 1 of 30 frames. If each lap took 31 frames, this would
    // still be frame 28 of the fourth lap, with a value of about 0.93.
    EXPECT_NEAR(rect->localScale.x, 1.0f / 30, 1e-4);
}
