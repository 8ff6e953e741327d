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
constexpr const char* kSql[] = {
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    // An upsert rather than a replace: an update of a row of the same size rewrites only the
    // pages that changed, where a replace deletes and writes the whole text again.
    "INSERT INTO prefs(key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
};

std::unique_ptr<PreferenceStore>& Shared()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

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
    Shared().reset();
    Shared() = std::make_unique<PreferenceStore>(dataFolder + "/prefs.sqlite");
}

void PreferenceStore::Shutdown()
{
    Shared().reset();
}

bool PreferenceStore::OpenFile()
{
    Close();
    int rc = sqlite3_open_v2(m_Path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_Db, 2000);
    // quick_check reads every page, so damage shows now rather than at the first save.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);";
    if (sqlite3_exec(m_Db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool healthy = false;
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
    std::string reason = why ? why : "unknown error";
    Close();
    if (m_Path != ":memory:")
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string target = m_Path + ".corrupt-" + Stamp();
        for (int n = 1; fs::exists(target, ec); ++n) target = m_Path + ".corrupt-" + Stamp() + "-" + std::to_string(n);
        fs::rename(m_Path, target, ec);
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
void PreferenceStore::Write(Statement which, std::string_view key, Bind&& bind)
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        sqlite3_stmt* s = Prepared(which);
        if (!s) return;
        bind(s);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE) return;
        if (IsDamage(rc) && attempt == 0)
        {
            Recover(sqlite3_errmsg(m_Db));
            continue;
        }
        Log::Error("Preference write of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(m_Db));
        return;
    }
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Write(kSet, key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        BindText(s, 2, value);
    });
}

void PreferenceStore::SetStringKeepingPrevious(std::string_view key, std::string_view previousKey,
                                               std::string_view value)
{
    if (!m_Db) return;
    auto step = [&](Statement which, auto&& bind) {
        sqlite3_stmt* s = Prepared(which);
        if (!s) return SQLITE_MISUSE;
        bind(s);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    };
    int rc = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
    {
        rc = step(kKeepPrevious, [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            BindText(s, 2, previousKey);
        });
        if (rc == SQLITE_DONE)
            rc = step(kSet, [&](sqlite3_stmt* s) {
                BindText(s, 1, key);
                BindText(s, 2, value);
            });
        if (rc == SQLITE_DONE) rc = sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if (!sqlite3_get_autocommit(m_Db)) sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (IsDamage(rc))
    {
        // The plain write recovers a damaged file; the older generation went with it anyway.
        SetString(key, value);
        return;
    }
    Log::Error("Preference write of \"" + std::string(key) + "\" failed: " + sqlite3_errstr(rc));
}

void PreferenceStore::SetInt(std::string_view key, int64_t value)
{
    Write(kSet, key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        sqlite3_bind_int64(s, 2, value);
    });
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    Write(kDelete, key, [&](sqlite3_stmt* s) { BindText(s, 1, key); });
}

void PreferenceStore::DeleteAll()
{
    Write(kDeleteAll, "*", [](sqlite3_stmt*) {});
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
    return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_OK : rc;
}
}  // namespace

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
    int rc = Lookup(s, key, [&](sqlite3_stmt*) { found = true; });
    if (rc != SQLITE_OK && IsDamage(rc)) Recover(sqlite3_errmsg(m_Db));
    return found;
}
}  // namespace platform
