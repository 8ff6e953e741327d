/*
 * Runs the start-up chain from server data to loaded bundles. Initialization starts GetServerData,
 * whose answer leads through CheckOldVersion and CheckBundleData to OnBundleResult, and that picks
 * the next step: download, load, advance or retry. m_CurrentProceedIndex, m_MaxProceedIndex and
 * m_State are shared by the download and load phases, so each phase sets them before it sends its
 * request. Answers arrive later through callbacks, which hold a Handle to the screen and look it
 * up again before touching it. A failure in any step restarts the chain at GetServerData.
 */
#include "frame/UIBundle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/ComponentTypes.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "frame/UINetworkProgress.h"
#include "frame/UtilManager.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/UITitle.h"

namespace
{
// Formats with two decimals through std::to_chars, which ignores the locale, so the separator is a
// point everywhere. A value too long for the buffer gives "0.00".
std::string Fixed2(double value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
}
}  // namespace

void RegisterNetworkComponentTypes()
{
    RegisterGameComponent<UIBundle>("UIBundle");
    RegisterGameComponent<UIBaseNetworkProgress>("UIBaseNetworkProgress");
}

// The percentage is cut, not rounded, so 100 appears only when the fraction reaches 1. With done
// 1572864 and total 3145728 the fraction is 0.5 and the English form reads "Downloading 50%
// (1.50MB/3.00MB)".
std::string UIBundle::FormatProgress(int64_t done, int64_t total, std::string_view form)
{
    float fraction = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
    int percent = static_cast<int>(fraction * 100.0f);
    return TextManager::FormatText(form.empty() ? std::string_view("Downloading {0}% ({1}MB/{2}MB)") : form,
                                   {std::to_string(percent), Fixed2(static_cast<double>(done) * Byte2Mega),
                                    Fixed2(static_cast<double>(total) * Byte2Mega)});
}

void UIBundle::Awake()
{
    FindWidgets();
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        kLOADING_DELAY = values->GetFloat("kLOADING_DELAY", kLOADING_DELAY);
}

// Looks the widgets up by their path in the template. A missing object or component leaves a null
// pointer, which is why the other methods test each widget before using it.
void UIBundle::FindWidgets()
{
    platform::GameObject* root = GetGameObject();
    auto component = [root]<class T>(const char* path) -> T* {
        auto* go = platform::ui::FindOptional(root, path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_LabelOfName = component.template operator()<platform::ui::UILabel>("LabelOfName");
    m_LabelOfScript = component.template operator()<platform::ui::UILabel>("Loading/Script");
    m_TextureOfBG = component.template operator()<platform::ui::UITexture>("BG");
    m_RootOfLoading = platform::ui::FindOptional(root, "Loading");
    m_LabelOfProceed = component.template operator()<platform::ui::UILabel>("ProceedLabel");
    m_SpriteOfProceed = component.template operator()<platform::ui::UISprite>("Proceed");
}

// ---------------------------------------------------------------- steps

void UIBundle::Initialization()
{
    SLayer::Initialization();
    m_LoadingDataList = UtilManager::Instance()->ParseToResourceJson<LoadingData>("Scripts/LOADING");
    m_SettingData = DataManager::Instance()->SettingData();
    // Resumes the tips where the last run left off; DisposeObject stores the index again.
    m_LoadingIndex = m_SettingData.LOADING_INDEX;
    if (m_RootOfLoading) m_RootOfLoading->SetActive(false);
    GetServerData();
}

void UIBundle::GetServerData()
{
    platform::Handle<UIBundle> self(this);
    NetworkManager::Instance()->ReqGetServerData([self](bool isError) {
        UIBundle* screen = self.Get();
        // The answer may come after the screen is gone or torn down; going on would restart work
        // that DisposeObject has just stopped.
        if (!screen || screen->m_Disposed) return;
        if (isError)
        {
            platform::Log::Warning("Server data not received");
            screen->RetryLater(kSERVER_DATA);
            return;
        }
        screen->m_FailCount.erase(kSERVER_DATA);
        screen->m_ServerData = DataManager::Instance()->ServerData();
        // True means the update prompt is up and the chain must stop here. It resumes only through
        // the prompt's callback.
        if (screen->CheckOldVersion()) return;
        screen->CheckBundleData();
    });
}

bool UIBundle::CheckOldVersion()
{
    if (m_ServerData.ESSENTIAL_VERSION <= Constants::kVERSION) return false;
    std::string url = m_ServerData.URL;
    platform::Handle<UIBundle> self(this);
    // Coming back from the opened page asks for the server data again, so the version check is
    // repeated and an app that is still too old meets the prompt once more. The url is copied into
    // the callback because m_ServerData can be replaced in the meantime.
    PopupManager::Instance()->OneBtnLocalPopup(0, 10025, 0, false, [self, url] {
        UtilManager::Instance()->OpenURL(url, [self] {
            if (UIBundle* screen = self.Get(); screen && !screen->m_Disposed) screen->GetServerData();
        });
    });
    return true;
}

// Counts one more failure of the step and either schedules a new attempt or asks the player.
// Whatever step failed, the new attempt starts at GetServerData, so the counts in m_FailCount are
// what carries over between rounds.
void UIBundle::RetryLater(const std::string& step)
{
    platform::Handle<UIBundle> self(this);
    const int failures = ++m_FailCount[step];
    if (failures >= kMAX_FAILURES)
    {
        // The same step keeps failing: the player decides when to try again.
        platform::Log::Error("download stopped after " + std::to_string(failures) + " failures of " + step);
        // Clearing the count gives the player's next attempt a full set of automatic retries.
        m_FailCount.erase(step);
        PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [self] {
            if (UIBundle* screen = self.Get(); screen && !screen->m_Disposed) screen->GetServerData();
        });
        return;
    }
    // The delay doubles with each failure: 1 after the first, 2 after the second. The third
    // reaches kMAX_FAILURES and has already returned above, so the cap matters only if that limit
    // is raised.
    float delay = std::min(kRETRY_DELAY * std::pow(2.0f, static_cast<float>(failures - 1)), kRETRY_DELAY_MAX);
    Invoke("GetServerData", delay, [self] {
        if (UIBundle* screen = self.Get(); screen && !screen->m_Disposed) screen->GetServerData();
    });
}

// Drops the counts of the steps that BundleManager now confirms through CheckBundleList and keeps
// the rest, so a bundle that fails in every round still reaches kMAX_FAILURES.
void UIBundle::ForgetSucceeded()
{
    const BundleManager* bundles = BundleManager::Instance();
    std::erase_if(m_FailCount, [bundles](const auto& entry) { return bundles->CheckBundleList(entry.first); });
}

void UIBundle::CheckBundleData()
{
    auto* bundles = BundleManager::Instance();
    // A retry comes through here again, so the packets queued by an earlier round are cleared
    // before the index is requested; otherwise they would be counted twice.
    bundles->ResetLoadPacket();
    bundles->ResetDownloadPacket();
    bundles->Initialization(m_ServerData.VERSION.BUNDLE_VERSION, true,
                            platform::Settings::Get().String("ASSET_SERVER_URL"));
    platform::Handle<UIBundle> self(this);
    bundles->ReqBundleData("BundleData.json", false, [self](BundleManager::kRESULT_TYPE type) {
        if (UIBundle* screen = self.Get(); screen && !screen->m_Disposed) screen->OnBundleResult(type);
    });
}

void UIBundle::OnBundleResult(BundleManager::kRESULT_TYPE type)
{
    using R = BundleManager::kRESULT_TYPE;
    // A count lasts until its own step succeeds: a bundle that downloads but never loads must
    // not start over at every check.
    if (type == R::Error)
    {
        RetryLater(BundleManager::Instance()->GetFailedName());
        return;
    }
    if (type == R::ProceedToTheNext)
        ForgetSucceeded();
    else
        m_FailCount.erase(BundleManager::Instance()->GetIndexName());
    switch (type)
    {
        // A full and a partial download take the same path, because the packet list already holds
        // just what has to be fetched.
        case R::NeedToAll:
        case R::NeedToPart: DownloadBundle(); break;
        case R::ProceedToTheNext: ProceedToTheNext(); break;
        case R::Error: break;
        case R::None:
        case R::AlreadyAllExist: LoadServerBundle(); break;
    }
}

void UIBundle::DownloadBundle()
{
    auto* bundles = BundleManager::Instance();
    m_CurrentProceedIndex = 0;
    m_State = kSTATE::Download;
    m_MaxProceedIndex = bundles->GetDownloadPacketCount();
    if (m_TextureOfBG && m_TextureOfBG->GetMainTexture() && m_RootOfLoading) m_RootOfLoading->SetActive(true);
    // The sizes must be in place before UpdateUI runs, since it returns at once while the list is
    // empty.
    m_BundleSizes = bundles->GetDownloadSizes();
    // Summed in 64 bits because a few large bundles can pass the 32-bit range: three of 1000000000
    // bytes make 3000000000, which is then held at INT32_MAX.
    int64_t total = 0;
    for (int32_t size : m_BundleSizes) total += size;
    m_MaxSize = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    // A second round may find the tip loop of the first still running; two loops would advance the
    // same index and skip tips.
    if (m_CoroutineOfLoading) StopCoroutine(m_CoroutineOfLoading);
    m_CoroutineOfLoading = StartCoroutine(Loading());
    UpdateUI(0);
    platform::Handle<UIBundle> self(this);
    bundles->ReqBundleDownload([self](float per) {
        if (UIBundle* screen = self.Get()) screen->UpdateUI(per);
    });
}

void UIBundle::LoadServerBundle()
{
    auto* bundles = BundleManager::Instance();
    // With no sizes UpdateUI does nothing, so the bar and label keep their last download state
    // while bundles load.
    m_BundleSizes.clear();
    m_State = kSTATE::Load;
    m_CurrentProceedIndex = 0;
    m_MaxProceedIndex = bundles->GetLoadPacketCount();
    // Without packets no result would arrive to move the chain on, so it ends here directly.
    if (m_MaxProceedIndex == 0)
    {
        EndLoadBunlde();
        return;
    }
    UpdateUI(0);
    platform::Handle<UIBundle> self(this);
    bundles->ReqBundleLoad([self](float per) {
        if (UIBundle* screen = self.Get()) screen->UpdateUI(per);
    });
}

// Called once for each finished packet. With m_MaxProceedIndex at 3, the first two calls move to
// packets 1 and 2, and the third ends the phase: a download goes on to loading, a load ends the
// screen.
void UIBundle::ProceedToTheNext()
{
    ++m_CurrentProceedIndex;
    if (m_CurrentProceedIndex < m_MaxProceedIndex)
    {
        UpdateUI(0);
        return;
    }
    if (m_State == kSTATE::Download)
        LoadServerBundle();
    else
        EndLoadBunlde();
}

void UIBundle::EndLoadBunlde()
{
    // Keeps a second call from popping the screen twice.
    if (m_State == kSTATE::Complete) return;
    m_State = kSTATE::Complete;
    if (m_RootOfLoading) m_RootOfLoading->SetActive(false);
    GameManager::Instance()->Pop<UIBundle>();
}

// Adds the full sizes of the finished bundles and the share per (0 to 1) of the current one. Sizes
// 100, 300 and 600 with index 1 and per 0.5 give 100 + 150 = 250 of 1000, a fill of 0.25.
void UIBundle::UpdateUI(float per)
{
    if (m_BundleSizes.empty()) return;
    int64_t done = 0;
    int count = static_cast<int>(m_BundleSizes.size());
    for (int i = 0; i < std::min(m_CurrentProceedIndex, count); ++i) done += m_BundleSizes[static_cast<size_t>(i)];
    if (per > 0 && m_CurrentProceedIndex >= 0 && m_CurrentProceedIndex < count)
        done += static_cast<int64_t>(static_cast<double>(m_BundleSizes[static_cast<size_t>(m_CurrentProceedIndex)]) * per);
    float fraction = m_MaxSize > 0 ? static_cast<float>(done) / static_cast<float>(m_MaxSize) : 0.0f;
    if (m_SpriteOfProceed) m_SpriteOfProceed->SetFillAmount(fraction);
    if (m_LabelOfProceed)
        m_LabelOfProceed->SetText(FormatProgress(done, m_MaxSize, TextManager::Instance()->GetLocalText(kTEXT_PROGRESS)));
}

// ---------------------------------------------------------------- tips

void UIBundle::UpdateLoading()
{
    if (m_LoadingDataList.empty())
    {
        if (m_RootOfLoading) m_RootOfLoading->SetActive(false);
        return;
    }
    int count = static_cast<int>(m_LoadingDataList.size());
    // The saved index may lie outside the current table, and Loading can step past the end of a
    // table with one row; both return to the first tip.
    if (m_LoadingIndex < 0 || m_LoadingIndex >= count) m_LoadingIndex = 0;
    const auto& row = m_LoadingDataList[static_cast<size_t>(m_LoadingIndex)];
    if (m_LabelOfScript) m_LabelOfScript->SetText(TextManager::Instance()->GetLocalText(row.SCRIPT));
    if (m_RootOfLoading) m_RootOfLoading->SetActive(true);
}

// Shows a tip, moves the index on, then waits; four rows run 0, 1, 2, 3, 0. The index therefore
// already names the next tip during the wait, and that is the value DisposeObject saves. The loop
// has no end of its own and must be stopped through m_CoroutineOfLoading.
platform::Task UIBundle::Loading()
{
    while (true)
    {
        UpdateLoading();
        int last = static_cast<int>(m_LoadingDataList.size()) - 1;
        if (m_LoadingIndex == 0)
            m_LoadingIndex = 1;
        else if (m_LoadingIndex == last)
            m_LoadingIndex = 0;
        else
            ++m_LoadingIndex;
        co_await platform::WaitSeconds{kLOADING_DELAY};
    }
}

void UIBundle::ShowDownloadPopup()
{
    if (m_CoroutineOfLoading) StopCoroutine(m_CoroutineOfLoading);
    m_CoroutineOfLoading = {};
    if (m_RootOfLoading) m_RootOfLoading->SetActive(false);
    double megabytes = std::ceil(BundleManager::Instance()->GetDownloadSize());
    TextManager::FormatText(TextManager::Instance()->GetLocalText(10003),
                            {std::to_string(static_cast<int64_t>(megabytes))});
}

// ---------------------------------------------------------------- teardown

void UIBundle::DisposeObject()
{
    // Makes teardown run once, so the title screen is notified a single time. The flag is set
    // first, which also turns away callbacks that arrive from here on.
    if (m_Disposed) return;
    m_Disposed = true;
    auto* data = DataManager::Instance();
    // m_SettingData is the screen's own copy, so the index goes into DataManager's record before
    // that is saved.
    data->SettingData().LOADING_INDEX = m_LoadingIndex;
    data->SaveSettingData();
    if (m_CoroutineOfLoading) StopCoroutine(m_CoroutineOfLoading);
    m_CoroutineOfLoading = {};
    // Drops a retry still waiting from RetryLater.
    CancelInvoke();
    GameManager::Instance()->Notify<UITitle>(UITitle::kNOTIFY::CompleteBundle);
    SLayer::DisposeObject();
}
