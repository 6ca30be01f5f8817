/*
 * Refuses writes before they reach the wrapped layer, so none of their bytes land, and resets its
 * shared flag and counter before registering.
 */
#include "FaultVfs.h"

std::atomic<bool> FaultVfs::full{false};
std::atomic<int> FaultVfs::failedWrites{0};

FaultVfs::FaultVfs() : PassThroughVfs("velmora-fault") {
    full = false;
    failedWrites = 0;
    Register();
}

FaultVfs::~FaultVfs() {
    Unregister();
    full = false;
}

int FaultVfs::Write(File& file, const void* data, int size, sqlite3_int64 offset) {
    if (full) {
        ++failedWrites;
        return SQLITE_FULL;
    }
    return PassThroughVfs::Write(file, data, size, offset);
}
