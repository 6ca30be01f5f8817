/*
 * Checks the device profiles and the ads from outside, by running the program and looking at its
 * exit status, its printed output and the images it writes. The device tests cover the listing,
 * the refusal of bad choices and the size of a screenshot. The ads test plays two scripts one
 * after the other on the same store, so the second depends on the gift and the word the first has
 * already dealt with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/ImageFile.h"
#include "support/EngineGlobals.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built assets with the ads' developer panel switched on (copied, not linked: the game
// reads no file through a link that leads out of its assets folder).
fs::path AssetsWithDeveloperPanel(const TempDir& dir) {
    // The target must not hold an earlier copy, because a plain recursive copy reports existing
    // files as an error.
    const fs::path root = dir.path() / "assets";
    fs::copy(BuiltAssets(), root, fs::copy_options::recursive);
    std::ifstream in(fs::path(BuiltAssets()) / "config" / "ads.json");
    std::string ads(std::istreambuf_iterator<char>(in), {});
    // The match is exact, spacing included, and is 16 characters long, the count the replace uses.
    // If the config is worded differently, the test is marked failed and the copy keeps its
    // original setting.
    const std::size_t at = ads.find("\"showGUI\": false");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) ads.replace(at, 16, "\"showGUI\": true");
    // Only the copy is rewritten, so other tests still read the built assets unchanged.
    std::ofstream(root / "config" / "ads.json") << ads;
    return root;
}

TEST(DeviceAndAdsProgramTest, ProfilesAreListedAndBadChoicesRefused) {
    TempDir dir;
    const ProgramResult list = RunVelmora("--device list", dir.path());
    ASSERT_EQ(list.status, 0) << list.err;
    // The trailing space makes the whole name match, so a longer name that merely begins the same
    // way does not count.
    for (const char* name : {"phone-16x9", "phone-notch", "phone-2x1", "phone-20x9", "tablet-4x3"})
        EXPECT_NE(list.out.find(std::string(name) + " "), std::string::npos) << list.out;
    const ProgramResult unknown =
        RunVelmora("--headless --frames 1 --device phone-9000 --data-dir " + dir.path().string(), dir.path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("there is no device profile 'phone-9000' (velmora --device list shows them)"),
              std::string::npos)
        << unknown.err;
    const ProgramResult ads = RunVelmora("--headless --frames 1 --ads sometimes", dir.path());
    EXPECT_EQ(ads.status, 2);
    EXPECT_NE(ads.err.find("--ads expected fill, nofill, offline or slow=SECONDS"), std::string::npos) << ads.err;
}

// A headless frame has the chosen device's aspect.
TEST(DeviceAndAdsProgramTest, ScreenshotsHaveTheDevicesAspect) {
    TempDir dir;
    // Width comes first and all sizes are portrait: phone-16x9 is 1080 by 1920, and tablet-4x3 is
    // 1440 by 1920.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"phone-16x9", {1080, 1920}}, {"phone-notch", {1080, 2340}}, {"phone-2x1", {1080, 2160}},
        {"phone-20x9", {1080, 2400}}, {"tablet-4x3", {1440, 1920}}};
    for (const auto& [device, size] : cases) {
        const fs::path png = dir.path() / (std::string(device) + ".png");
        // Each device gets a data folder of its own, so no run starts from a store that an earlier
        // one has changed.
        const ProgramResult r =
            RunVelmora("--headless --device " + std::string(device) + " --screenshot " + png.string() +
                           " --after 0.5 --data-dir " + (dir.path() / device).string(),
                       dir.path());
        ASSERT_EQ(r.status, 0) << device << ": " << r.err;
        const auto img = engine::ImageFile::Load(png);
        ASSERT_TRUE(img) << device;
        EXPECT_EQ(img->width, size.first) << device;
        EXPECT_EQ(img->height, size.second) << device;
    }
}

// A player's ads through the program: with --ads fill a rewarded video is shown, waited out and
// closed, and pays once; an interstitial's close button returns to the game; with --ads nofill on the
// same, now old, store the same button does nothing and the game goes on.
TEST(DeviceAndAdsProgramTest, RewardedVideoAndInterstitialJourneys) {
    TempDir dir;
    const fs::path assets = AssetsWithDeveloperPanel(dir);
    // Ends with the script option, so the script's path has to be appended straight after it. Both
    // runs share the date as well as the store, which is why the second script can tap Play
    // without meeting the gift.
    const std::string common = " --headless --seed 4 --now 2026-12-23T10:00 --device phone-notch --assets " +
                               assets.string() + " --data-dir " + (dir.path() / "data").string() + " --script ";
    // The reward count is read again 16 seconds later to catch a second payment for the same
    // video. Typing a word after the interstitial closes shows that the board takes input again.
    const fs::path filled = dir.Write("filled.txt", R"(# the first start's gift
wait 0.4
tap Gift
wait 0.7
tap Claim
wait 1
expect no-popup
tap Play
wait 2.5
tap AdsShowRewardedVideo
wait 15.2
tap AdClose
wait 0.5
expect text AdsRewards "Rewarded: 1"
wait 16
expect text AdsRewards "Rewarded: 1"
tap AdsShowInterstitial
wait 5.2
tap AdClose
wait 0.5
expect screen game
type cow
dump
)");
    const ProgramResult first = RunVelmora("--ads fill" + common + filled.string(), dir.path());
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find(R"("format":"rewarded video","adUnitId":"house-test-rewarded-video")"), std::string::npos);
    EXPECT_NE(first.out.find(R"("format":"interstitial","adUnitId":"house-test-interstitial")"), std::string::npos);
    EXPECT_NE(first.out.find(R"("extras":{"color_bg":"9B30FF"})"), std::string::npos);

    // COW is already in the panel before anything is typed, carried over from the first run,
    // whereas the reward count starts again at 0. It still reads 0 after both ad buttons, and
    // typing PIG shows the level can be played on.
    const fs::path unfilled = dir.Write("unfilled.txt", R"(tap Play
wait 2.5
expect text HintPanel "C O W"
tap AdsShowRewardedVideo
wait 1
tap AdsShowInterstitial
wait 1
expect text AdsRewards "Rewarded: 0"
type pig
wait 1.5
expect text HintPanel "C O W P I G"
dump
)");
    const ProgramResult second = RunVelmora("--ads nofill" + common + unfilled.string(), dir.path());
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_NE(second.out.find(R"("result":"failed: No fill: there is no ad for this request")"), std::string::npos);
    // Looks for the absence of a loaded result as well, since one failed request alone would not
    // rule out another that succeeded.
    EXPECT_EQ(second.out.find(R"("result":"loaded")"), std::string::npos);
}

}  // namespace
