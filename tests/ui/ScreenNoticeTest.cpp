/*
 * Plays short scripts on several device shapes and examines the resulting dump for the notice.
 * SetUp pins the display, boots the game and claims the gift; Dump then runs further steps in that
 * same scene and returns the visible items. One test compares rectangles to find buttons under the
 * notice, the other follows whether it is present as screens change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/ui/Canvas.h"
#include "support/AdsAnswer.h"
#include "support/DumpItems.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

// The passing notice, read through `dump`: it stands clear of every button a player sees (its
// picture and its labels), and it belongs to the screen it was shown on.

namespace {

bool Overlap(const DumpRect& a, const DumpRect& b) {
    const float e = 0.5f;  // touching edges are not an overlap
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// True for descendants only, not for the parent itself. The slash test keeps Menu/Playlist from
// counting as inside Menu/Play, and the size test must come first to keep the index in range.
bool Inside(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 && path[parent.size()] == '/';
}

// Points into the given list, so it is valid only as long as that list; null when no path ends in
// /Notice.
const DumpItem* Notice(const std::vector<DumpItem>& items) {
    for (const DumpItem& i : items)
        if (i.path.size() >= 7 && i.path.compare(i.path.size() - 7, 7, "/Notice") == 0) return &i;
    return nullptr;
}

// The buttons (and what is drawn on them) that the notice lies over, one line each.
std::string Covered(const std::vector<DumpItem>& items) {
    const DumpItem* notice = Notice(items);
    // Not empty on purpose: callers take an empty result as a pass, and a missing notice must not
    // pass.
    if (!notice) return "no notice on the screen\n";
    std::vector<const DumpItem*> buttons;
    // An interactable area of 1080 x 960 or more is not taken for a button, and the notice's own
    // parts are left out.
    for (const DumpItem& i : items)
        if (i.interactable && !Inside(i.path, notice->path) && i.rect.w * i.rect.h < 1080 * 960) buttons.push_back(&i);
    std::string out;
    for (const DumpItem& i : items) {
        // Each label is tested by its own rectangle, so one that sticks out of its button is still
        // caught.
        if (i.path == notice->path || Inside(i.path, notice->path) || !Overlap(i.rect, notice->rect)) continue;
        for (const DumpItem* b : buttons)
            if (i.path == b->path || Inside(i.path, b->path)) {
                out += i.path + (i.text.empty() ? "" : " \"" + i.text + "\"") + "\n";
                // One line per item, even if it lies inside nested buttons.
                break;
            }
    }
    return out;
}

class ScreenNoticeTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    NoVideos noAds;  // a free-gold video is refused with a notice
    void SetUp() override {
        GameFixture::SetUp();
        std::string why;
        const auto profile = FindDeviceProfile(GetParam(), &why);
        ASSERT_TRUE(profile) << why;
        // Pinned before Boot so that the game starts up at this device's size.
        engine::Display::Pin(profile->Display());
        Boot();
        for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());
        ASSERT_EQ(RunScript(*scene, *runner, "wait 0.4\ntap Gift\nwait 0.7\ntap Claim\nwait 1.5\n").status, 0);
    }
    // The steps must be empty or end in a newline, because dump is appended directly.
    std::vector<DumpItem> Dump(const std::string& steps) {
        const ScriptResult r = RunScript(*scene, *runner, steps + "dump\n");
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadDump(r.out);
    }
};

TEST_P(ScreenNoticeTest, StandsClearOfTheButtonsOnEachScreen) {
    const struct {
        const char* state;
        const char* steps;
    } states[] = {
        {"the locked daily challenge on the menu", "tap DailyChallenge\nwait 0.3\n"},
        {"Share in the menu's open drawer", "wait 2.5\ntap Settings\nwait 0.4\ntap Share\nwait 0.3\n"},
        {"no video for free gold in play, a booster tip showing",
         "tap Settings\nwait 0.4\ntap Play\nwait 2.6\nspell COW\nwait 4.5\ntap FreeGold\nwait 0.3\n"},
    };
    // The states build on each other without a reset: the second leaves the drawer open, so the
    // third taps Settings again before Play. Reordering them breaks the steps.
    for (const auto& s : states) {
        const std::string covered = Covered(Dump(s.steps));
        EXPECT_TRUE(covered.empty()) << s.state << ": the notice lies over\n" << covered;
    }
}

TEST_P(ScreenNoticeTest, GoesWithTheScreenItWasShownOn) {
    ASSERT_EQ(RunScript(*scene, *runner, "tap Play\nwait 2.6\n").status, 0);
    EXPECT_TRUE(Notice(Dump("tap FreeGold\nwait 0.3\n")));
    EXPECT_TRUE(Notice(Dump("tap Settings\nwait 0.4\n"))) << "the drawer is no other screen";
    // The wait is kept to 0.1 s so that the absence comes from the change of screen rather than
    // from the notice running out.
    EXPECT_FALSE(Notice(Dump("tap Levels\nwait 0.1\n"))) << "the notice followed the player to the level list";
    // Shown again there, it stays while the player does.
    EXPECT_TRUE(Notice(Dump("wait 0.5\ntap Pack1\nwait 0.5\ntap Level2\nwait 0.3\n")));
    EXPECT_FALSE(Notice(Dump("tap Back\nwait 0.1\n")));
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenNoticeTest, ::testing::Values("phone-16x9", "phone-notch", "tablet-4x3"),
                         [](const auto& info) {
                             // Test names may not contain hyphens, so phone-16x9 becomes
                             // phone_16x9.
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
