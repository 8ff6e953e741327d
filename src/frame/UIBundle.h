#pragma once
// The start-up download screen: asks for the server data, stops with an update prompt when the
// app is too old, then has BundleManager fetch the index and manifest, download what is
// missing (progress bar, progress label, rotating tips) and load every bundle. It removes
// itself when all is loaded, and its teardown tells the title screen.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/SettingData.h"
#include "frame/BundleManager.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/json/Record.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

// A loading tip of the built-in table "Scripts/LOADING"; SCRIPT is a local text id.
struct LoadingData
{
    int INDEX = 0;
    std::string NAME;
    int SCRIPT = 0;
    GAME_RECORD(INDEX, NAME, SCRIPT)
};

class UIBundle : public SLayer
{
public:
    GAME_NESTED_ENUM(kSTATE, None = 0, Download = 1, Load = 2, Complete = 3)
    static constexpr double Byte2Mega = 1.0 / 1048576.0;
    // Failures in a row of one step (the server data, the index, one bundle) before the player
    // is asked; the ones before are retried automatically, each later than the last.
    static constexpr int kMAX_FAILURES = 3;
    static constexpr float kRETRY_DELAY = 1.0f;
    static constexpr float kRETRY_DELAY_MAX = 8.0f;
    static constexpr int kTEXT_PROGRESS = 21820;  // the download label's form in the local text table

    platform::ui::UILabel* m_LabelOfName = nullptr;
    platform::ui::UILabel* m_LabelOfScript = nullptr;
    platform::ui::UITexture* m_TextureOfBG = nullptr;
    platform::GameObject* m_RootOfLoading = nullptr;
    platform::ui::UILabel* m_LabelOfProceed = nullptr;
    platform::ui::UISprite* m_SpriteOfProceed = nullptr;
    float kLOADING_DELAY = 4.0f;
    int m_CurrentProceedIndex = 0;
    int m_MaxProceedIndex = 0;
    kSTATE m_State = kSTATE::None;
    bool m_IsLocalBundleDownLoad = false;
    bool m_IsReviewVersion = false;
    bool IsSameVersion = false;
    bool IsChecked = false;
    ServerData m_ServerData;
    std::vector<LoadingData> m_LoadingDataList;
    int m_LoadingIndex = 0;
    platform::TaskId m_CoroutineOfLoading;
    SettingData m_SettingData;
    int32_t m_MaxSize = 0;
    std::vector<int32_t> m_BundleSizes;
    // Failures in a row per step, kept until that step succeeds: kSERVER_DATA, the index's file
    // name, or a bundle's name (a bundle succeeds once it is loaded).
    std::map<std::string, int> m_FailCount;
    static constexpr const char* kSERVER_DATA = "server data";

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override {}

    void GetServerData();
    bool CheckOldVersion();
    void CheckBundleData();
    void OnBundleResult(BundleManager::kRESULT_TYPE type);
    void DownloadBundle();
    void LoadServerBundle();
    void ProceedToTheNext();
    void EndLoadBunlde();
    void UpdateUI(float per);
    void UpdateLoading();
    platform::Task Loading();
    void ShowDownloadPopup();

    // "Downloading {0}% ({1:0.00MB}/{2:0.00MB})" for `done` of `total` bytes (0 % of nothing). `form` is the
    // local text of the player's language ({0} percent, {1} and {2} megabytes); empty keeps the English one.
    static std::string FormatProgress(int64_t done, int64_t total, std::string_view form = {});

protected:
    void Awake() override;

private:
    void RetryLater(const std::string& step);
    void ForgetSucceeded();
    void FindWidgets();
    bool m_Disposed = false;
};

// Template component types of the download screen and the progress overlay.
void RegisterNetworkComponentTypes();
