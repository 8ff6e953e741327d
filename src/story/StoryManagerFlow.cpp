// Entering, finishing and leaving episodes, with their requests and follow-up screens.
#include <memory>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/UINetworkLoading.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIFade.h"
#include "shell/UIInputName.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseScreenEffect.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIEndingIllust.h"
#include "story_screens/UICharacter.h"
#include "story_screens/UIDebug.h"
#include "story_screens/UILog.h"
#include "story_screens/UIPhoneCallPlay.h"
#include "story_screens/UIScript.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryLogo.h"

namespace
{
using T = DirectionData::kTYPE;
namespace C = Constants;

// Local text of the popup shown when an episode's clear could not be saved.
constexpr int kTEXT_CLEAR_NOT_SAVED = 8040;
// Bundle texts of the hang-up toast, one per caller 1 to 4.
constexpr int kTEXT_HANG_UP_FIRST = 1238;

// Shorthand for the layer stack used throughout. Push does not report whether a layer opened, so
// the code below tests HasKey or GetObject after it.
GameManager* GM() { return GameManager::Instance(); }

// True while scripts are read from the Resources folder. In that mode IsDoNotSaveStory always
// answers true, so no clear is requested, and LeaveAfterFade ends on the intro music instead of a
// map or lobby.
bool BuiltIn() { return VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder; }

// Runs `then` once the name prompt closes, or at once when the player has a name. A prompt
// that cannot be opened does not hold the episode back.
void AfterNamePrompt(std::function<void()> then)
{
    ::UserData* user = DataManager::Instance()->UserData();
    // A missing user record counts as having a name, so the episode starts without asking.
    if (user && user->NAME.empty())
    {
        // The prompt receives `then` as its callback. Once it is on the stack this function must
        // return, otherwise `then` would run here and again when the prompt closes.
        GM()->Push<UIInputName>(C::kPREFAB_UI_POPUP_INPUT_NAME, then);
        if (GM()->HasKey<UIInputName>()) return;
        platform::Log::Warning("the name prompt could not be opened");
    }
    then();
}

// The text is logged before the pool is checked, so a notice leaves a trace even when there is no
// pool or no free toast to show it.
void ShowToast(const std::string& text)
{
    platform::Log::Info("[NOTICE!] " + text);
    if (!PoolManager::HasInstance()) return;
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(text, false, false, nullptr, 0);
}

// The ad callbacks hide this layer rather than pop it, so a later call normally finds it on the
// stack and only has to show it again.
void ShowNetworkLoading()
{
    if (!GM()->HasKey<UINetworkLoading>()) GM()->Push<UINetworkLoading>(C::kPREFAB_UI_COMMON_NETWORK_LOADING);
    GM()->Show<UINetworkLoading>();
}

// Joins three flags for the log: true, false, true becomes "True: False: True". FinishEpisode
// passes give-up, replay and not-saved in that order.
std::string Format3(bool a, bool b, bool c)
{
    auto t = [](bool v) { return std::string(v ? "True" : "False"); };
    return t(a) + ": " + t(b) + ": " + t(c);
}
}  // namespace

// ---------------------------------------------------------------- set-up

void StoryManager::LoadDefaultResources()
{
    // A choice table that cannot be loaded becomes an empty list, so the select layer is still
    // registered and the other layers are not held back.
    std::vector<VNSelectData> choices = LoadSelectTableText("Scripts/SELECT").value_or(std::vector<VNSelectData>{});
    OnBackgroundEvent<UIBaseBackground>(C::kPREFAB_UI_STORY_BACKGROUND);
    OnCharacterEvent<UICharacter>(C::kPREFAB_UI_STORY_CHARACTER);
    OnIllustEvent<UIBaseIllust>(C::kPREFAB_UI_STORY_ILLUST);
    OnScreenEffectEvent<UIBaseScreenEffect>(C::kPREFAB_UI_STORY_SCREEN_EFFECT);
    OnScriptEvent<UIScript>(C::kPREFAB_UI_STORY_SCRIPT);
    OnSelectEvent<UISelect>(C::kPREFAB_UI_STORY_SELECT, std::move(choices));
#ifdef GAME_DEV_TOOLS
    if (!m_Debug) OnDebug<UIDebug>(C::kPREFAB_UI_STORY_DEBUG);
#endif
    Hide();
}

void StoryManager::UpdateVibrate() { m_Vibration = DataManager::Instance()->SettingData().VIB; }

// Reads the script of the current episode and replaces the episode data only after a successful
// parse. On false the earlier data is untouched, so a caller must not go on to Play.
bool StoryManager::LoadStoryData()
{
    if (!m_CurrentDirection) return false;
    std::string path = "Scripts/Story/" + m_CurrentDirection->DIRECTION_FILE;
    // Both conditions together override the path: whichever episode is current, the same fixed
    // script is loaded in place of its DIRECTION_FILE.
    if (BuiltIn() && DataManager::Instance()->ServerData().REVIEW_VERSION == 1) path = "Scripts/Story/MAIN_EPISODE_REVIEW";
    auto rows = ParseToBundleJson(path);
    if (!rows) return false;
    SetEpisodeData(std::move(*rows));
    return true;
}

// The counterpart of LoadStoryData for calls: the same folder, but a different parser and a
// different store. Play with a call started by PlayCall relies on this data, not on
// SetEpisodeData.
bool StoryManager::LoadCallStoryData()
{
    if (!m_CurrentDirection) return false;
    auto rows = ParseToCallBundleJson("Scripts/Story/" + m_CurrentDirection->DIRECTION_FILE);
    if (!rows) return false;
    SetCallData(std::move(*rows));
    return true;
}

// ---------------------------------------------------------------- entries

void StoryManager::EnterStory(Action successCallback)
{
    // GetNextDirectionData gives null when no row at the player's scene meets its conditions. Then
    // nothing is sent and successCallback never runs.
    const DirectionData* next = GetNextDirectionData();
    if (!next) return;
    // The row is copied before the request goes out, because the answer ends in EnterStory(),
    // which takes its episode from m_CurrentDirection.
    m_CurrentDirection = *next;
    // The callbacks hold a handle instead of `this`, so an answer or a closing prompt that comes
    // after the manager is gone does nothing.
    platform::Handle<StoryManager> self(this);
    NetworkManager::Instance()->ReqStartStory(next->INDEX, [self, successCallback] {
        StoryManager* s = self.Get();
        if (!s) return;
        SoundManager::Instance()->StopBGM();
        AfterNamePrompt([self] {
            if (StoryManager* t = self.Get()) t->EnterStory();
        });
        // This does not wait for the name to be typed or the script to load. It tells the caller
        // that the request was answered, not that the episode is playing.
        if (successCallback) successCallback();
    });
}

// Enters a chosen episode without a start request and without testing its conditions. An unknown
// index returns before any state changes, and successCallback is then not called.
void StoryManager::EnterStory(int index, Action successCallback)
{
    const DirectionData* d = GetDirectionData(index);
    if (!d) return;
    m_CurrentDirection = *d;
    SoundManager::Instance()->StopBGM();
    platform::Handle<StoryManager> self(this);
    AfterNamePrompt([self] {
        if (StoryManager* t = self.Get()) t->EnterStory();
    });
    if (successCallback) successCallback();
}

// The common last step of the two overloads above, which must have set m_CurrentDirection. It
// loads the script first and only then opens layers, so a failed load leaves no title card or
// option layer behind.
void StoryManager::EnterStory()
{
    if (!m_CurrentDirection) return;
    GM()->Notify<UITopBar>(UITopBar::kNOTIFY::SetTempTendency);
    if (UIStorySpineCharacter* spine = platform::GameObject::FindObjectOfType<UIStorySpineCharacter>(true))
        if (!spine->GetGameObject()->IsActiveSelf()) spine->GetGameObject()->SetActive(true);
    m_IsReplay = false;
    UILog::Clear();
    if (!LoadStoryData())
    {
        m_CurrentDirection.reset();
        return;
    }
    SoundManager::Instance()->StopBGM();
    // Phone episodes skip the title card: the option layer opens and play begins at once.
    if (m_CurrentDirection->TYPE == T::Phone)
    {
        m_IsCallLast = false;
        GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
        Play(kSCRIPT_TYPE::Script, k_STORY_TYPE::CallEvent);
        return;
    }
    // Only Interrogate has its own kind here. Prologue, main and ending episodes all play as
    // MainEvent.
    const k_STORY_TYPE kind =
        m_CurrentDirection->TYPE == T::Interrogate ? k_STORY_TYPE::InterroEvent : k_STORY_TYPE::MainEvent;
    platform::Handle<StoryManager> self(this);
    auto play = [self, kind] {
        if (StoryManager* s = self.Get()) s->Play(kSCRIPT_TYPE::Script, kind);
    };
    // The set-up lambda below captures `episode` and `play` by reference, so it is valid only
    // while this function runs. Push has to call it before returning.
    const DirectionData episode = *m_CurrentDirection;
    GM()->Push<UIStoryLogo>([&](UIStoryLogo* logo) { logo->SetData(episode, play); }, C::kPREFAB_UI_STORY_LOGO);
    if (!GM()->HasKey<UIStoryLogo>())
    {
        // No title card to show: go straight to the episode.
        GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
        play();
    }
}

// Starts a call from its table index. charIdx is carried through the name prompt to
// StartCurrentCall, and a call still waiting on its delay is stopped first so that it cannot cut
// into this one.
void StoryManager::EnterCallStory(int Directionindex, int charIdx, Action successCallback)
{
    const DirectionData* d = GetDirectionData(Directionindex);
    if (!d) return;
    m_CurrentDirection = *d;
    StopCallDelay();
    SoundManager::Instance()->StopBGM();
    platform::Handle<StoryManager> self(this);
    AfterNamePrompt([self, charIdx] {
        if (StoryManager* s = self.Get()) s->StartCurrentCall(charIdx);
    });
    if (successCallback) successCallback();
}

// Resets the per-call flags and the log, loads the call script, then stacks the call screen and
// the option layer before PlayCall starts. The script is loaded first so that a failure opens
// neither screen.
void StoryManager::StartCurrentCall(int charIdx)
{
    if (!m_CurrentDirection) return;
    GM()->Notify<UITopBar>(UITopBar::kNOTIFY::SetTempTendency);
    m_IsReplay = false;
    m_IsCallLast = false;
    UILog::Clear();
    if (!LoadCallStoryData())
    {
        m_CurrentDirection.reset();
        return;
    }
    SoundManager::Instance()->StopBGM();
    GM()->Push<UIPhoneCallPlay>(C::kPREFAB_UI_PHONE_CALL_PLAY);
    if (UIPhoneCallPlay* call = GM()->GetObject<UIPhoneCallPlay>()) call->Init(charIdx);
    // A missing character is only logged; the call still plays, because the caller passed to
    // PlayCall below does not depend on charIdx.
    if (charIdx <= 0) platform::Log::Error("미지정 캐릭터 코드");
    GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
    GM()->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::SetSubEventMode);
    if (UIStoryOption* option = GM()->GetObject<UIStoryOption>()) option->a_CharIdx = charIdx;
    // The file's number, not the list's character, names the caller.
    const int caller = FileEpisodeNumber(m_CurrentDirection->DIRECTION_FILE) / 100 + 1;
    // A file ending in "_EPISODE_203" gives 203 / 100 + 1 = caller 3. A name without a readable
    // number parses as 0 and so gives caller 1.
    PlayCall(caller, kSCRIPT_TYPE::Script, k_STORY_TYPE::CallEvent);
}

// Replays an episode after a start request, with neither name prompt nor title card. Setting
// m_IsReplay is what later makes FinishEpisode skip the save and LeaveAfterFade return to the
// notebook.
void StoryManager::EnterReplay(int directionIndex, Action successCallback)
{
    const DirectionData* d = GetDirectionData(directionIndex);
    if (!d) return;
    m_CurrentDirection = *d;
    platform::Handle<StoryManager> self(this);
    NetworkManager::Instance()->ReqStartStory(d->INDEX, [self, successCallback] {
        StoryManager* s = self.Get();
        if (!s) return;
        s->m_IsReplay = true;
        UILog::Clear();
        if (!s->LoadStoryData())
        {
            s->m_CurrentDirection.reset();
            return;
        }
        SoundManager::Instance()->StopBGM();
        GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
        s->Play(kSCRIPT_TYPE::Script, k_STORY_TYPE::MainEvent);
        // Reached only after the script has loaded and Play was called, so here the callback does
        // mean that the replay began.
        if (successCallback) successCallback();
    });
}

// Plays an ending row supplied by the caller. Unlike EnterStory it never asks for a name, and its
// callback is skipped when the script cannot be loaded.
void StoryManager::EnterEnding(Action successCallback, const DirectionData* data)
{
    if (!data) return;
    m_CurrentDirection = *data;
    platform::Handle<StoryManager> self(this);
    NetworkManager::Instance()->ReqStartStory(data->INDEX, [self, successCallback] {
        StoryManager* s = self.Get();
        // The episode is checked again because it may have been reset between the request and its
        // answer.
        if (!s || !s->m_CurrentDirection) return;
        s->m_IsReplay = false;
        UILog::Clear();
        if (!s->LoadStoryData())
        {
            s->m_CurrentDirection.reset();
            return;
        }
        SoundManager::Instance()->StopBGM();
        auto play = [self] {
            if (StoryManager* t = self.Get()) t->Play(kSCRIPT_TYPE::Script, k_STORY_TYPE::MainEvent);
        };
        const DirectionData episode = *s->m_CurrentDirection;
        GM()->Push<UIStoryLogo>([&](UIStoryLogo* logo) { logo->SetData(episode, play); }, C::kPREFAB_UI_STORY_LOGO);
        if (!GM()->HasKey<UIStoryLogo>())
        {
            GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
            play();
        }
        if (successCallback) successCallback();
    });
}

// Plays the first Prologue row in table order without any request or name prompt. False means that
// there is no such row or that its script could not be loaded.
bool StoryManager::EnterLocalStory()
{
    const DirectionData* first = nullptr;
    for (const DirectionData& d : TableManager::Instance()->GetDirectionData())
        if (d.TYPE == T::Prologue)
        {
            first = &d;
            break;
        }
    if (!first) return false;
    m_CurrentDirection = *first;
    if (!LoadStoryData()) return false;
    SoundManager::Instance()->StopBGM();
    GM()->Push<UIStoryOption>(C::kPREFAB_UI_STORY_OPTION);
    m_IsReplay = false;
    UILog::Clear();
    Play(kSCRIPT_TYPE::Script, k_STORY_TYPE::MainEvent);
    return true;
}

void StoryManager::NonADReward() { NetworkManager::Instance()->ReqADNonReward(nullptr); }

void StoryManager::ADReward()
{
    // Rewarded and FreeRewarded both lead to the same reward request; any other state of the video
    // grants nothing.
    AdmobManager::Instance()->ShowRewardedVideo([](AdmobManager::kSTATE state) {
        if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded)
            NetworkManager::Instance()->ReqADReward(nullptr);
    });
}

// ---------------------------------------------------------------- finishing

bool StoryManager::IsDoNotSaveStory() const
{
    // With no episode set there is nothing to save either, so both early tests answer true.
    if (BuiltIn()) return true;
    if (!m_CurrentDirection) return true;
    // An episode already cleared is not saved a second time. Interrogations are the exception and
    // go through the save path on every run.
    return DataManager::Instance()->IsClearStory(m_CurrentDirection->INDEX) &&
           m_CurrentDirection->TYPE != T::Interrogate;
}

// Tells whether finishing the episode is enough to clear it. One choice row of this episode with a
// reward of type 4 makes the outcome depend on the player. The table is read again on each call.
bool StoryManager::IsCertainClear(int directionIdx) const
{
    auto table = LoadSelectTableText("Scripts/SELECT");
    // Without the table no deciding choice can be found, so the interrogation is saved without the
    // result banner.
    if (!table) return true;
    for (const VNSelectData& row : *table)
    {
        if (row.DIRECTION_INDEX != directionIdx) continue;
        for (const auto& r : row.REWARD)
            if (static_cast<int>(r.TYPE) == 4) return false;  // ClearTORF: a choice decides the outcome
    }
    return true;
}

// Requests the clear and hands the rewards to `then`. m_CurrentDirection must be set, as it is
// dereferenced unchecked. The flag is shared with the callback so that it stays valid even if the
// callback outlives this call.
void StoryManager::ClearCurrentEpisode(std::function<void(std::deque<ItemQtyData>)> then)
{
    auto answered = std::make_shared<bool>(false);
    NetworkManager::Instance()->ReqClearStory(*m_CurrentDirection, [answered, then](std::deque<ItemQtyData> rewards) {
        *answered = true;
        then(std::move(rewards));
    });
    // The flag is read as soon as the request returns. Only an answer delivered during the call
    // counts; otherwise the episode is left unsaved.
    if (!*answered) LeaveWithoutSave();
}

// Tells the player that the clear was not saved, then leaves as a give-up. That way no story event
// is sent and no map checks meant for a finished episode run. Old rewards are dropped so that they
// cannot be shown for this episode.
void StoryManager::LeaveWithoutSave()
{
    platform::Log::Error("the episode's clear got no answer; leaving without saving");
    PopupManager::Instance()->OneBtnLocalPopup(0, kTEXT_CLEAR_NOT_SAVED, 0, false, nullptr);
    ClearRewards.clear();
    EscapeStory(true, false);
}

// Decides how an episode ends: move on within the prologue, leave without saving, or request the
// clear and leave once it is answered. The tests run in that order, and every way out of the story
// goes through EscapeStory.
void StoryManager::FinishEpisode(kESCAPE escapeType, bool giveUp)
{
    m_CallCharIdx = 0;
    // A Prologue episode that ends with the Prologue escape runs straight on to the next part: no
    // save, no fade, and the banner stays. The type is reset to None so that the same escape is
    // not taken twice. Built-in scripts do not take this path.
    if (escapeType == kESCAPE::Prologue && m_CurrentDirection && m_CurrentDirection->TYPE == T::Prologue && !BuiltIn())
    {
        m_EscapeType = kESCAPE::None;
        MoveToNext(false);
        return;
    }
    AdmobManager::Instance()->HideBanner();
    if (!m_CurrentDirection)
    {
        platform::Log::Error("an episode ended with no episode set");
        EscapeStory(true, false);
        return;
    }
    const bool notSaved = IsDoNotSaveStory();
    // Any one of the three is enough to skip the save. The log line shows which one it was.
    if (giveUp || m_IsReplay || notSaved)
    {
        platform::Log::Info(Format3(giveUp, m_IsReplay, notSaved));
        if (BuiltIn()) DataManager::Instance()->PrologueLastIndex = m_Index;
        ClearRewards.clear();
        // giveUp is passed on as it came, so a replay or an already cleared episode that ran to
        // its end is not treated as abandoned.
        EscapeStory(giveUp, false);
        return;
    }
    platform::Handle<StoryManager> self(this);
    switch (m_CurrentDirection->TYPE)
    {
        case T::Interrogate:
        {
            // The script, option layer and top bar are hidden before the result banner opens.
            // LeaveAfterFade shows the top bar again.
            if (UIBaseScript* script = m_Script.Get()) script->Hide();
            GM()->Hide<UIStoryOption>();
            if (GM()->HasKey<UITopBar>()) GM()->Hide<UITopBar>();
#ifdef GAME_DEV_TOOLS
            // A run started by a developer jump leaves without requesting a clear.
            if (DataManager::Instance()->a_IsCheat)
            {
                GM()->Show<UIStoryOption>();
                EscapeStory(false, false);
                return;
            }
#endif
            // Shared by the direct path and the banner's callback. The banner may close much
            // later, so the manager and the episode are both checked again.
            auto saveAndLeave = [self] {
                StoryManager* s = self.Get();
                if (!s || !s->m_CurrentDirection) return;
                s->ClearCurrentEpisode([self](std::deque<ItemQtyData>) {
                    if (StoryManager* t = self.Get())
                    {
                        // The rewards in the answer are ignored for interrogations, and the list
                        // is emptied so that none from an earlier episode remain.
                        t->ClearRewards.clear();
                        t->EscapeStory(false, false);
                    }
                });
            };
            if (IsCertainClear(m_CurrentDirection->INDEX))
            {
                saveAndLeave();
                return;
            }
            // The outcome is read now and captured by value, so endAction acts on the result as it
            // stood when the interrogation ended.
            const bool success = UIInterrogateLobby::CurrentResult() == UIInterrogateLobby::Result::Success;
            if (!GM()->HasKey<UIInterrogateResult>())
                GM()->Push<UIInterrogateResult>(C::kPREFAB_UI_INTERROGATE_RESULT);
            // Only a success requests the clear. A failed interrogation leaves unsaved and
            // therefore remains uncleared.
            auto endAction = [self, success, saveAndLeave] {
                if (success)
                    saveAndLeave();
                else if (StoryManager* s = self.Get())
                    s->EscapeStory(false, false);
            };
            if (UIInterrogateResult* banner = GM()->GetObject<UIInterrogateResult>())
            {
                // The callback is set before the banner is told its result, so it is already in
                // place whenever the banner finishes.
                banner->GetCallBack(endAction);
                banner->Notify(UIInterrogateResult::NotiOf(UIInterrogateLobby::CurrentResult()));
            }
            else
            {
                platform::Log::Warning("the interrogation result banner could not be opened");
                endAction();
            }
            return;
        }
        case T::Phone:
            // A call may end while its delay is still running. The delay is stopped first, then
            // the call is saved by the default branch.
            if (callDelayCoroutine)
            {
                platform::Log::Info("코루틴 조기 탈출");
                StopCallDelay();
            }
            [[fallthrough]];
        default:
            ClearCurrentEpisode([self](std::deque<ItemQtyData> rewards) {
                StoryManager* s = self.Get();
                if (!s) return;
                GM()->Notify<UILobby>(UILobby::kNOTIFY::CheckTendencyOpen);
                // The rewards are stored before leaving, so they are in place when the next screen
                // opens.
                s->ClearRewards = std::move(rewards);
                s->EscapeStory(false, false);
            });
            return;
    }
}

// ---------------------------------------------------------------- leaving

void StoryManager::StopStorySound()
{
    // Covers music and story effects only. The voice is stopped separately at the start of
    // EscapeStory, before any fade.
    SoundManager::Instance()->StopBGM();
    SoundManager::Instance()->StopStoryEffect();
}

void StoryManager::StopRunningEffects()
{
    // Every running layer animation is brought to its end state (the camera back in place).
    UIBaseVNLayer* layers[] = {m_Background.Get(), m_ScreenEffect.Get(), m_Character.Get(), m_Illust.Get(),
                               m_Script.Get(),     m_Chatting.Get(),     m_Select.Get(),    m_Reward.Get()};
    // Layers that were never created and layers with no animation running are skipped.
    for (UIBaseVNLayer* l : layers)
        if (l && l->IsEnableDirection()) l->FinishDirection();
}

// Leaves the episode, whether finished or abandoned. A given-up call is taken down at once with a
// toast; everything else waits for a fade and continues in LeaveAfterFade.
void StoryManager::EscapeStory(bool isGiveUp, bool IsRemoveAD)
{
    (void)IsRemoveAD;
    // The rest of the exit works on this copy, because m_CurrentDirection is reset right away.
    // With no episode set the copy is a default row, whose empty file name is tested before the
    // story event is sent.
    const DirectionData episode = m_CurrentDirection.value_or(DirectionData{});
    m_CurrentDirection.reset();
    m_ListOfSelectIndex.clear();
#ifdef GAME_DEV_TOOLS
    // A jump from the developer screen lasts one episode.
    DataManager::Instance()->a_IsCheat = false;
    a_IsCheat = false;
#endif
    SoundManager::Instance()->StopVoice();
    // The event is sent only for a first-hand run to the end: not for a give-up or a replay, and
    // not for interrogations or calls.
    if (!isGiveUp && !m_IsReplay && episode.TYPE != T::Interrogate && episode.TYPE != T::Phone &&
        !episode.DIRECTION_FILE.empty())
        AirBridgeManager::Instance()->StoryEvent(episode.DIRECTION_FILE);

    if (episode.TYPE == T::Phone && isGiveUp)
    {
        StopStorySound();
        StopRunningEffects();
        DisposeState();
        Hide();
        GM()->Pop<UIStoryOption>();
        const int a = FileEpisodeNumber(episode.DIRECTION_FILE) / 100;
        // Four texts exist: 1 reads text 1238 and 4 reads 1238 + 4 - 1 = 1241. Any other value
        // would run past them, so it gets an error text instead.
        if (a >= 1 && a <= 4)
            ShowToast(TextManager::Instance()->GetBundleText(kTEXT_HANG_UP_FIRST + a - 1));
        else
            ShowToast("오류! " + std::to_string(a + 1) + "번 인덱스 존재하지 않음.");
        ShowPhoneHistory();
        return;
    }

    platform::Handle<StoryManager> self(this);
    if (GM()->HasKey<UIFade>()) return;  // a fade is already leaving the story
    GM()->Push<UIFade>(C::kPREFAB_UI_COMMON_FADE, [self, episode, isGiveUp] {
        if (StoryManager* s = self.Get()) s->LeaveAfterFade(episode, isGiveUp);
    });
    // If no fade layer was created its callback cannot be relied on, and the story would stay on
    // screen, so the exit runs directly.
    if (!GM()->HasKey<UIFade>())
    {
        platform::Log::Warning("no fade layer; leaving the story at once");
        LeaveAfterFade(episode, isGiveUp);
    }
}

// Takes the story down, then picks the next screen by episode type. The episode arrives as a
// parameter because EscapeStory has already reset m_CurrentDirection. Animations are brought to
// their end before the state is disposed and the layers are hidden.
void StoryManager::LeaveAfterFade(DirectionData episode, bool isGiveUp)
{
    StopRunningEffects();
    DisposeState();
    Hide();
    StopStorySound();
    GM()->Pop<UIStoryOption>();
    // These two exits come before the switch, so with built-in scripts or in a replay the
    // episode's type has no influence on where the player lands.
    if (BuiltIn())
    {
        SoundManager::Instance()->PlayBGM(kBGM::INTRO);
        return;
    }
    if (m_IsReplay)
    {
        GM()->Notify<UINoteBook>(UINoteBook::kNOTIFY::UpdateEnding);
        return;
    }
    platform::Handle<StoryManager> self(this);
    // Builds a continuation for AdPath. The flag is fixed now, while the manager is looked up only
    // when the ad is over.
    auto toMap = [self](bool packageCheck) {
        return [self, packageCheck] {
            if (StoryManager* s = self.Get()) s->ReturnToStoryMap(packageCheck);
        };
    };
    // For a file named like "A_B_203_C" the third part is 203, so the code is 203 / 100 + 1 = 3.
    // Without a readable number it is 1.
    const int code = FileThirdPartNumber(episode.DIRECTION_FILE) / 100 + 1;
    switch (episode.TYPE)
    {
        case T::Prologue:
        {
            // From the second round on, the prologue leads to the map by way of an ad. In the
            // first round, or without progress data, it leads to the lobby.
            const StoryData* story = DataManager::Instance()->UserStoryData();
            if (story && story->ROUND > 0)
            {
                AdPath(toMap(false));
                return;
            }
            ShowLobby();
            if (!isGiveUp)
            {
                // The map has to exist to receive the notification below. It is hidden as soon as
                // it is created, so the lobby stays in view.
                if (!GM()->HasKey<UIStoryMode>())
                {
                    GM()->Push<UIStoryMode>(C::kPREFAB_UI_STORYMODE);
                    GM()->Hide<UIStoryMode>();
                }
                GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckInterrogate);
            }
            return;
        }
        case T::Ending:
        {
            // An abandoned ending does not close the round: nothing is saved or cleared, and the
            // player returns to the map.
            if (isGiveUp)
            {
                AdPath(toMap(false));
                return;
            }
            const CharacterData* character = GetEndingData(episode.INDEX);
            if (character)
            {
                GM()->Push<UIEndingIllust>(C::kPREFAB_UI_ENDING_ILLUST);
                if (UIEndingIllust* illust = GM()->GetObject<UIEndingIllust>()) illust->UpdateEndingIllust(*character);
            }
            else
            {
                // The playthrough still ends; only the picture is missing.
                platform::Log::Error("no character has the ending " + std::to_string(episode.INDEX));
            }
            // The round is saved and the ending recorded before the name and the game data are
            // cleared. Keep this order, since the later steps wipe the player's current run.
            NetworkManager::Instance()->ReqSaveRound();
            MemoryManager::Instance()->CheckEnding(MemoryManager::MemoryType::Ending, episode.INDEX);
            if (character && !character->REPLAY.empty())
                MemoryManager::Instance()->CheckMemory(MemoryManager::MemoryType::Illust, character->REPLAY.front().IMAGE_NAME);
            // The empty name is what makes AfterNamePrompt ask again when the next round begins.
            if (::UserData* user = DataManager::Instance()->UserData()) user->NAME.clear();
            DataManager::Instance()->ClearGame();
            // With a character the ending picture is the screen to stand on. Without one no screen
            // was opened, so the lobby is shown.
            if (!character) ShowLobby();
            return;
        }
        case T::Interrogate:
            GM()->Pop<UIInterrogateResult>();
            GM()->Show<UITopBar>();
            GM()->Notify<UITopBar>(UITopBar::kNOTIFY::EndTempTendency);
            GM()->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency);
            ShowNetworkLoading();
            // The room is opened from the ad's callback, after the loading layer has been hidden.
            // An existing room is reused and only given the new character.
            AdmobManager::Instance()->ShowInterstitial([self, code] {
                GM()->Hide<UINetworkLoading>();
                SoundManager::Instance()->ResumeBGM();
                if (!GM()->HasKey<UIInterrogateLobby>()) GM()->Push<UIInterrogateLobby>(C::kPREFAB_UI_INTERROGATE_LOBBY);
                UIInterrogateLobby* room = GM()->GetObject<UIInterrogateLobby>();
                if (!room)
                {
                    platform::Log::Error("the interrogation room cannot open; back to the lobby");
                    if (StoryManager* s = self.Get()) s->ShowLobby();
                    return;
                }
                // The room and its navigation receive the same code, so both refer to the same
                // character.
                room->SetCharacter(code);
                GM()->Show<UIInterrogateLobby>();
                if (!GM()->HasKey<UIInterrogateNav>()) GM()->Push<UIInterrogateNav>(C::kPREFAB_UI_INTERROGATE_NAV);
                if (UIInterrogateNav* nav = GM()->GetObject<UIInterrogateNav>()) nav->InitInterrogateNav(code);
                GM()->Show<UIInterrogateNav>();
            });
            return;
        case T::Phone: ShowPhoneHistory(); return;
        // The package, review and interrogation checks on the map run only after a finished
        // episode, not after a give-up.
        case T::Main_Normal:
        case T::Main_Tendency: AdPath(toMap(!isGiveUp)); return;
    }
}

// Covers the wait for an interstitial with the loading layer and standby music, then runs the
// continuation. The next screen depends entirely on the ad's callback, so nothing may be opened
// here before it.
void StoryManager::AdPath(std::function<void()> mapContinuation)
{
    ShowNetworkLoading();
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, "STANBY");
    AdmobManager::Instance()->ShowInterstitial([mapContinuation] {
        GM()->Hide<UINetworkLoading>();
        SoundManager::Instance()->ResumeBGM();
        if (mapContinuation) mapContinuation();
    });
}

// Opens the screen that follows a main episode: the ending selection when the player's scene is
// the last one, otherwise the map. Missing progress data leads to the map.
void StoryManager::ReturnToStoryMap(bool packageCheck)
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (story && story->SCENE_NUMBER == C::kSCENE_LAST)
    {
        if (!GM()->HasKey<UIEndingMode>()) GM()->Push<UIEndingMode>(C::kPREFAB_UI_ENDINGMODE);
        if (!GM()->HasKey<UIEndingMode>())
        {
            // The story is already hidden: the lobby is the screen left to stand on.
            platform::Log::Error("the ending selection cannot open; back to the lobby");
            ShowLobby();
            return;
        }
        // The map is removed only after the ending selection is known to exist, so a failed Push
        // never leaves the player without a screen.
        GM()->Pop<UIStoryMode>();
        GM()->Hide<UITopBar>();
        GM()->Show<UIEndingMode>();
        return;
    }
    if (!GM()->HasKey<UIStoryMode>())
    {
        GM()->Push<UIStoryMode>(C::kPREFAB_UI_STORYMODE);
        // Tendency amounts gathered in the lobby are handed over only when the map is newly
        // created, then set to zero so that a later map does not count them again.
        if (UIStoryMode* map = GM()->GetObject<UIStoryMode>()) map->CheckTendencyOpen(UILobby::a_LawfulQty, UILobby::a_ChaoticQty);
        UILobby::a_LawfulQty = 0;
        UILobby::a_ChaoticQty = 0;
    }
    if (packageCheck)
    {
        GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckPackage);
        GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckReview);
        GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckInterrogate);
    }
    GM()->Show<UIStoryMode>();
}

// Also the fallback when the ending selection, the interrogation room or the call history cannot
// open.
void StoryManager::ShowLobby()
{
    if (!GM()->HasKey<UILobby>()) GM()->Push<UILobby>(C::kPREFAB_UI_LOBBY);
    GM()->Show<UILobby>();
}

// Closes the call screens and returns to the call list. It is reached both after a hang-up and
// after a finished call, and both have already popped the option layer.
void StoryManager::ShowPhoneHistory()
{
    GM()->Pop<UIPhoneCallPlay>();
    GM()->Pop<UIStoryOption>();
    if (!GM()->HasKey<UIPhoneCallHistory>()) GM()->Push<UIPhoneCallHistory>(C::kPREFAB_UI_PHONE_CALL_HISTORY);
    if (!GM()->HasKey<UIPhoneCallHistory>())
    {
        platform::Log::Error("the call history cannot open; back to the lobby");
        ShowLobby();
        return;
    }
    GM()->Show<UIPhoneCallHistory>();
    GM()->Show<UITopBar>();
    GM()->Notify<UITopBar>(UITopBar::kNOTIFY::HideTendency);
}
