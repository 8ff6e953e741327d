// A preference write that fails at the disk: the old value stays, the failure is logged and
// the game goes on. Faults come from a wrapping SQLite VFS, below the store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

#include "ReliabilitySupport.h"

using namespace reliability;
using platform::PreferenceStore;

namespace
{
// Which wrapped call fails: Write stops the data before the real file gets it, Sync fails after
// the writes have gone through, and None forwards both.
enum class Fault
{
    None,
    Write,
    Sync,
};
// Read at each write and sync, so a test can switch a fault on and off while the store's
// connection stays open.
std::atomic<Fault> g_Fault{Fault::None};

// SQLite sees just `base`, which must stay the first member: Real casts the sqlite3_file pointer
// back to the whole struct.
struct FaultFile
{
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f)
{
    // A null method table means there is nothing to close in the base VFS; the memory allocated by
    // Open is freed either way, after its last use.
    int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    sqlite3_free(Real(f));
    return rc;
}
int ReadAt(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int WriteAt(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (g_Fault == Fault::Write) return SQLITE_IOERR_WRITE;
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags)
{
    if (g_Fault == Fault::Sync) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int Control(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p)
{
    return Real(f)->pMethods->xShmMap(Real(f), i, sz, ext, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// The entries are positional, so their order must match SQLite's struct. Version 3 tells SQLite
// that the shared-memory calls, which WAL uses, and Fetch and Unfetch are present.
const sqlite3_io_methods kMethods = {3,        Close,      ReadAt,   WriteAt, Truncate,   Sync,   FileSize,
                                     Lock,     Unlock,     CheckLock, Control, Sector,    Device, ShmMap,
                                     ShmLock,  ShmBarrier, ShmUnmap, Fetch,   Unfetch};

// SQLite keeps the registered pointer, so this needs static storage.
sqlite3_vfs g_Vfs;
sqlite3_vfs* g_Base = nullptr;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose when the method table is set, so it stays null until the real file is
    // open; until then a failed open frees its own memory.
    wrapper->base.pMethods = nullptr;
    wrapper->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_Base->szOsFile));
    if (!wrapper->real) return SQLITE_NOMEM;
    std::memset(wrapper->real, 0, g_Base->szOsFile);
    int rc = g_Base->xOpen(g_Base, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK)
    {
        sqlite3_free(wrapper->real);
        return rc;
    }
    wrapper->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Makes the fault-injecting VFS the default, once per process.
void InstallFaultVfs()
{
    // A second pass would find "fault" as the default and make it its own base, so Open would call
    // itself without end.
    if (g_Base) return;
    g_Base = sqlite3_vfs_find(nullptr);
    // The copy keeps the base's other calls, such as delete and path lookup, so just the open
    // files are wrapped.
    g_Vfs = *g_Base;
    g_Vfs.zName = "fault";
    g_Vfs.szOsFile = sizeof(FaultFile);
    g_Vfs.xOpen = Open;
    g_Vfs.pNext = nullptr;
    ASSERT_EQ(sqlite3_vfs_register(&g_Vfs, 1), SQLITE_OK);
}
}  // namespace

class FailedWrite : public ::testing::TestWithParam<Fault>
{
protected:
    void SetUp() override
    {
        // Comes before StartGame, because a connection keeps the VFS it was opened with.
        InstallFaultVfs();
        g_Fault = Fault::None;
        StartGame(m_Dir.Path());
    }
    void TearDown() override
    {
        // Cleared before StopGame, so the store closes with working writes.
        g_Fault = Fault::None;
        StopGame();
    }
    // What a fresh connection finds on disk.
    std::string OnDisk()
    {
        PreferenceStore other(m_Dir.File("prefs.sqlite"));
        return other.GetString("user");
    }
    testsupport::TempDir m_Dir;
};

TEST_P(FailedWrite, KeepsThePreviousValueLogsAndPlayGoesOn)
{
    SignInGuest();
    ASSERT_TRUE(ClearEpisode());
    const std::string saved = RecordText();
    ASSERT_EQ(J(OnDisk()), J(saved));

    {
        testsupport::LogCapture log;
        g_Fault = GetParam();
        EXPECT_TRUE(ClearEpisode());  // the request itself completes in memory
        // A key with no earlier value: its failed write must leave no row, where "user" must keep
        // its old one.
        PreferenceStore::Get().SetString("StartTime", "later");
        g_Fault = Fault::None;
        EXPECT_TRUE(log.Contains("[ERROR!] Preference write of \"user\" failed"));
        EXPECT_TRUE(log.Contains("[ERROR!] Preference write of \"StartTime\" failed"));
    }
    EXPECT_NE(RecordText(), saved);
    // The store must answer with what is on disk, though the game's record in memory has moved
    // ahead.
    EXPECT_EQ(J(PreferenceStore::Get().GetString("user")), J(saved));
    EXPECT_EQ(J(OnDisk()), J(saved));
    EXPECT_FALSE(PreferenceStore::Get().HasKey("StartTime"));
    EXPECT_TRUE(PreferenceStore::Get().MovedAsidePath().empty());

    // Once the disk is well again the next save holds the whole current record.
    ASSERT_TRUE(ClearEpisode());
    EXPECT_EQ(J(OnDisk()), J(RecordText()));
}

// None is left out, since the test expects both writes to fail.
INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite, ::testing::Values(Fault::Write, Fault::Sync),
                         [](const auto& info) { return info.param == Fault::Write ? "Write" : "Sync"; });
