#pragma once
#include <sqlite3.h>

// A file layer that hands every call on to SQLite's default one. Tests and benchmarks derive from it
// to fail or watch the calls they care about, overriding those and calling this class for the rest.
// Every store opened while it is registered goes through it; memory-mapped reads and writes are
// refused, so each byte passes through Write and Read.
class PassThroughVfs {
public:
    PassThroughVfs(const PassThroughVfs&) = delete;
    PassThroughVfs& operator=(const PassThroughVfs&) = delete;
    virtual ~PassThroughVfs();

    // Makes this layer the default, or gives the default back to the one it wraps.
    void Register();
    void Unregister();
    sqlite3_vfs* wrapped() const { return real_; }

    // One open file: the wrapped one lies in the same allocation, right after this header.
    struct File {
        sqlite3_file base;
        PassThroughVfs* vfs;
        sqlite3_file* real;
        const char* name;  // as opened; SQLite keeps it unchanged until the file closes (null for temporaries)
        int flags;         // SQLITE_OPEN_* as opened
    };

    virtual int Write(File& file, const void* data, int size, sqlite3_int64 offset);
    virtual int Truncate(File& file, sqlite3_int64 size);
    virtual int Sync(File& file, int flags);
    virtual int Delete(const char* name, int dirSync);

protected:
    explicit PassThroughVfs(const char* name);

private:
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    bool registered_ = false;
};
