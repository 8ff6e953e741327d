/*
 * Fills a table of function hooks, most of which forward a story request to the sound, settings,
 * text, bundle or network singleton. Each such default looks its singleton up when the hook is
 * called, so Reset itself touches no manager and saved volumes are read fresh every time. All
 * callers share the one object that Get returns, so a replaced hook stays replaced for everybody
 * until Reset runs again.
 */
#include "story/StoryBridge.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/LocalizationSettings.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"

StoryBridge& StoryBridge::Get()
{
    // The lambda runs once, on the first Get, and Reset fills the hooks before anyone can see the
    // object. Calling an empty std::function throws, so the defaults must be in place first.
    static StoryBridge bridge = [] {
        StoryBridge b;
        b.Reset();
        return b;
    }();
    return bridge;
}

void StoryBridge::Reset()
{
    PlayVoice = [](const std::string& clip) {
        return SoundManager::Instance()->PlayVoice(kBUNDLE::VOICE, clip, ".wav", false);
    };
    StopVoice = [] { SoundManager::Instance()->StopVoice(); };
    IsPlayVoice = [] { return SoundManager::Instance()->IsPlayVoice(); };
    PlayBGM = [](const std::string& clip) { SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, clip); };
    StopBGM = [] { SoundManager::Instance()->StopBGM(); };
    SetBGMVolume = [](float v) { SoundManager::Instance()->SetBGMVolume(v); };
    PlayStoryEffect = [](const std::string& clip) {
        SoundManager::Instance()->PlayStoryEffect(kBUNDLE::SFX, clip, 1.0f);
    };
    StopStoryEffect = [] { SoundManager::Instance()->StopStoryEffect(); };
    SetStoryEffectVolume = [](float v) { SoundManager::Instance()->SetStoryEffectVolume(v); };
    BGMVolumeSetting = [] {
        return DataManager::Instance()->SettingData().BGM_VOLUME;
    };
    SFXVolumeSetting = [] {
        return DataManager::Instance()->SettingData().SFX_VOLUME;
    };
    Vibrate = [] { UtilManager::Instance()->Vibrator(); };
    GetBundleText = [](int id) { return TextManager::Instance()->GetBundleText(id); };
    CurrentLanguage = [] { return LocalizationSettings::Instance()->GetCurrentLanguage(); };
    LoadScriptText = [](const std::string& path) {
        return ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path);
    };
    FavorFillDuration = [] { return 0.0f; };
    // Linear search by INDEX through the user's unlocked memories. Before user data exists the
    // answer is false, the same as for a locked achievement.
    HasAchievement = [](int index) {
        auto* user = DataManager::Instance()->UserData();
        if (!user) return false;
        for (const auto& m : user->MEMORY_ACHIEVE)
            if (m.INDEX == index) return true;
        return false;
    };
    RequestAchievement = [](int index) { NetworkManager::Instance()->ReqMemoryAchieveClear(index); };
    ShowRewardToast = [](const std::string& text) { platform::Log::Info("[NOTICE!] " + text); };
    // Two lookups: the row whose INDEX matches, then its TITLE_NAME_INDEX in the text table. An
    // index without a row gives an empty string.
    AchievementTitle = [](int index) {
        for (const auto& row : TableManager::Instance()->GetAchiveData())
            if (row.INDEX == index) return TextManager::Instance()->GetBundleText(row.TITLE_NAME_INDEX);
        return std::string();
    };
    // The two observers go back to empty, so whoever calls them has to test them first.
    OnRowPlayed = nullptr;
    OnFinishEpisode = nullptr;
}
