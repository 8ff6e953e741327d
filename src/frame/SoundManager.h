#pragma once
// All music and sound of the game on four channels: music (looping), interface effects
// (one-shot, overlapping), story effects (one at a time) and voices. Interface clips come from
// the built-in resources, story clips, music and voices from their bundles. Music and effect
// clips are cached by name, a clip that failed to load included (later plays of that name do
// nothing until the caches are emptied); voices load on every play.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/Bundle.h"
#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

// Built-in music; the clip name is the value's name.
GAME_ENUM(kBGM, TITLE = 0, LOBBY, STANBY, DIARY, PHONE, CLOSET, MISSION, SELKOR_THEME, DOVRIN_THEME, CASPEL_THEME,
          ORDANE_THEME, CLIMAX, CRISIS, DEIN, EDEN, GENERAL, GENERAL_ALT, GENERAL_CITY, INTRO, PEACE, ROMANCE,
          ROMANCE_MOOD, SAD, SOI)

// Effect keys; the clip name is the value's name.
GAME_ENUM(kSFX, CONFIRM = 0, CONFIRM2, CONFIRM3, CONFIRM4, CANCEL, HINT, BACK, INCREASE, TOAST, TOAST2, REWARD,
          ENTRANCE, GET, ENTERSHOP, PHONE2, PHONE3, PHONE4, HANGUP, DIARY2, BUY, CLOTHES, ARMOR, BAG, BELL,
          BELL_PHONE, BITE, BRAKING, BULLET, CALL_BELL, CHOICE, CHOICE_SUCCESS, CLOTH, CLOTH_SLOW, COIN, DIARY,
          DOOR_METAL, DOOR_SLASH, DOOR_SLOW, DOOR_SUDDEN, DOOR_TUMBLE, DRINK, EFFECT, ENGINE_CAR, STORYOPEN,
          EPISODE_INTO, EXPLODE, FALL, FLUMP, GRAB, GULP, GUN_BALLEY, GUN_SHOT, HEART, HIT1, HIT2, HUNGRY, KEY,
          KNOCK, LOCK, MEDICINE, MESSAGE, OPEN_CAR, PAPER, PHONE_BV, PURCHASE, RELOAD, ROAR, RUN, RUN_MANY, SHOP,
          SHUTTER, SIT, SIT_CHAIR, SWEEP, SWING, TEXT, TUMBLE, VAM_BITE, VOICE, WALK, WALK_1, WALK_SLOW,
          WALK_STEP, WIND, ZAWAZAWA, CLICK, POPUP, CHARACTER, POPUP_REWARD, BAGOPEN, ABILITY, AREA, HINTCLICK,
          TAKE, TOASTSTING)

// The volumes the start-up takes from the settings record.
struct SoundVolumes
{
    float bgm = 1;
    float effect = 1;
};

class SoundManager : public SingletonGameObject<SoundManager>
{
public:
    using AudioClipPtr = platform::audio::AudioClipPtr;
    using AudioSource = platform::audio::AudioSource;

    std::map<std::string, AudioClipPtr> m_DicOfBGM;
    std::map<std::string, AudioClipPtr> m_DicOfEffect;
    platform::Handle<AudioSource> m_AudioSourceForBGM;
    platform::Handle<AudioSource> m_AudioSourceForEffect;
    platform::Handle<AudioSource> m_AudioSourceForStoryEffect;
    // Voice channels by tag name, in the order they were added.
    std::vector<std::pair<std::string, platform::Handle<AudioSource>>> m_DicOfAudioSourceForVoice;
    std::string m_BGMRootPath;
    std::string m_EffectRootPath;
    std::string m_VoiceRootPath;
    float m_BGMVolume = 1;
    float m_CurrentVolume = 0;
    float m_TargetVolume = 0;

    // ---- channel set-up (the audio source of the object carrying the tag)
    void SetAudioSourceForBGMTag(const Enum& tag);
    void SetAudioSourceForEffectTag(const Enum& tag);
    void SetAudioSourceForStoryEffectTag(const Enum& tag);
    void SetAudioSourceForVoiceTag(const Enum& tag);
    void SetBGMRootPath(const std::string& path) { m_BGMRootPath = path; }
    void SetEffectRootPath(const std::string& path) { m_EffectRootPath = path; }
    void SetVoiceRootPath(const std::string& path) { m_VoiceRootPath = path; }

    // ---- music
    void PlayBGM(kBUNDLE bundle, const std::string& key);              // root + key in lower case + ".ogg"
    void PlayBGM(const std::string& bundleName, const std::string& key);  // root + key + ".ogg"
    void PlayBGM(const Enum& key);                                       // built-in root + name
    void PlayBGM(const std::string& key);                                // built-in root + key
    void PlayBGM(const AudioClipPtr& clip);
    void PlayBGM();
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();
    void SetBGMLoopChange();
    void CheckPlayBGM(const Enum& key);
    void CheckPlayBGM(kBUNDLE bundle, const std::string& name);

    // ---- interface effects
    void PlayEffect(kBUNDLE bundle, const Enum& key, float volume = 1);
    void PlayEffect(kBUNDLE bundle, const std::string& key, float volume = 1);
    void PlayEffect(const std::string& bundleName, const std::string& key, float volume);
    void PlayEffect(const Enum& key, float volume = 1);
    void PlayEffect(const std::string& key, float volume = 1);
    void PlayEffect(const AudioClipPtr& clip, float volume = 1);
    void StopEffect();
    void PauseEffect();
    void ResumeEffect();

    // ---- story effects
    void PlayStoryEffect(kBUNDLE bundle, const std::string& key, float volume = 1);
    void PlayStoryEffect(const std::string& bundleName, const std::string& key, float volume);
    void PlayStoryEffect(const std::string& key, float volume = 1);
    void PlayStoryEffect(const AudioClipPtr& clip, float volume = 1);
    void StopStoryEffect();

    // ---- voices: the clip's length in seconds, or 0 when nothing plays
    float PlayVoice(const std::string& fileName, bool isCanOverlap);
    float PlayVoice(kBUNDLE bundle, const std::string& fileName, const std::string& extension, bool isCanOverlap);
    float PlayVoice(const std::string& bundleName, const std::string& fileName, const std::string& extension,
                    bool isCanOverlap);
    void StopVoice();
    void PauseVoice();
    void ResumeVoice();
    bool IsPlayVoice() const;

    // ---- volumes
    void SetBGMVolume(float vol);
    void SetEffectVolume(float vol);
    void SetStoryEffectVolume(float vol);
    void SetVoiceVolume(float vol);
    float GetBGMVolume() const { return m_BGMVolume; }
    float GetEffectVolume() const;
    void ApplyVolumes(const SoundVolumes& volumes);

    // ---- housekeeping
    void Clear();
    void Initialization();
    void OnApplicationFocusEvent(bool flag);
    void AudioReset();
    void DisposeObject() override;

private:
    AudioSource* Channel(const platform::Handle<AudioSource>& h) const { return h.Get(); }
    // A cached clip, or a load through `load` cached under `key` (a failure cached as missing).
    template <class Load>
    AudioClipPtr Cached(std::map<std::string, AudioClipPtr>& cache, const std::string& key, Load&& load)
    {
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        AudioClipPtr clip = load();
        if (!clip) platform::Log::Warning("SoundManager: no clip " + key);
        cache.emplace(key, clip);
        return clip;
    }
    AudioClipPtr BundleClip(const std::string& bundleName, const std::string& path);
    AudioClipPtr BuiltInClip(const std::string& path);
    void PlayBundleBGM(const std::string& bundleName, const std::string& file, const std::string& key);
    void PlayBundleEffect(const std::string& bundleName, const std::string& name, float volume);

    platform::Event<bool>::Token m_FocusToken = 0;
    platform::Event<bool>::Token m_AudioToken = 0;
};

// Receives animation events and plays fixed effects from the SFX bundle.
class AnimationSound : public platform::Component
{
public:
    void PlayCountDownSound();
    void PlayFinishSound();
    void PlayStorySound();
    void PlayOpenBookSound();
    void PlayHintSound();

protected:
    void Awake() override;
};
