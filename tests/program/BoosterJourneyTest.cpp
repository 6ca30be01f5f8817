/*
 * Runs the real program as a separate process, plays scripts against one store and then reads the
 * saved profile back through the export. Every run in a test uses the same data folder, so an
 * import has to come before the script and the export after it. Checks inside a script cover what
 * the player sees at that moment, while the exported profile shows what was still there once the
 * program had ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The boosters and the gold account played through the real program with no display, on a fresh
// store and on one imported from an older version that knew no boosters.
class BoosterJourneyTest : public ::testing::Test {
protected:
    ProgramResult Velmora(const std::string& args) const {
        return RunVelmora(args + " --data-dir " + (dir / "data").string(), dir);
    }
    // The seed fixes the random outcomes the scripts rely on, such as the size of the gift, and
    // the fixed clock decides whether the day's gift is still due.
    ProgramResult Script(const std::string& text) const {
        return RunVelmoraScript(text,
                                "--headless --log-level info --seed 5 --now 2026-03-01T10:00 --data-dir " +
                                    (dir / "data").string(),
                                dir);
    }
    // The saved profile as the export shows it.
    engine::OrderedJson ExportedProfile() const {
        const ProgramResult r = Velmora("--export-save");
        EXPECT_EQ(r.status, 0) << r.err;
        // The store's "Data" value is itself JSON kept as a string, so it takes a second parse.
        // Both parses run with exceptions off and give a discarded value on bad text.
        const auto store = engine::OrderedJson::parse(r.out, nullptr, false);
        if (!store.is_object() || !store.contains("Data")) return {};
        return engine::OrderedJson::parse(store["Data"].get<std::string>(), nullptr, false);
    }

    // Must stay declared before dir, which is initialised from it.
    TempDir temp;
    const fs::path dir = temp.path();
};

// Three taps use up the owned hints, and the button then shows the price, 20. The fourth tap buys
// and spends one at once: gold goes from 260 to 240, the owned count stays 0 and a fourth letter
// appears.
TEST_F(BoosterJourneyTest, AFreshStoreUsesItsThreeHintsThenBuysOne) {
    const ProgramResult r = Script(R"(# the first start's gift: 60 gold with this seed
wait 0.4
tap Gift
wait 0.7
tap Claim
wait 1
expect no-popup
tap Play
wait 2.5
expect text BoosterHint "x3"
expect text BoosterFullWord "x3"
expect text BoosterShuffle "x3"
expect text GoldText "260"
# one letter of the layer: COW's C
tap BoosterHint
expect profile boosterWordHintTile 2
expect text BoosterHint "x2"
expect text HintPanel "C"
tap BoosterHint
tap BoosterHint
expect text BoosterHint "20"
# none owned, enough gold: the price buys the next letter
tap BoosterHint
expect profile gold 240
expect profile boosterWordHintTile 0
expect text GoldText "240"
expect text HintPanel "C P H D"
# the video closed before its countdown ends: no reward, no gold
tap FreeGold
wait 1
tap AdClose
expect text AdCloseConfirm/Panel/Question "Close the video and lose the reward?"
tap AdCloseAnyway
wait 0.5
expect profile gold 240
tap BoosterShuffle
expect profile boosterShuffle 2
expect text BoosterShuffle "x2"
wait 3.2
expect text HintPanel "C P H D"
spell COW
wait 1.5
expect text HintPanel "C O W P H D"
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const auto profile = ExportedProfile();
    // The default of -1 makes a missing key fail the comparison instead of passing as a real zero.
    EXPECT_EQ(profile.value("gold", -1), 240);
    EXPECT_EQ(profile.value("boosterWordHintTile", -1), 0);
    EXPECT_EQ(profile.value("boosterShuffle", -1), 2);
    EXPECT_EQ(profile.value("boosterShowFullWord", -1), 3);
}

TEST_F(BoosterJourneyTest, AnOldStoreWithLittleGoldBuysWhatItCanAndNothingMore) {
    // An older save: fifteen gold, every booster used up, today's gift taken.
    const fs::path save = dir / "old.json";
    // The gift date equals the scripts' clock, 1 March 2026, so the script can tap Play without
    // claiming anything first. The temporary stream closes at the end of the statement, before the
    // import reads the file.
    std::ofstream(save) << R"({"Data":"{\"gold\":15,\"lastLevel\":1,\"boosterShuffle\":0,\"boosterWordHintTile\":0,)"
                           R"(\"boosterShowFullWord\":0,\"dayGift\":1,\"monthGift\":3,\"yearGift\":2026}"})";
    ASSERT_EQ(Velmora("--import-save " + save.string()).status, 0);

    // With 15 gold a hint at 20 is refused and a shuffle at 10 leaves 5. The second shuffle and
    // the full word at 60 are then both out of reach.
    const ProgramResult r = Script(R"(expect text GoldText "15"
tap Play
wait 2.5
expect text BoosterHint "20"
expect text BoosterFullWord "60"
expect text BoosterShuffle "10"
# too little gold for a hint letter: nothing is spent or revealed
tap BoosterHint
expect profile gold 15
expect profile boosterWordHintTile 0
expect text HintPanel ""
# enough for one shuffle, bought and used at once
tap BoosterShuffle
expect profile gold 5
expect profile boosterShuffle 0
expect text BoosterShuffle "10"
wait 3.2
tap BoosterShuffle
tap BoosterFullWord
wait 2
expect profile gold 5
expect text HintPanel ""
)");
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    const auto profile = ExportedProfile();
    EXPECT_EQ(profile.value("gold", -1), 5);
    EXPECT_EQ(profile.value("boosterWordHintTile", -1), 0);
    EXPECT_EQ(profile.value("boosterShuffle", -1), 0);
    EXPECT_EQ(profile.value("boosterShowFullWord", -1), 0);
}

}  // namespace
