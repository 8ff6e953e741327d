#pragma once
// The services of other subsystems that the player data calls: game-server requests, story
// queries, the currency bar, texts, the games service, the ad flag and analytics. Each link
// is set once by the subsystem that owns the service (tests set fakes); an empty link means
// the service is not there and the call is skipped.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/TableData.h"

// Analytics parameters: ordered keys with their values as text.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct DataBridge
{
    static DataBridge& Get();
    // Puts every link back to its default (tests).
    static void Reset();

    // JSON text of a bundle asset such as "Scripts/ITEM"; none when it is missing.
    std::function<std::optional<std::string>(const std::string& path)> LoadTableText;

    // Game-server requests. Each one's reply is applied and saved before the call returns.
    std::function<void(int missionIndex, std::function<void()> done)> ReqOpenMission;
    std::function<void(int type, int itemCode, int qty, std::function<void()> done)> ReqUpdateBestRecord;
    std::function<void()> ReqFirstPlay;
    std::function<void(int index)> ReqMemoryCutSceneClear;
    std::function<void(int index)> ReqMemoryEndingClear;

    // Story queries. The defaults read the episode table.
    std::function<std::vector<DirectionData>()> GetAllStoryDirection;        // TYPE 0 to 3
    std::function<std::vector<DirectionData>()> GetAllInterrogateDirection;  // TYPE 4
    std::function<std::optional<DirectionData>(int index)> GetDirectionData;
    // INDEX of the episode being played; 0 when none.
    std::function<int()> GetCurrentDirectionIndex;
    // The next episode of the main route.
    std::function<std::optional<DirectionData>()> GetNextDirectionData;
    // The ending episode of an ending kind (UIEndingSlot::kTYPE value).
    std::function<std::optional<DirectionData>(int endingType)> GetEndingDirectionData;
    std::function<bool()> IsStoryPlaying;

    // Screens and frame.
    std::function<void(bool withSfx)> NotifyTopBar;  // UpdateAssetsWithSfx / UpdateAssetsNoSfx
    std::function<void()> ClearTick;                 // restarts the game clock's tick
    std::function<std::string(int id)> GetText;      // downloaded text table
    std::function<std::string()> CurrentLanguageName;

    // Platform services.
    std::function<void(bool ignore)> SetAdsIgnore;
    // Cloud slot "save_data": write a text / read it back ("" or "Fail_LoadData": none).
    std::function<void(const std::string& text, std::function<void(bool ok)> done)> SaveGame;
    std::function<void(std::function<void(const std::string& text)> done)> LoadGame;
    std::function<std::vector<std::string>()> GetPurchasedID;
    std::function<void(const std::string& name, const EventParams& params)> SendEvent;
    std::function<void()> SyncUserID;

    // Notebook screens.
    std::function<void(const std::string& sfx)> PlayEffectSound;  // a kSFX name such as "CONFIRM"
    std::function<void(const MemoryAchivementData& data)> ShowAchievementPopup;
    // Enters an ending as a replay; `entered` runs once the replay has started.
    std::function<void(int directionIndex, std::function<void()> entered)> EnterReplay;
    std::function<void(const std::string& layer)> HideLayer;  // "UIMemory", "UINoteBook"
    std::function<void(int index, int itemCode, int qty, std::function<void()> done)> ReqMemoryEndingReward;
};
