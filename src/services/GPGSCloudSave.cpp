#include <utility>
#include <vector>

#include "frame/PoolManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "services/ServiceManagers.h"
#include "shell/UIToast.h"

namespace
{
namespace sdk = platform::sdk;
constexpr const char* kSAVE_SLOT = "save_data";

void OpenSlot(sdk::OpenCallback done)
{
    // Two devices' saves are settled by keeping the one played longer.
    sdk::GamesService().OpenWithAutomaticConflictResolution(kSAVE_SLOT, sdk::DataSource::ReadCacheOrNetwork,
                                                           sdk::ConflictStrategy::UseLongestPlaytime, std::move(done));
}
}  // namespace

void GPGSManager::SaveGame(const std::string& save, std::function<void(bool)> saveCall)
{
    m_SaveData = save;
    m_SaveCall = saveCall;
    if (!sdk::GamesService().IsAuthenticated())
    {
        platform::Log::Info("SaveGame: not signed in to the games service");
        OnConnect.Invoke(false);
        return;
    }
    OnConnect.Invoke(true);
    // The callbacks hold their own copies: the manager may be gone when the slot answers.
    OpenSlot([save, saveCall](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
        if (status != sdk::SavedGameRequestStatus::Success)
        {
            platform::Log::Warning("SaveGame: opening the cloud slot failed");
            OnConnect.Invoke(false);
            if (saveCall) saveCall(false);
            return;
        }
        sdk::SnapshotMetadataUpdate update;
        update.description = "Saved game at " + DateTime::Now().ToString();
        std::vector<uint8_t> bytes(save.begin(), save.end());
        sdk::GamesService().CommitUpdate(meta, update, bytes,
                                         [saveCall](sdk::SavedGameRequestStatus s, const sdk::SnapshotMetadata&) {
                                             const bool ok = s == sdk::SavedGameRequestStatus::Success;
                                             if (!ok) platform::Log::Warning("SaveGame: writing the cloud slot failed");
                                             OnConnect.Invoke(ok);
                                             if (saveCall) saveCall(ok);
                                         });
    });
}

void GPGSManager::LoadGame(std::function<void(const std::string&)> loadCall)
{
    m_LoadCall = loadCall;
    if (!sdk::GamesService().IsAuthenticated())
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast("Fail Load Game Data, Create DefaultData", false, false, nullptr, 0);
        OnConnect.Invoke(false);
        if (loadCall) loadCall("Fail_LoadData");
        return;
    }
    OpenSlot([loadCall](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
        if (status != sdk::SavedGameRequestStatus::Success)
        {
            platform::Log::Warning("LoadGame: opening the cloud slot failed");
            OnConnect.Invoke(false);
            if (loadCall) loadCall("");
            return;
        }
        sdk::GamesService().ReadBinaryData(meta, [loadCall](sdk::SavedGameRequestStatus s,
                                                            const std::vector<uint8_t>& bytes) {
            const bool read = s == sdk::SavedGameRequestStatus::Success;
            if (!read) platform::Log::Warning("LoadGame: reading the cloud slot failed");
            OnConnect.Invoke(read);
            // An empty slot answers "" like a failed read: there is nothing to restore.
            if (loadCall) loadCall(read && !bytes.empty() ? std::string(bytes.begin(), bytes.end()) : std::string());
        });
    });
}
