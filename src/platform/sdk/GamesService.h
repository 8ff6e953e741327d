#pragma once
// The games service: sign-in, the player's id, sign-out, and saved games by name (open, read,
// commit with metadata, conflict resolution). The stand-in keeps each saved game as one file in
// the data folder, replaced atomically on every commit.
#include <cstdint>
#include <functional>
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
};

// The stored form of one saved game, exposed for tests: a header line, the metadata as one JSON
// line, then the bytes.
std::string EncodeSavedGame(const SnapshotMetadata& metadata, const std::vector<uint8_t>& data);
bool DecodeSavedGame(const std::string& file, SnapshotMetadata* metadata, std::vector<uint8_t>* data);
}  // namespace platform::sdk
