#include "save/SaveHandler.h"

bool SaveHandler::Check(std::string_view, const engine::KeyValueStore::Value&, std::string&) const { return true; }
