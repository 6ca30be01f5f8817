/*
 * Stores extreme and ordinary integers directly, then checks that both counters bring them into
 * range on reading and after one more count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/KeyValueStore.h"
#include "save/RatePromptSave.h"
#include "support/StoreFixture.h"

// The rate prompt's counters read and counted whatever the store holds: never past their range.
namespace {

using RatePromptSaveTest = StoreFixture;

TEST_F(RatePromptSaveTest, CountsStayInRangeWhateverTheStoreHolds) {
    struct Case {
        int stored;
        int read;
        int afterOne;
    };
    // Below zero reads as 0, so -5 counts to 1 and not -4. INT_MAX reads as 1'000'000'000 and
    // stays there after another count.
    const Case cases[] = {{INT_MAX, 1'000'000'000, 1'000'000'000}, {INT_MIN, 0, 1}, {-5, 0, 1}, {41, 41, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetInt(RatePromptSave::kLaunchesKey, c.stored);
        store.SetInt(RatePromptSave::kEventsKey, c.stored);
        EXPECT_EQ(RatePromptSave::Launches(), c.read);
        EXPECT_EQ(RatePromptSave::Events(), c.read);
        RatePromptSave::RecordLaunch(100);
        RatePromptSave::CountEvent();
        EXPECT_EQ(RatePromptSave::Launches(), c.afterOne);
        EXPECT_EQ(RatePromptSave::Events(), c.afterOne);
    }
}

}  // namespace
