#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class WordHexaObj;

// The tiles of each placed word, in letter order, by word.
using WordHexaLayerMap = std::map<std::string, std::vector<engine::Ref<WordHexaObj>>>;
