#pragma once
#include <atomic>

#include "support/PassThroughVfs.h"

// SQLite's default file layer, wrapped while an instance lives: every store opened meanwhile goes
// through it. `full` makes every write fail as a full disk does (SQLITE_FULL), until it is cleared.
class FaultVfs : public PassThroughVfs {
public:
    FaultVfs();
    ~FaultVfs() override;

    static std::atomic<bool> full;
    static std::atomic<int> failedWrites;

    int Write(File& file, const void* data, int size, sqlite3_int64 offset) override;
};
