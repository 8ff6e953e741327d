#pragma once
// What the story engine asks of its neighbours (sound channels, vibration, texts, toasts, the
// favour gauge), gathered in one place so that headless tests can stand in for them. Every hook
// has a working default; Reset() puts the defaults back.
#include <functional>
#include <optional>
#include <string>

struct StoryBridge
{
    static StoryBridge& Get();
    void Reset();

    // Sound. PlayVoice returns the clip length in seconds (0 when there is no clip).
    std::function<float(const std::string& clip)> PlayVoice;
    std::function<void()> StopVoice;
    std::function<bool()> IsPlayVoice;
    std::function<void(const std::string& clip)> PlayBGM;
    std::function<void()> StopBGM;
    std::function<void(float)> SetBGMVolume;
    std::function<void(const std::string& clip)> PlayStoryEffect;
    std::function<void()> StopStoryEffect;
    std::function<void(float)> SetStoryEffectVolume;
    std::function<float()> BGMVolumeSetting;  // the player's saved music volume
    std::function<float()> SFXVolumeSetting;

    std::function<void()> Vibrate;
    // Texts: the downloaded table, and the current language name.
    std::function<std::string(int id)> GetBundleText;
    std::function<std::string()> CurrentLanguage;
    // Script and table texts from the Scripts bundle; none when absent.
    std::function<std::optional<std::string>(const std::string& path)> LoadScriptText;
    // The favour gauge popup's fill time while it is open, else 0.
    std::function<float()> FavorFillDuration;
    // Achievement step: whether it is unlocked, the unlock request, and the toast.
    std::function<bool(int index)> HasAchievement;
    std::function<void(int index)> RequestAchievement;
    std::function<void(const std::string& text)> ShowRewardToast;
    std::function<std::string(int index)> AchievementTitle;

    // Observers for tools and tests; empty by default.
    std::function<void(int index)> OnRowPlayed;
    std::function<void(int escape, bool giveUp)> OnFinishEpisode;
};
