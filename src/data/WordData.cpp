/*
 * Writes a clue-line link as its target's instance id, or 0 when unlinked, and clears it on
 * reading.
 */
#include "data/WordData.h"

#include "hints/LevelHint.h"

void to_json(nlohmann::ordered_json& j, const engine::Ref<LevelHint>& link) {
    j = nlohmann::ordered_json::object();
    const LevelHint* target = link.get();
    j["instanceID"] = target ? target->instanceId() : 0;
}

void from_json(const nlohmann::ordered_json&, engine::Ref<LevelHint>& link) { link.reset(); }
