#pragma once
#include <string>

#include "engine/core/Json.h"

// One pack of the catalogue; pack p holds the levels 10·p + 1 to 10·p + 10.
struct PackData {
    std::string packName;
    int index = 0;
};

JSON_RECORD(PackData, packName, index)
