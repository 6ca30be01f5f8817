#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

class SaveHandler;

// Every kind of saved data, by its handler: what export writes and import checks.
class SaveHome {
public:
    using Values = std::map<std::string, engine::KeyValueStore::Value>;

    static const std::vector<const SaveHandler*>& Handlers();
    // The handler of `key`; null for a key no handler knows (kept as it is by export and import).
    static const SaveHandler* OwnerOf(std::string_view key);
    // Whether the game could start from `values`: each required key is there and each value its
    // handler will decode decodes. `why` names the first that fails.
    static bool CheckImport(const Values& values, std::string& why);
    // The whole store as export writes it: every key, a handler's or not, in key order.
    static Values Export(const engine::KeyValueStore& store);
    // Replaces the store's content with checked `values` in one transaction; false with `why`, and
    // nothing changed, when it fails.
    static bool Import(engine::KeyValueStore& store, const Values& values, std::string& why);
};
