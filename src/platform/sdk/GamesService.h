#pragma once
// The games service: sign-in, the player's id, sign-out, and saved games by name (open, read,
// commit with metadata, conflict resolution). The stand-in keeps each saved game as one file in
// the data folder, replaced atomically on every commit.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
enum class SavedGameRequestStatus
{
    Success,
    TimeoutError,
    InternalError,        // e.g. the stored game cannot be read
    AuthenticationError,  // not signed in
    BadInputError,        // bad name or a snapshot that is not open
};

enum class DataSource
{
    ReadCacheOrNetwork,
    ReadNetworkOnly,
};

enum class ConflictStrategy
{
    UseLongestPlaytime,
    UseMostRecentlySaved,
    UseOriginal,
    UseUnmerged,
};

struct SnapshotMetadata
{
    std::string filename;
    std::string description;
    int64_t playedTimeMs = 0;
    int64_t lastModifiedMs = 0;  // epoch milliseconds
    bool isOpen = false;
};

struct SnapshotMetadataUpdate
{
    std::optional<std::string> description;
    std::optional<int64_t> playedTimeMs;
};

// Chooses between two conflicting versions: true keeps `original`, false keeps `unmerged`.
using ConflictResolver = std::function<bool(const SnapshotMetadata& original, const std::vector<uint8_t>& originalData,
                                            const SnapshotMetadata& unmerged, const std::vector<uint8_t>& unmergedData)>;
using OpenCallback = std::function<void(SavedGameRequestStatus, const SnapshotMetadata&)>;

struct AchievementInfo
{
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
};

class IGamesService
{
public:
    virtual ~IGamesService() = default;
    virtual void Authenticate(std::function<void(bool success, const std::string& message)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserId() const = 0;  // empty when signed out
    virtual std::string UserName() const = 0;
    virtual void SignOut() = 0;

    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictStrategy strategy, OpenCallback done) = 0;
    virtual void OpenWithManualConflictResolution(const std::string& name, DataSource source,
                                                  ConflictResolver resolver, OpenCallback done) = 0;
    // An empty slot reads as Success with no bytes; a failure has another status.
    virtual void ReadBinaryData(const SnapshotMetadata& snapshot,
                                std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)> done) = 0;
    virtual void CommitUpdate(const SnapshotMetadata& snapshot, const SnapshotMetadataUpdate& update,
                              const std::vector<uint8_t>& data, OpenCallback done) = 0;
    virtual void Delete(const SnapshotMetadata& snapshot) = 0;

    // Achievements and leaderboards of the signed-in player; every call answers once.
    virtual void LoadAchievements(std::function<void(bool ok, const std::vector<AchievementInfo>&)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool ok)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool ok)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

class LocalGamesService : public IGamesService, public StandIn
{
public:
    // Saved games go to `folder` (default: "saved_games" in the data folder).
    explicit LocalGamesService(std::string folder = "");

    void Authenticate(std::function<void(bool success, const std::string& message)> done) override;
    bool IsAuthenticated() const override { return m_SignedIn; }
    std::string UserId() const override { return m_SignedIn ? m_UserId : std::string(); }
    std::string UserName() const override { return m_SignedIn ? std::string("Local Player") : std::string(); }
    void SignOut() override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictStrategy strategy,
                                             OpenCallback done) override;
    void OpenWithManualConflictResolution(const std::string& name, DataSource source, ConflictResolver resolver,
                                          OpenCallback done) override;
    void ReadBinaryData(const SnapshotMetadata& snapshot,
                        std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)> done) override;
    void CommitUpdate(const SnapshotMetadata& snapshot, const SnapshotMetadataUpdate& update,
                      const std::vector<uint8_t>& data, OpenCallback done) override;
    void Delete(const SnapshotMetadata& snapshot) override;
    void LoadAchievements(std::function<void(bool ok, const std::vector<AchievementInfo>&)> done) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool ok)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool ok)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // Scripting: the achievements the service knows (none by default), failed answers.
    void DefineAchievement(const std::string& id, double percent = 0, bool completed = false);
    void FailNextReport() { m_ReportFailures.Push(true); }
    void FailNextLoadAchievements() { m_AchievementLoadFailures.Push(true); }
    const std::vector<AchievementInfo>& Achievements() const { return m_Achievements; }
    // The best score reported to a leaderboard (nullopt before any).
    std::optional<int64_t> BestScore(const std::string& leaderboardId) const;

    // Scripting.
    void SetAuthenticateResult(bool success, const std::string& message = "") { m_AuthScript.Push({success, message}); }
    void SetSignedIn(bool signedIn) { m_SignedIn = signedIn; }
    void FailNextOpen(SavedGameRequestStatus status) { m_OpenFailures.Push(status); }
    void FailNextRead(SavedGameRequestStatus status) { m_ReadFailures.Push(status); }
    void FailNextCommit(SavedGameRequestStatus status) { m_CommitFailures.Push(status); }
    // Another device's version of `name`, met at the next open.
    bool InjectConflict(const std::string& name, const std::vector<uint8_t>& data, const SnapshotMetadata& metadata);

    std::string Folder() const;
    static bool ValidName(const std::string& name);

private:
    void Open(const std::string& name, std::optional<ConflictStrategy> strategy, ConflictResolver resolver,
              OpenCallback done);
    std::string PathOf(const std::string& name, const char* kind) const;
    std::string m_Folder;
    bool m_SignedIn = false;
    std::string m_UserId = "local-player";
    Script<std::pair<bool, std::string>> m_AuthScript;
    Script<SavedGameRequestStatus> m_OpenFailures, m_ReadFailures, m_CommitFailures;
    Script<bool> m_ReportFailures, m_AchievementLoadFailures;
    std::vector<AchievementInfo> m_Achievements;
    std::map<std::string, int64_t> m_BestScores;
};

// The stored form of one saved game, exposed for tests: a header line, the metadata as one JSON
// line, then the bytes.
std::string EncodeSavedGame(const SnapshotMetadata& metadata, const std::vector<uint8_t>& data);
bool DecodeSavedGame(const std::string& file, SnapshotMetadata* metadata, std::vector<uint8_t>* data);
}  // namespace platform::sdk
