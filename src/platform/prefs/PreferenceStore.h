#pragma once
// Key-value preferences (texts and integers by key) in an SQLite file in the persistent data
// folder. Every write is its own committed transaction (WAL, synchronous=FULL), so after a
// crash a key holds its old or its new value, whole. A database that cannot be read is moved
// aside with an error in the log and a fresh one is made; the game goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform
{
class PreferenceStore
{
public:
    // Opens (creating when needed) the database at `path`; ":memory:" keeps it in memory.
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The process-wide store: the file "prefs.sqlite" in the folder given to Configure. Before
    // Configure it is an in-memory store (logged once), so nothing is written to a stray place.
    static PreferenceStore& Get();
    static void Configure(const std::string& dataFolder);
    // Closes the process-wide store (tests and restart of the data folder).
    static void Shutdown();

    // A key holds either a text or an integer; reading it as the other kind gives the default.
    void SetString(std::string_view key, std::string_view value);
    // Writes `value` under `key`; the value it replaces is read under `previousKey` from then on,
    // so one older generation survives a damaged newest one. The two live in two slots written
    // in turn, so the value is written once. Writing or deleting either key by name changes
    // that generation alone.
    void SetStringKeepingPrevious(std::string_view key, std::string_view previousKey, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetInt(std::string_view key, int64_t value);
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& Path() const { return m_Path; }
    // Where the last unreadable database was moved ("" when none was).
    const std::string& MovedAsidePath() const { return m_MovedAside; }

private:
    enum Statement
    {
        kSet,
        kGet,
        kDelete,
        kDeleteAll,
        kSetGeneration,
        kDeleteAllGenerations,
        kNewest,
        kAdopt,
        kDropNames,
        kPutGeneration,
        kBegin,
        kCommit,
        kRollback,
        kCount,
    };
    bool OpenFile();
    void Close();
    void Recover(const char* why);
    sqlite3_stmt* Prepared(Statement which);
    // Steps a statement once; gives SQLite's code.
    template <class Bind>
    int Step(Statement which, Bind&& bind);
    int Step(Statement which);
    // Runs `steps` (SQLITE_DONE when they went well) in one transaction; on a corrupt file
    // recovers once and runs them again. A failure is logged under `key` and changes nothing.
    template <class Steps>
    void Write(std::string_view key, Steps&& steps);
    // A plain write: to the generation of that name, or else to the plain row.
    template <class BindValue>
    void SetValue(std::string_view key, BindValue&& bindValue);

    std::string m_Path;
    std::string m_MovedAside;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statements[kCount] = {};
};
}  // namespace platform
