/*
 * Plays animation clips and particle bursts on a test scene and checks the poses, callbacks and
 * playing state they leave behind. A clip holds curves bound to a property of a target path, plus
 * callbacks at set times; an Animator finds the clip by name and applies it to its own object and
 * children. Time moves either through whole scene frames or by one direct Advance call, which
 * makes exact values checkable.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiAnimationTest : public UiFixture {};
constexpr float kInf() { return std::numeric_limits<float>::infinity(); }

TEST_F(UiAnimationTest, AppearClipGrowsTheTileAndShowsTheLetterAtTheEnd) {
    // Covers the message expected from the Play("missing") call at the end of the test.
    AllowLog("No clip named");
    GameObject* tile = Element("tile", {0, 0}, {100, 100});
    GameObject* letter = Element("letter", {0, 0}, {80, 80}, tile, false);
    letter->SetActive(false);
    auto clip = std::make_shared<AnimationClip>("appear");
    // An empty path targets the animator's own object, and "letter" names its child. The infinite
    // tangents turn the Active curve into a step, so the letter stays hidden until 0.3 instead of
    // passing through fractions.
    clip->Add("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, 0.3f, 1))
        .Add("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 0, 0.3f, 1))
        .Add("letter", AnimatedProperty::Active, AnimationCurve{{0, 0, 0, kInf()}, {0.3f, 1, kInf(), 0}});
    int marks = 0;
    clip->On(0.15f, [&](GameObject&) { ++marks; });
    auto* anim = tile->AddComponent<Animator>();
    anim->clips.push_back(clip);
    std::string finished;
    anim->onFinished.AddListener([&](const std::string& n) { finished = n; });

    ASSERT_TRUE(anim->Play("appear"));
    EXPECT_FLOAT_EQ(tile->rect().localScale.x, 0);  // the first pose at once
    // Halfway through the 0.3 second clip, so the scale is near 0.5; the tolerance leaves room for
    // whole-frame steps.
    Seconds(0.15f);
    EXPECT_NEAR(tile->rect().localScale.y, 0.5f, 0.02f);
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(letter->activeSelf());
    // About 0.35 seconds in total, past the end of the clip: the last pose must stay, and the mark
    // must not fire again.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(tile->rect().localScale.x, 1);
    EXPECT_TRUE(letter->activeSelf());
    EXPECT_EQ(finished, "appear");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(UiAnimationTest, LoopingClipWrapsAndDisablingStopsIt) {
    GameObject* bg = Element("bg", {0, 0}, {100, 100});
    bg->AddComponent<CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>("shake");
    clip->loop = true;
    clip->Add("", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 0.1f, 10));
    clip->Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.1f, 0));
    int laps = 0;
    clip->On(0, [&](GameObject&) { ++laps; });
    auto* anim = bg->AddComponent<Animator>();
    anim->clips.push_back(clip);
    anim->Play("shake");
    // One step of 0.25 over a 0.1 second loop makes two full laps and lands at 0.05, so rotation
    // is 5 and alpha 0.5. The callback at time 0 must fire for each lap started inside this single
    // step.
    anim->Advance(0.25f);
    EXPECT_NEAR(bg->rect().localEulerAngles.z, 5, 1e-3);
    EXPECT_NEAR(bg->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-3);
    EXPECT_EQ(laps, 3);  // 0, 0.1, 0.2
    bg->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(UiAnimationTest, BurstFliesFadesAndLeavesTheGameRandomAlone) {
    GameObject* fx = canvasObject->CreateChild("fx");
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->count = 30;
    Random::Seed(7);
    const int expected = Random::Range(0, 1000000);
    // Seeding again rewinds the generator, so the draw after the burst must equal the one just
    // taken. A burst that drew from this generator would shift the sequence.
    Random::Seed(7);
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 30u);
    Seconds(0.5f);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    EXPECT_TRUE(burst->isPlaying());
    Seconds(2);
    EXPECT_FALSE(burst->isPlaying());
    burst->loop = true;
    burst->loopInterval = 0.5f;
    burst->Play();
    // Longer than several 0.5 second intervals, so the burst has to be restarting by itself.
    Seconds(1.6f);
    EXPECT_TRUE(burst->isEmitting());
    // Passing true also removes the particles already in flight, so the count drops to zero
    // without another frame.
    burst->Stop(true);
    EXPECT_EQ(burst->aliveCount(), 0u);
}

}  // namespace
