#pragma once
#include <string>

#include "engine/core/Json.h"

// One pack of the catalogue; pack p holds the levels 10·p + 1 to 10·p + 10.
struct PackData {
    std::string packName;
    int index = 0;
    // The language of the pack's words ("en": English, answers of the letters A to Z only).
    std::string language;
};

JSON_RECORD(PackData, packName, index, language)
