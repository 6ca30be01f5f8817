/*
 * Loads and saves the tutorial's state as JSON text, keeping three cases apart: nothing stored, a
 * readable state, and a damaged one that is replaced by a finished tutorial.
 */
#include "save/TutorialSave.h"

#include <string>

#include "engine/core/Log.h"

std::optional<TutorialData> TutorialSave::Load() {
    const std::string stored = engine::Prefs::GetString(kKey, "");
    if (stored.empty()) return std::nullopt;
    std::string error;
    TutorialData loaded;
    if (engine::FromJsonText(stored, loaded, &error)) return loaded;
    engine::Log::Warning("[Tutorial] The stored state cannot be read (" + error + "); it counts as all taught.");
    // Starts from a new object, since the failed decode may have filled part of `loaded`.
    TutorialData taught;
    taught.handDone = true;
    // About 31 years of play, well past a limit measured in minutes.
    taught.playSeconds = 1e9;
    return taught;
}

bool TutorialSave::Save(const TutorialData& data) { return engine::Prefs::SetString(kKey, engine::ToJsonText(data)); }
