/*
 * Signs the player in to the games service, counts play time and moves the player record to and
 * from one cloud slot. The service answers through callbacks, so those that touch the manager hold
 * a platform::Handle and look it up first. A save passes from SaveGame to Commit, which opens the
 * slot and writes it; saves asked during a write are gathered for the next one. A load goes
 * through LoadSnapshot, whose failed read sets m_LoadFailed, and SaveGame then refuses until a
 * later read succeeds.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TimeExtension.h"
#include "frame/UINetworkLoading.h"
#include "platform/json/Json.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "services/ServiceManagers.h"
#include "shell/UITitle.h"
#include "shell/UIToast.h"

namespace
{
namespace sdk = platform::sdk;

// Saving and loading both open the slot here, so they share one slot name, data source and
// conflict strategy. The strategy compares the played time stored with each snapshot, which Commit
// fills in.
void OpenSlot(sdk::OpenCallback done)
{
    // Two devices' saves are settled by keeping the one played longer.
    sdk::GamesService().OpenWithAutomaticConflictResolution(GPGSManager::kSAVE_SLOT, sdk::DataSource::ReadCacheOrNetwork,
                                                           sdk::ConflictStrategy::UseLongestPlaytime, std::move(done));
}
}  // namespace

// ---------------------------------------------------------------- sign-in

void GPGSManager::Initialization()
{
    m_Initialized = true;
    platform::Log::Notice("GPGS INIT SUCCESS");
}

// OnConnect is static and outlives the instance, so its listeners are dropped here; otherwise they
// would still be subscribed when a new manager raises the event.
void GPGSManager::DisposeObject()
{
    OnConnect.Clear();
    SingletonGameObject<GPGSManager>::DisposeObject();
}

// LoginCall holds one callback until FinishLogin takes it, so a second Login before the first is
// answered replaces the earlier callback.
void GPGSManager::Login(std::function<void()> call)
{
    LoginCall = std::move(call);
    auto& games = sdk::GamesService();
    if (games.IsAuthenticated())
    {
        // Already signed in: no event, but a first connection still takes the cloud record.
        if (DataManager::Instance()->SettingData().IS_FIRST_CONNECTION)
        {
            platform::Handle<GPGSManager> self(this);
            // The load's bool is ignored: the player gets in whether or not a cloud record
            // arrived.
            DataManager::Instance()->LoadGPGS([self](bool) {
                if (GPGSManager* m = self.Get()) m->FinishLogin();
            });
            return;
        }
        FinishLogin();
        return;
    }
    platform::Handle<GPGSManager> self(this);
    games.Authenticate([self](bool success, const std::string& message) {
        if (GPGSManager* m = self.Get()) m->OnLoginAnswer(success, message);
    });
}

void GPGSManager::LoginWithSaveData(std::function<void()> call)
{
    platform::Log::Info("LOGIN ATTEMPT ON GPGS");
    Login(std::move(call));
}

// A failure leaves LoginCall unrun and ends the loading screen. On success FinishLogin comes
// before OnConnect, so the login callback has run by the time listeners hear true.
void GPGSManager::OnLoginAnswer(bool success, const std::string& message)
{
    if (!success)
    {
        platform::Log::Warning("LOGIN FAILED: " + message);
        GameManager::Instance()->Notify<UITitle>(UITitle::kNOTIFY::SignInFailure);
        GameManager::Instance()->Hide<UINetworkLoading>();
        OnConnect.Invoke(false);
        return;
    }
    platform::Log::Info("LOGIN SUCCESS");
    platform::Handle<GPGSManager> self(this);
    auto done = [self] {
        GPGSManager* m = self.Get();
        if (!m) return;
        m->FinishLogin();
        OnConnect.Invoke(true);
    };
    if (DataManager::Instance()->SettingData().IS_FIRST_CONNECTION)
        DataManager::Instance()->LoadGPGS([done](bool) { done(); });
    else
        done();
}

// The callback is moved out and the member emptied before the call. It therefore runs once, and a
// callback that calls Login again does not have its new LoginCall wiped afterwards.
void GPGSManager::FinishLogin()
{
    auto call = std::move(LoginCall);
    LoginCall = nullptr;
    if (call) call();
}

void GPGSManager::Logout(std::function<void()> call)
{
    if (sdk::GamesService().IsAuthenticated()) sdk::GamesService().SignOut();
    if (call) call();
}

std::string GPGSManager::GetUserId() const
{
    auto& games = sdk::GamesService();
    return games.IsAuthenticated() ? games.UserId() : std::string();
}

// ---------------------------------------------------------------- played time

void GPGSManager::Update()
{
    // Unscaled time keeps the count independent of the game's time scale, and time without focus
    // is not counted as played.
    if (platform::Engine::Get().HasFocus()) m_PlayedSeconds += platform::Clock::Get().UnscaledDeltaTime();
}

// Returns whole milliseconds and keeps the fraction for the next take, so frequent takes lose
// nothing to rounding. With 1.2345 s counted, 1234 is returned and about 0.0005 s stays. The
// returned time is gone from the counter, so the caller has to add it to the record.
int64_t GPGSManager::TakePlayedMs()
{
    const double whole = std::floor(m_PlayedSeconds * 1000.0);
    m_PlayedSeconds -= whole / 1000.0;
    return static_cast<int64_t>(whole);
}

// Text that does not parse to an object gives 0, as does a PLAY_TIME that is absent or not an
// integer, such as 12.5. A negative value is raised to 0.
int64_t GPGSManager::PlayedTimeOf(const std::string& recordText)
{
    platform::json::Json record = platform::json::Json::parse(recordText, nullptr, false);
    if (!record.is_object()) return 0;
    auto it = record.find("PLAY_TIME");
    if (it == record.end() || !it->is_number_integer()) return 0;
    return std::max<int64_t>(0, it->get<int64_t>());
}

// ---------------------------------------------------------------- saving

void GPGSManager::SaveGame(const std::string& save, std::function<void(bool)> saveCall)
{
    // Both refusals below answer saveCall before SaveGame returns; an accepted save is answered
    // from the finish step in Commit.
    if (m_LoadFailed)
    {
        platform::Log::Warning("SaveGame: the cloud slot could not be read in this run; it is left as it is");
        OnConnect.Invoke(false);
        if (saveCall) saveCall(false);
        return;
    }
    if (!sdk::GamesService().IsAuthenticated())
    {
        platform::Log::Info("SaveGame: not signed in to the games service");
        OnConnect.Invoke(false);
        if (saveCall) saveCall(false);
        return;
    }
    // The text is replaced but the callbacks add up. If B and then C are asked while A is being
    // written, B's text is skipped, C is written next and both callbacks hear C's result.
    m_SaveData = save;
    m_PendingCalls.push_back(std::move(saveCall));
    m_SavePending = true;
    if (!m_Committing) Commit();
}

// Moves the waiting callbacks to m_SaveCalls, which ties them to this write; callbacks added to
// m_PendingCalls from now on belong to the next one.
void GPGSManager::Commit()
{
    m_Committing = true;
    m_SavePending = false;
    m_SaveCalls = std::move(m_PendingCalls);
    m_PendingCalls.clear();
    // A copy, because another SaveGame may replace m_SaveData before the service answers.
    const std::string text = m_SaveData;
    OnConnect.Invoke(true);
    platform::Handle<GPGSManager> self(this);
    // Every outcome of the open and the write has to end here. A path that skipped it would leave
    // m_Committing true, and later saves would queue without being written.
    auto finish = [self](bool ok) {
        GPGSManager* m = self.Get();
        if (!m) return;
        // Taken into a local first, so a callback that asks for another save cannot change the
        // list being walked.
        auto calls = std::move(m->m_SaveCalls);
        m->m_SaveCalls.clear();
        m->m_Committing = false;
        OnConnect.Invoke(ok);
        for (auto& c : calls)
            if (c) c(ok);
        // The newest text asked for meanwhile goes next.
        if (m->m_SavePending && !m->m_LoadFailed && sdk::GamesService().IsAuthenticated()) m->Commit();
        else if (m->m_SavePending)
        {
            // A read failed or the sign-in ended during the write, so the waiting saves are
            // refused as SaveGame would refuse them, and their callbacks get false instead of no
            // answer.
            m->m_SavePending = false;
            auto dropped = std::move(m->m_PendingCalls);
            m->m_PendingCalls.clear();
            for (auto& c : dropped)
                if (c) c(false);
        }
    };
    OpenSlot([text, finish](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
        if (status != sdk::SavedGameRequestStatus::Success)
        {
            platform::Log::Warning("SaveGame: opening the cloud slot failed (" + std::to_string(static_cast<int>(status)) +
                                   ")");
            finish(false);
            return;
        }
        sdk::SnapshotMetadataUpdate update;
        update.description = "Saved game at " + DateTime::Now().ToString();
        // Read from the text being written, so the metadata agrees with the record. A record
        // without PLAY_TIME counts as 0 and loses to a longer-played one in a conflict.
        update.playedTimeMs = PlayedTimeOf(text);
        std::vector<uint8_t> bytes(text.begin(), text.end());
        sdk::GamesService().CommitUpdate(meta, update, bytes,
                                         [finish](sdk::SavedGameRequestStatus s, const sdk::SnapshotMetadata&) {
                                             const bool ok = s == sdk::SavedGameRequestStatus::Success;
                                             if (!ok) platform::Log::Warning("SaveGame: writing the cloud slot failed");
                                             finish(ok);
                                         });
    });
}

// ---------------------------------------------------------------- loading

void GPGSManager::LoadGame(std::function<void(const std::string&)> loadCall)
{
    m_LoadCall = loadCall;
    // Failed and SignedOut both end in the default case; a caller that has to tell them apart uses
    // LoadSnapshot.
    LoadSnapshot([loadCall](LoadResult result, const std::string& text) {
        if (!loadCall) return;
        switch (result)
        {
            case LoadResult::Found: loadCall(text); return;
            case LoadResult::Empty: loadCall(""); return;
            default: loadCall(kFAIL_LOAD); return;
        }
    });
}

// Being signed out is settled before the slot is opened and does not set m_LoadFailed, so saves
// are not blocked by it after a later sign-in.
void GPGSManager::LoadSnapshot(std::function<void(LoadResult, const std::string&)> loadCall)
{
    if (!sdk::GamesService().IsAuthenticated())
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast("Fail Load Game Data, Create DefaultData", false, false, nullptr, 0);
        if (loadCall) loadCall(LoadResult::SignedOut, "");
        return;
    }
    platform::Handle<GPGSManager> self(this);
    // A failed read means the slot may hold a record this run never saw: nothing overwrites it.
    auto failed = [self, loadCall](const char* what) {
        platform::Log::Warning(std::string("LoadGame: ") + what + "; the cloud slot is not written in this run");
        // Only the flag needs the manager. The event is static and loadCall is captured, so both
        // are still told when the manager is gone.
        if (GPGSManager* m = self.Get()) m->m_LoadFailed = true;
        OnConnect.Invoke(false);
        if (loadCall) loadCall(LoadResult::Failed, "");
    };
    OpenSlot([self, loadCall, failed](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
        if (status != sdk::SavedGameRequestStatus::Success)
        {
            failed("opening the cloud slot failed");
            return;
        }
        sdk::GamesService().ReadBinaryData(meta, [self, loadCall, failed](sdk::SavedGameRequestStatus s,
                                                                    const std::vector<uint8_t>& bytes) {
            if (s != sdk::SavedGameRequestStatus::Success)
            {
                failed("reading the cloud slot failed");
                return;
            }
            // The slot's content is known again: writes may go on.
            if (GPGSManager* m = self.Get()) m->m_LoadFailed = false;
            // Zero bytes is still a successful read: the write block is lifted above, so a first
            // save can fill the slot.
            if (bytes.empty())
            {
                OnConnect.Invoke(false);
                if (loadCall) loadCall(LoadResult::Empty, "");
                return;
            }
            platform::Log::Info("LoadGame: cloud record read (" + std::to_string(bytes.size()) + " bytes)");
            OnConnect.Invoke(true);
            if (loadCall) loadCall(LoadResult::Found, std::string(bytes.begin(), bytes.end()));
        });
    });
}
