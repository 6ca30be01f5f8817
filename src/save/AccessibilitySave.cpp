/*
 * Keeps the accessibility choices as one JSON text in Prefs, with the defaults standing in when
 * none can be read.
 */
#include "save/AccessibilitySave.h"

#include <string>

#include "engine/core/Log.h"

AccessibilityData AccessibilitySave::Load() {
    const std::string stored = engine::Prefs::GetString(kKey, "");
    if (stored.empty()) return {};
    std::string error;
    AccessibilityData loaded;
    if (engine::FromJsonText(stored, loaded, &error)) return loaded;
    engine::Log::Warning("[AccessibilitySettings] The stored settings cannot be read (" + error +
                         "); they start off and are written anew on the next change.");
    // A fresh value, not `loaded`, which a failed parse may have left partly filled.
    return {};
}

bool AccessibilitySave::Save(const AccessibilityData& data) {
    return engine::Prefs::SetString(kKey, engine::ToJsonText(data));
}
