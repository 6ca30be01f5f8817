#pragma once
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

// The owner of one kind of saved data: the only code that knows its key(s) and their format.
class SaveHandler {
public:
    virtual ~SaveHandler() = default;
    virtual std::string_view Name() const = 0;
    // The format written now; every earlier one still reads.
    virtual int Version() const = 0;
    virtual bool Owns(std::string_view key) const = 0;
    // Whether an imported `value` under `key` is one the game will read; `why` when it is not.
    virtual bool Check(std::string_view key, const engine::KeyValueStore::Value& value, std::string& why) const;
    // The key a save must hold to be imported at all; empty when none is required.
    virtual std::string_view RequiredKey() const { return {}; }
};
