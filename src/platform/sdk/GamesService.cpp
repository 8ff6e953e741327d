/*
 * Stands in for an online games service, with saved games on disk and achievements and best scores
 * in memory. A save is opened first, which settles a waiting conflict file and hands back metadata
 * marked open; reading and committing demand that mark on the snapshot passed in. For these three,
 * scripted failures are taken at the call, while the checks and file work happen when the answer
 * is delivered. Achievement and score reports instead check sign-in at the call. ValidName must
 * accept a name before a path is built from it, since PathOf itself checks nothing.
 */
#include "platform/sdk/GamesService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/Device.h"
#include "platform/runtime/Log.h"

namespace platform::sdk
{
namespace
{
constexpr const char* kHeader = "SAVEDGAME 1\n";

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

enum class ReadOutcome
{
    // No file yet: an open treats this as a new, empty slot and succeeds, whereas Broken stops it
    // with InternalError.
    Missing,
    Ok,
    Broken,
};

ReadOutcome ReadStored(const std::string& path, SnapshotMetadata* meta, std::vector<uint8_t>* data)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ReadOutcome::Missing;
    // Binary mode keeps line endings and payload bytes as stored, which the size check in
    // DecodeSavedGame relies on.
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadOutcome::Broken;
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return ReadOutcome::Broken;
    return DecodeSavedGame(file, meta, data) ? ReadOutcome::Ok : ReadOutcome::Broken;
}
}  // namespace

// isOpen is not stored: it describes a snapshot in use, and decoding leaves the caller's value of
// it alone.
std::string EncodeSavedGame(const SnapshotMetadata& m, const std::vector<uint8_t>& data)
{
    nlohmann::json j = {{"filename", m.filename},
                        {"description", m.description},
                        {"playedTimeMs", m.playedTimeMs},
                        {"lastModifiedMs", m.lastModifiedMs},
                        {"size", data.size()}};
    std::string out = kHeader;
    // dump writes compact JSON and escapes line breaks inside strings, so the first newline after
    // it always ends the metadata, even with a multi-line description.
    out += j.dump();
    out += '\n';
    out.append(data.begin(), data.end());
    return out;
}

bool DecodeSavedGame(const std::string& file, SnapshotMetadata* m, std::vector<uint8_t>* data)
{
    std::string header = kHeader;
    if (file.compare(0, header.size(), header) != 0) return false;
    size_t eol = file.find('\n', header.size());
    if (eol == std::string::npos) return false;
    auto j = nlohmann::json::parse(file.begin() + static_cast<std::ptrdiff_t>(header.size()),
                                   file.begin() + static_cast<std::ptrdiff_t>(eol), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Every field of its own type: a number of another kind (1e30 as a time) is refused, not converted.
    auto text = [&](const char* key) { return j.contains(key) && j[key].is_string(); };
    // The parser makes non-negative whole numbers unsigned, so the upper bound is tested before
    // they are read as int64_t: 9223372036854775807 passes, 9223372036854775808 does not. Negative
    // ones are signed and pass.
    auto whole = [&](const char* key) {
        return j.contains(key) && j[key].is_number_integer() && (!j[key].is_number_unsigned() ||
                                                                 j[key].get<uint64_t>() <= INT64_MAX);
    };
    if (!text("filename") || !text("description") || !whole("playedTimeMs") || !whole("lastModifiedMs") ||
        !j.contains("size") || !j["size"].is_number_unsigned())
        return false;
    m->filename = j["filename"].get<std::string>();
    m->description = j["description"].get<std::string>();
    m->playedTimeMs = j["playedTimeMs"].get<int64_t>();
    m->lastModifiedMs = j["lastModifiedMs"].get<int64_t>();
    // With the metadata's newline at offset 99 and a size of 20, the file must be exactly 120
    // bytes long.
    if (file.size() - (eol + 1) != j["size"].get<uint64_t>()) return false;  // cut short or padded
    data->assign(file.begin() + static_cast<std::ptrdiff_t>(eol + 1), file.end());
    return true;
}

LocalGamesService::LocalGamesService(std::string folder) : m_Folder(std::move(folder)) {}

std::string LocalGamesService::Folder() const
{
    // An explicit folder wins. Otherwise the path is worked out on each call: a data folder /data
    // gives /data/saved_games, an empty one ./saved_games.
    if (!m_Folder.empty()) return m_Folder;
    const std::string& data = device::DataFolder();
    return (data.empty() ? std::string(".") : data) + "/saved_games";
}

bool LocalGamesService::ValidName(const std::string& name)
{
    // Names become file names: keep them to a plain, bounded alphabet.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // unsigned char matters: std::isalnum is undefined for negative values, which bytes above 127
    // can be in a plain char. With no slash and no leading dot accepted, a name cannot lead out of
    // the folder.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

std::string LocalGamesService::PathOf(const std::string& name, const char* kind) const
{
    return Folder() + "/" + name + kind;
}

void LocalGamesService::Authenticate(std::function<void(bool, const std::string&)> done)
{
    Record("authenticate");
    auto [answer, delay] = m_AuthScript.Next({true, ""});
    int screen = m_SignedIn ? 0 : Placeholder::Show("Sign-in stand-in");
    Deliver(DelayOr(delay), [this, answer, done, screen] {
        Placeholder::Hide(screen);
        // A failed answer leaves an existing sign-in as it was; only SignOut and SetSignedIn clear
        // it.
        if (answer.first) m_SignedIn = true;
        if (done) done(answer.first, answer.first ? std::string() : (answer.second.empty() ? "sign-in failed" : answer.second));
    });
}

void LocalGamesService::SignOut()
{
    Record("sign out");
    m_SignedIn = false;
}

bool LocalGamesService::InjectConflict(const std::string& name, const std::vector<uint8_t>& data,
                                       const SnapshotMetadata& metadata)
{
    if (!ValidName(name)) return false;
    SnapshotMetadata m = metadata;
    m.filename = name;
    m.isOpen = false;
    return device::WriteFileAtomically(PathOf(name, ".conflict"), EncodeSavedGame(m, data));
}

void LocalGamesService::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                            ConflictStrategy strategy, OpenCallback done)
{
    Open(name, strategy, nullptr, std::move(done));
}

void LocalGamesService::OpenWithManualConflictResolution(const std::string& name, DataSource,
                                                         ConflictResolver resolver, OpenCallback done)
{
    Open(name, std::nullopt, std::move(resolver), std::move(done));
}

void LocalGamesService::Open(const std::string& name, std::optional<ConflictStrategy> strategy,
                             ConflictResolver resolver, OpenCallback done)
{
    Record("open " + name);
    // Taken at the call, so a scripted failure is used up even if the answer turns out to be a
    // sign-in or name error.
    auto [failure, delay] = m_OpenFailures.Next(SavedGameRequestStatus::Success);
    Deliver(DelayOr(delay), [this, name, strategy, resolver, done, failure = failure] {
        SnapshotMetadata meta;
        meta.filename = name;
        // Captures meta by reference, so each answer carries the metadata as it stands at that
        // moment.
        auto answer = [&](SavedGameRequestStatus s) {
            if (done) done(s, meta);
        };
        // The order of the tests sets the status reported: sign-in first, then the name, then a
        // scripted failure. Sign-in is read at delivery, so signing out while the request waits
        // makes it fail.
        if (!m_SignedIn) return answer(SavedGameRequestStatus::AuthenticationError);
        if (!ValidName(name)) return answer(SavedGameRequestStatus::BadInputError);
        if (failure != SavedGameRequestStatus::Success) return answer(failure);
        std::vector<uint8_t> data;
        auto stored = ReadStored(PathOf(name, ".save"), &meta, &data);
        if (stored == ReadOutcome::Broken)
        {
            Log::Error("the saved game " + name + " is damaged");
            return answer(SavedGameRequestStatus::InternalError);
        }
        SnapshotMetadata other;
        std::vector<uint8_t> otherData;
        std::string conflictPath = PathOf(name, ".conflict");
        if (ReadStored(conflictPath, &other, &otherData) == ReadOutcome::Ok)
        {
            // Ties keep the stored version: 5000 ms played against 5000 keeps it, 4000 against
            // 5000 takes the rival. With no stored save the rival wins and the resolver is not
            // asked. UseOriginal, or a manual open with an empty resolver, ends in the last branch
            // and keeps the stored one.
            bool keepOriginal = true;
            if (stored == ReadOutcome::Missing)
                keepOriginal = false;
            else if (resolver)
                keepOriginal = resolver(meta, data, other, otherData);
            else if (strategy == ConflictStrategy::UseLongestPlaytime)
                keepOriginal = meta.playedTimeMs >= other.playedTimeMs;
            else if (strategy == ConflictStrategy::UseMostRecentlySaved)
                keepOriginal = meta.lastModifiedMs >= other.lastModifiedMs;
            else
                keepOriginal = strategy != ConflictStrategy::UseUnmerged;
            if (!keepOriginal)
            {
                // The winner is written before the conflict file is removed: if the write fails,
                // the rival stays on disk and the next open meets it again.
                if (!device::WriteFileAtomically(PathOf(name, ".save"), EncodeSavedGame(other, otherData)))
                    return answer(SavedGameRequestStatus::InternalError);
                meta = other;
            }
            std::error_code ec;
            std::filesystem::remove(conflictPath, ec);
        }
        // The name asked for replaces whatever filename the file carried, since later calls build
        // their path from it.
        meta.filename = name;
        meta.isOpen = true;
        answer(SavedGameRequestStatus::Success);
    });
}

void LocalGamesService::ReadBinaryData(const SnapshotMetadata& snapshot,
                                       std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)> done)
{
    Record("read " + snapshot.filename);
    auto [failure, delay] = m_ReadFailures.Next(SavedGameRequestStatus::Success);
    Deliver(DelayOr(delay), [this, snapshot, done, failure = failure] {
        std::vector<uint8_t> data;
        auto answer = [&](SavedGameRequestStatus s) {
            if (done) done(s, s == SavedGameRequestStatus::Success ? data : std::vector<uint8_t>());
        };
        if (!m_SignedIn) return answer(SavedGameRequestStatus::AuthenticationError);
        if (!snapshot.isOpen || !ValidName(snapshot.filename)) return answer(SavedGameRequestStatus::BadInputError);
        if (failure != SavedGameRequestStatus::Success) return answer(failure);
        SnapshotMetadata meta;
        auto stored = ReadStored(PathOf(snapshot.filename, ".save"), &meta, &data);
        if (stored == ReadOutcome::Broken)
        {
            Log::Error("the saved game " + snapshot.filename + " is damaged");
            return answer(SavedGameRequestStatus::InternalError);
        }
        answer(SavedGameRequestStatus::Success);  // a slot never written reads as empty
    });
}

void LocalGamesService::CommitUpdate(const SnapshotMetadata& snapshot, const SnapshotMetadataUpdate& update,
                                     const std::vector<uint8_t>& data, OpenCallback done)
{
    Record("commit " + snapshot.filename);
    auto [failure, delay] = m_CommitFailures.Next(SavedGameRequestStatus::Success);
    Deliver(DelayOr(delay), [this, snapshot, update, data, done, failure = failure] {
        SnapshotMetadata meta = snapshot;
        auto answer = [&](SavedGameRequestStatus s) {
            if (done) done(s, meta);
        };
        if (!m_SignedIn) return answer(SavedGameRequestStatus::AuthenticationError);
        if (!snapshot.isOpen || !ValidName(snapshot.filename)) return answer(SavedGameRequestStatus::BadInputError);
        if (failure != SavedGameRequestStatus::Success) return answer(failure);
        if (update.description) meta.description = *update.description;
        if (update.playedTimeMs) meta.playedTimeMs = *update.playedTimeMs;
        meta.lastModifiedMs = NowMs();
        // The answer carries a closed snapshot, so the one handed to done cannot be read or
        // committed until the game is opened again.
        meta.isOpen = false;
        std::string error;
        if (!device::WriteFileAtomically(PathOf(snapshot.filename, ".save"), EncodeSavedGame(meta, data), &error))
        {
            Log::Error("cannot write the saved game " + snapshot.filename + ": " + error);
            return answer(SavedGameRequestStatus::InternalError);
        }
        answer(SavedGameRequestStatus::Success);
    });
}

void LocalGamesService::Delete(const SnapshotMetadata& snapshot)
{
    Record("delete " + snapshot.filename);
    if (!m_SignedIn || !ValidName(snapshot.filename)) return;
    std::error_code ec;
    std::filesystem::remove(PathOf(snapshot.filename, ".save"), ec);
    // The rival must go too: left behind, it would find no stored save at the next open and be
    // adopted, bringing the deleted game back.
    std::filesystem::remove(PathOf(snapshot.filename, ".conflict"), ec);
}
}  // namespace platform::sdk

namespace platform::sdk
{
void LocalGamesService::DefineAchievement(const std::string& id, double percent, bool completed)
{
    // Redefining an id overwrites it in place and may lower its progress, unlike ReportProgress;
    // ids thus stay unique.
    for (auto& a : m_Achievements)
        if (a.id == id)
        {
            a.percentCompleted = percent;
            a.completed = completed;
            return;
        }
    m_Achievements.push_back({id, percent, completed});
}

std::optional<int64_t> LocalGamesService::BestScore(const std::string& leaderboardId) const
{
    auto it = m_BestScores.find(leaderboardId);
    if (it == m_BestScores.end()) return std::nullopt;
    return it->second;
}

void LocalGamesService::LoadAchievements(std::function<void(bool, const std::vector<AchievementInfo>&)> done)
{
    Record("load achievements");
    // The test stops early: when signed out, a scripted failure is not used up.
    const bool fail = !m_SignedIn || m_AchievementLoadFailures.Next(false).first;
    Deliver(DelayOr(kDefaultDelay), [this, fail, done] {
        if (!done) return;
        if (fail) done(false, {});
        else done(true, m_Achievements);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done)
{
    Record("report progress " + achievementId);
    // ReportScore draws on the same failure script, so a scripted failure hits whichever of the
    // two reaches this test first.
    const bool fail = !m_SignedIn || m_ReportFailures.Next(false).first;
    Deliver(DelayOr(kDefaultDelay), [this, achievementId, percent, fail, done] {
        bool ok = false;
        if (!fail)
            for (auto& a : m_Achievements)
                if (a.id == achievementId)
                {
                    // Reports only raise progress: 40 followed by 30 stays 40, and a completed
                    // achievement stays so under later reports. An unknown id never gets here, so
                    // its report answers false.
                    a.percentCompleted = std::max(a.percentCompleted, percent);
                    a.completed = a.completed || percent >= 100.0;
                    ok = true;
                }
        if (done) done(ok);
    });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done)
{
    Record("report score " + leaderboardId);
    const bool fail = !m_SignedIn || leaderboardId.empty() || m_ReportFailures.Next(false).first;
    Deliver(DelayOr(kDefaultDelay), [this, score, leaderboardId, fail, done] {
        if (!fail)
        {
            // emplace stores a board's first score as it is, even a negative one; later ones count
            // only if higher. After 500, a 300 leaves 500 and still answers true.
            auto [it, added] = m_BestScores.emplace(leaderboardId, score);
            if (!added) it->second = std::max(it->second, score);
        }
        if (done) done(!fail);
    });
}

void LocalGamesService::ShowAchievementsUI()
{
    Record("show achievements");
    std::string title = "Achievements stand-in";
    for (const auto& a : m_Achievements)
        title += "\n" + a.id + (a.completed ? " (done)" : "");
    Placeholder::Show(title, {"Close"});
}

void LocalGamesService::ShowLeaderboardUI()
{
    Record("show leaderboard");
    std::string title = "Leaderboard stand-in";
    // std::map orders the boards by id; a best of 500 on a board named weekly gives the line
    // "weekly: 500".
    for (const auto& [board, score] : m_BestScores) title += "\n" + board + ": " + std::to_string(score);
    Placeholder::Show(title, {"Close"});
}
}  // namespace platform::sdk
