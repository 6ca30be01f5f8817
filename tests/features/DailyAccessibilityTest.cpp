/*
 * Runs real game scenes into each state of the daily gift, the win popup and the daily button, and
 * measures their labels there. Each test brings the game to a state by booting, playing or running
 * a tap script, then hands the root of the UI in question to `Check`, which turns the
 * accessibility switches on, reads the labels and turns the switches off again. Expectations
 * inside carry the state's name and the label's path, so one run can report several bad labels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "features/AccessibilitySettings.h"
#include "features/DailyChallenge.h"
#include "features/DailyGiftPopup.h"
#include "features/WinPopup.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "tools/PlayerScript.h"
#include "ui/Theme.h"

namespace {

// The gift, the win popup in both forms and the daily button in its three states, read with the
// accessibility switches on: every shown label sits on art the high-contrast theme knows, reads at
// 4.5:1 there, and with larger text is a quarter larger and still fits its box.
class DailyAccessibilityTest : public GameFixture {
protected:
    // The ASSERT ends only this helper, not the calling test, so later states are still checked.
    void Check(engine::GameObject& root, const std::string& what) {
        SCOPED_TRACE(what);
        AccessibilitySettings* access = AccessibilitySettings::Instance();
        ASSERT_NE(access, nullptr);
        std::vector<engine::Text*> labels;
        root.GetComponentsInChildren(labels, false);
        // Sizes are taken while the switches are off; they are the base that the enlarged text is
        // compared with.
        std::map<engine::Text*, float> before;
        for (engine::Text* t : labels) before[t] = t->layout().fontSize;
        access->SetHighContrast(true);
        access->SetLargeText(true);
        Frames(2);
        int read = 0;
        for (engine::Text* t : labels) {
            if (t->text.empty()) continue;
            const std::string path = PlayerScript::PathOf(t->gameObject());
            std::string art;
            const Theme::Surface* surface = Theme::HighContrast().SurfaceUnder(*t, &art);
            EXPECT_NE(surface, nullptr) << path << " is drawn on '" << art << "', which the theme does not know";
            if (!surface) continue;
            // Rounding down and one unit of slack allow for whole-number sizes: a label of 30 aims
            // at 37.5 and passes from 36 up.
            EXPECT_GE(t->layout().fontSize, std::floor(before[t] * 1.25f) - 1) << path << " was " << before[t];
            EXPECT_TRUE(t->layout().fits) << path;
            // A shadow copy must be fully transparent in high contrast, so it has no contrast to
            // measure and does not count as read.
            if (path.ends_with("Shadow")) {
                EXPECT_EQ(t->color.a, 0.0f) << path;
                continue;
            }
            EXPECT_GE(Theme::ContrastRatio(t->color, surface->ground), 4.5) << path << " on " << art;
            ++read;
        }
        // Without this, a root whose labels are all empty or shadows would pass unmeasured.
        EXPECT_GT(read, 0);
        // Tests call this several times in one scene, and the next call must measure its base
        // sizes at normal settings.
        access->SetHighContrast(false);
        access->SetLargeText(false);
        Frames(2);
    }
    // Returns a reference, so a missing path is recorded as a failure and the scene root stands in
    // for it.
    engine::GameObject& Object(const char* path) {
        engine::GameObject* g = scene->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? *g : scene->root();
    }
    ScriptResult Run(const std::string& text) { return RunScript(*scene, *runner, text); }
};

TEST_F(DailyAccessibilityTest, TheGiftReadsInEitherState) {
    Boot();
    Seconds(0.4f);
    Check(Object("Canvas/GiftPopup"), "closed");
    ASSERT_EQ(Run("tap Gift\nwait 0.5\n").status, 0);
    Check(Object("Canvas/GiftPopup"), "opened");
}

TEST_F(DailyAccessibilityTest, TheWinPopupReadsInEitherForm) {
    // Stored before the boot so that the game starts from it; lastLevel 5 is the first at which
    // the daily button unlocks.
    engine::Prefs::SetString("Data", R"({"gold":100,"lastLevel":5,"ProgressEarnReward":3,"dayGift":23,"monthGift":12,)"
                                     R"("yearGift":2026})");
    GameManager& gm = Boot();
    Frames(2);
    Check(Object("Canvas/Menu/Extras/DailySlot"), "the daily button, open");
    gm.PlayGameLastLevel();
    gm.WinGame();
    Seconds(1.5f);
    CloseAd(0);  // the opening's interstitial, where the build has ads
    Check(Object("Canvas/WinPopup"), "a new level");
    HideAllPopups();
    gm.PlayDailyChallenge();
    gm.WinGame();
    Seconds(1.5f);
    CloseAd(0);
    Check(Object("Canvas/WinPopup"), "a daily challenge");
    ASSERT_EQ(Run("tap Daily/Claim\nwait 1\nexpect screen menu\n").status, 0);
    Check(Object("Canvas/Menu/Extras/DailySlot"), "the daily button, done");
}

TEST_F(DailyAccessibilityTest, TheLockedDailyButtonReads) {
    Boot();
    CloseStartPopups();
    Check(Object("Canvas/Menu/Extras/DailySlot"), "locked");
}

}  // namespace
