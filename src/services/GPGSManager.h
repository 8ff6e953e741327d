#pragma once
// The games service: sign-in, sign-out and the one cloud-save slot of the player record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"

class GPGSManager : public SingletonGameObject<GPGSManager>
{
public:
    // What a read of the cloud slot found.
    enum class LoadResult
    {
        Found,
        Empty,
        Failed,
        SignedOut,
    };
    static constexpr const char* kSAVE_SLOT = "save_data";
    static constexpr const char* kFAIL_LOAD = "Fail_LoadData";

    static inline platform::Event<bool> OnConnect;

    void Initialization();
    // Signs in (Google, Apple, account link). On the first connection the cloud record is loaded
    // before `call` runs, signed in before or not. On a failed sign-in the title hears
    // SignInFailure and `call` never runs.
    void Login(std::function<void()> call);
    void LoginWithSaveData(std::function<void()> call);
    void Logout(std::function<void()> call);
    std::string GetUserId() const;
    bool IsInitialized() const { return m_Initialized; }
    void DisposeObject() override;

    // Cloud slot "save_data" (GPGSCloudSave.cpp). One commit runs at a time; saves asked
    // meanwhile are folded into one write of the newest text, and every callback hears how that
    // write went. Signed out, or after a failed read in this run (the slot may hold a record this
    // run never saw), nothing is written and the callback gets false.
    void SaveGame(const std::string& save, std::function<void(bool ok)> saveCall);
    // The text found, "" for an empty slot, kFAIL_LOAD for a failed read or when signed out
    // (with a toast).
    void LoadGame(std::function<void(const std::string& text)> loadCall);
    void LoadSnapshot(std::function<void(LoadResult, const std::string& text)> loadCall);
    bool HasFailedLoad() const { return m_LoadFailed; }

    // Real time played since the last take, for the record's PLAY_TIME.
    int64_t TakePlayedMs();
    // The played time a save carries: the record's PLAY_TIME (0 when the text has none).
    static int64_t PlayedTimeOf(const std::string& recordText);

    std::string m_SaveData;
    std::function<void(const std::string&)> m_LoadCall;
    std::function<void()> LoginCall;

protected:
    void Update() override;

private:
    void OnLoginAnswer(bool success, const std::string& message);
    void FinishLogin();
    void Commit();

    bool m_Initialized = false;
    bool m_LoadFailed = false;
    bool m_Committing = false;
    bool m_SavePending = false;
    std::vector<std::function<void(bool)>> m_SaveCalls;     // of the write under way
    std::vector<std::function<void(bool)>> m_PendingCalls;  // of the newest text, written next
    double m_PlayedSeconds = 0;
};
