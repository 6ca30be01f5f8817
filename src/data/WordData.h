#pragma once
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

class LevelHint;

// One word of a level. The clue-line link is run-time only: it is written as {"instanceID":N} and
// ignored when read back, because the line is linked anew whenever its layer is shown.
struct WordData {
    std::string word;
    int hintShow = 0;
    std::string wordHint;
    bool completed = false;
    engine::Ref<::LevelHint> LevelHint;
};

void to_json(nlohmann::ordered_json& j, const engine::Ref<LevelHint>& link);
void from_json(const nlohmann::ordered_json& j, engine::Ref<LevelHint>& link);

JSON_RECORD(WordData, word, hintShow, wordHint, completed, LevelHint)
