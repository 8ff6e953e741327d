/*
 * Adds the game's own rules to the shared script player: reading scripts from the bundle, deciding
 * which taps count, logging skipped lines, and fading music and effects. Most overrides do their
 * extra work and then hand over to the VNScriptManager base. Each of the two sound channels keeps
 * the handle of its running fade, and a new sound request must end that fade before it acts.
 */
#include "story/StoryManager.h"

#include <algorithm>
#include <array>

#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/ResourceManager.h"
#include "frame/UtilManager.h"
#include "shell/UIFade.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UILog.h"
#include "story_screens/UIScript.h"

#include "platform/runtime/Clock.h"

// Keeps first-taken order: adding 501, 502, 501 leaves 501, 502. CheckFollowingData reads the last
// entry as the current branch.
void StoryManager::AddSelectIndex(int index)
{
    if (std::find(m_ListOfSelectIndex.begin(), m_ListOfSelectIndex.end(), index) == m_ListOfSelectIndex.end())
        m_ListOfSelectIndex.push_back(index);
}

// A missing file and an empty one both give nullopt after logging, so the parser gets only
// non-empty text.
std::optional<std::vector<VNStoryData>> StoryManager::ParseToBundleJson(const std::string& path)
{
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path);
    if (!text || text->empty())
    {
        platform::Log::Error("script " + path + " is missing or empty");
        return std::nullopt;
    }
    return ParseStoryText(*text, path);
}

std::optional<std::vector<CallStoryData>> StoryManager::ParseToCallBundleJson(const std::string& path)
{
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path);
    if (!text || text->empty())
    {
        platform::Log::Error("script " + path + " is missing or empty");
        return std::nullopt;
    }
    return ParseCallText(*text, path);
}

std::optional<std::vector<VNSelectData>> StoryManager::LoadSelectTableText(const std::string& path)
{
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path);
    if (!text || text->empty())
    {
        platform::Log::Error("table " + path + " is missing or empty");
        return std::nullopt;
    }
    return ParseSelectText(*text, path);
}

void StoryManager::UpdateApplicationFocus(bool active) { (void)active; }

void StoryManager::UpdateToNext()
{
    // The dialogue box follows the auto mode for its end-of-line wait.
    if (UIBaseScript* script = m_Script.Get()) script->m_IsEndTypingDelay = m_Auto != kAUTO::None;
}

std::string StoryManager::GetText(const VNScriptData& line)
{
    return line.TextFor(LocalizationSettings::Instance()->GetCurrentLanguage());
}

// Drops the base result and reports true even while a stage is still busy. Code that needs the
// real answer, as Skip does, must call the base version by its qualified name.
bool StoryManager::FinishDirection()
{
    VNScriptManager<StoryManager>::FinishDirection();
    return true;
}

void StoryManager::Skip()
{
    // Passes until every stage is done; a pass that changes nothing (a video still playing)
    // refuses the skip as a tap would be refused, instead of spinning.
    auto busy = [this] {
        return std::array<bool, 5>{Busy(m_Background), Busy(m_ScreenEffect), Busy(m_Character), Busy(m_Illust),
                                   Busy(m_Script)};
    };
    auto before = busy();
    while (!VNScriptManager<StoryManager>::FinishDirection())
    {
        auto after = busy();
        // Same five busy flags as before the pass means no progress, so the skip ends here and the
        // base Skip is not reached.
        if (after == before) return;
        before = after;
    }
    VNScriptManager<StoryManager>::Skip();
}

bool StoryManager::OnTouchIgnore()
{
    GameManager* gm = GameManager::Instance();
    if (!gm->IsTop<UIStoryOption>() || gm->IsTop<UIFade>()) return true;
    // Auto mode returns before the widget test, so a tap on a widget is not ignored then.
    if (m_Auto != kAUTO::None) return false;
    // A tap on a widget belongs to that widget, not to the story.
    return UtilManager::Instance()->GetTouchObject(nullptr) != nullptr;
}

bool StoryManager::CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip)
{
    if (isSkip)
    {
        const int group = src.SELECT.GROUP_CODE;
        const bool tagged = src.SCRIPT.SELECT_TYPE != 0;
        // Groups up to 1000 and tagged lines are logged whatever was chosen. Other lines need the
        // group of the latest choice plus 1000: after choice 501, group 1501 is logged and 1502 is
        // not.
        bool log = group <= 1000 || tagged;
        if (!log && !m_ListOfSelectIndex.empty()) log = group == m_ListOfSelectIndex.back() + 1000;
        if (log)
        {
            // Works on a copy, so the script row keeps its text whatever CheckUserName does to the
            // line.
            VNScriptData line = src.SCRIPT;
            UIScript::CheckUserName(line);
            UILog::AddLog(src.INDEX, line);
        }
    }
    return VNScriptManager<StoryManager>::CheckFollowingData(src, dst, isSkip);
}

// An empty name leaves the music as it is, "1" fades it out, and anything else is a clip to play.
void StoryManager::PlayBGM(const VNSoundData& sound)
{
    if (sound.BGM.empty()) return;
    // A running fade must end first, or it would go on lowering the volume and then stop the new
    // clip. FinishBGM also brings the volume back from its faded level.
    if (m_CoroutineStopBGM)
    {
        StopCoroutine(m_CoroutineStopBGM);
        m_CoroutineStopBGM = {};
        FinishBGM();
    }
    if (sound.BGM == "1")
        m_CoroutineStopBGM = StartCoroutine(FadeOutBGM());
    else
        SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, sound.BGM);
}

// Follows the same steps as PlayBGM on the effect channel, with its own fade handle.
void StoryManager::PlayEffect(const VNSoundData& sound)
{
    if (sound.SFX.empty()) return;
    if (m_CoroutineStopEffect)
    {
        StopCoroutine(m_CoroutineStopEffect);
        m_CoroutineStopEffect = {};
        FinishEffect();
    }
    if (sound.SFX == "1")
        m_CoroutineStopEffect = StartCoroutine(FadeOutEffect());
    else
        SoundManager::Instance()->PlayStoryEffect(kBUNDLE::SFX, sound.SFX, 1.0f);
}

// Stops before restoring the saved volume; the other order would let a faded track jump back to
// full loudness for a moment.
void StoryManager::FinishBGM()
{
    SoundManager::Instance()->StopBGM();
    SoundManager::Instance()->SetBGMVolume(DataManager::Instance()->SettingData().BGM_VOLUME);
}

void StoryManager::FinishEffect()
{
    SoundManager::Instance()->StopStoryEffect();
    SoundManager::Instance()->SetStoryEffectVolume(DataManager::Instance()->SettingData().SFX_VOLUME);
}

platform::Task StoryManager::FadeOutBGM()
{
    double t = 2.0;
    while (true)
    {
        if (t < 0)
        {
            // The handle is cleared as the fade ends, so the next PlayBGM does not try to stop a
            // finished coroutine.
            m_CoroutineStopBGM = {};
            FinishBGM();
            co_return;
        }
        t -= platform::Clock::Get().DeltaTime();
        // Linear over two seconds: with a saved volume of 0.8 and t at 1.0 the result is 0.4. The
        // clamp keeps the volume at 0 when the last step takes t below zero; the next frame then
        // finishes.
        SoundManager::Instance()->SetBGMVolume(static_cast<float>(DataManager::Instance()->SettingData().BGM_VOLUME * std::max(t, 0.0) * 0.5));
        co_await platform::NextFrame{};
    }
}

// Twin of FadeOutBGM for effects, rereading SFX_VOLUME each frame, so a changed setting takes
// effect during the fade.
platform::Task StoryManager::FadeOutEffect()
{
    double t = 2.0;
    while (true)
    {
        if (t < 0)
        {
            m_CoroutineStopEffect = {};
            FinishEffect();
            co_return;
        }
        t -= platform::Clock::Get().DeltaTime();
        SoundManager::Instance()->SetStoryEffectVolume(static_cast<float>(DataManager::Instance()->SettingData().SFX_VOLUME * std::max(t, 0.0) * 0.5));
        co_await platform::NextFrame{};
    }
}
