/*
 * Plugs a C++ object into SQLite as its default VFS. SQLite calls the free functions through two
 * tables, one for the layer and one for each open file, and they find the owning object through
 * pAppData or the File header. Write, truncate, sync and delete go through that object's virtual
 * methods, so a subclass can step in; nearly all the rest goes straight to the wrapped VFS. Open
 * ties the two tables together by filling in the header that later file calls read. The object
 * must outlive every connection opened through it, since each File keeps a raw pointer to it.
 */
#include "PassThroughVfs.h"

#include <cstring>

namespace {
using File = PassThroughVfs::File;
// The cast holds only while `base` stays the first member of File, because SQLite knows the file
// by that address.
File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }
PassThroughVfs* Owner(sqlite3_vfs* vfs) { return static_cast<PassThroughVfs*>(vfs->pAppData); }
sqlite3_vfs* Real(sqlite3_vfs* vfs) { return Owner(vfs)->wrapped(); }

// A wrapped file without methods never opened, so there is nothing to close.
int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return Of(f).vfs->Write(Of(f), p, n, o); }
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f).vfs->Truncate(Of(f), size); }
int Sync(sqlite3_file* f, int flags) { return Of(f).vfs->Sync(Of(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
// A null page with SQLITE_OK tells SQLite that no mapping is available, and it falls back to
// xRead.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 is the first with the fetch pair; the entries must follow the member order of
// sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,        Close,   Read,   Write,         Truncate,    Sync,
                                     FileSize, Lock,    Unlock, CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File& file = Of(f);
    file.vfs = Owner(vfs);
    // The wrapped file starts just past the header, in the extra room szOsFile asks for.
    file.real = reinterpret_cast<sqlite3_file*>(&file + 1);
    file.name = name;
    file.flags = flags;
    // Zeroed first, so a wrapped open that fails before setting pMethods leaves it null for the
    // test below.
    std::memset(file.real, 0, static_cast<std::size_t>(Real(vfs)->szOsFile));
    const int rc = Real(vfs)->xOpen(Real(vfs), name, file.real, flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set, so this mirrors whether the
    // wrapped file needs closing.
    file.base.pMethods = file.real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs* v, const char* name, int dirSync) { return Owner(v)->Delete(name, dirSync); }
int Access(sqlite3_vfs* v, const char* name, int flags, int* out) { return Real(v)->xAccess(Real(v), name, flags, out); }
int FullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
    return Real(v)->xFullPathname(Real(v), name, n, out);
}
void* DlOpen(sqlite3_vfs* v, const char* name) { return Real(v)->xDlOpen(Real(v), name); }
void DlError(sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); }
void (*DlSym(sqlite3_vfs* v, void* h, const char* sym))(void) { return Real(v)->xDlSym(Real(v), h, sym); }
void DlClose(sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); }
int Randomness(sqlite3_vfs* v, int n, char* out) { return Real(v)->xRandomness(Real(v), n, out); }
int Sleep(sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); }
int CurrentTime(sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); }
int GetLastError(sqlite3_vfs* v, int n, char* out) {
    return Real(v)->xGetLastError ? Real(v)->xGetLastError(Real(v), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return Real(v)->xCurrentTimeInt64(Real(v), out); }
}  // namespace

// Wraps whichever VFS is the default at construction, so a layer built while another is registered
// stacks on top of it.
PassThroughVfs::PassThroughVfs(const char* name) : real_(sqlite3_vfs_find(nullptr)) {
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per open file: with a 40-byte header and a wrapped size of
    // 120, it is 160, and the wrapped file begins at byte 40.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    // Only the pointer is kept, so the name must live as long as the layer.
    vfs_.zName = name;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    // The `::` is needed because plain Delete would name the member function here.
    vfs_.xDelete = ::Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
}

PassThroughVfs::~PassThroughVfs() { Unregister(); }

void PassThroughVfs::Register() {
    sqlite3_vfs_register(&vfs_, 1);
    registered_ = true;
}

void PassThroughVfs::Unregister() {
    // Makes a second call, or the destructor after an explicit one, do nothing, so the default is
    // not changed again.
    if (!registered_) return;
    sqlite3_vfs_unregister(&vfs_);
    // Registering an already known VFS again just makes it the default; connections already open
    // keep the layer they started with.
    sqlite3_vfs_register(real_, 1);
    registered_ = false;
}

// Passes `file.real`, not the header, since the wrapped methods expect their own file structure.
int PassThroughVfs::Write(File& file, const void* data, int size, sqlite3_int64 offset) {
    return file.real->pMethods->xWrite(file.real, data, size, offset);
}
int PassThroughVfs::Truncate(File& file, sqlite3_int64 size) { return file.real->pMethods->xTruncate(file.real, size); }
int PassThroughVfs::Sync(File& file, int flags) { return file.real->pMethods->xSync(file.real, flags); }
int PassThroughVfs::Delete(const char* name, int dirSync) { return real_->xDelete(real_, name, dirSync); }
