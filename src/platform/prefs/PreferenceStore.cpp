/*
 * Keeps preferences by key in an SQLite database, with plain values in one table and values that
 * keep their previous version in another. Reads go through a view that joins both, using
 * statements prepared once when the file is opened. Each write runs as a transaction in Write(),
 * which on damage has the file moved aside, a new one made and the same steps run again. When no
 * file can be used, the store goes on in memory. Configure() should come before the first Get(),
 * which otherwise makes a store in memory.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Log.h"

namespace platform
{
namespace
{
// The order must match the values of Statement: OpenFile() prepares entry i into m_Statements[i],
// and Prepared() picks by the enum.
constexpr const char* kSql[] = {
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM all_prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    // A null value reads as no key, so one statement writes and deletes a generation by name.
    "UPDATE generations SET value = ?2 WHERE rowid IN (SELECT id FROM generation_names WHERE key = ?1)",
    "DELETE FROM generations",
    "SELECT slot, serial FROM generations WHERE key = ?1 ORDER BY serial DESC LIMIT 1",
    // A value saved before it had generations becomes the older one.
    "INSERT INTO generations(key, slot, previous, serial, value) SELECT ?1, 0, ?2, 1, value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key IN (?1, ?2)",
    // An upsert: an update of a row of the same size rewrites only the pages that changed.
    "INSERT INTO generations(key, slot, previous, serial, value) VALUES(?1, ?3, ?2, ?4, ?5) "
    "ON CONFLICT(key, slot) DO UPDATE SET previous = excluded.previous, serial = excluded.serial, value = excluded.value",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Values kept in two generations live in two slots written in turn: the newer slot is read
// under the value's own key, the other under its previous key. A save writes the value once and
// leaves the older generation where it is. The views give every key one row, for the store's
// reads and for anything else that reads the file.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS generations(key TEXT NOT NULL, slot INTEGER NOT NULL, previous TEXT NOT NULL,"
    " serial INTEGER NOT NULL, value, PRIMARY KEY(key, slot));"
    "CREATE VIEW IF NOT EXISTS generation_names(id, key, value) AS SELECT rowid,"
    " CASE WHEN serial = (SELECT MAX(serial) FROM generations AS n WHERE n.key = g.key) THEN key ELSE previous END,"
    " value FROM generations AS g;"
    "CREATE VIEW IF NOT EXISTS all_prefs(key, value) AS SELECT key, value FROM prefs"
    " UNION ALL SELECT key, value FROM generation_names WHERE value IS NOT NULL;";

std::unique_ptr<PreferenceStore>& Shared()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// The low byte of an extended code is its primary code: 779 (SQLITE_CORRUPT_INDEX) & 0xff is 11,
// SQLITE_CORRUPT. A busy or full database is not damage, so such a failed write leaves the file in
// place.
bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Stamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// Not copied: every statement is stepped and reset while the text is alive, and Prepared()
// clears the bindings before the next use.
void BindText(sqlite3_stmt* s, int index, std::string_view text)
{
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : m_Path(std::move(path))
{
    if (OpenFile()) return;
    Recover(m_Db ? sqlite3_errmsg(m_Db) : "cannot open");
}

PreferenceStore::~PreferenceStore()
{
    Close();
}

// A store made here is replaced by Configure() without its values being carried over. A returned
// reference ends with the next Configure() or Shutdown().
PreferenceStore& PreferenceStore::Get()
{
    auto& store = Shared();
    if (!store)
    {
        Log::Warning("Preferences used before the data folder is known; keeping them in memory");
        store = std::make_unique<PreferenceStore>(":memory:");
    }
    return *store;
}

void PreferenceStore::Configure(const std::string& dataFolder)
{
    // The old store goes first, so its connection is closed before the new one opens what may be
    // the same file.
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>(dataFolder + "/prefs.sqlite");
}

void PreferenceStore::Shutdown()
{
    Shared().reset();
}

// On failure m_Db may stay set, so that the caller can read the error message from it. The schema
// must come before the statements, which cannot be prepared without its tables and views.
bool PreferenceStore::OpenFile()
{
    Close();
    int rc = sqlite3_open_v2(m_Path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_Db, 2000);
    // quick_check reads every page, so damage shows now rather than at the first save.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;";
    // Opening does not yet read the file, so one that is not a database shows up here. WAL with
    // FULL syncs the log at each commit, so a finished save outlasts a power cut.
    if (sqlite3_exec(m_Db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // Runs at each open, but IF NOT EXISTS skips what is there: a changed view text does not reach
    // files that already hold the view.
    if (sqlite3_exec(m_Db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool healthy = false;
    // A sound file gives the single row "ok", a damaged one gives rows that describe problems.
    // With no row at all, healthy stays false.
    auto onRow = [](void* out, int, char** values, char**) {
        *static_cast<bool*>(out) = values[0] && std::string_view(values[0]) == "ok";
        return 0;
    };
    if (sqlite3_exec(m_Db, "PRAGMA quick_check", onRow, &healthy, nullptr) != SQLITE_OK || !healthy) return false;
    for (int i = 0; i < kCount; ++i)
        if (sqlite3_prepare_v3(m_Db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &m_Statements[i], nullptr) != SQLITE_OK)
            return false;
    return true;
}

void PreferenceStore::Close()
{
    for (auto*& s : m_Statements)
    {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (m_Db) sqlite3_close_v2(m_Db);
    m_Db = nullptr;
}

void PreferenceStore::Recover(const char* why)
{
    // Copied first, because why can point into the connection's own message, which Close() frees.
    std::string reason = why ? why : "unknown error";
    Close();
    if (m_Path != ":memory:")
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string target = m_Path + ".corrupt-" + Stamp();
        for (int n = 1; fs::exists(target, ec); ++n) target = m_Path + ".corrupt-" + Stamp() + "-" + std::to_string(n);
        fs::rename(m_Path, target, ec);
        // The rename also fails when there is no file to move; a new one can then still be made.
        if (ec && fs::exists(m_Path))
        {
            Log::Error("Preference store " + m_Path + " is unreadable (" + reason + ") and cannot be moved aside (" +
                       ec.message() + "); keeping preferences in memory");
            m_Path = ":memory:";
            OpenFile();
            return;
        }
        // The log and index belong to the damaged file; a fresh database must not replay them.
        fs::rename(m_Path + "-wal", target + "-wal", ec);
        // SQLite rebuilds this index from the log, so it can go, while the log is kept under the
        // name that matches the moved file.
        fs::remove(m_Path + "-shm", ec);
        m_MovedAside = target;
        Log::Error("Preference store " + m_Path + " is unreadable (" + reason + "); moved aside to " + target +
                   " and made anew");
    }
    if (!OpenFile())
    {
        Log::Error("Preference store " + m_Path + " cannot be created (" +
                   std::string(m_Db ? sqlite3_errmsg(m_Db) : "cannot open") + "); keeping preferences in memory");
        m_Path = ":memory:";
        OpenFile();
    }
}

// Gives null when the statement was not prepared; callers then report misuse or return their
// default. The reset comes first, as a statement in mid-run accepts no bindings.
sqlite3_stmt* PreferenceStore::Prepared(Statement which)
{
    sqlite3_stmt* s = m_Statements[which];
    if (s)
    {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return s;
}

template <class Bind>
int PreferenceStore::Step(Statement which, Bind&& bind)
{
    sqlite3_stmt* s = Prepared(which);
    if (!s) return SQLITE_MISUSE;
    bind(s);
    int rc = sqlite3_step(s);
    // Resets at once, so the statement does not stay active and hold up a later commit or
    // rollback. The code from the step is the one returned.
    sqlite3_reset(s);
    return rc;
}

int PreferenceStore::Step(Statement which)
{
    return Step(which, [](sqlite3_stmt*) {});
}

// The steps return SQLITE_DONE to have their work committed; any other code rolls it back. They
// can run twice, the second time on a new database, so they must not carry state over from the
// first run. BEGIN IMMEDIATE takes the write lock at once, so what they read cannot be changed by
// another connection before they write.
template <class Steps>
void PreferenceStore::Write(std::string_view key, Steps&& steps)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!m_Db) return;
        int rc = Step(kBegin);
        if (rc == SQLITE_DONE) rc = steps();
        if (rc == SQLITE_DONE) rc = Step(kCommit);
        if (rc == SQLITE_DONE) return;
        // Copied before the rollback, which would replace the message.
        const std::string why = sqlite3_errmsg(m_Db);
        // Some errors end the transaction by themselves, and a failed BEGIN starts none; ROLLBACK
        // would then be an error too.
        if (!sqlite3_get_autocommit(m_Db)) Step(kRollback);
        if (IsDamage(rc) && attempt == 0)
        {
            Recover(why.c_str());
            continue;
        }
        Log::Error("Preference write of \"" + std::string(key) + "\" failed: " + why);
        return;
    }
}

// Tries the generations first and falls back to a plain row when the update matched none. A plain
// row beside a generation of the same name would give the key two rows in all_prefs.
template <class BindValue>
void PreferenceStore::SetValue(std::string_view key, BindValue&& bindValue)
{
    Write(key, [&] {
        auto bind = [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            bindValue(s);
        };
        int rc = Step(kSetGeneration, bind);
        if (rc == SQLITE_DONE && sqlite3_changes(m_Db) == 0) rc = Step(kSet, bind);
        return rc;
    });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    SetValue(key, [&](sqlite3_stmt* s) { BindText(s, 2, value); });
}

// Overwrites the older slot with a higher serial, which turns the other slot into the previous
// one. With slot 0 newest at serial 5, the value goes to slot 1 with serial 6, and slot 0 is now
// read under previousKey.
void PreferenceStore::SetStringKeepingPrevious(std::string_view key, std::string_view previousKey,
                                               std::string_view value)
{
    auto names = [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        BindText(s, 2, previousKey);
    };
    Write(key, [&] {
        int newest = -1;
        int64_t serial = 0;
        // Stepped by hand, since Step() resets before the columns could be read.
        sqlite3_stmt* s = Prepared(kNewest);
        if (!s) return SQLITE_MISUSE;
        BindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
        {
            newest = sqlite3_column_int(s, 0);
            serial = sqlite3_column_int64(s, 1);
            rc = SQLITE_DONE;
        }
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) return rc;
        if (newest < 0)
        {
            rc = Step(kAdopt, names);
            if (rc != SQLITE_DONE) return rc;
            // An adopted plain value sits in slot 0 with serial 1, so the new one goes to slot 1
            // with serial 2. With nothing to adopt, 1 and 0 send the first value to slot 0 with
            // serial 1.
            const bool adopted = sqlite3_changes(m_Db) > 0;
            newest = adopted ? 0 : 1;
            serial = adopted ? 1 : 0;
        }
        // Plain rows under either name would hide the generations.
        rc = Step(kDropNames, names);
        if (rc != SQLITE_DONE) return rc;
        return Step(kPutGeneration, [&](sqlite3_stmt* put) {
            names(put);
            sqlite3_bind_int(put, 3, 1 - newest);
            sqlite3_bind_int64(put, 4, serial + 1);
            BindText(put, 5, value);
        });
    });
}

// The value column has no declared type, so the number is stored as an integer, which GetInt()
// relies on.
void PreferenceStore::SetInt(std::string_view key, int64_t value)
{
    SetValue(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

// A generation is set to null rather than removed. If the newest row were gone, the older one
// would have the highest serial and show up under the deleted key.
void PreferenceStore::DeleteKey(std::string_view key)
{
    Write(key, [&] {
        int rc = Step(kSetGeneration, [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            sqlite3_bind_null(s, 2);
        });
        if (rc == SQLITE_DONE) rc = Step(kDelete, [&](sqlite3_stmt* s) { BindText(s, 1, key); });
        return rc;
    });
}

void PreferenceStore::DeleteAll()
{
    // The star stands in for a key in the error log. Both tables are emptied in one transaction,
    // so a failure leaves both as they were.
    Write("*", [&] {
        int rc = Step(kDeleteAll);
        if (rc == SQLITE_DONE) rc = Step(kDeleteAllGenerations);
        return rc;
    });
}

namespace
{
// Runs the lookup; `onRow` sees the value column of the row, when there is one.
template <class OnRow>
int Lookup(sqlite3_stmt* s, std::string_view key, OnRow&& onRow)
{
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) onRow(s);
    sqlite3_reset(s);
    // A missing key is no error: both a row and no row count as success.
    return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_OK : rc;
}
}  // namespace

// The default is returned for a missing key, a value that is not text, or a failed read. After
// damage the store is made anew, and this call still returns the default.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue)
{
    std::string result(defaultValue);
    sqlite3_stmt* s = Prepared(kGet);
    if (!s) return result;
    int rc = Lookup(s, key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
    if (rc != SQLITE_OK)
    {
        Log::Error("Preference read of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(m_Db));
        if (IsDamage(rc)) Recover(sqlite3_errmsg(m_Db));
    }
    return result;
}

int64_t PreferenceStore::GetInt(std::string_view key, int64_t defaultValue)
{
    int64_t result = defaultValue;
    sqlite3_stmt* s = Prepared(kGet);
    if (!s) return result;
    int rc = Lookup(s, key, [&](sqlite3_stmt* row) {
        // Text is not converted: "7" saved with SetString() gives the default here.
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) result = sqlite3_column_int64(row, 0);
    });
    if (rc != SQLITE_OK)
    {
        Log::Error("Preference read of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(m_Db));
        if (IsDamage(rc)) Recover(sqlite3_errmsg(m_Db));
    }
    return result;
}

bool PreferenceStore::HasKey(std::string_view key)
{
    bool found = false;
    sqlite3_stmt* s = Prepared(kGet);
    if (!s) return false;
    // A value of either type counts, while a generation set to null is hidden by the view and does
    // not.
    int rc = Lookup(s, key, [&](sqlite3_stmt*) { found = true; });
    if (rc != SQLITE_OK && IsDamage(rc)) Recover(sqlite3_errmsg(m_Db));
    return found;
}
}  // namespace platform
