/*
 * Checks the flight of CurveMove from a given start to a target object. Move() fixes the three
 * curve points, frames then advance elapsedTime, and the finish action runs once on arrival. The
 * tests sample the position during and after the flight, change its speed, and start a second
 * flight from the finish action.
 */
#include <gtest/gtest.h>

#include "economy/CurveMove.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using engine::Vec3;

class CurveMoveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        mover = canvas->CreateChild("Mover")->AddComponent<CurveMove>();
        target = canvas->CreateChild("Target");
        target->rect().SetPosition({2, 3, 0});
        Frames(1);
    }
    // Compares x and y only; z is left out.
    static void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
    }
    Vec3 position() const { return mover->rectTransform().position(); }

    engine::GameObject* canvas = nullptr;
    CurveMove* mover = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(CurveMoveTest, FliesFromWhereItWasAlongABulgingCurveAndFinishesOnce) {
    mover->rectTransform().SetPosition({-1, 2, 0});
    int finished = 0;
    mover->Move(target, {4, -4, 0}, [&] { ++finished; });

    // The curve starts where the mover stood before it was placed.
    ExpectNear(position(), {4, -4, 0});
    ExpectNear(mover->p0, {-1, 2, 0});
    ExpectNear(mover->p2, {2, 3, 0});
    // The middle point's x is checked as a range of 1 either side of the start's x of 4, not as
    // one exact value.
    EXPECT_GE(mover->p1.x, 3.0f);
    EXPECT_LE(mover->p1.x, 5.0f);
    EXPECT_FLOAT_EQ(mover->p1.y, 2.4f);
    EXPECT_EQ(mover->GetTarget(), target);

    // Thirty frames of 1/60 s make 0.5 s, half of the flight at the default speed.
    Frames(30);
    const float t = mover->elapsedTime;
    EXPECT_NEAR(t, 0.5f, 0.02f);
    ExpectNear(position(), CurveMove::Bezier(mover->p0, mover->p1, mover->p2, t));
    EXPECT_EQ(finished, 0);

    // Frame 61 in all, one past the full second, so rounding in the summed time cannot leave the
    // flight unfinished.
    Frames(31);
    ExpectNear(position(), {2, 3, 0}, 1e-5f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->isUpdate);
    Frames(10);
    EXPECT_EQ(finished, 1);
    ExpectNear(position(), {2, 3, 0}, 1e-5f);  // keeps its last place; hiding is the action's business
}

// Speed 2 halves the flight to 0.5 s, so the checks at 0.45 s and 0.52 s fall on either side of
// the landing.
TEST_F(CurveMoveTest, SpeedSetsTheFlightTime) {
    mover->speed = 2.0f;
    bool done = false;
    mover->Move(target, {0, 0, 0}, [&] { done = true; });
    Seconds(0.45f);
    EXPECT_FALSE(done);
    Seconds(0.07f);
    EXPECT_TRUE(done);
}

// The second Move() runs inside the first one's finish action. If the mover cleared isUpdate after
// calling the action, the new flight would stop at once.
TEST_F(CurveMoveTest, AFinishActionMayStartTheNextFlight) {
    engine::GameObject* second = canvas->CreateChild("Second");
    second->rect().SetPosition({-3, -3, 0});
    int legs = 0;
    mover->Move(target, {0, 0, 0}, [&] {
        ++legs;
        mover->Move(second, mover->rectTransform().position(), [&] { ++legs; });
    });
    // The first leg ends at about 1 s and the second at about 2 s, so 1.05 s and 2.1 s each fall
    // just after a landing.
    Seconds(1.05f);
    EXPECT_EQ(legs, 1);
    EXPECT_TRUE(mover->isUpdate);
    Seconds(1.05f);
    EXPECT_EQ(legs, 2);
    ExpectNear(position(), {-3, -3, 0}, 1e-5f);
}
