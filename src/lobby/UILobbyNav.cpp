/*
 * Turns taps in the lobby into screen changes and recomputes the badges from the game's data.
 * Awake finds the badge objects and registers the tap handlers; Initialization sets each badge
 * once, and Notify reruns a single check on request. The static Has functions only read, and the
 * Check methods put their result on the screen. UpdateMissionDT sets a countdown from the clock,
 * and Update runs it down and then repeats the mission check. A button handler calls StartButton,
 * then Open, and hides the lobby only when Open succeeded.
 */
#include "lobby/UILobbyNav.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TimeExtension.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbySetting.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryModeSlot.h"

namespace
{
// These three are the slot counts handed to PoolManager::Create before the story map and the phone
// screen are shown.
constexpr int kSTORY_ROWS = 31;
constexpr int kPHONE_CALL_SLOTS = 15;
constexpr int kPHONE_CHAR_SLOTS = 4;

// Badges are looked up with FindOptional, so a template may lack one; its handle is then empty and
// the call does nothing.
void SetBadge(platform::Handle<platform::GameObject>& badge, bool on)
{
    if (platform::GameObject* go = badge.Get()) go->SetActive(on);
}

// Conditions name scenes while the record stores episode indices, so an index has to be turned
// into its scene before the two can be compared.
int SceneOf(int directionIndex) { return StoryManager::Instance()->GetDirectionSceneNumber(directionIndex); }

// A template because the checked and the purchased lists hold different element types; all it
// needs of an element is INDEX. An empty list gives false.
template <class List>
bool AnyEpisodeOfScene(const List& list, int sceneNumber)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return SceneOf(e.INDEX) == sceneNumber; });
}

// Returns the first record matching both type and item, or null when there is none. The pointer
// leads into user.BEST_RECORD, so use it before that vector changes.
const BestQtyData* BestRecord(const UserData& user, int type, int itemCode)
{
    for (const BestQtyData& b : user.BEST_RECORD)
        if (b.TYPE == type && b.ITEM_CODE == itemCode) return &b;
    return nullptr;
}

// A screen that cannot be made keeps the player in the lobby.
template <class T>
bool Open(const char* prefab)
{
    GameManager* gm = GameManager::Instance();
    // A screen that already has its key is reused instead of pushed again. The second HasKey is
    // the success test, and callers must leave the lobby visible when it fails.
    if (!gm->HasKey<T>()) gm->Push<T>(prefab);
    if (gm->HasKey<T>()) return true;
    platform::Log::Error(std::string("UILobbyNav: ") + prefab + " cannot open; the lobby stays");
    return false;
}
}  // namespace

void UILobbyNav::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        // The member's present value is the fallback, so a template without this entry leaves the
        // name as it was.
        m_NormalBtnName = values->GetString("m_NormalBtnName", m_NormalBtnName);
        m_EndingBtnName = values->GetString("m_EndingBtnName", m_EndingBtnName);
    }
    m_MissionDoneObj = FindOptional(go, "MissionButton/Badge");
    m_MemoryRewardObj = FindOptional(go, "NotebookButton/Badge");
    m_InterrogateOpenObj = FindOptional(go, "InterrogateButton/Badge");
    m_CharacterOpenObj = FindOptional(go, "LobbySettingButton/Badge");
    m_PhoneOpenObj = FindOptional(go, "PhoneButton/Badge");
    // The handlers hold a handle, not a raw pointer, and resolve it at each tap; a tap that comes
    // after this object is gone does nothing.
    platform::Handle<UILobbyNav> self(this);
    auto bind = [&](const char* name, void (UILobbyNav::*handler)()) {
        RegisterHandler(this, name, [self, handler] {
            if (auto* nav = self.Get()) (nav->*handler)();
        });
    };
    bind("OnTouchKnight", &UILobbyNav::OnTouchKnight);
    bind("OnTouchLobbySetting", &UILobbyNav::OnTouchLobbySetting);
    bind("OnTouchPhone", &UILobbyNav::OnTouchPhone);
    bind("OnTouchInterrogate", &UILobbyNav::OnTouchInterrogate);
    bind("OnTouchCloset", &UILobbyNav::OnTouchCloset);
    bind("OnNotebook", &UILobbyNav::OnNotebook);
    bind("OnTouchEnterStory", &UILobbyNav::OnTouchEnterStory);
}

void UILobbyNav::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    CheckFinishExpedition();
    CheckMemoryReward();
    CheckInterrogateOpen();
    CheckOpenCharacter();
    CheckPhoneOpen();
}

void UILobbyNav::Show()
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // OnTouchEnterStory makes the same test to choose the screen. Change both together, or the
    // button's picture will announce one screen and open another. A missing story record counts as
    // not ended.
    const bool ended = story && story->SCENE_NUMBER == Constants::kSCENE_LAST;
    platform::GameObject* btn = platform::ui::FindOptional(GetGameObject(), "StoryButton");
    if (auto* sprite = btn ? btn->GetComponent<platform::ui::UISprite>() : nullptr)
        sprite->SetSpriteName(ended ? m_EndingBtnName : m_NormalBtnName);
    SLayer::Show();
}

void UILobbyNav::Notify(Enum code)
{
    // The code is matched by its name, not its number, and a name that kNOTIFY does not have is
    // ignored.
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::CheckExpedition: CheckFinishExpedition(); break;
        case kNOTIFY::CheckMemoryReward: CheckMemoryReward(); break;
        case kNOTIFY::CheckInterrogateOpen: CheckInterrogateOpen(); break;
        case kNOTIFY::CheckCharacterOpen: CheckOpenCharacter(); break;
        case kNOTIFY::CheckPhoneOpen: CheckPhoneOpen(); break;
    }
}

// ---------------------------------------------------------------- badges

bool UILobbyNav::HasFinishedMission(const UserData& user, int64_t nowTicks)
{
    // A stored reward marks a mission as finished whatever its end time, so this pass comes before
    // any look at the clock.
    for (const UserMissionData& m : user.MISSION)
        if (!m.REWARD.empty()) return true;
    // EDDT is in ticks, 1e7 to the second. The current time is cut to whole seconds but the end
    // keeps its fraction: an end at 100.5 s is not reached at 100.9 s, which counts as 100, but is
    // at 101.0 s. An EDDT of 0 or less means no end time and is skipped.
    const int64_t nowSeconds = nowTicks / DateTime::kTicksPerSecond;
    for (const UserMissionData& m : user.MISSION)
        if (m.EDDT > 0 && m.EDDT / 1e7 <= static_cast<double>(nowSeconds)) return true;
    return false;
}

// An episode counts when its condition is met, it is not yet bought, and the one before it in its
// list is cleared. One such episode in the lists for codes 2 to 5 is enough.
bool UILobbyNav::HasBuyableInterrogation(const UserData& user)
{
    const StoryData& story = user.STORY;
    for (int code = 2; code <= 5; ++code)
    {
        const std::vector<DirectionData> episodes = StoryManager::Instance()->GetInterrogateDirection(code);
        for (size_t i = 0; i < episodes.size(); ++i)
        {
            const DirectionData& ep = episodes[i];
            // An episode without a condition never lights the badge, and of several conditions
            // only the first is read. Skipped episodes still count as the predecessor of the next
            // one, because reachability looks at position i - 1 in the full list.
            if (ep.IF.empty()) continue;
            const IfData& c = ep.IF[0];
            // NEED_INDEX has two meanings: for SceneNumber it is a scene, met by any checked
            // episode of it; for every other type it is the index of one episode that must itself
            // be checked.
            const bool unlocked =
                c.NEED_TYPE == IfData::kTYPE::SceneNumber
                    ? AnyEpisodeOfScene(story.CHECKED_LIST, c.NEED_INDEX)
                    : std::any_of(story.CHECKED_LIST.begin(), story.CHECKED_LIST.end(),
                                  [&](const RewardGetData& e) { return e.INDEX == c.NEED_INDEX; });
            const bool bought = std::any_of(story.PURCHASE_STORY.begin(), story.PURCHASE_STORY.end(),
                                            [&](const IndexTimeData& e) { return e.INDEX == ep.INDEX; });
            // The first episode has no predecessor, and testing i == 0 first also keeps episodes[i
            // - 1] inside the vector.
            const bool reachable = i == 0 || std::any_of(story.CLEAR.begin(), story.CLEAR.end(), [&](const UserClearData& e) {
                                       return e.INDEX == episodes[i - 1].INDEX;
                                   });
            if (unlocked && !bought && reachable) return true;
        }
    }
    return false;
}

// New means unlocked but absent from LOBBYCHARACTER. The chooser's slots apply the same rule
// through UILobbySettingSlot::IsLocked and InitMyData; if one side changes alone, the badge and
// the New marks will disagree.
bool UILobbyNav::HasNewCharacter(const UserData& user)
{
    for (const CharacterSettingData& row : TableManager::Instance()->GetCharSetList())
    {
        // 0 needs no episode, as in the chooser.
        const bool unlocked = row.OPEN_NUMBER == 0 || AnyEpisodeOfScene(user.STORY.CHECKED_LIST, row.OPEN_NUMBER) ||
                              AnyEpisodeOfScene(user.STORY.PURCHASE_STORY, row.OPEN_NUMBER);
        if (!unlocked) continue;
        const bool listed = std::any_of(user.LOBBYCHARACTER.begin(), user.LOBBYCHARACTER.end(),
                                        [&](const CharacterSettingData& e) { return e.CHARACTER == row.CHARACTER; });
        if (!listed) return true;
    }
    return false;
}

bool UILobbyNav::HasUncheckedCall(const UserData& user)
{
    const StoryData& story = user.STORY;
    for (int list = 1; list <= 4; ++list)
        for (const DirectionData& call : StoryManager::Instance()->GetCharPhoneDirection(list))
        {
            // A call without a condition is open from the start, unlike an interrogation episode,
            // which is skipped in that case.
            bool unlocked = call.IF.empty();
            if (!unlocked)
            {
                const IfData& c = call.IF[0];
                switch (c.NEED_TYPE)
                {
                    case IfData::kTYPE::Favor:
                    case IfData::kTYPE::Tendency:
                    {
                        // The condition type doubles as the record's TYPE, so the two numberings
                        // must stay equal. With no record the call stays locked, even for a
                        // NEED_QTY of 0; with a need of 30, a record of 29 fails and 30 passes.
                        const BestQtyData* best = BestRecord(user, static_cast<int>(c.NEED_TYPE), c.NEED_INDEX);
                        unlocked = best && best->QTY >= c.NEED_QTY;
                        break;
                    }
                    case IfData::kTYPE::SceneNumber: unlocked = AnyEpisodeOfScene(story.CHECKED_LIST, c.NEED_INDEX); break;
                    // This asks for the quantity held now rather than a stored record, so the
                    // answer can turn back to false once the items are spent.
                    case IfData::kTYPE::Item: unlocked = DataManager::Instance()->GetItemQty(c.NEED_INDEX) >= c.NEED_QTY; break;
                    case IfData::kTYPE::Select:
                        // Here the call's own index is looked up in OPEN_CALL; the condition's
                        // NEED_INDEX plays no part.
                        unlocked = std::any_of(story.OPEN_CALL.begin(), story.OPEN_CALL.end(),
                                               [&](const IndexTimeData& e) { return e.INDEX == call.INDEX; });
                        break;
                    // A condition type not handled above keeps the call locked, so a new type
                    // needs its own case before it can light the badge.
                    default: unlocked = false; break;
                }
            }
            if (!unlocked) continue;
            const bool checked = std::any_of(story.CHECKED_CALL.begin(), story.CHECKED_CALL.end(),
                                             [&](const IndexTimeData& e) { return e.INDEX == call.INDEX; });
            if (!checked) return true;
        }
    return false;
}

void UILobbyNav::CheckFinishExpedition()
{
    // The badge goes off first, so a missing user record or a rule that no longer holds leaves it
    // off. The other checks follow the same pattern.
    SetBadge(m_MissionDoneObj, false);
    const UserData* user = DataManager::Instance()->UserData();
    if (user && HasFinishedMission(*user, TimeExtension::GetLocalTicks())) SetBadge(m_MissionDoneObj, true);
}

void UILobbyNav::CheckMemoryReward()
{
    SetBadge(m_MemoryRewardObj, false);
    if (DataManager::Instance()->CheckMemoryReward()) SetBadge(m_MemoryRewardObj, true);
}

void UILobbyNav::CheckInterrogateOpen()
{
    SetBadge(m_InterrogateOpenObj, false);
    const UserData* user = DataManager::Instance()->UserData();
    if (user && HasBuyableInterrogation(*user)) SetBadge(m_InterrogateOpenObj, true);
}

void UILobbyNav::CheckOpenCharacter()
{
    SetBadge(m_CharacterOpenObj, false);
    const UserData* user = DataManager::Instance()->UserData();
    if (user && HasNewCharacter(*user)) SetBadge(m_CharacterOpenObj, true);
}

void UILobbyNav::CheckPhoneOpen()
{
    SetBadge(m_PhoneOpenObj, false);
    const UserData* user = DataManager::Instance()->UserData();
    if (user && HasUncheckedCall(*user)) SetBadge(m_PhoneOpenObj, true);
}

// ---------------------------------------------------------------- mission countdown

void UILobbyNav::OnEnable() { UpdateMissionDT(); }

void UILobbyNav::OnApplicationFocus(bool focus)
{
    // Update adds up frame time and can fall behind while the app is in the background, so
    // regaining focus sets the countdown from the clock again.
    if (focus) UpdateMissionDT();
}

void UILobbyNav::UpdateMissionDT()
{
    const UserData* user = DataManager::Instance()->UserData();
    // Only the first mission in record order that has an end time is counted down;
    // HasFinishedMission looks at all of them.
    const UserMissionData* tracked = nullptr;
    if (user)
        for (const UserMissionData& m : user->MISSION)
            if (m.EDDT > 0)
            {
                tracked = &m;
                break;
            }
    if (!tracked)
    {
        // The tick and the remaining seconds may keep old values here: Update ignores them while
        // the flag is off, and both are set anew before it goes on.
        m_IsMissionOn = false;
        return;
    }
    const int64_t now = TimeExtension::GetLocalTicks() / DateTime::kTicksPerSecond;
    const int64_t end = static_cast<int64_t>(tracked->EDDT) / DateTime::kTicksPerSecond;
    if (now < end)
    {
        m_IsMissionOn = true;
        m_Tick = 0;
        m_RemainMissionDT = end - now;
        return;
    }
    m_IsMissionOn = false;
    CheckFinishExpedition();
}

void UILobbyNav::Update()
{
    if (!m_IsMissionOn) return;
    m_Tick += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Tick < 1) return;
    // Subtracting 1 instead of clearing keeps the fraction. At most one second is taken per frame,
    // so after a frame of 2.5 s the remaining 1.5 s is worked off in the next ones.
    m_Tick -= 1;
    --m_RemainMissionDT;
    // The count runs to -1, one second past the whole-second end, because the badge rule compares
    // whole seconds with a fractional end. With the time at 98.2 s and an end at 100.5 s the count
    // starts at 2; after two seconds the clock reads 100 and the rule would still fail, after
    // three it reads 101 and passes.
    if (m_RemainMissionDT >= 0) return;
    m_IsMissionOn = false;
    m_RemainMissionDT = 0;
    CheckFinishExpedition();
}

// ---------------------------------------------------------------- buttons

void UILobbyNav::StartButton()
{
    GameManager::Instance()->Notify<UILobby>(UILobby::kNOTIFY::StopAllAnimation);
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
}

void UILobbyNav::OnTouchKnight()
{
    StartButton();
    if (!Open<UIDutyMission>(Constants::kPREFAB_UI_MISSION)) return;
    GameManager* gm = GameManager::Instance();
    gm->Hide<UILobby>();
    gm->Show<UIDutyMission>();
}

void UILobbyNav::OnTouchLobbySetting()
{
    StartButton();
    if (!Open<UILobbySetting>(Constants::kPREFAB_UI_LOBBY_SETTING)) return;
    GameManager* gm = GameManager::Instance();
    gm->Hide<UILobby>();
    gm->Hide<UITopBar>();
    gm->Show<UILobbySetting>();
}

void UILobbyNav::OnTouchPhone()
{
    StartButton();
    GameManager* gm = GameManager::Instance();
    // This must be read before Open, which pushes the screen and so makes HasKey true.
    const bool fresh = !gm->HasKey<UIPhoneCallLobby>();
    if (!Open<UIPhoneCallLobby>(Constants::kPREFAB_UI_PHONE_CALL_LOBBY)) return;
    gm->Hide<UILobby>();
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::HideTendency);
    PoolManager::Instance()->Create<UIPhoneCallSlot>(Constants::kPREFAB_UI_PHONE_CALL_SLOT, kPHONE_CALL_SLOTS);
    // Only a newly pushed screen gets character slots and InitLobby; a reused one has had both.
    // The slots are created before the notification is sent.
    if (fresh)
    {
        PoolManager::Instance()->Create<UIPhoneCallCharSlot>(Constants::kPREFAB_UI_PHONE_CALL_CHAR_SLOT, kPHONE_CHAR_SLOTS);
        gm->Notify<UIPhoneCallLobby>(UIPhoneCallLobby::NotifyType::InitLobby);
    }
    gm->Show<UIPhoneCallLobby>();
}

void UILobbyNav::OnTouchInterrogate()
{
    StartButton();
    if (!Open<UIInterrogateSetting>(Constants::kPREFAB_UI_INTERROGATE_SETTING)) return;
    GameManager* gm = GameManager::Instance();
    gm->Show<UIInterrogateSetting>();
    gm->Hide<UILobby>();
    gm->Hide<UITopBar>();
}

void UILobbyNav::OnTouchCloset()
{
    StartButton();
    if (!Open<UICloset>(Constants::kPREFAB_UI_CLOSET_LOBBY)) return;
    GameManager* gm = GameManager::Instance();
    gm->Hide<UILobby>();
    gm->Show<UITopBar>();
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency);
    gm->Show<UICloset>();
}

void UILobbyNav::OnNotebook()
{
    StartButton();
    if (!Open<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY)) return;
    GameManager* gm = GameManager::Instance();
    gm->Hide<UILobby>();
    gm->Show<UINoteBook>();
    // Sent on every visit, so that a reused notebook also refreshes its profile.
    gm->Notify<UINoteBook>(UINoteBook::NoteNotify::UpdateProfile);
}

void UILobbyNav::OnTouchEnterStory()
{
    StartButton();
    GameManager* gm = GameManager::Instance();
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // On this branch the pending closet gains are not touched; they stay in UILobby's static
    // counters.
    if (story && story->SCENE_NUMBER == Constants::kSCENE_LAST)
    {
        if (!Open<UIEndingMode>(Constants::kPREFAB_UI_ENDINGMODE)) return;
        gm->Show<UIEndingMode>();
        gm->Hide<UITopBar>();
    }
    else
    {
        PoolManager::Instance()->Create<UIStoryModeSlot>(Constants::kPREFAB_UI_STORYMODE_SLOT, kSTORY_ROWS);
        if (!Open<UIStoryMode>(Constants::kPREFAB_UI_STORYMODE)) return;
        gm->Show<UIStoryMode>();
        // The pending closet gains go to the map once.
        if (UIStoryMode* map = gm->GetObject<UIStoryMode>()) map->CheckTendencyOpen(UILobby::a_LawfulQty, UILobby::a_ChaoticQty);
        // The counters are static and outlive the screen, so without this reset the next visit
        // would hand over the same gains again.
        UILobby::a_LawfulQty = 0;
        UILobby::a_ChaoticQty = 0;
    }
    gm->Hide<UILobby>();
}
