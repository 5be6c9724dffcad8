/*
 * Wraps the default SQLite VFS so that tests can make writes fail or force the main database to
 * open read-only. The constructor copies the current default VFS into a shared State, points its
 * xOpen at open(), registers it once under its own name and makes it the default. The destructor
 * restores the first default and clears active. open() places the real file right after a small
 * File header and routes every I/O call through methods(), whose xWrite returns SQLITE_FULL while
 * a Full fault is active. Connections opened under the wrapper keep it after the object is gone.
 */
#pragma once

#include <sqlite3.h>

#include <cstring>

// Stands in for a disk that is full or cannot be written, below SQLite: the
// files open as on the real disk, but every write fails with "database or
// disk is full", or the database file opens read-only as the system opens a
// file it may not write. Installed as the default for the life of a test.
class DiskFaultVfs
{
public:
    enum class Fault { Full, ReadOnly };

    explicit DiskFaultVfs(Fault fault)
    {
        state().fault = fault;
        state().active = true;
        sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
        // Registration happens once per process, and state().real keeps the default seen at the
        // first construction, so a later construction made while the wrapper is still default
        // never wraps the wrapper.
        static bool registered = false;
        if (!registered) {
            state().real = real;
            sqlite3_vfs &v = state().vfs;
            std::memcpy(&v, real, sizeof(sqlite3_vfs));
            // Only version-1 entries are advertised, so SQLite ignores any newer fields copied
            // from the real VFS.
            v.iVersion = 1;
            v.zName = "diskfault";
            // Each open file gets one block: the File header first, then the real VFS's own file
            // structure, which open() finds at file + 1.
            v.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
            v.pNext = nullptr;
            v.xOpen = &open;
            registered = sqlite3_vfs_register(&v, 0) == SQLITE_OK;
        }
        // Registering again with makeDflt 1 makes the wrapper the default for connections opened
        // from here on; existing connections keep their VFS.
        sqlite3_vfs_register(&state().vfs, 1);
    }
    ~DiskFaultVfs()
    {
        // Connections made meanwhile go on as on a disk with room again.
        state().active = false;
        // With active false, writes through wrapper files that are still open go through again,
        // and the real VFS becomes the default for new connections.
        sqlite3_vfs_register(state().real, 1);
    }
    DiskFaultVfs(const DiskFaultVfs &) = delete;
    DiskFaultVfs &operator=(const DiskFaultVfs &) = delete;

private:
    struct File
    {
        // Must stay the first member so that SQLite's sqlite3_file pointer can be cast to File.
        sqlite3_file base;
        sqlite3_file *real;
    };
    struct State
    {
        sqlite3_vfs vfs{};
        sqlite3_vfs *real = nullptr;
        sqlite3_io_methods io{};
        Fault fault = Fault::Full;
        bool active = true;
    };
    static State &state()
    {
        static State s;
        return s;
    }
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
    static bool full() { return state().active && state().fault == Fault::Full; }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        File *file = reinterpret_cast<File *>(f);
        file->real = reinterpret_cast<sqlite3_file *>(file + 1);
        // The read-only fault touches only the main database file; journals and temporary files
        // open with the flags they asked for.
        if (state().fault == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = state().real->xOpen(state().real, name, file->real, flags, outFlags);
        // The wrapper takes the methods table only when the real open set one, so a failed open
        // that left pMethods null is not closed through real().
        file->base.pMethods = file->real->pMethods ? &methods() : nullptr;
        return rc;
    }
    static const sqlite3_io_methods &methods()
    {
        // Refilled on every open with the same captureless lambdas; all wrapped files share this
        // one table in State.
        sqlite3_io_methods &m = state().io;
        // At version 1, SQLite calls none of the shared-memory or memory-mapping entries.
        m.iVersion = 1;
        m.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
        m.xRead = [](sqlite3_file *f, void *p, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), p, n, at);
        };
        m.xWrite = [](sqlite3_file *f, const void *p, int n, sqlite3_int64 at) {
            // The only injected failure: while active with Full, every write fails before reaching
            // the disk, while reads, syncs and locks pass straight through.
            return full() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, at);
        };
        m.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m.xLock = [](sqlite3_file *f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        m.xUnlock = [](sqlite3_file *f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        m.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file *f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        return m;
    }
};
