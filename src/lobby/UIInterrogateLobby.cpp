/*
 * Runs the interrogation room: the character on view, the strip of episode buttons, the panel of
 * line rows, the favour gauge and the closing result banner. OpenRoom sets the character on the
 * room and the nav before showing either, since both refuse to show without one. A button works
 * out its state from the story record; a press buys the episode if needed, resets the room's
 * result to a failure, hides both screens and enters the story. Choices in the story may then set
 * the result through TakeChoiceResult. Buttons and rows are pooled: hiding the nav gives them
 * back, and InitInterrogateNav has to build them again.
 */
#include "lobby/UIInterrogateLobby.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/InterrogateRules.h"
#include "lobby/UIBullyingSlot.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIInterrogateSetting.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "shell/UITutorial.h"
#include "story/StoryManager.h"
#include "story_screens/UISpineCharacter.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIScript.h"

namespace
{
using platform::ui::FindOptional;
using State = UIInterrogateSlot::MyState;

void Active(const platform::Handle<platform::GameObject>& go, bool on)
{
    if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

// Gives an empty handle both when the path is missing and when the object there lacks the
// component, so callers test only the handle.
template <class T>
platform::Handle<T> Comp(platform::GameObject* root, const char* path)
{
    platform::GameObject* go = FindOptional(root, path);
    return platform::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }

// The four characters of the room have codes 2 to 5. Show subtracts 2 from the code to index its
// theme list, so a wider range here needs a longer list there.
bool ValidCode(int code) { return code >= 2 && code <= 5; }

// The number after "_EPISODE_" in a script name; 0 without one.
int EpisodeNumber(const std::string& file)
{
    const std::string key = "_EPISODE_";
    const size_t at = file.find(key);
    if (at == std::string::npos) return 0;
    size_t i = at + key.size();
    int n = 0;
    bool any = false;
    // The bound stops after nine digits at most: n is below 100000000 before each step, so it ends
    // at 999999999 or less and fits an int. A name containing "_EPISODE_203" gives 203.
    while (i < file.size() && std::isdigit(static_cast<unsigned char>(file[i])) && n < 100000000)
    {
        n = n * 10 + (file[i++] - '0');
        any = true;
    }
    return any ? n : 0;
}

const StoryData* Story() { return DataManager::Instance()->UserStoryData(); }
}  // namespace

// ---------------------------------------------------------------- room

bool UIInterrogateLobby::OpenRoom(int code)
{
    GameManager* gm = GameManager::Instance();
    // Push only when the screen is absent, so coming back from a story reuses the room that was
    // merely hidden.
    if (!gm->HasKey<UIInterrogateLobby>()) gm->Push<UIInterrogateLobby>(Constants::kPREFAB_UI_INTERROGATE_LOBBY);
    UIInterrogateLobby* room = gm->GetObject<UIInterrogateLobby>();
    if (!room) return false;
    room->SetCharacter(code);
    gm->Show<UIInterrogateLobby>();
    if (!gm->HasKey<UIInterrogateNav>()) gm->Push<UIInterrogateNav>(Constants::kPREFAB_UI_INTERROGATE_NAV);
    // Has to come before Show, which does nothing while the nav has no character. It also rebuilds
    // the buttons and rows that hiding the nav gave back.
    if (UIInterrogateNav* nav = gm->GetObject<UIInterrogateNav>()) nav->InitInterrogateNav(code);
    gm->Show<UIInterrogateNav>();
    return true;
}

// Without a room there is nothing to have succeeded in, so the answer is a failure.
UIInterrogateLobby::Result UIInterrogateLobby::CurrentResult()
{
    UIInterrogateLobby* room = GameManager::Instance()->GetObject<UIInterrogateLobby>();
    return room ? room->m_MyResult : Result::Fail;
}

UIInterrogateLobby::Result UIInterrogateLobby::ResultOfCode(int itemCode)
{
    if (itemCode == static_cast<int>(Result::Success)) return Result::Success;
    if (itemCode != static_cast<int>(Result::Fail))
        platform::Log::Error("an interrogation result of unknown code " + std::to_string(itemCode) + " counts as a failure");
    return Result::Fail;
}

// The first ClearTORF row decides and later ones are ignored. Rewards without such a row leave the
// result as it was, so a choice that only gives items does not undo an earlier success.
void UIInterrogateLobby::TakeChoiceResult(const std::vector<VNRewardData>& rewards)
{
    UIInterrogateLobby* room = GameManager::Instance()->GetObject<UIInterrogateLobby>();
    if (!room) return;
    for (const VNRewardData& r : rewards)
        if (r.TYPE == VNRewardData::VNRewardType::ClearTORF)
        {
            room->SetResult(ResultOfCode(r.ITEM_CODE));
            return;
        }
}

void UIInterrogateLobby::Awake()
{
    // The handler holds a handle and not the bare pointer, so a press that arrives after the
    // screen is gone does nothing. The other handlers in this file follow the same pattern.
    platform::Handle<UIInterrogateLobby> self(this);
    platform::ui::RegisterHandler(this, "OnTouchClose", [self] {
        if (auto* s = self.Get()) s->OnTouchClose();
    });
}

void UIInterrogateLobby::SetCharacter(int code)
{
    // An unknown code is ignored and the previous character stays.
    if (!ValidCode(code)) return;
    m_NowCharIdx = code;
    // One view is taken from the pool and kept until ReleaseCharacter; a change of character only
    // loads new data into it. Without the anchor object the view hangs directly on the room.
    if (!m_LobbyCharacter.Get())
    {
        PoolManager* pools = PoolManager::Instance();
        pools->Create<UICommonCharacter>(Constants::kPREFAB_UI_CHARACTER, 1);
        platform::GameObject* anchor = FindOptional(GetGameObject(), "m_CharTransform");
        m_LobbyCharacter = pools->Pop<UICommonCharacter>(anchor ? &anchor->GetTransform() : &GetTransform());
    }
    if (UICommonCharacter* view = m_LobbyCharacter.Get())
    {
        view->InitMyData(UICommonCharacter::CharacterType::INTERROGATE, UICommonCharacter::ReturnCharData(code, 0, 1));
        view->Show();
    }
}

void UIInterrogateLobby::Show()
{
    if (!ValidCode(m_NowCharIdx)) return;
    // Hide gave the character view back, so it is fetched again here. Right after OpenRoom the
    // view still exists and is only initialised a second time.
    SetCharacter(m_NowCharIdx);
    static constexpr kBGM kTHEMES[] = {kBGM::SELKOR_THEME, kBGM::DOVRIN_THEME, kBGM::CASPEL_THEME, kBGM::ORDANE_THEME};
    // Code 2 takes the first theme and code 5 the last; the check at the top keeps the index
    // within 0 to 3.
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kTHEMES[static_cast<size_t>(m_NowCharIdx - 2)]));
    SLayer::Show();
}

// Clearing the handle makes the next SetCharacter take a new view, and makes a second call
// harmless: closing by touch releases the view, and the disposal that may follow finds nothing
// left.
void UIInterrogateLobby::ReleaseCharacter()
{
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->DisposeObject();
    m_LobbyCharacter = nullptr;
}

void UIInterrogateLobby::Hide()
{
    ReleaseCharacter();
    SLayer::Hide();
}

void UIInterrogateLobby::DisposeObject()
{
    ReleaseCharacter();
    SLayer::DisposeObject();
}

void UIInterrogateLobby::OnTouchClose()
{
    SoundManager* sound = SoundManager::HasInstance() ? SoundManager::Instance() : nullptr;
    if (sound)
    {
        sound->PlayEffect(kBUNDLE::SFX, kSFX::BACK);
        sound->StopVoice();
    }
    // The animation is stopped before the release, because afterwards the handle is empty and the
    // view can no longer be reached.
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->StopAllAnimation();
    if (UISpineCharacter* spine = GameManager::Instance()->spineController()) spine->UpdateInterroAnim(m_NowCharIdx, 0, 0);
    ReleaseCharacter();
    GameManager* gm = GameManager::Instance();
    gm->Hide<UITopBar>();
    gm->Pop<UIInterrogateNav>();
    // The room may be gone after this, so the lines below use only the manager and no member.
    gm->Pop<UIInterrogateLobby>();
    if (!gm->HasKey<UIInterrogateSetting>()) gm->Push<UIInterrogateSetting>(Constants::kPREFAB_UI_INTERROGATE_SETTING);
    gm->Show<UIInterrogateSetting>();
}

// ---------------------------------------------------------------- episode button

void UIInterrogateSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_EpisodeLabel = Comp<platform::ui::UILabel>(go, "m_EpisodeLabel");
    // The price label lies under m_NeedBuyRoot, which is why UpdateUI switches that root on for
    // locked episodes too.
    m_StrengthQtyLabel = Comp<platform::ui::UILabel>(go, "m_NeedBuyRoot/m_StrengthQtyLabel");
    m_LockedRoot = FindOptional(go, "m_LockedRoot");
    m_NeedBuyRoot = FindOptional(go, "m_NeedBuyRoot");
    m_OnGoingRoot = FindOptional(go, "m_OnGoingRoot");
    m_ClearedRoot = FindOptional(go, "m_ClearedRoot");
    m_NotiObjRoot = FindOptional(go, "m_NotiObjRoot");
    platform::Handle<UIInterrogateSlot> self(this);
    platform::ui::RegisterHandler(this, "ClickTest", [self] {
        if (auto* s = self.Get()) s->ClickTest();
    });
}

void UIInterrogateSlot::DisposeObject()
{
    // Back to the creation state, so the next episode shown in it starts afresh.
    m_Mystate = MyState::LockedMain;
    m_Mydata.reset();
    // Disposal returns the button to the pool. State and episode are reset first, since the pool
    // may hand it out again for another character.
    if (PoolManager::HasInstance()) PoolManager::Instance()->Push<UIInterrogateSlot>(this);
}

// The order of the tests decides: an unmet condition locks even an episode already bought or
// cleared, then purchase is checked, then clearing. Without story data the current state is handed
// back, which is LockedMain for a fresh button. LockedPrev is not worked out here, because it
// depends on the neighbouring episode and comes from ForemostState.
UIInterrogateSlot::MyState UIInterrogateSlot::StateOf(const DirectionData& episode, MyState current)
{
    const StoryData* story = Story();
    if (!story) return current;
    // Without conditions an episode follows purchase and clear alone.
    if (!episode.IF.empty() && !interrogate::IsMeetCondition(*story, episode)) return MyState::LockedMain;
    if (!interrogate::IsBought(*story, episode.INDEX)) return MyState::NeedBuy;
    return interrogate::IsCleared(*story, episode.INDEX) ? MyState::Cleared : MyState::OnGoing;
}

// The last two digits are the number within its group: 203 gives "03", 212 gives "12", and a name
// without a number gives "00".
std::string UIInterrogateSlot::EpisodeNumberText(const DirectionData& episode)
{
    const int n = EpisodeNumber(episode.DIRECTION_FILE) % 100;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void UIInterrogateSlot::ForemostState(bool isClearPrev, const DirectionData& episode)
{
    // Stored before the lock is decided, because UpdateUI draws nothing without an episode and the
    // lock still shows number and price.
    m_Mydata = episode;
    if (isClearPrev)
    {
        SetMyState(episode);
        return;
    }
    // An uncleared predecessor outranks everything else: the episode's own conditions and purchase
    // are not even looked at.
    m_Mystate = MyState::LockedPrev;
    UpdateUI(m_Mystate);
}

void UIInterrogateSlot::SetMyState(const DirectionData& episode)
{
    m_Mydata = episode;
    m_Mystate = StateOf(episode, m_Mystate);
    UpdateUI(m_Mystate);
}

void UIInterrogateSlot::UpdateUI(MyState state)
{
    // All five roots and an episode are required, otherwise nothing is redrawn. The state set by
    // the caller stands all the same, so a press still acts on it.
    if (!m_LockedRoot.Get() || !m_NeedBuyRoot.Get() || !m_OnGoingRoot.Get() || !m_ClearedRoot.Get() || !m_NotiObjRoot.Get() ||
        !m_Mydata)
        return;
    const bool locked = state == MyState::LockedMain || state == MyState::LockedPrev;
    Active(m_LockedRoot, locked);
    // A locked episode shows its lock together with its price. One that can be bought shows the
    // price with the notice mark, and an Uncondition one shows the ongoing part with that mark.
    Active(m_NeedBuyRoot, locked || state == MyState::NeedBuy);
    Active(m_OnGoingRoot, state == MyState::Uncondition || state == MyState::OnGoing);
    Active(m_ClearedRoot, state == MyState::Cleared);
    Active(m_NotiObjRoot, state == MyState::Uncondition || state == MyState::NeedBuy);
    // An episode without PAY shows a price of 0, in line with ClickTest, which lets it be bought
    // for nothing.
    if ((locked || state == MyState::NeedBuy) && m_StrengthQtyLabel.Get())
        m_StrengthQtyLabel.Get()->SetText(std::to_string(m_Mydata->PAY ? m_Mydata->PAY->NEED_QTY : 0));
    if (auto* l = m_EpisodeLabel.Get()) l->SetText(EpisodeNumberText(*m_Mydata));
}

namespace
{
// The index is passed by value on purpose: hiding the nav gives its buttons back to the pool and
// resets their episodes, so a reference into the pressed button would be dead before EnterStory.
void EnterInterrogateStory(int index)
{
    GameManager* gm = GameManager::Instance();
    // A new episode starts without a result: one that sets none is a failure.
    if (UIInterrogateLobby* room = gm->GetObject<UIInterrogateLobby>()) room->SetResult(UIInterrogateLobby::Result::Fail);
    gm->Hide<UIInterrogateNav>();
    gm->Hide<UIInterrogateLobby>();
    StoryManager::Instance()->EnterStory(index, [] { GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency); });
}

// The message goes through the nav, which holds back repeats; without a nav it is dropped.
void Toast(const std::string& text)
{
    if (UIInterrogateNav* nav = GameManager::Instance()->GetObject<UIInterrogateNav>()) nav->PrintToast(text, false);
}
}  // namespace

void UIInterrogateSlot::AfterPurchase(int index)
{
    if (m_Mydata) EventManager::Instance()->StartStoryEvent(m_Mydata->DIRECTION_FILE);
    // Works the state out again from the story record, so a purchase recorded there turns NeedBuy
    // into OnGoing.
    if (m_Mydata) SetMyState(*m_Mydata);
    // Comes last because it hides the nav, after which this button no longer has its episode.
    EnterInterrogateStory(index);
}

// The caller must have made sure that an episode is set, as ClickTest does; it is read here
// without a check.
void UIInterrogateSlot::Buy()
{
    const int index = m_Mydata->INDEX;
    platform::Handle<UIInterrogateSlot> self(this);
    // The reply can arrive after the button is gone. The index was copied beforehand, so the
    // episode just paid for is still entered; only the story event and the redraw are left out.
    NetworkManager::Instance()->ReqBuySubStory(index, [self, index] {
        GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
        if (UIInterrogateSlot* s = self.Get())
            s->AfterPurchase(index);
        else
            EnterInterrogateStory(index);
    });
}

void UIInterrogateSlot::ClickTest()
{
    if (!m_Mydata) return;
    const DirectionData& ep = *m_Mydata;
    switch (m_Mystate)
    {
        case MyState::Uncondition:
        {
            // This state asks for the purchase without looking at the price or the player's
            // quantity.
            const int index = ep.INDEX;
            platform::Handle<UIInterrogateSlot> self(this);
            NetworkManager::Instance()->ReqBuySubStory(index, [self, index] {
                if (UIInterrogateSlot* s = self.Get()) s->AfterPurchase(index);
            });
            return;
        }
        case MyState::LockedMain:
        {
            if (ep.IF.empty()) return;
            // Only the first condition is named in the message, even if the episode has several.
            const IfData& c = ep.IF.front();
            if (c.NEED_TYPE == IfData::kTYPE::DirectionIndex)
            {
                const int n = EpisodeNumber(ep.DIRECTION_FILE);
                if (n == 0) return;
                // The hundreds of the episode number choose the first text: 203 gives 203 / 100 +
                // 1 = 3, so text 3 is filled in. A file name without a number shows no message.
                Toast(TextManager::FormatText(Text(1087), {Text(n / 100 + 1), Text(2502)}));
            }
            else
                Toast(TextManager::FormatText(Text(1086), {std::to_string(c.NEED_INDEX)}));
            return;
        }
        case MyState::LockedPrev: Toast(Text(1023)); return;
        case MyState::NeedBuy:
        {
            // An episode without a price is free.
            if (ep.PAY && ep.PAY->NEED_QTY > 0 && DataManager::Instance()->GetItemQty(ep.PAY->NEED_INDEX) < ep.PAY->NEED_QTY)
            {
                if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
                    toast->SetLackToast(Text(1016), UIToast::MoveType::StrengthItem, 0);
                return;
            }
            Buy();
            return;
        }
        case MyState::OnGoing:
        // A cleared episode can be played again; like an ongoing one it is entered without a new
        // purchase.
        case MyState::Cleared: EnterInterrogateStory(ep.INDEX); return;
    }
}

// ---------------------------------------------------------------- nav

void UIInterrogateNav::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_TestPanel = FindOptional(go, "m_TestPanel");
    m_ScrollView = Comp<platform::ui::UIScrollView>(go, "m_TestPanel/m_ScrollView");
    m_GridTR = FindOptional(go, "m_TestPanel/m_ScrollView/m_GridTR");
    m_PullBtn = Comp<platform::ui::UISprite>(go, "m_TestPanel/m_PullBtn");
    m_BullyingPanel = FindOptional(go, "m_BullyingPanel");
    m_BullyingBtn = Comp<platform::ui::UISprite>(go, "m_BullyingBtn");
    m_FavorPanel = FindOptional(go, "m_FavorPanel");
    m_FavorFill = Comp<platform::ui::UISprite>(go, "m_FavorPanel/Gauge/m_FavorFill");
    m_FavorLabel = Comp<platform::ui::UILabel>(go, "m_FavorPanel/m_FavorLabel");
    m_MaxMarker = FindOptional(go, "m_FavorPanel/m_MaxMarker");
    // These two handles point at the same objects as m_TestPanel and m_BullyingPanel, so moving a
    // panel moves what they refer to.
    m_TutoStoryPanel = FindOptional(go, "m_TestPanel");
    m_BullyingTutoPanel = FindOptional(go, "m_BullyingPanel");
    platform::Handle<UIInterrogateNav> self(this);
    platform::ui::RegisterHandler(this, "OnClickTestPanelButton", [self] {
        if (auto* s = self.Get()) s->OnClickTestPanelButton();
    });
    platform::ui::RegisterHandler(this, "OnClickBullyingButton", [self] {
        if (auto* s = self.Get()) s->OnClickBullyingButton();
    });
}

// The builders append to m_TestBtns and m_BullyingList without emptying them, so Hide or
// DisposeObject has to run before a second call. An invalid code changes nothing.
void UIInterrogateNav::InitInterrogateNav(int code)
{
    if (!ValidCode(code)) return;
    m_NowCharIdx = code;
    CreatTestScrollView(code);
    CreatBullyingPanel(code);
    ShowFavor(code);
}

void UIInterrogateNav::Show()
{
    if (m_NowCharIdx == 0) return;
    // Both panels start open whatever the player left them at, and the toggles read the open or
    // hidden state from these positions.
    if (auto* p = m_TestPanel.Get()) p->GetTransform().SetLocalPosition(m_Panel_Open_Pos);
    if (auto* p = m_BullyingPanel.Get()) p->GetTransform().SetLocalPosition(m_Bullying_Open_Pos);
    SLayer::Show();
    const UserData* user = DataManager::Instance()->UserData();
    // A zero here means the tutorial has not been recorded as done, so it is asked for on each
    // Show until the value changes.
    if (user && user->TUTORIAL_CLEAR.INTERROGATE_LOBBY_DT == 0)
    {
        GameManager* gm = GameManager::Instance();
        if (!gm->HasKey<UITutorial>()) gm->Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL);
        gm->Notify<UITutorial>(UITutorial::TUTORIALTYPE::Interrogate_Lobby);
    }
}

// After this the nav is empty, and Show alone would bring it back without buttons or rows.
void UIInterrogateNav::Hide()
{
    DestroyTestBtns();
    DestroyBullyingBtns();
    SLayer::Hide();
}

void UIInterrogateNav::DisposeObject()
{
    DestroyTestBtns();
    DestroyBullyingBtns();
    SLayer::DisposeObject();
}

void UIInterrogateNav::CreatTestScrollView(int code)
{
    const std::vector<DirectionData> episodes = StoryManager::Instance()->GetInterrogateDirection(code);
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UIInterrogateSlot>(Constants::kPREFAB_UI_INTERROGATE_SLOT, static_cast<int>(episodes.size()));
    platform::GameObject* grid = m_GridTR.Get();
    if (!grid) return;
    bool prevCleared = false;
    for (size_t i = 0; i < episodes.size(); ++i)
    {
        UIInterrogateSlot* button = pools->Pop<UIInterrogateSlot>(&grid->GetTransform());
        // Stopping instead of skipping keeps the strip free of gaps: the buttons made so far still
        // match the first episodes.
        if (!button) break;
        button->GetGameObject()->SetName("UIInterrogateSlot_(" + std::to_string(i) + ")");
        // The first episode has no predecessor and is judged on its own. Each later one needs the
        // button before it to be Cleared, and since LockedPrev is not Cleared, one unfinished
        // episode locks everything behind it.
        if (i == 0)
            button->SetMyState(episodes[i]);
        else
            button->ForemostState(prevCleared, episodes[i]);
        platform::Transform& t = button->GetGameObject()->GetTransform();
        platform::Vec3 p = t.LocalPosition();
        // Buttons stand 160 apart, so the third has x = 320. SetPanelCenter reads these positions,
        // so they must be set before it runs.
        p.x = 160.0f * static_cast<float>(i);
        t.SetLocalPosition(p);
        button->Show();
        prevCleared = button->m_Mystate == State::Cleared;
        m_TestBtns.emplace_back(button);
    }
    if (m_TestBtns.empty()) return;
    m_TutoTestPanel.assign(m_TestBtns.begin(), m_TestBtns.begin() + static_cast<long>(std::min<size_t>(4, m_TestBtns.size())));
    SetPanelCenter();
}

// Picks the button to bring into view: the first that can be bought or played. If only cleared and
// locked ones exist, it is the cleared one with the highest INDEX, which need not be the last in
// the strip; Cleared 10, Cleared 11, LockedMain gives position 1. If all are cleared or all
// locked, it is the first. An empty strip also gives 0, so the caller must rule that out before
// indexing.
size_t UIInterrogateNav::CentreTarget(const std::vector<StripEntry>& strip)
{
    int highest = -1;
    size_t highestAt = 0;
    bool anyCleared = false, anyOpen = false;
    for (size_t i = 0; i < strip.size(); ++i)
    {
        const State s = strip[i].state;
        if (s == State::Cleared)
        {
            anyCleared = true;
            if (strip[i].index > highest)
            {
                highest = strip[i].index;
                highestAt = i;
            }
            continue;
        }
        anyOpen = true;
        if (s == State::NeedBuy || s == State::OnGoing || s == State::Uncondition) return i;
    }
    return anyCleared && anyOpen ? highestAt : 0;
}

// Takes the target's centre c, the button width w and half the visible width. With w 160, ten
// buttons and half a view of 360, a centre of 240 stays at 0, and 880 gives 880 - 360 = 520. A
// centre of 1520 has only 80 left behind it and gives the fixed 710.
float UIInterrogateNav::CentreShift(float c, float w, size_t count, float halfView)
{
    if (c < halfView) return 0;
    if (w * static_cast<float>(count) - c < halfView) return 710;
    return c - halfView;
}

void UIInterrogateNav::SetPanelCenter()
{
    platform::ui::UIScrollView* sv = m_ScrollView.Get();
    if (!sv) return;
    platform::GameObject* svo = sv->GetGameObject();
    platform::ui::UIPanel* panel = svo->GetComponent<platform::ui::UIPanel>();
    // Back to the origin first, so that the shift is measured from rest and does not add up over
    // repeated calls.
    svo->GetTransform().SetLocalPosition(m_SC_OriginPos);
    if (panel) panel->SetClipOffset(m_SC_OriginOff);
    if (m_TestBtns.empty()) return;
    std::vector<StripEntry> strip;
    for (auto& h : m_TestBtns)
        if (UIInterrogateSlot* b = h.Get()) strip.push_back({b->m_Mystate, b->m_Mydata ? b->m_Mydata->INDEX : 0});
    // CentreTarget returns a position in strip, which is used below as a position in m_TestBtns.
    // If a button has gone the two no longer match, so the strip stays at its origin.
    if (strip.size() != m_TestBtns.size()) return;
    UIInterrogateSlot* target = m_TestBtns[CentreTarget(strip)].Get();
    const auto* widget = target->GetGameObject()->GetComponent<platform::ui::UIWidget>();
    const float w = widget ? static_cast<float>(widget->Width()) : 160.0f;
    const float c = target->GetGameObject()->GetTransform().LocalPosition().x + w / 2;
    const float h = panel ? panel->FinalClipRegion().width / 2 : 360.0f;
    const float shift = CentreShift(c, w, m_TestBtns.size(), h);
    if (shift == 0) return;
    platform::Vec3 p = m_SC_OriginPos;
    p.x -= shift;
    svo->GetTransform().SetLocalPosition(p);
    // The clip window moves right by as much as the content moves left, so the visible frame stays
    // where it is on screen.
    if (panel) panel->SetClipOffset({m_SC_OriginOff.x + shift, m_SC_OriginOff.y});
}

// Moves the panel in a straight line over time seconds. running points at the caller's busy flag
// and is written after the last frame, so the flag must outlive the slide. The panel is held by
// handle because it may be destroyed between frames. A time of 0 skips the loop and places the
// panel at once, without a division by zero.
platform::Task UIInterrogateNav::Slide(platform::GameObject* panel, platform::Vec3 target, float time, bool* running)
{
    platform::Handle<platform::GameObject> go(panel);
    const platform::Vec3 start = panel->GetTransform().LocalPosition();
    float elapsed = 0;
    while (elapsed < time)
    {
        const float k = std::clamp(elapsed / time, 0.0f, 1.0f);
        if (auto* g = go.Get()) g->GetTransform().SetLocalPosition(start + (target - start) * k);
        elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
        co_await platform::NextFrame{};
    }
    // The loop ends short of the target, so the exact position is set here; At depends on it to
    // recognise an open panel.
    if (auto* g = go.Get()) g->GetTransform().SetLocalPosition(target);
    *running = false;
}

namespace
{
bool At(platform::GameObject* go, platform::Vec3 p)
{
    const platform::Vec3 d = go->GetTransform().LocalPosition() - p;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.00001f;
}
}  // namespace

void UIInterrogateNav::OnClickTestPanelButton()
{
    platform::GameObject* panel = m_TestPanel.Get();
    // A press during a slide is ignored, because the position would then match neither end.
    if (m_Test_Move || !panel) return;
    m_Test_Move = true;
    platform::Vec3 target = m_Panel_Open_Pos;
    const bool hide = At(panel, m_Panel_Open_Pos);
    if (hide)
        target = m_Panel_Hide_Pos;
    else
        SetPanelCenter();
    if (auto* pull = m_PullBtn.Get()) pull->SetFlip(hide ? platform::ui::Flip::Vertically : platform::ui::Flip::Nothing);
    StartCoroutine(Slide(panel, target, m_Bottom_MV_Speed, &m_Test_Move));
}

void UIInterrogateNav::OnClickBullyingButton()
{
    // The sound comes before the busy check, so a press ignored during a slide is still heard.
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    platform::GameObject* panel = m_BullyingPanel.Get();
    if (m_Bullying_Move || !panel) return;
    m_Bullying_Move = true;
    const bool hide = At(panel, m_Bullying_Open_Pos);
    if (auto* s = m_BullyingBtn.Get()) s->SetSpriteName(hide ? a_OnName : a_OffName);
    StartCoroutine(Slide(panel, hide ? m_Bullying_Hide_Pos : m_Bullying_Open_Pos, m_Bullying_MV_Speed, &m_Bullying_Move));
}

void UIInterrogateNav::CreatBullyingPanel(int code)
{
    if (auto* s = m_BullyingBtn.Get()) s->SetSpriteName(a_OffName);
    platform::GameObject* panel = m_BullyingPanel.Get();
    if (!panel) return;
    const std::vector<CharacterLineData> rows = TableManager::Instance()->GetCharacterLineData(code);
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UIBullyingSlot>(Constants::kPREFAB_UI_BULLYING_SLOT, 5);
    // There are five kinds of line, TYPE 1 to 5, with one row for each kind that has lines.
    for (int i = 0; i < 5; ++i)
    {
        std::vector<CharacterLineData> lines;
        for (const CharacterLineData& r : rows)
            if (r.TYPE == i + 1) lines.push_back(r);
        // A kind without a line for this character has no row.
        if (lines.empty()) continue;
        UIBullyingSlot* row = pools->Pop<UIBullyingSlot>(&panel->GetTransform());
        if (!row) break;
        row->InitMyData(&lines);
        platform::Transform& t = row->GetGameObject()->GetTransform();
        platform::Vec3 p = t.LocalPosition();
        // The height follows the kind and not the number of rows made: kind 1 sits at 190, kind 3
        // at -10, kind 5 at -210. A kind without lines leaves its place empty.
        p.y = 190.0f - 100.0f * static_cast<float>(i);
        t.SetLocalPosition(p);
        m_BullyingList.emplace_back(row);
    }
    // Undoes the switching off in DestroyBullyingBtns.
    panel->SetActive(true);
}

void UIInterrogateNav::ShowFavor(int code)
{
    // Marker and label are both put back to their normal look, because the previous character may
    // have been at the maximum.
    Active(m_MaxMarker, false);
    if (code < 2)
    {
        platform::Log::Info("UIInterrogateNav::ShowFavor: no character " + std::to_string(code));
        return;
    }
    if (!m_FavorFill.Get()) return;
    const CharacterData* row = TableManager::Instance()->GetCharacterData(code);
    if (!row) return;
    const int favor = DataManager::Instance()->GetFavorByCharIdx(code);
    const float ratio = UIFavorEffect::FavorFill(favor, row->MAX_FAVOR);
    m_FavorFill.Get()->SetFillAmount(ratio);
    if (auto* l = m_FavorLabel.Get())
    {
        l->GetGameObject()->SetActive(true);
        // Rounded down, so 199 of 200 shows 99 and not 100. The small addend keeps a whole
        // percentage from dropping by one when the float result lands just beneath it.
        l->SetText(TextManager::FormatText(Text(1033), {std::to_string(static_cast<int>(std::floor(ratio * 100.0f + 1e-4f)))}));
    }
    // At or above the maximum the mark stands in for the percentage, as in the closet.
    if (row->MAX_FAVOR > 0 && favor >= row->MAX_FAVOR)
    {
        if (auto* l = m_FavorLabel.Get()) l->GetGameObject()->SetActive(false);
        Active(m_MaxMarker, true);
    }
}

void UIInterrogateNav::DestroyTestBtns()
{
    for (auto& h : m_TestBtns)
        if (UIInterrogateSlot* b = h.Get()) b->DisposeObject();
    m_TestBtns.clear();
    // This list refers to the first of the same buttons, so it is emptied along with m_TestBtns.
    m_TutoTestPanel.clear();
    if (platform::GameObject* p = m_TestPanel.Get(); p && !At(p, m_Panel_Open_Pos)) p->GetTransform().SetLocalPosition(m_Panel_Open_Pos);
    if (auto* pull = m_PullBtn.Get()) pull->SetFlip(platform::ui::Flip::Nothing);
    // Panel, pull button and busy flag go back to the open state together, so the next character
    // does not inherit a hidden panel or a blocked button.
    m_Test_Move = false;
}

void UIInterrogateNav::DestroyBullyingBtns()
{
    for (auto& h : m_BullyingList)
        if (UIBullyingSlot* b = h.Get()) b->DisposeObject();
    m_BullyingList.clear();
    if (platform::GameObject* p = m_BullyingPanel.Get(); p && !At(p, m_Bullying_Open_Pos))
    {
        p->GetTransform().SetLocalPosition(m_Bullying_Open_Pos);
        p->SetActive(false);
    }
    m_Bullying_Move = false;
}

void UIInterrogateNav::PrintToast(const std::string& text, bool isPositive)
{
    // While the last message is still visible a new one is dropped, so tapping a locked episode
    // repeatedly does not pile up toasts.
    if (UIToast* last = a_Toast.Get(); last && last->IsStripVisible()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    toast->SetToast(text, isPositive, false, nullptr, 0);
    a_Toast = toast;
}

// ---------------------------------------------------------------- result banner

UIInterrogateResult::NotiType UIInterrogateResult::NotiOf(UIInterrogateLobby::Result result)
{
    return result == UIInterrogateLobby::Result::Success ? NotiType::Suceeded : NotiType::Failed;
}

void UIInterrogateResult::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_ResultLabel = Comp<platform::ui::UILabel>(go, "Banner/m_ResultLabel");
    m_LineSprite = Comp<platform::ui::UISprite>(go, "Banner/m_LineSprite");
    m_LabelBackSprite = Comp<platform::ui::UISprite>(go, "Banner/m_LabelBackSprite");
    platform::Handle<UIInterrogateResult> self(this);
    platform::ui::RegisterHandler(this, "EndAnimation", [self] {
        if (auto* s = self.Get()) s->EndAnimation();
    });
}

// The code is matched by its name, not its number. An unknown name leaves m_Result unchanged, and
// with no result yet the banner does not start. Once it is playing, a further call can change the
// text and sprites but does not restart the line.
void UIInterrogateResult::Notify(Enum code)
{
    auto value = EnumInfoFor<NotiType>().ValueOf(code.Name());
    if (value && *value < 2) m_Result = static_cast<NotiType>(*value) == NotiType::Suceeded ? MyResult::Suceeded : MyResult::Failed;
    UpdateUI();
    if (m_Result == MyResult::None || m_Playing) return;
    m_Playing = true;
    m_Timer = 0;
    // The banner's clip ends in the EndAnimation event; without a clip the banner ends with its line.
    if (auto* anim = GetGameObject()->GetComponent<platform::ui::UIAnimation>(); anim && anim->GetClip("Show"))
        anim->Play("Show");
    else
        platform::Log::Warning("the interrogation banner has no Show clip; it ends with its line");
}

void UIInterrogateResult::UpdateUI()
{
    if (m_Result == MyResult::None) return;
    const size_t r = static_cast<size_t>(m_Result);
    // The text number falls as the result value rises: value 1 gives text 1110. The sprites use
    // the same value as an index and stay unchanged if a list is too short.
    if (auto* l = m_ResultLabel.Get()) l->SetText(Text(1111 - static_cast<int>(r)));
    if (auto* s = m_LineSprite.Get(); s && r < m_LineList.size()) s->SetSpriteName(m_LineList[r]);
    if (auto* s = m_LabelBackSprite.Get(); s && r < m_LabelBGList.size()) s->SetSpriteName(m_LabelBGList[r]);
}

void UIInterrogateResult::Update()
{
    // Once the time is reached this return holds, so the ending below is reached only once per run
    // of the timer.
    if (m_Timer >= m_EffecTime || m_Result == MyResult::None) return;
    m_Timer += static_cast<float>(platform::Clock::Get().DeltaTime());
    float fill = m_Timer / m_EffecTime;
    if (m_Timer >= m_EffecTime) fill = 1;
    if (auto* s = m_LineSprite.Get()) s->SetFillAmount(fill);
    if (fill < 1) return;
    auto* anim = GetGameObject()->GetComponent<platform::ui::UIAnimation>();
    // With a clip the line may fill up earlier, and the end waits for the clip's own event; ending
    // here as well would call EndAnimation twice.
    if (!anim || !anim->GetClip("Show")) EndAnimation();
}

void UIInterrogateResult::EndAnimation()
{
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UIScript>()) gm->Hide<UIScript>();
    if (gm->HasKey<UIStoryOption>()) gm->Hide<UIStoryOption>();
    if (m_EndCallBack)
    {
        // The callback is moved out and cleared before it runs, so a second EndAnimation does not
        // repeat it and a new callback set from inside it is kept.
        auto action = std::move(m_EndCallBack);
        m_EndCallBack = nullptr;
        action();
    }
}
