/*
 * Runs each showing of a pooled reward popup. InitRewardPopup stores the list and type, pops a
 * slot per reward, picks title and buttons for the type and shows the layer. A tap then leads
 * through ExitPopUp or TouchAfterADButton to the linked callback and on to Close, which returns
 * the popup and its slots to their pools. m_Open is shared by these paths: it pairs queueing with
 * unqueueing and turns late taps and video reports into no-ops. Callbacks must be linked anew for
 * each showing, because Close clears them.
 */
#include "story_screens/UIEpisodeRewardPopup.h"

#include <string>

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UIToast.h"
#include "story_screens/UIRewardSlot.h"

namespace
{
using RType = PopupManager::RewardType;

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
void SetLabel(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Value(int id) { return std::to_string(TableManager::Instance()->GetValue(id)); }
}  // namespace

void UIEpisodeRewardPopup::Awake()
{
    // Pooled layers are never pushed, so they set themselves up as the registry would.
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_LabelOfTitle = FindWidget<UILabel>(go, "m_LabelOfTitle");
    m_LabelOfAdButton = FindWidget<UILabel>(go, "m_LabelOfAdButton");
    m_LabelOfNomButton = FindWidget<UILabel>(go, "m_LabelOfNomButton");
    m_LabelOfAfterButton = FindWidget<UILabel>(go, "m_LabelOfAfterButton");
    m_LabelOfShopOKButton = FindWidget<UILabel>(go, "m_LabelOfShopOKButton");
    m_RootOfDelayOKButton = FindWidget(go, "m_RootOfDelayOKButton");
    m_RootOfShowADButton = FindWidget(go, "m_RootOfShowADButton");
    m_RootOfAfterADButton = FindWidget(go, "m_RootOfAfterADButton");
    m_RootOfDefaultOKButton = FindWidget(go, "m_RootOfDefaultOKButton");
    m_SingleRoot = FindWidget(go, "m_SingleRoot");
    m_ScrollView = FindWidget<UIScrollView>(go, "m_ScrollView");
    m_Grid = FindWidget<UIGrid>(go, "m_Grid");
    // Without this component the three lists stay empty, and GetListPosition then logs an error
    // and puts the slots of two to four rewards at the origin.
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_2_PositionList = values->GetVec3List("m_2_PositionList");
        m_3_PositionList = values->GetVec3List("m_3_PositionList");
        m_4_PositionList = values->GetVec3List("m_4_PositionList");
    }
    // The click handlers keep a handle, not `this`, so a click that arrives once the popup is gone
    // resolves to null and does nothing.
    platform::Handle<UIEpisodeRewardPopup> self(this);
    auto bind = [&](platform::GameObject* root, void (UIEpisodeRewardPopup::*touch)()) {
        if (auto* b = root ? root->GetComponent<UIButton>() : nullptr)
            b->onClick.Subscribe([self, touch] {
                if (auto* p = self.Get()) (p->*touch)();
            });
    };
    // Both OK buttons take the same path; they differ in when they appear, the first after a delay
    // and the second at once.
    bind(m_RootOfDelayOKButton, &UIEpisodeRewardPopup::TouchJustGetBtn);
    bind(m_RootOfDefaultOKButton, &UIEpisodeRewardPopup::TouchJustGetBtn);
    bind(m_RootOfShowADButton, &UIEpisodeRewardPopup::TouchWatchADBtn);
    bind(m_RootOfAfterADButton, &UIEpisodeRewardPopup::TouchAfterADButton);
}

void UIEpisodeRewardPopup::InitRewardPopup(const std::vector<ItemQtyData>& list, int type)
{
    m_List = list;
    m_Type = type;
    SetRewardSlots(list);
    SetButtons(type);
    Show();
    // Purchases and coupons have the default OK button visible from the start. Every other type
    // waits kSHOW_CONFIRM_BUTTON_DELAY (2 seconds) for its OK button.
    if (type != static_cast<int>(RType::ShopPurchase) && type != static_cast<int>(RType::CouponReward))
    {
        // A timer left from an earlier call would reveal the button too soon: with a second call
        // 1.5 seconds after the first, it would fire after only 0.5 seconds.
        StopDelay();
        m_DelayTask = StartCoroutine(ShowConfirmButton());
    }
}

void UIEpisodeRewardPopup::Show()
{
    // The flag matches this AddPopup with a single RemovePopup, made by Close or DisposeObject.
    if (!m_Open)
    {
        m_Open = true;
        GameManager::Instance()->AddPopup(this);
    }
    SLayer::Show();
}

// Gives the place of slot i when the grid is not used. A single reward sits at the origin, and two
// to four use the template list for that count: count 3 with i 2 returns three[2]. If that list
// holds just two entries, the range check catches 2 >= 2, logs and falls back to the origin.
platform::Vec3 UIEpisodeRewardPopup::GetListPosition(const std::vector<platform::Vec3>& two,
                                                     const std::vector<platform::Vec3>& three,
                                                     const std::vector<platform::Vec3>& four, int count, int i)
{
    const std::vector<platform::Vec3>* list = nullptr;
    switch (count)
    {
    case 1: return {};
    case 2: list = &two; break;
    case 3: list = &three; break;
    case 4: list = &four; break;
    default:
        platform::Log::Error("UIEpisodeRewardPopup: no slot positions for " + std::to_string(count) + " rewards");
        return {};
    }
    if (i < 0 || static_cast<size_t>(i) >= list->size())
    {
        platform::Log::Error("UIEpisodeRewardPopup: the template has no position " + std::to_string(i) + " for " +
                             std::to_string(count) + " rewards");
        return {};
    }
    return (*list)[static_cast<size_t>(i)];
}

// Fills m_MyRewardSlotList in reward order. An empty list pops no slot and leaves both roots as
// active or inactive as they were.
void UIEpisodeRewardPopup::SetRewardSlots(const std::vector<ItemQtyData>& list)
{
    auto* pools = PoolManager::Instance();
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
    {
        if (!pools->HasKey<UIRewardSlot>()) pools->Create<UIRewardSlot>(Constants::kPREFAB_UI_REWARD_SLOT, 1);
        // Up to four rewards use the fixed positions under m_SingleRoot; from five on they go
        // under the grid.
        const bool grid = count > 4;
        SetActive(m_SingleRoot, !grid);
        if (m_Grid) m_Grid->GetGameObject()->SetActive(grid);
        platform::GameObject* parent = grid ? (m_Grid ? m_Grid->GetGameObject() : nullptr) : m_SingleRoot;
        UIRewardSlot* slot = pools->Pop<UIRewardSlot>(parent ? &parent->GetTransform() : nullptr);
        // A slot the pool cannot supply is skipped while i still advances, so the remaining
        // rewards keep their own positions and a gap is left.
        if (!slot) continue;
        // Grid slots stand 160 apart along x, so the fourth one (i = 3) is at 480.
        const platform::Vec3 at = grid ? platform::Vec3{160.0f * static_cast<float>(i), 0, 0}
                                       : GetListPosition(m_2_PositionList, m_3_PositionList, m_4_PositionList, count, i);
        slot->GetGameObject()->GetTransform().SetLocalPosition(at);
        slot->SetMySlot(list[static_cast<size_t>(i)]);
        m_MyRewardSlotList.push_back(slot);
    }
    // The popup is reused, so the scroll offset of its previous showing has to be reset once the
    // new slots are in place.
    if (m_ScrollView) m_ScrollView->ResetPosition();
}

void UIEpisodeRewardPopup::SetButtons(int type)
{
    // Hidden for every type, as a pooled popup may still have it visible from its last showing;
    // ShowConfirmButton brings it back.
    SetActive(m_RootOfDelayOKButton, false);
    const auto kind = static_cast<RType>(type);
    switch (kind)
    {
    case RType::FinishStory:
    case RType::FinishMission:
    case RType::CheckedIllust:
    {
        const bool story = kind == RType::FinishStory;
        SetActive(m_RootOfShowADButton, true);
        // Stays hidden until OnRewardedVideo reports a reward and swaps it in for the ad button.
        SetActive(m_RootOfAfterADButton, false);
        SetActive(m_RootOfDefaultOKButton, false);
        SetLabel(m_LabelOfTitle, Bundle(story ? 1067 : kind == RType::FinishMission ? 1217 : 2545));
        SetLabel(m_LabelOfAdButton,
                 // The ad doubles what the take button pays.
                 story ? TextManager::FormatText(Bundle(1069), {std::to_string(2 * TableManager::Instance()->GetValue(30030))})
                       : Bundle(1218));
        // Uses the plain table value: if it were 50, this label would be formatted with 50 and the
        // ad label with 100.
        SetLabel(m_LabelOfNomButton,
                 story ? TextManager::FormatText(Bundle(1071), {Value(30030)}) : Bundle(1219));
        SetLabel(m_LabelOfAfterButton, Bundle(2546));
        break;
    }
    case RType::ShopPurchase:
    case RType::CouponReward:
    {
        const bool shop = kind == RType::ShopPurchase;
        SetActive(m_RootOfShowADButton, false);
        SetActive(m_RootOfAfterADButton, false);
        SetActive(m_RootOfDefaultOKButton, true);
        SetLabel(m_LabelOfTitle, shop ? Bundle(7003) : TextManager::Instance()->GetLocalText(7202));
        SetLabel(m_LabelOfShopOKButton, shop ? Bundle(1007) : TextManager::Instance()->GetLocalText(1000));
        break;
    }
    // The title and the other buttons keep their previous state here, but InitRewardPopup still
    // starts the delay, so the delayed OK button offers a way out.
    default: platform::Log::Error("UIEpisodeRewardPopup: unknown reward type " + std::to_string(type)); break;
    }
}

// Does not check m_Open when the wait ends, so a path that closes the popup or replaces its
// buttons has to call StopDelay.
platform::Task UIEpisodeRewardPopup::ShowConfirmButton()
{
    co_await platform::WaitSeconds{kSHOW_CONFIRM_BUTTON_DELAY};
    SetActive(m_RootOfDelayOKButton, true);
}

void UIEpisodeRewardPopup::StopDelay()
{
    if (m_DelayTask && IsCoroutineRunning(m_DelayTask)) StopCoroutine(m_DelayTask);
    // Clearing the id makes repeated calls harmless.
    m_DelayTask = {};
}

void UIEpisodeRewardPopup::TouchJustGetBtn()
{
    shell::PlaySfx("CONFIRM");
    ExitPopUp();
}

void UIEpisodeRewardPopup::TouchWatchADBtn()
{
    shell::PlaySfx("CONFIRM");
    // The report may come long after the tap, when the popup may no longer exist, hence the
    // handle. The popup stays open meanwhile.
    platform::Handle<UIEpisodeRewardPopup> self(this);
    AdmobManager::Instance()->ShowRewardedVideo([self](AdmobManager::kSTATE state) {
        if (auto* p = self.Get()) p->OnRewardedVideo(state);
    });
}

void UIEpisodeRewardPopup::OnRewardedVideo(AdmobManager::kSTATE state)
{
    // The ad paused the music.
    SoundManager::Instance()->ResumeBGM();
    // Checked after the music resumes, so the music comes back even if the popup was closed during
    // the video.
    if (!m_Open) return;
    // A failure leaves the buttons alone, so the player can try the video again or take the plain
    // reward. States named in neither branch change nothing but the music.
    if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast(7507, false, false, nullptr, 0, false);
    }
    else if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded)
    {
        SetActive(m_RootOfShowADButton, false);
        SetActive(m_RootOfDelayOKButton, false);
        // If the video ends before the delay does, the timer would otherwise bring the plain OK
        // button back beside the after-ad one, and a tap on it would run the default callback
        // instead.
        StopDelay();
        for (UIRewardSlot* slot : m_MyRewardSlotList)
            if (slot) slot->ShowADReward();
        SetActive(m_RootOfAfterADButton, true);
    }
}

void UIEpisodeRewardPopup::TouchAfterADButton()
{
    shell::PlaySfx("CONFIRM");
    if (!m_Open) return;
    platform::Handle<UIEpisodeRewardPopup> self(this);
    // Moved out and nulled before the call, so a tap that comes in while the callback runs cannot
    // run it a second time.
    auto cb = std::move(m_AfterADCallback);
    m_AfterADCallback = nullptr;
    if (cb) cb();
    // The callback may have destroyed the popup, so the handle is tested before a member is
    // touched. If the callback merely closed it, Close returns at its own check.
    if (self) Close();
}

// Follows the same steps as TouchAfterADButton, but with the default callback.
void UIEpisodeRewardPopup::ExitPopUp()
{
    if (!m_Open) return;
    platform::Handle<UIEpisodeRewardPopup> self(this);
    auto cb = std::move(m_DefaultBtnCallback);
    m_DefaultBtnCallback = nullptr;
    if (cb) cb();
    if (self) Close();
}

void UIEpisodeRewardPopup::Close()
{
    if (!m_Open) return;
    // Cleared first, so that a nested call during the rest of the teardown returns at once.
    m_Open = false;
    StopDelay();
    // Left in place, these would run for the next opener of the pooled popup and keep their
    // captures alive.
    m_DefaultBtnCallback = nullptr;
    m_ADBtnCallback = nullptr;
    m_AfterADCallback = nullptr;
    GameManager::Instance()->RemovePopup(this);
    auto* pools = PoolManager::Instance();
    // The slot list is still read after this push, so the popup object must survive being pooled.
    pools->Push<UIEpisodeRewardPopup>(this);
    for (UIRewardSlot* slot : m_MyRewardSlotList)
        if (slot) pools->Push<UIRewardSlot>(slot);
    // Slots kept in the list would be pushed to the pool again by the next Close.
    m_MyRewardSlotList.clear();
}

// Unlike Close, this runs no callback and pushes no slots. The lobby is notified whether or not
// the popup is open.
void UIEpisodeRewardPopup::DisposeObject()
{
    StopDelay();
    // At shutdown the manager may already be gone; do not make a new one for this.
    if (GameManager::HasInstance())
    {
        GameManager::Instance()->Notify<UILobby>(UILobby::kNOTIFY::ShowReviewPopup);
        if (m_Open) GameManager::Instance()->RemovePopup(this);
    }
    m_Open = false;
    SLayer::DisposeObject();
}
