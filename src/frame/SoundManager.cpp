/*
 * Plays music, interface effects, story effects and voices through audio sources that are looked
 * up by tag and kept as handles. The calls that take a name build a path, fetch the clip from a
 * cache or, for voices, straight from the bundle, and pass it on to the channel. The tag and root
 * path setters therefore come before the first play, since a play without a channel makes no
 * sound. Initialization subscribes to focus and audio device changes, which pause the music or
 * rebuild the output and continue it, and DisposeObject ends both subscriptions.
 */
#include "frame/SoundManager.h"

#include "frame/GameManager.h"
#include "frame/ResourceManager.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/UIAnimation.h"

using platform::audio::AudioSource;

// ---- channel set-up

void SoundManager::SetAudioSourceForBGMTag(const Enum& tag)
{
    // A later call moves the music to another source without stopping the old one. The new source
    // gets neither the clip nor the stored volume, so volumes are to be set after the channels.
    m_AudioSourceForBGM = UtilManager::Instance()->FindObject<AudioSource>(tag);
}

void SoundManager::SetAudioSourceForEffectTag(const Enum& tag)
{
    m_AudioSourceForEffect = UtilManager::Instance()->FindObject<AudioSource>(tag);
}

void SoundManager::SetAudioSourceForStoryEffectTag(const Enum& tag)
{
    m_AudioSourceForStoryEffect = UtilManager::Instance()->FindObject<AudioSource>(tag);
}

void SoundManager::SetAudioSourceForVoiceTag(const Enum& tag)
{
    AudioSource* source = UtilManager::Instance()->FindObject<AudioSource>(tag);
    if (!source) return;
    std::string name = tag.Name();
    // The first source registered under a tag name stays, and repeating the tag adds no second
    // channel. Order in the list matters, because PlayVoice falls back to the first entry.
    for (auto& [n, h] : m_DicOfAudioSourceForVoice)
        if (n == name) return;
    m_DicOfAudioSourceForVoice.emplace_back(name, source);
}

// ---- loading

SoundManager::AudioClipPtr SoundManager::BundleClip(const std::string& bundleName, const std::string& path)
{
    // Callers append the extension to the path themselves. A null result is cached with a warning
    // by Cached, while PlayVoice turns it into a length of 0.
    return ResourceManager::Instance()->LoadBundle<platform::audio::AudioClip>(bundleName, path, "");
}

SoundManager::AudioClipPtr SoundManager::BuiltInClip(const std::string& path)
{
    return ResourceManager::Instance()->LoadResource<platform::audio::AudioClip>(path);
}

// ---- music

void SoundManager::PlayBundleBGM(const std::string& bundleName, const std::string& file, const std::string& key)
{
    // The cache key is the bare key, not the path or the bundle. A key loaded once from one
    // bundle, or from the built-in resources, is what every later request for that key gets, so
    // music keys must be unique across all sources.
    AudioClipPtr clip = Cached(m_DicOfBGM, key, [&] { return BundleClip(bundleName, m_BGMRootPath + file + ".ogg"); });
    PlayBGM(clip);
}

void SoundManager::PlayBGM(kBUNDLE bundle, const std::string& key)
{
    if (key.empty()) return;
    // Only the file name is lowered; the cache keeps the caller's spelling. With the root "BGM/",
    // key "LOBBY" loads "BGM/lobby.ogg" and is stored as "LOBBY".
    PlayBundleBGM(EnumName(bundle), ToLowerInvariant(key), key);
}

void SoundManager::PlayBGM(const std::string& bundleName, const std::string& key)
{
    if (key.empty()) return;
    PlayBundleBGM(bundleName, key, key);
}

void SoundManager::PlayBGM(const Enum& key)
{
    if (!key.HasValue()) return;
    PlayBGM(key.Name());
}

void SoundManager::PlayBGM(const std::string& key)
{
    if (key.empty()) return;
    // Built-in paths carry no extension, unlike the bundle paths. The cached pointer may be null,
    // which the clip overload ignores.
    PlayBGM(Cached(m_DicOfBGM, key, [&] { return BuiltInClip(m_BGMRootPath + key); }));
}

void SoundManager::PlayBGM(const AudioClipPtr& clip)
{
    AudioSource* ch = Channel(m_AudioSourceForBGM);
    if (!clip || !ch) return;
    // The same music stays as it is, even paused.
    if (ch->Clip() && ch->Clip()->Name() == clip->Name()) return;
    // Reached only when the channel holds different music, as the check above compares clip names
    // rather than pointers.
    if (ch->Clip()) ch->Stop();
    ch->SetClip(clip);
    ch->SetLoop(true);
    ch->Play();
}

void SoundManager::PlayBGM()
{
    AudioSource* ch = Channel(m_AudioSourceForBGM);
    // After StopBGM has dropped the clip there is nothing to continue, so a resume or a regained
    // focus stays silent.
    if (!ch || !ch->Clip()) return;
    // Music paused for an ad goes on where it stopped.
    if (ch->IsPaused())
        ch->UnPause();
    else if (!ch->IsPlaying())
        ch->Play();
}

void SoundManager::StopBGM()
{
    AudioSource* ch = Channel(m_AudioSourceForBGM);
    if (!ch || !ch->IsPlaying()) return;
    ch->Stop();
    // Without this the name check in PlayBGM would take the stopped music for the current one and
    // refuse to start it again.
    ch->SetClip(nullptr);
}

void SoundManager::PauseBGM()
{
    if (AudioSource* ch = Channel(m_AudioSourceForBGM)) ch->Pause();
}

void SoundManager::ResumeBGM() { PlayBGM(); }

void SoundManager::SetBGMLoopChange()
{
    // Lasts until other music starts, because PlayBGM turns looping back on with each new clip.
    if (AudioSource* ch = Channel(m_AudioSourceForBGM)) ch->SetLoop(!ch->Loop());
}

void SoundManager::CheckPlayBGM(const Enum& key)
{
    if (!key.HasValue()) return;
    AudioSource* ch = Channel(m_AudioSourceForBGM);
    std::string name = key.Name();
    // Music already running under this name needs no cache lookup and no load.
    if (ch && ch->IsPlaying() && ch->Clip() && ch->Clip()->Name() == name) return;
    PlayBGM(key);
}

void SoundManager::CheckPlayBGM(kBUNDLE bundle, const std::string& name)
{
    if (name.empty()) return;
    AudioSource* ch = Channel(m_AudioSourceForBGM);
    if (ch && ch->IsPlaying() && ch->Clip() && ch->Clip()->Name() == name) return;
    PlayBGM(bundle, name);
}

// ---- interface effects

void SoundManager::PlayBundleEffect(const std::string& bundleName, const std::string& name, float volume)
{
    if (name.empty()) return;
    // Interface and story effects share this cache under the bare key, so one name must mean the
    // same sound in both groups and in every bundle.
    AudioClipPtr clip =
        Cached(m_DicOfEffect, name, [&] { return BundleClip(bundleName, m_EffectRootPath + name + ".wav"); });
    PlayEffect(clip, volume);
}

void SoundManager::PlayEffect(kBUNDLE bundle, const Enum& key, float volume)
{
    if (!key.HasValue()) return;
    PlayBundleEffect(EnumName(bundle), key.Name(), volume);
}

void SoundManager::PlayEffect(kBUNDLE bundle, const std::string& key, float volume)
{
    PlayBundleEffect(EnumName(bundle), key, volume);
}

void SoundManager::PlayEffect(const std::string& bundleName, const std::string& key, float volume)
{
    PlayBundleEffect(bundleName, key, volume);
}

void SoundManager::PlayEffect(const Enum& key, float volume)
{
    if (!key.HasValue()) return;
    PlayEffect(key.Name(), volume);
}

void SoundManager::PlayEffect(const std::string& key, float volume)
{
    if (key.empty()) return;
    PlayEffect(Cached(m_DicOfEffect, key, [&] { return BuiltInClip(m_EffectRootPath + key); }), volume);
}

void SoundManager::PlayEffect(const AudioClipPtr& clip, float volume)
{
    AudioSource* ch = Channel(m_AudioSourceForEffect);
    // Volume 0 is "effects off" in the settings: nothing starts at all.
    if (!clip || !ch || ch->Volume() == 0) return;
    // The default of 1 leaves the channel volume as it is; it does not raise it to full.
    if (volume != 1) ch->SetVolume(volume);
    // The one-shot gets its clip as an argument. The clip on the source is what ResumeEffect looks
    // for.
    ch->SetClip(clip);
    ch->PlayOneShot(clip);
}

void SoundManager::StopEffect()
{
    if (AudioSource* ch = Channel(m_AudioSourceForEffect)) ch->Stop();
}

void SoundManager::PauseEffect()
{
    AudioSource* ch = Channel(m_AudioSourceForEffect);
    if (!ch) return;
    // A sounding channel keeps its clip for ResumeEffect. An idle one loses it, so the resume
    // finds no clip and does nothing.
    if (ch->IsPlaying())
        ch->Pause();
    else
        ch->SetClip(nullptr);
}

void SoundManager::ResumeEffect()
{
    AudioSource* ch = Channel(m_AudioSourceForEffect);
    if (ch && ch->Clip()) ch->UnPause();
}

// ---- story effects

void SoundManager::PlayStoryEffect(kBUNDLE bundle, const std::string& key, float volume)
{
    PlayStoryEffect(EnumName(bundle), key, volume);
}

void SoundManager::PlayStoryEffect(const std::string& bundleName, const std::string& key, float volume)
{
    if (key.empty()) return;
    PlayStoryEffect(
        Cached(m_DicOfEffect, key, [&] { return BundleClip(bundleName, m_EffectRootPath + key + ".wav"); }), volume);
}

void SoundManager::PlayStoryEffect(const std::string& key, float volume)
{
    if (key.empty()) return;
    // The key is the whole resource path here; the effect root is not put in front, as it is for
    // built-in interface effects.
    PlayStoryEffect(Cached(m_DicOfEffect, key, [&] { return BuiltInClip(key); }), volume);
}

void SoundManager::PlayStoryEffect(const AudioClipPtr& clip, float volume)
{
    AudioSource* ch = Channel(m_AudioSourceForStoryEffect);
    if (!clip || !ch || ch->Volume() == 0) return;
    if (volume != 1) ch->SetVolume(volume);
    // Stop and Play, in place of a one-shot, keep story effects to one at a time: a new one cuts
    // off the last.
    ch->Stop();
    ch->SetClip(clip);
    ch->Play();
}

void SoundManager::StopStoryEffect()
{
    if (AudioSource* ch = Channel(m_AudioSourceForStoryEffect)) ch->Stop();
}

// ---- voices

float SoundManager::PlayVoice(const std::string& fileName, bool isCanOverlap)
{
    return PlayVoice(kBUNDLE::VOICE, fileName, ".wav", isCanOverlap);
}

float SoundManager::PlayVoice(kBUNDLE bundle, const std::string& fileName, const std::string& extension,
                              bool isCanOverlap)
{
    return PlayVoice(EnumName(bundle), fileName, extension, isCanOverlap);
}

float SoundManager::PlayVoice(const std::string& bundleName, const std::string& fileName,
                              const std::string& extension, bool isCanOverlap)
{
    // Handles whose source is gone are left out, so the choice below works on live channels only.
    std::vector<AudioSource*> channels;
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get()) channels.push_back(s);
    if (channels.empty()) return 0;
    if (!isCanOverlap)
        for (AudioSource* s : channels) s->Stop();
    AudioSource* chosen = nullptr;
    // The loop runs to the end: if channels 1 and 2 of three are free, 2 is taken.
    for (AudioSource* s : channels)
        if (!s->IsPlaying()) chosen = s;  // the last free one
    // With every channel busy the first one is shared, and the one-shot sounds over the voice
    // already there.
    if (!chosen) chosen = channels.front();
    // Loading comes after the stop above, so without overlap a missing file still silences the
    // earlier voices and returns 0.
    AudioClipPtr clip = BundleClip(bundleName, m_VoiceRootPath + fileName + extension);
    if (!clip) return 0;
    chosen->SetClip(clip);
    chosen->PlayOneShot(clip);
    return clip->Length();
}

void SoundManager::StopVoice()
{
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get())
        {
            s->Stop();
            s->SetClip(nullptr);
        }
}

void SoundManager::PauseVoice()
{
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get()) s->Pause();
}

void SoundManager::ResumeVoice()
{
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get()) s->UnPause();
}

bool SoundManager::IsPlayVoice() const
{
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get(); s && s->IsPlaying()) return true;
    return false;
}

// ---- volumes

void SoundManager::SetBGMVolume(float vol)
{
    // Stored even when no channel exists, since GetBGMVolume answers from this field. The other
    // volumes live only in their sources and are lost if set before the channel.
    m_BGMVolume = vol;
    if (AudioSource* ch = Channel(m_AudioSourceForBGM)) ch->SetVolume(vol);
}

void SoundManager::SetEffectVolume(float vol)
{
    if (AudioSource* ch = Channel(m_AudioSourceForEffect)) ch->SetVolume(vol);
}

void SoundManager::SetStoryEffectVolume(float vol)
{
    if (AudioSource* ch = Channel(m_AudioSourceForStoryEffect)) ch->SetVolume(vol);
}

void SoundManager::SetVoiceVolume(float vol)
{
    for (auto& [name, h] : m_DicOfAudioSourceForVoice)
        if (AudioSource* s = h.Get()) s->SetVolume(vol);
}

float SoundManager::GetEffectVolume() const
{
    AudioSource* ch = Channel(m_AudioSourceForEffect);
    // No channel reads the same as a muted one.
    return ch ? ch->Volume() : 0;
}

void SoundManager::ApplyVolumes(const SoundVolumes& volumes)
{
    SetBGMVolume(volumes.bgm);
    SetEffectVolume(volumes.effect);
}

// ---- housekeeping

void SoundManager::Clear()
{
    StopBGM();
    // StopBGM returns early unless the source reports playing; this reaches a source it skipped.
    if (AudioSource* ch = Channel(m_AudioSourceForBGM)) ch->Stop();
    StopEffect();
    StopStoryEffect();
    StopVoice();
    // Emptying the caches also forgets failed loads, so those names are tried again.
    m_DicOfBGM.clear();
    m_DicOfEffect.clear();
}

void SoundManager::Initialization()
{
    // Token 0 means not subscribed, which makes repeated calls harmless: each handler is added
    // once.
    if (!m_FocusToken)
        m_FocusToken = GameManager::OnApplicationFocusEvent.Subscribe([this](bool f) { OnApplicationFocusEvent(f); });
    // The change flag takes the place of the focus flag: true rebuilds the output and continues
    // the music, false pauses it.
    if (!m_AudioToken)
        m_AudioToken = platform::audio::AudioSystem::Get().OnAudioConfigurationChanged.Subscribe(
            [this](bool changed) { OnApplicationFocusEvent(changed); });
    platform::Log::Info("오디오 변경용 이벤트 핸들러 추가");
}

void SoundManager::OnApplicationFocusEvent(bool flag)
{
    platform::Log::Info("변화가 감지됨");
    if (!flag)
    {
        PauseBGM();
        return;
    }
    // The reset leaves the music stopped with its clip and position set, and PlayBGM then starts
    // it from there. In the other order the reset would stop the music just started.
    AudioReset();
    PlayBGM();
}

void SoundManager::AudioReset()
{
    AudioSource* bgm = Channel(m_AudioSourceForBGM);
    // Must be read before the output is reset and the source stopped. Music at 12.5 seconds gets
    // 12.5 back below.
    float position = bgm ? bgm->Time() : 0;
    platform::audio::AudioSystem::Get().ResetOutput();
    if ((bgm = Channel(m_AudioSourceForBGM))) bgm->Stop();
    if (AudioSource* fx = Channel(m_AudioSourceForEffect)) fx->Stop();
    if (bgm) bgm->SetTime(position);
    platform::Log::Notice(TextManager::FormatText("음원 출력 중 소스 변경 감지, {0}부터 다시 재생", {std::to_string(position)}));
}

void SoundManager::DisposeObject()
{
    m_DicOfBGM.clear();
    m_DicOfEffect.clear();
    // The handlers capture this object, so they have to go before it is destroyed.
    if (m_FocusToken) GameManager::OnApplicationFocusEvent.Unsubscribe(m_FocusToken);
    if (m_AudioToken) platform::audio::AudioSystem::Get().OnAudioConfigurationChanged.Unsubscribe(m_AudioToken);
    m_FocusToken = m_AudioToken = 0;
    // Destroys the object that holds this component, so it has to stay the last statement.
    SingletonGameObject<SoundManager>::DisposeObject();
}

// ---- animation events

void AnimationSound::Awake()
{
    // Handlers are found by these strings, so renaming a method must leave its string as the
    // animations use it.
    platform::ui::RegisterHandler(this, "PlayCountDownSound", [this] { PlayCountDownSound(); });
    platform::ui::RegisterHandler(this, "PlayFinishSound", [this] { PlayFinishSound(); });
    platform::ui::RegisterHandler(this, "PlayStorySound", [this] { PlayStorySound(); });
    platform::ui::RegisterHandler(this, "PlayOpenBookSound", [this] { PlayOpenBookSound(); });
    platform::ui::RegisterHandler(this, "PlayHintSound", [this] { PlayHintSound(); });
}

// The explicit std::string picks the overload with a text key. The key becomes the file name
// unchanged, so its case has to match the bundle.
void AnimationSound::PlayCountDownSound() { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("COUNT"), 1); }
void AnimationSound::PlayFinishSound() { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("BOXINGBELL"), 1); }
void AnimationSound::PlayStorySound() { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("STORYMAIN"), 1); }
void AnimationSound::PlayOpenBookSound() { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("openbook"), 1); }
void AnimationSound::PlayHintSound() { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("hint"), 1); }
