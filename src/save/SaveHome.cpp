/*
 * Gathers the save handlers in one list and uses it to find who owns a key and to judge an import.
 * CheckImport first looks for the required keys, then passes each value to its owner. Export and
 * Import work on the whole store and consult no handler, so a caller runs CheckImport before
 * Import.
 */
#include "save/SaveHome.h"

#include "save/AccessibilitySave.h"
#include "save/AchievementSave.h"
#include "save/DailyPassSave.h"
#include "save/FirstLoginSave.h"
#include "save/LevelProgressSave.h"
#include "save/ProfileSave.h"
#include "save/RatePromptSave.h"
#include "save/TutorialSave.h"

// The handlers are built on the first call and live until the program ends, so the pointers given
// out stay valid. A new kind of save must be added to `all`, or its keys count as unknown and go
// unchecked.
const std::vector<const SaveHandler*>& SaveHome::Handlers() {
    static const ProfileSave profile;
    static const LevelProgressSave levels;
    static const AchievementSave achievements;
    static const AccessibilitySave accessibility;
    static const RatePromptSave rate;
    static const FirstLoginSave firstLogin;
    static const TutorialSave tutorial;
    static const DailyPassSave dailyPass;
    static const std::vector<const SaveHandler*> all{&profile,    &levels,   &achievements, &accessibility, &rate,
                                                     &firstLogin, &tutorial, &dailyPass};
    return all;
}

const SaveHandler* SaveHome::OwnerOf(std::string_view key) {
    // The first handler in list order wins, so two handlers should not claim the same key.
    for (const SaveHandler* h : Handlers())
        if (h->Owns(key)) return h;
    return nullptr;
}

bool SaveHome::CheckImport(const Values& values, std::string& why) {
    for (const SaveHandler* h : Handlers()) {
        const std::string_view required = h->RequiredKey();
        if (required.empty()) continue;
        const auto it = values.find(std::string(required));
        // A required key holding something other than text is refused like a missing one; without
        // "Data" as a string the import stops here.
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) {
            why = "it holds no \"" + std::string(required) + "\" profile";
            return false;
        }
    }
    // Keys come in map order, so `why` describes the first bad one in that order. A key without an
    // owner is passed over, which lets data unknown to this build through.
    for (const auto& [key, value] : values)
        if (const SaveHandler* h = OwnerOf(key); h && !h->Check(key, value, why)) return false;
    return true;
}

SaveHome::Values SaveHome::Export(const engine::KeyValueStore& store) { return store.All(); }

bool SaveHome::Import(engine::KeyValueStore& store, const Values& values, std::string& why) {
    // Replaces rather than merges: keys absent from `values` do not survive.
    return store.ReplaceAll(values, &why);
}
