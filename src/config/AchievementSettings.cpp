/*
 * Gives achievement groups and their tiers their defaults and ranges, and supplies a built-in set
 * of groups. The three tables nest: the settings' table takes the group's, which takes the tier's,
 * and each record's constructor resets it from its own table. Once a readable file has gone
 * through the tables, Loader calls Settle, which handles the rules that span a whole group or
 * several groups.
 */
#include "config/AchievementSettings.h"

#include <set>

#include "config/Limits.h"

namespace config {

namespace {
// 1000 -> "1,000", as the tiers' texts write their counts.
std::string Grouped(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to be written, this one included, are a multiple
        // of three: in 25000, i = 2 leaves 3, which gives 25,000. Without the i > 0 test, 250
        // would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The groups the game ships, for a start without a readable achievements file.
std::vector<AchievementSettings::Group> ShippedGroups() {
    // A compact row for one group; the loop below spreads it into a Group with one Tier for each
    // count.
    struct Kind {
        int type;
        const char *name, *icon;
        int gold;
        const char *before, *after;  // a tier's text around its count
        std::vector<int> counts;
    };
    const Kind kinds[] = {
        {10, "Puzzle Lover", "play", 25, "Play ", " levels", {3, 10, 25, 50, 100, 200, 400}},
        {8, "Word Champion", "trophy", 40, "Win ", " levels", {3, 10, 25, 50, 100, 150, 200}},
        {9, "Daily Devotee", "calendar", 50, "Win ", " daily challenges", {3, 7, 15, 30, 60, 100}},
        {7, "Treasure Hunter", "coin", 50, "Earn ", " gold", {250, 1000, 2500, 5000, 10000, 25000}},
        {1, "Letter Seeker", "booster_hint", 20, "Reveal ", " letters with hints", {3, 10, 25, 50, 100}},
        {2, "Word Finder", "booster_full_word", 30, "Use the word booster ", " times", {3, 10, 25, 50}},
        {3, "Shuffle Master", "booster_shuffle", 20, "Shuffle the board ", " times", {3, 10, 25, 50, 100}},
        {4, "Letter Collector", "booster_hint", 30, "Buy ", " letter hints", {3, 10, 25, 50}},
        {5, "Booster Collector", "booster_full_word", 40, "Buy ", " word boosters", {3, 10, 25, 50}},
        {6, "Shuffle Collector", "booster_shuffle", 30, "Buy ", " shuffles", {3, 10, 25, 50}},
    };
    std::vector<AchievementSettings::Group> groups;
    for (const Kind& k : kinds) {
        AchievementSettings::Group& g = groups.emplace_back();
        g.achievementsType = k.type;
        g.nameAchievement = k.name;
        g.goldReward = k.gold;
        g.icon = k.icon;
        for (int count : k.counts) {
            AchievementSettings::Tier& t = g.achievementObjects.emplace_back();
            t.numRequestComplete = count;
            t.inforAchievement = k.before;
            // Count 1000 in the gold row becomes "Earn 1,000 gold". Nothing is put between the
            // pieces, so before and after must carry their own spaces.
            t.inforAchievement.append(Grouped(count)).append(k.after);
        }
    }
    return groups;
}
}  // namespace

const config::Table<AchievementSettings::Tier>& AchievementSettings::Tier::Table() {
    // Built on the first call and shared from then on. The lambda must not create a Tier: its
    // constructor calls Table(), which would re-enter this unfinished initialisation. The same
    // holds for each table and its own record type.
    static const config::Table<Tier> table = [] {
        config::Table<Tier> t;
        t.Number("numRequestComplete", &Tier::numRequestComplete, 1, 1, Limits::kMaxCount)
            .Value("inforAchievement", &Tier::inforAchievement, std::string());
        return t;
    }();
    return table;
}

const config::Table<AchievementSettings::Group>& AchievementSettings::Group::Table() {
    static const config::Table<Group> table = [] {
        config::Table<Group> t;
        t.Number("achievementsType", &Group::achievementsType, 10, 1, 10)
            .Required()
            .Value("nameAchievement", &Group::nameAchievement, std::string())
            .Number("goldReward", &Group::goldReward, 0, 0, Limits::kMaxGold)
            .Value("icon", &Group::icon, std::string())
            .List("achievementObjects", &Group::achievementObjects, Tier::Table());
        return t;
    }();
    return table;
}

const config::Table<AchievementSettings>& AchievementSettings::Table() {
    static const config::Table<AchievementSettings> table = [] {
        config::Table<AchievementSettings> t;
        // ShippedGroups is passed as a function, not as a finished list. It creates Groups and
        // Tiers, whose constructors need their own tables but not this one.
        t.List("groups", &AchievementSettings::groups, Group::Table(), ShippedGroups);
        return t;
    }();
    return table;
}

// Loader runs this after the table has read the file and before it copies the refusals, so what is
// refused here is logged along with the table's own refusals.
void AchievementSettings::Settle(Report& report) {
    std::set<int> kinds;
    std::vector<Group> kept;
    for (Group& g : groups) {
        const std::string which = "'" + g.nameAchievement + "' (kind " + std::to_string(g.achievementsType) + ")";
        // Tested before the kind is recorded, so an empty group does not use up its kind: an empty
        // kind 8 followed by a kind 8 with tiers keeps the second. Of two groups with tiers, the
        // first stays.
        if (g.achievementObjects.empty())
            report.Refuse("groups", which + " has no tiers", "it is left out");
        else if (!kinds.insert(g.achievementsType).second)
            report.Refuse("groups", which + " comes twice", "it is left out");
        else
            kept.push_back(std::move(g));
    }
    groups = std::move(kept);
}

}  // namespace config
