#pragma once
#include <sqlite3.h>

#include <atomic>

// The default SQLite file layer, wrapped while an instance lives: every store opened meanwhile goes
// through it. `full` makes every write fail as a full disk does (SQLITE_FULL), until it is cleared.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    static std::atomic<bool> full;
    static std::atomic<int> failedWrites;

private:
    sqlite3_vfs vfs_{};
};
