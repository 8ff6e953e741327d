/*
 * Drives the episode map from the player's saved story data. Showing the screen picks the current
 * chapter, turns its episode list into one pooled row per scene number, scrolls to the row being
 * played and fills the gauge. It then starts a chain of callbacks, from finish reward to package
 * offer to interrogation toast to review prompt, gated by flags that Notify records beforehand.
 * Tabs and markers are found in the template by Awake, which must run before the other steps
 * because they work on those pointers. Callbacks that outlive a call hold a Handle, or look the
 * screen up again, since the screen may be gone by then.
 */
#include "story_screens/UIStoryMode.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/device/Device.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "shell/UITutorial.h"
#include "story/StoryManager.h"
#include "story_screens/UIStoryModeSlot.h"

namespace
{
using T = DirectionData::kTYPE;
constexpr int kLAWFUL_ITEM = 205;
constexpr int kCHAOTIC_ITEM = 206;
constexpr int kCASH_ITEM = 200;
// CheckEpisoodeReward passes over the checked-list entry with this index, so it never brings up
// the finish reward popup.
constexpr int kPROLOGUE_INDEX = 100;
// More scene numbers than this in one chapter means a broken table.
constexpr int kMAX_ROWS = 200;

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

// Null until a DataManager exists, so callers test the result before reading from it.
StoryData* Story() { return DataManager::HasInstance() ? DataManager::Instance()->UserStoryData() : nullptr; }

std::string Text(int id) { return shell::BundleText(id); }

// `end` is handed to the toast, which lets CheckTendencyOpen show a second toast after the first.
// It is passed on only when the pool yields a toast.
void PositiveToast(const std::string& text, std::function<void()> end)
{
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(text, true, false, std::move(end), 0);
}

// A missing node or component gives null instead of an error, so a template may leave parts out;
// the code using these members checks them first.
template <class C>
C* ComponentAt(platform::GameObject* root, const std::string& path)
{
    platform::GameObject* go = platform::ui::FindOptional(root, path);
    return go ? go->GetComponent<C>() : nullptr;
}

// Every component of that type among the node's direct children, in child order.
template <class C>
std::vector<C*> ChildComponents(platform::GameObject* node)
{
    std::vector<C*> out;
    if (!node) return out;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (C* c = node->GetChild(i)->GetComponent<C>()) out.push_back(c);
    return out;
}
}  // namespace

// ---------------------------------------------------------------- chapter tab

void UIChapterButton::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_NowOnObj = platform::ui::FindOptional(go, "m_NowOnObj");
    m_LockedObj = platform::ui::FindOptional(go, "m_LockedObj");
    m_ChapterSprite = ComponentAt<platform::ui::UIWidget>(go, "m_ChapterSprite");
    // The colours are stored in the order of ChapterSatate: 0 for Cleared, 1 for NoOn, 2 for
    // Locked. Without template values the list stays empty and SetChapterButton leaves the
    // sprite's colour alone.
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
        for (const char* name : {"m_TextColor0", "m_TextColor1", "m_TextColor2"})
            m_TextColor.push_back(values->GetColor(name, platform::Color::White()));
    platform::ui::RegisterHandler(this, "OnClickChapterButton", [this] { OnClickChapterButton(); });
}

// Redraws the tab from m_MyState, so whoever changes the state must call this afterwards, as
// SelectCurrentChapter and ChangeChapter do.
void UIChapterButton::SetChapterButton()
{
    SetActive(m_NowOnObj, m_MyState == ChapterSatate::NoOn);
    SetActive(m_LockedObj, m_MyState == ChapterSatate::Locked);
    const size_t i = static_cast<size_t>(m_MyState);
    if (m_ChapterSprite && i < m_TextColor.size()) m_ChapterSprite->SetColor(m_TextColor[i]);
}

void UIChapterButton::OnClickChapterButton()
{
    // m_MyIdx is -1 until SelectCurrentChapter numbers the tabs from 1, so a click before that has
    // no chapter to open.
    if (m_MyIdx <= 0)
    {
        platform::Log::Info("UIChapterButton: a tab without a chapter");
        return;
    }
    if (!m_StoryMode) return;
    if (m_MyState == ChapterSatate::Locked)
    {
        m_StoryMode->PrintToast(Text(1022), false);
        return;
    }
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    // The tab sits on the sliding panel, so toggling the panel here slides it away while the map
    // behind it is rebuilt. If the panel is still moving the toggle is ignored, but the chapter
    // changes all the same.
    m_StoryMode->OnChapterOpen();
    m_StoryMode->ChangeChapter(m_MyIdx);
}

// ---------------------------------------------------------------- progress marker

void UIStoryModeProgressMarker::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_ClearedObj = platform::ui::FindOptional(go, "m_ClearedObj");
    m_UnClearedObj = platform::ui::FindOptional(go, "m_UnClearedObj");
    m_NewOpenObj = platform::ui::FindOptional(go, "m_NewOpenObj");
    m_RewardLabel = ComponentAt<platform::ui::UILabel>(go, "m_RewardLabel");
    m_ProgressRateLabel = ComponentAt<platform::ui::UILabel>(go, "m_ProgressRateLabel");
    platform::ui::RegisterHandler(this, "OnTouchReward", [this] { OnTouchReward(); });
}

void UIStoryModeProgressMarker::DisposeObject()
{
    platform::Log::Error("UIStoryModeProgressMarker::DisposeObject is not implemented");
}

// Copies the reward row, places the marker along the gauge and then works out its state. The map
// sets the gauge values in its Awake; with a width of 0 the marker keeps its template position.
void UIStoryModeProgressMarker::InitMyData(const ProgressRewardData& data)
{
    m_MyData = data;
    if (m_GaugeWidth > 0)
    {
        platform::Transform& tr = GetTransform();
        // PROGRESS_RATE is a percentage, clamped so that a marker cannot leave the gauge. With
        // left -300, width 600 and rate 25, x is -300 + 600 * 25 / 100 = -150.
        const float x = m_GaugeLeft + m_GaugeWidth * static_cast<float>(std::clamp(data.PROGRESS_RATE, 0, 100)) / 100.f;
        tr.SetLocalPosition({x, tr.LocalPosition().y, tr.LocalPosition().z});
    }
    UpdateState();
}

// Derives the state afresh from the saved data each time, so it can be called again after a claim.
// A reward already listed in PROGRESS_REWARD wins over the rate test, which keeps a claimed marker
// from becoming claimable again.
void UIStoryModeProgressMarker::UpdateState()
{
    const StoryData* story = Story();
    // This rate is a fraction while the marker's is a percentage, hence the factor of 100 below. A
    // rate of 0.45 reaches a marker at 40 but not one at 50.
    const float rate = DataManager::HasInstance() ? DataManager::Instance()->GetProgressRate() : 0;
    const bool taken = story && std::find(story->PROGRESS_REWARD.begin(), story->PROGRESS_REWARD.end(),
                                          m_MyData.INDEX) != story->PROGRESS_REWARD.end();
    if (taken)
        m_MyState = MarkerState::FullyCleared;
    else if (rate * 100 >= static_cast<float>(m_MyData.PROGRESS_RATE))
        m_MyState = MarkerState::NoRewardCleared;
    else
        m_MyState = MarkerState::UnCleared;
    const bool full = m_MyState == MarkerState::FullyCleared;
    SetActive(m_ClearedObj, full);
    SetActive(m_UnClearedObj, !full);
    SetActive(m_NewOpenObj, m_MyState == MarkerState::NoRewardCleared);
    if (m_RewardLabel)
    {
        m_RewardLabel->GetGameObject()->SetActive(!full);
        m_RewardLabel->SetText(std::to_string(m_MyData.REWARD_ITEM.QTY));
    }
    if (m_ProgressRateLabel)
        m_ProgressRateLabel->SetText(TextManager::FormatText(Text(1033), {std::to_string(m_MyData.PROGRESS_RATE)}));
}

void UIStoryModeProgressMarker::OnTouchReward()
{
    // Only a marker that is reached but unclaimed sends a request; touches on the other two states
    // do nothing.
    if (m_MyState != MarkerState::NoRewardCleared) return;
    platform::Handle<UIStoryModeProgressMarker> self(this);
    NetworkManager::Instance()->ReqProgressReward(m_MyData.INDEX, m_MyData.REWARD_ITEM.ITEM_CODE,
                                                  m_MyData.REWARD_ITEM.QTY, [self] {
                                                      // The toast does not depend on the marker, so it
                                                      // appears even if the marker is gone. UpdateState
                                                      // then rereads PROGRESS_REWARD rather than assuming
                                                      // the claim is recorded.
                                                      PositiveToast(Text(1084), nullptr);
                                                      if (auto* marker = self.Get()) marker->UpdateState();
                                                  });
}

// ---------------------------------------------------------------- map

void UIStoryMode::Awake()
{
    // A repeated call returns here, so nodes are looked up and handlers registered once.
    if (m_Bound) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* go = GetGameObject();
    m_GridObj = FindOptional(go, "m_GridObj");
    m_ScrollView = ComponentAt<platform::ui::UIScrollView>(go, "m_ScrollView");
    m_InitialTipMent = FindOptional(go, "m_InitialTipMent");
    m_ChapterPanel = FindOptional(go, "m_ChapterPanel");
    m_ArrowIcon = FindOptional(go, "m_ArrowIcon");
    m_ChapterSpr = ComponentAt<platform::ui::UISprite>(go, "m_ChapterSpr");
    m_ChapterTitleLabel = ComponentAt<platform::ui::UILabel>(go, "m_ChapterSpr/Title");
    m_ProgressFill = ComponentAt<platform::ui::UISprite>(go, "m_ProgressFill");
    m_ProgressRateLabel = ComponentAt<platform::ui::UILabel>(go, "m_ProgressRateLabel");
    // These two tutorial anchors are rows, not template nodes; CeateStoryMap fills them and
    // ReturnRows clears them.
    m_NewStoryBtnPanel = nullptr;
    m_LockedStoryBtnPanel = nullptr;
    m_TutorialTendencyPanel = FindOptional(go, "m_TutorialTendencyPanel");
    m_GagePanel = FindOptional(go, "m_GagePanel");
    m_TitlePanel = FindOptional(go, "m_TitlePanel");
    m_RewardPanel = FindOptional(go, "m_RewardPanel");
    // Child order carries meaning: the tab at position i stands for chapter i + 1, and the marker
    // at position i shows entry i of the reward list. Reordering the children in the template
    // would change what they open or show.
    m_ChapterBtns = ChildComponents<UIChapterButton>(FindOptional(go, "m_ChapterPanel/Tabs"));
    for (UIChapterButton* tab : m_ChapterBtns) tab->m_StoryMode = this;
    m_ProgressMarkers = ChildComponents<UIStoryModeProgressMarker>(FindOptional(go, "m_GagePanel/Markers"));

    // The member defaults serve as fallbacks, so a template needs to name only the layout values
    // it changes.
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
    {
        m_OriginCenterY = values->GetFloat("m_OriginCenterY", m_OriginCenterY);
        m_OriginSCPos = values->GetVec3("m_OriginSCPos", m_OriginSCPos);
        m_OriginSCOffset = values->GetVec2("m_OriginSCOffset", m_OriginSCOffset);
        a_Padding = values->GetFloat("a_Padding", a_Padding);
        m_MyHalf = values->GetFloat("m_MyHalf", m_MyHalf);
        m_Start_Pos = values->GetVec3("m_Start_Pos", m_Start_Pos);
        m_Target_Pos = values->GetVec3("m_Target_Pos", m_Target_Pos);
        m_MV_Speed = values->GetFloat("m_MV_Speed", m_MV_Speed);
        m_RowStep = values->GetFloat("m_RowStep", m_RowStep);
        const float left = values->GetFloat("m_GaugeLeft", 0), width = values->GetFloat("m_GaugeWidth", 0);
        for (UIStoryModeProgressMarker* m : m_ProgressMarkers)
        {
            m->m_GaugeLeft = left;
            m->m_GaugeWidth = width;
        }
    }
    platform::ui::RegisterHandler(this, "OnTouchClose", [this] { OnTouchClose(); });
    platform::ui::RegisterHandler(this, "OnChapterOpen", [this] { OnChapterOpen(); });
}

// Matches the code by name and only records a flag; nothing is shown here. The follow-up chain
// reads the flags when it runs, so a notification has to arrive before its step is reached. Names
// outside kNOTIFY are ignored.
void UIStoryMode::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::CheckPackage: m_CheckPackage = true; break;
        case kNOTIFY::CheckReview: m_CheckReviewPopup = true; break;
        case kNOTIFY::CheckInterrogate: m_CheckInterrogateOpen = true; break;
    }
}

void UIStoryMode::DisposeObject()
{
    // Rows sit under this screen; they go back to their pool before it is destroyed.
    ReturnRows();
    // MoveChapterPanel touches members after every frame it waits, so it must not be resumed once
    // the screen is torn down.
    StopAllCoroutines();
    m_IsMove = false;
    SLayer::DisposeObject();
}

int UIStoryMode::GetValue(int index) { return TableManager::Instance()->GetValue(index); }

void UIStoryMode::Show()
{
    m_IsChapter = false;
    if (m_ChapterPanel)
    {
        // Stopping a slide halfway skips the line that clears m_IsMove, so it is cleared by hand;
        // left set, OnChapterOpen would refuse every later tap. The panel also goes back to
        // m_Start_Pos, because the next slide picks its direction from where the panel stands.
        StopAllCoroutines();
        m_IsMove = false;
        m_ChapterPanel->GetTransform().SetLocalPosition(m_Start_Pos);
    }
    if (m_ArrowIcon) m_ArrowIcon->GetTransform().SetLocalRotation(0);

    // The reward list has to be loaded before ShowProgress pairs it with the markers, and the
    // current chapter chosen before ChangeChapter builds its rows.
    m_PG_RewardList = TableManager::Instance()->GetProgressRewardList();
    SelectCurrentChapter();
    ChangeChapter(m_ChapterNum);
    ShowProgress();
    const StoryData* story = Story();
    SetActive(m_InitialTipMent, story && story->ROUND <= 0);
    if (auto* tip = m_InitialTipMent ? m_InitialTipMent->GetComponent<platform::ui::UILabel>() : nullptr)
        tip->SetText(Text(1090));

    SLayer::Show();
    if (platform::device::InternetReachability() == platform::device::NetworkReachability::NotReachable)
        ShowOfflinePopup();
    GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::EndTempTendency);

    const UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    bool tutorial = false;
    // The map tutorial is due when its clear mark is still 0 and the player has cleared at least
    // one prologue episode.
    if (user && user->TUTORIAL_CLEAR.STORYMODE_DT == 0 && StoryManager::HasInstance())
        for (const UserClearData& c : user->STORY.CLEAR)
            if (StoryManager::Instance()->GetDirectionStoryType(c.INDEX) == static_cast<int>(T::Prologue))
                tutorial = true;
    platform::Handle<UIStoryMode> self(this);
    auto chain = [self] {
        if (UIStoryMode* map = self.Get()) map->CheckEpisoodeReward();
    };
    GameManager* gm = GameManager::Instance();
    // The follow-up chain is given to the tutorial as its callback, so popups do not cover it.
    // When no tutorial is due, or one is already open, the chain starts straight away.
    if (tutorial && !gm->HasKey<UITutorial>())
    {
        gm->Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL, chain);
        // Checks that the push really produced a tutorial. Without this fallback nothing would run
        // the chain, and the rewards and offers would not appear on this show.
        if (gm->HasKey<UITutorial>())
            gm->Notify<UITutorial>(UITutorial::TUTORIALTYPE::StoryMode);
        else
        {
            platform::Log::Warning("UIStoryMode: no map tutorial; the follow-ups run at once");
            chain();
        }
    }
    else
        chain();
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("STANBY"));
}

// Asks again each time the popup is dismissed while the device is still offline. The callback
// fetches the map from the GameManager instead of capturing it, so the loop ends if the map has
// been closed.
void UIStoryMode::ShowOfflinePopup()
{
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [] {
        if (platform::device::InternetReachability() != platform::device::NetworkReachability::NotReachable) return;
        if (UIStoryMode* map = GameManager::Instance()->GetObject<UIStoryMode>()) map->ShowOfflinePopup();
    });
}

// Numbers the tabs and sets their states from the player's progress. With chapter 3 current, tabs
// 1 and 2 are Cleared, tab 3 is NoOn and tab 4 onwards is Locked.
void UIStoryMode::SelectCurrentChapter()
{
    if (StoryManager::HasInstance() && Story())
    {
        // 0: no episode at the player's scene; the previous chapter stays.
        const int chapter = StoryManager::Instance()->GetNowDirectionChapter();
        if (chapter != 0) m_ChapterNum = chapter;
    }
    for (size_t i = 0; i < m_ChapterBtns.size(); ++i)
    {
        UIChapterButton* tab = m_ChapterBtns[i];
        const int k = static_cast<int>(i) + 1;
        tab->m_MyIdx = k;
        tab->m_MyState = k == m_ChapterNum ? UIChapterButton::ChapterSatate::NoOn
                         : k > m_ChapterNum ? UIChapterButton::ChapterSatate::Locked
                                            : UIChapterButton::ChapterSatate::Cleared;
        tab->SetChapterButton();
    }
}

// Shows another chapter without touching m_ChapterNum, which keeps the player's own chapter. Zero
// and negative numbers are ignored.
void UIStoryMode::ChangeChapter(int chapter)
{
    if (chapter <= 0) return;
    using S = UIChapterButton::ChapterSatate;
    for (size_t i = 0; i < m_ChapterBtns.size(); ++i)
    {
        UIChapterButton* tab = m_ChapterBtns[i];
        // Only the chosen tab and the one that was on change; locked tabs stay locked. Going from
        // chapter 3 to 1 makes tab 1 NoOn and tab 3 Cleared, so chapter 3 can still be opened
        // again.
        if (static_cast<int>(i) + 1 == chapter)
            tab->m_MyState = S::NoOn;
        else if (tab->m_MyState == S::NoOn)
            tab->m_MyState = S::Cleared;
        else
            continue;
        tab->SetChapterButton();
    }
    m_ChapterDirectionList = TableManager::Instance()->GetChapterList(chapter);
    m_ChapterSpriteName = "Img_Story_Chapter0" + std::to_string(chapter);
    if (m_ChapterSpr) m_ChapterSpr->SetSpriteName(m_ChapterSpriteName);
    if (m_ChapterTitleLabel)
        m_ChapterTitleLabel->SetText(TextManager::FormatText(Text(1091), {std::to_string(chapter)}));
    CeateStoryMap(m_ChapterDirectionList);
}

// Gives the rows back to the pool and forgets them. The playing mark is reset because
// SetPanelCenter searches for it, and a reused row must not carry it into another chapter. The two
// tutorial anchors point at rows, so they are cleared as well.
void UIStoryMode::ReturnRows()
{
    for (UIStoryModeSlot* row : m_SlotList)
    {
        if (!row) continue;
        row->GetTransform().SetLocalPosition({0, 0, 0});
        row->m_IsNowPlaying = false;
        if (PoolManager::HasInstance()) PoolManager::Instance()->Push<UIStoryModeSlot>(row);
    }
    m_SlotList.clear();
    m_LockedStoryBtnPanel = nullptr;
    m_NewStoryBtnPanel = nullptr;
}

// Builds one row for each scene number of the chapter, replacing the rows on show. An empty list
// returns before ReturnRows, so the current rows stay. The list must be in scene order, since the
// range comes from its first and last entries.
void UIStoryMode::CeateStoryMap(const std::vector<DirectionData>& list)
{
    if (list.empty()) return;
    ReturnRows();
    const int first = list.front().SCENE_NUMBER.CURRENT;
    // NEXT of the last episode is the exclusive end: a chapter starting at scene 10 whose last
    // entry has NEXT 13 gives rows for 10, 11 and 12.
    int end = list.back().SCENE_NUMBER.NEXT;
    if (end - first > kMAX_ROWS)
    {
        platform::Log::Error("UIStoryMode: chapter runs from scene " + std::to_string(first) + " to " +
                             std::to_string(end) + "; only " + std::to_string(kMAX_ROWS) + " rows are shown");
        // Caps the loop below: scenes 1 to 500 would become 1 to 201, which is 200 rows.
        end = first + kMAX_ROWS;
    }
    std::vector<std::vector<DirectionData>> rows;
    for (int s = first; s < end; ++s)
    {
        std::vector<DirectionData> scene;
        // Episodes sharing a scene number are the branches of one row. A number with no episode
        // still gets an empty row, so positions stay evenly spaced.
        for (const DirectionData& d : list)
            if (d.SCENE_NUMBER.CURRENT == s) scene.push_back(d);
        rows.push_back(std::move(scene));
    }
    if (!PoolManager::Instance()->HasKey<UIStoryModeSlot>())
    {
        platform::Log::Warning("UIStoryMode: no row pool; the map shows no rows");
        return;
    }
    platform::Transform* parent = m_GridObj ? &m_GridObj->GetTransform() : &GetTransform();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        UIStoryModeSlot* row = PoolManager::Instance()->Pop<UIStoryModeSlot>(parent);
        if (!row) break;  // no pool: logged by the pool
        row->GetTransform().SetLocalPosition({0, -m_RowStep * static_cast<float>(i), 0});
        row->Show();
        row->GetParentUI(this);
        // Each row also receives the following scene's episodes, or null for the last row. The
        // pointer refers to the local `rows`, so it is valid only until this function returns.
        row->SetMyMember(rows[i], i + 1 < rows.size() ? &rows[i + 1] : nullptr);
        m_SlotList.push_back(row);
    }
    if (m_SlotList.size() > 0) m_LockedStoryBtnPanel = m_SlotList[0]->GetGameObject();
    if (m_SlotList.size() > 1) m_NewStoryBtnPanel = m_SlotList[1]->GetGameObject();
    // Runs last because it measures the first, marked and last rows by their final positions.
    SetPanelCenter();
}

// Scrolls to the first row marked as playing. With no marked row the view simply stays at its
// reset position.
void UIStoryMode::SetPanelCenter()
{
    if (!m_ScrollView) return;
    const UIStoryModeSlot* marked = nullptr;
    for (const UIStoryModeSlot* row : m_SlotList)
        if (row->m_IsNowPlaying)
        {
            marked = row;
            break;
        }
    m_ScrollView->ResetPosition();
    if (!marked) return;
    auto* panel = m_ScrollView->GetGameObject()->GetComponent<platform::ui::UIPanel>();
    const float H = panel ? panel->GetBaseClipRegion().height : 0;
    const float C = m_OriginCenterY, half = m_MyHalf, pad = a_Padding;
    const platform::Vec3 P = m_OriginSCPos;
    const platform::Vec2 O = m_OriginSCOffset;
    const float y0 = m_SlotList.front()->GetTransform().LocalPosition().y;
    const float yt = marked->GetTransform().LocalPosition().y;
    const float yl = m_SlotList.back()->GetTransform().LocalPosition().y;
    platform::Transform& sc = m_ScrollView->GetTransform();
    // Row positions run downwards from 0, so this asks whether the marked row lies beyond the
    // first half of the view. With the default layout and H = 800 the limit is -21 + 400 - 25 =
    // 354: a row at -220 stays put, one at -440 scrolls.
    if (yt <= 0 && P.y + H / 2 - C <= std::fabs(yt))
    {
        float m;
        // Close to the end of the list the shift is taken from the last row rather than the marked
        // one, so the view stops near the bottom. With H = 800 and the last row at -1980, marking
        // that row gives 15 < 400 and m = 25 - 800 + 1995 + 160 = 1380.
        if (yt - (yl - (half - pad)) < H / 2)
            m = C - H - (yl - (half - pad)) + 160;
        else
            m = std::fabs(P.y + H / 2 - C + yt - (C + half));
        // The transform and the clip offset move by the same amount in opposite directions, which
        // keeps the clip window still on screen while the rows slide under it. Changing one
        // without the other would cut off the wrong area.
        sc.SetLocalPosition({P.x, P.y + m, P.z});
        if (panel) panel->SetClipOffset({O.x, O.y - m});
        return;
    }
    if (y0 + half - yt < H / 2) return;
    sc.SetLocalPosition(P);
    if (panel) panel->SetClipOffset(O);
}

void UIStoryMode::ShowProgress()
{
    const StoryData* story = Story();
    if (!story) return;
    // Markers without a reward entry are hidden; entries beyond the last marker are not shown.
    for (size_t i = 0; i < m_ProgressMarkers.size(); ++i)
    {
        UIStoryModeProgressMarker* marker = m_ProgressMarkers[i];
        const bool has = i < m_PG_RewardList.size();
        marker->GetGameObject()->SetActive(has);
        if (has) marker->InitMyData(m_PG_RewardList[i]);
    }
    const float rate = DataManager::Instance()->GetProgressRate();
    m_Fill = rate;
    if (m_ProgressFill) m_ProgressFill->SetFillAmount(rate);
    // The cast drops the fraction, so 0.456 reads as 45%, while the fill uses the exact rate.
    if (m_ProgressRateLabel) m_ProgressRateLabel->SetText(std::to_string(static_cast<int>(rate * 100)) + "%");
}

// ---- panel and buttons

void UIStoryMode::OnChapterOpen()
{
    // Taps during a slide are dropped; a slide started halfway would misjudge its direction and
    // leave the arrow out of step with the panel.
    if (m_IsMove) return;
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    m_IsChapter = !m_IsChapter;
    if (m_ArrowIcon) m_ArrowIcon->GetTransform().SetLocalRotation(m_IsChapter ? 180.f : 0.f);
    if (m_ChapterPanel) StartCoroutine(MoveChapterPanel());
}

// Slides the panel in a straight line between its two rest positions. m_MV_Speed is a duration in
// seconds, not a speed: at the default 0.75, half the way is covered after 0.375 s, with y at 285
// between 450 and 120. A value of 0 skips the loop and jumps to the target.
platform::Task UIStoryMode::MoveChapterPanel()
{
    m_IsMove = true;
    platform::Transform& tr = m_ChapterPanel->GetTransform();
    const platform::Vec3 from = tr.LocalPosition();
    const platform::Vec3 d = from - m_Start_Pos;
    // A panel at m_Start_Pos goes to m_Target_Pos; from anywhere else it returns to the start. The
    // small tolerance absorbs float rounding.
    const platform::Vec3 target = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.00001f ? m_Target_Pos : m_Start_Pos;
    float elapsed = 0;
    while (elapsed < m_MV_Speed)
    {
        const float t = m_MV_Speed > 0 ? std::clamp(elapsed / m_MV_Speed, 0.f, 1.f) : 1.f;
        tr.SetLocalPosition(from + (target - from) * t);
        elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
        co_await platform::NextFrame{};
    }
    // The last frame of the loop stops short of the target, so the exact position is set here; the
    // next slide compares against it.
    tr.SetLocalPosition(target);
    m_IsMove = false;
}

void UIStoryMode::OnTouchClose()
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::BACK));
    // Read before the pop, since the map may not exist after it; from there on only locals are
    // used. The flag is still set if the review prompt was not settled here, and the lobby is then
    // told to show it.
    const bool review = m_CheckReviewPopup;
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIStoryMode>();
    if (review) gm->Notify<UILobby>(UILobby::kNOTIFY::ShowReviewPopup);
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
}

void UIStoryMode::PrintToast(const std::string& text, bool isLack)
{
    // One toast at a time: while the last one is still active, a new request is dropped, so
    // repeated taps on a locked tab do not stack messages.
    if (UIToast* last = m_NowToast.Get(); last && last->GetGameObject()->IsActiveSelf()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    m_NowToast = platform::Handle<UIToast>(toast);
    if (isLack)
        toast->SetLackToast(text, UIToast::MoveType::StrengthItem, 0);
    else
        toast->SetToast(text, false, false, nullptr, 0);
}

// ---- tendency routes opened by closet gains

void UIStoryMode::CheckTendencyOpen(int LawfulQty, int ChaoticQty)
{
    // Announces a route whose requirement has just been met. The gains must already be in the item
    // counts, because the earlier count is found by subtracting them.
    if (LawfulQty == 0 && ChaoticQty == 0) return;
    const StoryData* story = Story();
    if (!story || !StoryManager::HasInstance()) return;
    auto episodes = StoryManager::Instance()->GetDirectionFromScene(story->SCENE_NUMBER);
    // A scene with fewer than two episodes has no branch to open.
    if (!episodes || episodes->size() < 2) return;
    auto route = [&](int item) -> const DirectionData* {
        for (const DirectionData& d : *episodes)
            if (!d.IF.empty() && d.IF.front().NEED_INDEX == item) return &d;
        return nullptr;
    };
    auto newlyOpen = [](const DirectionData* d, int gained) {
        if (!d) return false;
        const int qty = DataManager::Instance()->GetItemQty(d->IF.front().NEED_INDEX);
        // True only when this gain crossed the threshold. With 10 needed and 3 gained, holding 11
        // counts (8 before), holding 15 does not (12 before). A gain of 0 can never satisfy both
        // halves.
        return qty - gained < d->IF.front().NEED_QTY && qty >= d->IF.front().NEED_QTY;
    };
    const bool lawful = newlyOpen(route(kLAWFUL_ITEM), LawfulQty);
    const bool chaotic = newlyOpen(route(kCHAOTIC_ITEM), ChaoticQty);
    const std::string scene = std::to_string(episodes->front().SCENE_NUMBER.CURRENT);
    const std::string chaoticText = TextManager::FormatText(Text(1083), {scene});
    if (lawful)
    {
        std::function<void()> next;
        // When both routes open together, the chaotic toast waits for the lawful one to end.
        if (chaotic) next = [chaoticText] { PositiveToast(chaoticText, nullptr); };
        PositiveToast(TextManager::FormatText(Text(1082), {scene}), next);
    }
    else if (chaotic)
        PositiveToast(chaoticText, nullptr);
}

// ---- follow-up chain

void UIStoryMode::CheckEpisoodeReward()
{
    // Looks for the first finish reward not yet taken. One reward is offered per run; any others
    // wait for a later run of the chain.
    const StoryData* story = Story();
    const RewardGetData* pending = nullptr;
    if (story)
        for (const RewardGetData& c : story->CHECKED_LIST)
            if (!c.TORF && c.INDEX != kPROLOGUE_INDEX)
            {
                pending = &c;
                break;
            }
    if (!pending)
    {
        CheckPackage();
        return;
    }
    // Copied out because the popup's buttons are pressed later, when the pointer into the checked
    // list may no longer hold.
    const int index = pending->INDEX;
    ItemQtyData cash;
    cash.ITEM_CODE = kCASH_ITEM;
    cash.QTY = GetValue(30030);
    platform::Handle<UIStoryMode> self(this);
    auto take = [self, index](bool isAd) {
        NetworkManager::Instance()->ReqObtainEpisodeReward(index, isAd, [self] {
            // The chain goes on only when the reward request calls back, so the package offer does
            // not appear over the reward popup.
            if (UIStoryMode* map = self.Get()) map->CheckPackage();
        });
    };
    PopupManager::Instance()->RewardPopup({cash}, PopupManager::RewardType::FinishStory, [take] { take(false); },
                                          [take] { take(true); });
}

void UIStoryMode::CheckPackage()
{
    // For the paths that show no offer: drops the request and moves on. It captures `this`
    // directly, which holds because it is only called before this method returns.
    auto next = [this] {
        m_CheckPackage = false;
        SetOpenToast();
    };
    if (!m_CheckPackage)
    {
        SetOpenToast();
        return;
    }
    const StoryData* story = Story();
    if (!story || story->CLEAR.empty())
    {
        next();
        return;
    }
    // The offer depends on the last cleared episode, matched against indices kept in the value
    // table. If it equals value 30022 or 30023, for example, shop row 263 is offered; no match
    // means no offer.
    const int last = story->CLEAR.back().INDEX;
    int shopIndex = 0;
    if (last == GetValue(30021))
        shopIndex = 262;
    else if (last == GetValue(30022) || last == GetValue(30023))
        shopIndex = 263;
    else if (last == GetValue(30024) || last == GetValue(30025))
        shopIndex = 264;
    else if (last == GetValue(30026) || last == GetValue(30027))
        shopIndex = 265;
    else if (last == GetValue(30028) || last == GetValue(30029))
        shopIndex = 266;
    if (shopIndex == 0)
    {
        next();
        return;
    }
    const ShopData* row = TableManager::Instance()->GetShopData(shopIndex);
    if (!row)
    {
        platform::Log::Warning("UIStoryMode: no shop row " + std::to_string(shopIndex) + " to offer");
        next();
        return;
    }
    // A row with a purchase limit is skipped once the player holds its receipt. MAX_PURCHASE 0
    // bypasses the receipt check, so such a row can be offered again.
    if (row->MAX_PURCHASE != 0 && DataManager::Instance()->CheckReceipt(row->AOS_ID))
    {
        platform::Log::Info("[SKIPPING PACKAGE] USER ALREADY HAS PD NO." + std::to_string(shopIndex));
        next();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UIPackagePopup>())
    {
        // Another offer is open; its close does not belong to this chain.
        next();
        return;
    }
    platform::Handle<UIStoryMode> self(this);
    PopupManager::Instance()->PackagePopup(shopIndex, [self] {
        if (UIStoryMode* map = self.Get())
        {
            map->m_CheckPackage = false;
            map->SetOpenToast();
        }
    });
    // If no popup came up, its close callback cannot be relied on to continue the chain, so it
    // continues from here.
    if (!gm->HasKey<UIPackagePopup>()) next();
}

void UIStoryMode::SetOpenToast()
{
    const StoryData* story = Story();
    if (m_CheckInterrogateOpen && story && story->ROUND == 0 && StoryManager::HasInstance())
    {
        std::set<int> codes;
        for (const DirectionData& d : StoryManager::Instance()->GetAllInterrogateDirection())
        {
            if (d.IF.empty()) continue;
            const IfData& first = d.IF.front();
            // Picks interrogations whose first condition names the scene just before the player's
            // current one: at scene 13, those that need scene 12.
            if (first.NEED_TYPE != IfData::kTYPE::SceneNumber || first.NEED_INDEX != story->SCENE_NUMBER - 1) continue;
            // The hundreds of the episode number select the character, and the set drops repeats:
            // 302 and 304 both give 3 + 1 = 4, so that name is listed once.
            codes.insert(StoryManager::FileEpisodeNumber(d.DIRECTION_FILE) / 100 + 1);
        }
        static const int kTEXTS[] = {1113, 1114, 1126, 1127};
        if (codes.empty())
            platform::Log::Info("UIStoryMode: no interrogation opened by scene " + std::to_string(story->SCENE_NUMBER - 1));
        else if (codes.size() <= 4)
        {
            std::vector<std::string> names;
            for (int c : codes) names.push_back(Text(c));
            // The message depends on how many names it must hold: one name uses text 1113, two use
            // 1114. The size checks above keep the index within the four entries.
            PositiveToast(TextManager::FormatText(Text(kTEXTS[codes.size() - 1]), names), nullptr);
        }
        else
            platform::Log::Warning("UIStoryMode: more than four interrogation characters");
    }
    // Cleared whether or not a toast was shown, so the same opening is not announced on the next
    // show. The review step follows at once without waiting for the toast.
    m_CheckInterrogateOpen = false;
    CheckReviewPopup();
}

// Decides whether to ask for a review, in round 0 only. Leaving through the early returns keeps
// the flag, and OnTouchClose passes a flag that is still set to the lobby.
void UIStoryMode::CheckReviewPopup()
{
    const StoryData* story = Story();
    if (!m_CheckReviewPopup || !story || story->ROUND != 0)
    {
        platform::Log::Info("UIStoryMode: no review prompt now");
        return;
    }
    if (!StoryManager::HasInstance()) return;
    StoryManager* sm = StoryManager::Instance();
    int lastMain = 0;
    bool anyMain = false;
    for (const UserClearData& c : story->CLEAR)
    {
        const int type = sm->GetDirectionStoryType(c.INDEX);
        if (type == static_cast<int>(T::Main_Normal) || type == static_cast<int>(T::Main_Tendency))
        {
            anyMain = true;
            // Overwritten on each match, so it ends as the last main episode in the clear list,
            // even when other episode types follow it.
            lastMain = c.INDEX;
        }
    }
    bool ask = false;
    if (anyMain)
        ask = lastMain == 110 || lastMain == 111 || lastMain == 112;
    else
    {
        // With no main episode cleared, the prompt instead depends on whether any checked episode
        // belongs to the scene given by value 30016.
        const int scene = GetValue(30016);
        for (const RewardGetData& c : story->CHECKED_LIST)
            if (sm->GetDirectionSceneNumber(c.INDEX) == scene) ask = true;
    }
    if (ask)
    {
        platform::Handle<UIStoryMode> self(this);
        PopupManager::Instance()->ReviewPopup([self] {
            // The flag is dropped only when the popup calls back, so closing the map before then
            // still leaves the prompt for the lobby.
            if (auto* map = self.Get()) map->m_CheckReviewPopup = false;
        });
        return;
    }
    m_CheckReviewPopup = false;
}
