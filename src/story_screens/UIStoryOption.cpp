/*
 * Runs the button bar of a playing story and passes its taps on to StoryManager, the log layer and
 * the quit popup. Other layers steer it through Notify, which shows or hides parts of the bar. The
 * auto mode lives in StoryManager; RefreshAuto mirrors it on the buttons and tells UIScript to
 * check it. m_DirectionType decides which log opens, while the quit texts follow the type of the
 * current episode.
 */
#include "story_screens/UIStoryOption.h"

#include "data/Constants.h"
#include "data/TableData.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"
#include "story_screens/UILog.h"
#include "story_screens/UIScript.h"
#include "story_screens/UISelect.h"

namespace
{
using T = DirectionData::kTYPE;
constexpr int kPHONE = static_cast<int>(T::Phone);
constexpr int kMAIN_NORMAL = static_cast<int>(T::Main_Normal);

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

// Gives null when there is no story manager, so callers test the result before use.
StoryManager* Story() { return StoryManager::HasInstance() ? StoryManager::Instance() : nullptr; }
}  // namespace

void UIStoryOption::Bind()
{
    // The flag is set only once a game object exists, so a call that comes too early does nothing
    // and a later one can still bind. It also keeps the handlers from being registered twice.
    if (m_Bound || !GetGameObject()) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    m_RootOfSkip = FindOptional(root, "m_RootOfSkip");
    m_RootOEscape = FindOptional(root, "m_RootOEscape");
    m_AutoTop = FindOptional(root, "m_AutoTop");
    m_AutoBack = FindOptional(root, "m_AutoBack");
    m_Shadow = FindOptional(root, "m_Shadow");
    platform::ui::RegisterHandler(this, "OnTouchSkip", [this] { OnTouchSkip(); });
    platform::ui::RegisterHandler(this, "OnTouchAuto", [this] { OnTouchAuto(); });
    platform::ui::RegisterHandler(this, "OnTouchLog", [this] { OnTouchLog(); });
    platform::ui::RegisterHandler(this, "OnTouchEscape", [this] { OnEscapeEvent(); });
}

void UIStoryOption::Initialization()
{
    SLayer::Initialization();
    Bind();
    RefreshAuto();
    // Puts back what HideSkip or SetSubEventMode may have hidden; m_IsSkipHidden has to change
    // together with the skip button.
    SetActive(m_RootOEscape, true);
    SetActive(m_RootOfSkip, true);
    m_IsSkipHidden = false;
}

void UIStoryOption::RefreshAuto()
{
    Bind();
    // Without a story manager auto play counts as off, so m_AutoBack is shown and m_AutoTop
    // hidden.
    const bool on = Story() && Story()->GetAuto() != StoryManager::kAUTO::None;
    SetActive(m_AutoBack, !on);
    SetActive(m_AutoTop, on);
    GameManager::Instance()->Notify<UIScript>(UIScript::kNOTIFY::CheckAuto);
}

void UIStoryOption::Notify(Enum code)
{
    // Notifications from other layers are converted by value name.
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    // A name that kNOTIFY lacks is ignored. Numbers play no part in the match, so renaming a value
    // on one side breaks the link without a compile error.
    if (!value) return;
    Bind();
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::RefreshAuto: RefreshAuto(); break;
        case kNOTIFY::HideShadow: SetActive(m_Shadow, false); break;
        case kNOTIFY::ShowShadow: SetActive(m_Shadow, true); break;
        case kNOTIFY::SetSubEventMode:
            // Makes IsSubEventMode true, which sends OnTouchLog to the phone log.
            m_DirectionType = kPHONE;
            SetActive(m_Shadow, false);
            SetActive(m_RootOfSkip, false);
            SetActive(m_RootOEscape, false);
            m_IsSkipHidden = true;
            break;
        case kNOTIFY::HideSkip:
            SetActive(m_RootOfSkip, false);
            m_IsSkipHidden = true;
            break;
        case kNOTIFY::ShowAll:
            SetActive(m_RootOEscape, true);
            SetActive(m_RootOfSkip, true);
            m_IsSkipHidden = false;
            break;
        case kNOTIFY::Cheat:
            platform::Log::Info("치트 값 저장!");
            a_IsCheat = true;
            break;
    }
}

void UIStoryOption::OnTouchSkip()
{
    shell::PlayBundleSfx(kSFX::CONFIRM2);
    if (StoryManager* story = Story()) story->Skip();
}

void UIStoryOption::OnTouchAuto()
{
    shell::PlayBundleSfx(kSFX::CONFIRM2);
    // Any mode other than None counts as on, so a tap turns it off. RefreshAuto has to come
    // afterwards because it reads the new mode back.
    if (StoryManager* story = Story())
        story->SetAuto(story->GetAuto() == StoryManager::kAUTO::None ? StoryManager::kAUTO::Fast
                                                                     : StoryManager::kAUTO::None);
    RefreshAuto();
}

void UIStoryOption::OnTouchLog()
{
    shell::PlayBundleSfx(kSFX::CONFIRM2);
    GameManager* gm = GameManager::Instance();
    // Pushed only when no log is open, so a second request refills the same layer instead of
    // stacking another.
    if (!gm->HasKey<UILog>()) gm->Push<UILog>(Constants::kPREFAB_UI_STORY_LOG);
    UILog* log = gm->GetObject<UILog>();
    if (!log) return;
    if (IsSubEventMode())
    {
        if (a_CharIdx <= 0) platform::Log::Error("미지정된 캐릭터 코드");
        log->a_CharIdx = a_CharIdx;
        log->UpdateLog(kPHONE);
        if (StoryManager* story = Story()) story->StopCallDelay();
    }
    else
        log->UpdateLog(kMAIN_NORMAL);
}

// Interrogate ignores isReplay. An Ending gives {2556, 0} only in a replay; otherwise it falls
// through to {1025, 1027} like the remaining types.
std::pair<int, int> UIStoryOption::QuitTexts(int directionType, bool isReplay)
{
    if (directionType == static_cast<int>(T::Interrogate)) return {1107, 1108};
    if (directionType == static_cast<int>(T::Ending) && isReplay) return {2556, 0};
    return {1025, 1027};
}

void UIStoryOption::OnEscapeEvent()
{
    shell::PlayBundleSfx(kSFX::BACK);
    StoryManager* story = Story();
    const DirectionData* episode = story ? story->GetCurrentDirectionData() : nullptr;
    // With no current episode the type falls back to Main_Normal, so the quit popup still opens.
    const int type = episode ? static_cast<int>(episode->TYPE) : kMAIN_NORMAL;
    const auto [content, tip] = QuitTexts(type, story && story->m_IsReplay);
    PopupManager::Instance()->TwoBtnBundlePopup(
        episode ? episode->STRING_INDEX : 0, content, tip, 1039, 1037, true, [] {},
        [] {
            // Fetched again on confirmation, because the manager may have gone while the popup was
            // open.
            if (StoryManager* s = Story()) s->FinishEpisode(StoryManager::kESCAPE::None, true);
        });
}

bool UIStoryOption::IsCheatOrNot() const
{
    platform::Log::Info(std::string("cheat: ") + (a_IsCheat ? "true" : "false"));
    return a_IsCheat;
}
