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

    // Keeps `text`, a stored value that cannot be read, under `baseKey`, or `baseKey`_2, _3, ... when
    // that is taken by another copy; returns the key it is under.
    static std::string KeepUnreadable(const std::string& baseKey, const std::string& text);
    // Whether `key` is `baseKey` or one of its numbered copies.
    static bool IsUnreadableKey(std::string_view key, std::string_view baseKey);
};
