/*
 * Checks the rules for the saved keys at the level of the whole store. A table of keys is put to
 * the handlers to prove ownership, and a table of value sets goes through CheckImport, which must
 * agree with each expected verdict. The remaining tests work on real stores: unreadable text is
 * filed under numbered keys, one store's export replaces another's contents, and nested SaveBatch
 * scopes show when writes made through Prefs last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "save/SaveBatch.h"
#include "save/SaveHandler.h"
#include "save/SaveHome.h"
#include "support/StoreFixture.h"

// The save home on its own: which handler owns which key, what import lets through, and an action's
// writes kept together or not at all.
namespace {

using SaveHomeTest = StoreFixture;

// A readable profile, so that a refused import in the cases below is due to the other values and
// not to this one.
const std::string kProfile = R"({"gold":40,"lastLevel":3})";

TEST_F(SaveHomeTest, EveryStoredKeyHasExactlyOneOwner) {
    struct Case {
        const char* key;
        const char* owner;  // "" for a key no handler knows
    };
    // A key ending in _unreadable, or in _unreadable and a number, belongs to the owner of the key
    // before that suffix. Data_unreadableX has neither ending, so nobody owns it.
    const Case cases[] = {
        {"Data", "profile"},
        {"Data_unreadable", "profile"},
        {"LevelData_12", "level progress"},
        {"LevelCompleted_3", "level progress"},
        {"LevelData_4_unreadable", "level progress"},
        {"achievement", "achievements"},
        {"achievement_unreadable", "achievements"},
        {"achievement_unreadable_3", "achievements"},
        {"Data_unreadable_2", "profile"},
        {"Data_unreadableX", ""},
        {"Accessibility", "accessibility"},
        {"RatePrompt_launches", "rate prompt"},
        {"RatePrompt_answer", "rate prompt"},
        {"FirstLoginApp", "first start"},
        {"Tutorial", "tutorial"},
        {"DailyChallengePaidDay", "daily challenge pass"},
        {"SomethingElse", ""},
    };
    for (const Case& c : cases) {
        // Every handler is asked, since OwnerOf gives back a single one and could not show that
        // two claim the same key.
        int owners = 0;
        for (const SaveHandler* h : SaveHome::Handlers()) owners += h->Owns(c.key) ? 1 : 0;
        EXPECT_EQ(owners, *c.owner ? 1 : 0) << c.key;
        const SaveHandler* owner = SaveHome::OwnerOf(c.key);
        EXPECT_EQ(owner ? std::string(owner->Name()) : std::string(), c.owner) << c.key;
    }
}

TEST_F(SaveHomeTest, ImportTakesWhatTheGameCanStartFromAndNamesTheFirstFault) {
    struct Case {
        const char* what;
        SaveHome::Values values;
        const char* why;  // "" when accepted
    };
    const std::vector<Case> cases = {
        {"a profile and its levels", {{"Data", kProfile}, {"LevelData_1", R"({"private_ad":[]})"}, {"x", 7}}, ""},
        {"no profile", {{"LevelData_1", R"({"private_ad":[]})"}}, "no \"Data\" profile"},
        {"a profile that is a number", {{"Data", 5}}, "no \"Data\" profile"},
        {"a profile that is not JSON", {{"Data", "{gold"}}, "profile cannot be read"},
        {"found words that cannot be read", {{"Data", kProfile}, {"LevelData_2", "[1,"}}, "LevelData_2"},
        // What the game keeps aside it never reads back, so any text goes.
        {"a kept unreadable copy", {{"Data", kProfile}, {"LevelData_2_unreadable", "[1,"}}, ""},
        {"a numbered kept copy", {{"Data", kProfile}, {"LevelData_2_unreadable_4", "[1,"}}, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        const bool accepted = SaveHome::CheckImport(c.values, why);
        // An empty reason in the table stands for acceptance. The reason is searched only on
        // refusal, because finding an empty string succeeds in any text.
        EXPECT_EQ(accepted, std::string(c.why).empty()) << c.what << ": " << why;
        if (!accepted) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
        }
    }
}

// A kept copy of unreadable data is never written over: each new one takes the next number, and the
// same text found again stays where it is.
TEST_F(SaveHomeTest, UnreadableCopiesAreKeptUnderNumberedKeys) {
    EXPECT_EQ(SaveHandler::KeepUnreadable("Data_unreadable", "level 40"), "Data_unreadable");
    EXPECT_EQ(SaveHandler::KeepUnreadable("Data_unreadable", "level 3"), "Data_unreadable_2");
    // The repeated text returns the key that already holds it and uses up no number, which is why
    // the next new text gets 3 and not 4.
    EXPECT_EQ(SaveHandler::KeepUnreadable("Data_unreadable", "level 3"), "Data_unreadable_2");
    EXPECT_EQ(SaveHandler::KeepUnreadable("Data_unreadable", "level 1"), "Data_unreadable_3");
    EXPECT_EQ(store.GetString("Data_unreadable"), "level 40");
    EXPECT_EQ(store.GetString("Data_unreadable_2"), "level 3");
    EXPECT_EQ(store.GetString("Data_unreadable_3"), "level 1");
}

TEST_F(SaveHomeTest, ExportThenImportGivesTheSameStore) {
    ASSERT_TRUE(store.SetString("Data", kProfile));
    ASSERT_TRUE(store.SetInt("LevelCompleted_1", 1));
    ASSERT_TRUE(store.SetString("Unknown_but_kept", "as it was"));
    const SaveHome::Values exported = SaveHome::Export(store);

    // The target starts with another profile and a key the export lacks. Comparing whole exports
    // at the end therefore fails if the import merges instead of replacing.
    engine::KeyValueStore other(":memory:");
    ASSERT_TRUE(other.SetString("Data", R"({"gold":1})"));
    ASSERT_TRUE(other.SetString("Stale", "gone after the import"));
    std::string why;
    ASSERT_TRUE(SaveHome::CheckImport(exported, why)) << why;
    ASSERT_TRUE(SaveHome::Import(other, exported, why)) << why;
    EXPECT_EQ(SaveHome::Export(other), exported);
}

TEST_F(SaveHomeTest, AnActionsWritesAreKeptTogetherOrNotAtAll) {
    {
        SaveBatch batch;
        engine::Prefs::SetInt("a", 1);
        engine::Prefs::SetInt("b", 2);
        {
            SaveBatch inner;  // joins the outer action
            engine::Prefs::SetInt("c", 3);
            // The inner commit succeeds while the outer batch is still open; the outer one commits
            // after it, and the values are read back once both scopes have closed.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetInt("c"), 3);

    {
        // Leaving the scope without Commit has to undo both kinds of write: the changed key goes
        // back from 10 to 1, and the new key does not exist at all.
        SaveBatch abandoned;  // never committed: an action cut short leaves nothing behind
        engine::Prefs::SetInt("a", 10);
        engine::Prefs::SetInt("d", 4);
    }
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("d"));
}

}  // namespace
