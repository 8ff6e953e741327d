/*
 * Plays one clip of its own and any number of one-shots, with playback state worked out from clock
 * times and the mixer only following along. Each sound is a Voice holding a clip position and the
 * clock time at which it was valid, so the current position is simple arithmetic and needs no
 * per-frame update. Voices that have ended are dropped lazily, when a query or command prunes the
 * list. While the source is paused, positions come from pausedPos instead, so pausing and resuming
 * must carry the value between the two forms.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace platform::audio
{
AudioSource::~AudioSource()
{
    // OnDestroy clears the flag, so this catches a source that goes away without it and keeps a
    // dangling pointer out of the system's list.
    if (m_Registered) AudioSystem::Get().Unregister(this);
}

void AudioSource::Awake()
{
    AudioSystem::Get().Register(this);
    m_Registered = true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy()
{
    Stop();
    AudioSystem::Get().Unregister(this);
    m_Registered = false;
}

double AudioSource::Now() const { return Clock::Get().UnscaledTime(); }

double AudioSource::PositionOf(const Voice& v) const
{
    if (m_Paused) return v.pausedPos;
    return v.startPos + (Now() - v.startedAt);
}

bool AudioSource::Ended(const Voice& v) const
{
    // One-shots ignore m_Loop, and a zero-length clip counts as ended even when looping. A looping
    // voice never ends; its unwrapped position just keeps growing.
    bool loops = !v.oneShot && m_Loop && v.clip->LengthExact() > 0;
    return !loops && PositionOf(v) >= v.clip->LengthExact();
}

void AudioSource::Prune() const
{
    std::erase_if(m_Voices, [this](const Voice& v) {
        if (!Ended(v)) return false;
        // The mixer lets the sound run out on its own; the channel is freed when it is silent.
        return true;
    });
}

AudioSource::Voice* AudioSource::Main() const
{
    // Pruning first means an own clip that has run out is not returned. The result points into
    // m_Voices, so a later erase or push_back can invalidate it.
    Prune();
    for (auto& v : m_Voices)
        if (!v.oneShot) return &v;
    return nullptr;
}

void AudioSource::StartMixer(Voice& v, double pos)
{
    bool loops = !v.oneShot && m_Loop;
    v.mixer = AudioSystem::Get().StartVoice(*v.clip, pos, loops, m_Volume * v.scale);
}

void AudioSource::SetClip(AudioClipPtr clip)
{
    // Like a real channel: changing the clip stops the own clip.
    if (clip != m_Clip)
    {
        if (Voice* main = Main())
        {
            AudioSystem::Get().StopVoice(main->mixer);
            std::erase_if(m_Voices, [](const Voice& v) { return !v.oneShot; });
        }
        m_PendingTime = 0;
    }
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.f, 1.f);
    for (auto& v : m_Voices) AudioSystem::Get().SetVoiceVolume(v.mixer, m_Volume * v.scale);
}

void AudioSource::SetLoop(bool loop)
{
    if (loop == m_Loop) return;
    if (Voice* main = Main(); main && !m_Paused)
    {
        // Keep the position inside the clip so that the loop flag only changes what comes next.
        double len = main->clip->LengthExact();
        // With looping on, a 2 s clip may have an unwrapped position of 5 s. Wrapping it to 1 s
        // before m_Loop changes leaves one second to play; without this, switching the loop off
        // would end the voice at once.
        double pos = PositionOf(*main);
        if (len > 0) pos = std::fmod(pos, len);
        main->startPos = pos;
        main->startedAt = Now();
    }
    else if (main)
    {
        double len = main->clip->LengthExact();
        if (len > 0) main->pausedPos = std::fmod(main->pausedPos, len);
    }
    m_Loop = loop;
    // The mixer cannot change a channel's loop count: restart it from the same place.
    if (Voice* main = Main(); main && AudioSystem::Get().IsMixerOpen())
    {
        AudioSystem::Get().StopVoice(main->mixer);
        StartMixer(*main, m_Paused ? main->pausedPos : main->startPos);
        if (m_Paused) AudioSystem::Get().PauseVoice(main->mixer);
    }
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
    {
        Log::Warning("cannot play a disabled audio source (" + GetName() + ")");
        return;
    }
    if (Voice* main = Main())
    {
        AudioSystem::Get().StopVoice(main->mixer);
        std::erase_if(m_Voices, [](const Voice& v) { return !v.oneShot; });
    }
    // The old own voice is already gone here, so only one-shots are resumed. This happens even
    // when there is no clip to play.
    if (m_Paused)
    {
        // Playing again after a pause also lets the one-shots go on.
        m_Paused = false;
        for (auto& v : m_Voices)
        {
            v.startPos = v.pausedPos;
            v.startedAt = Now();
            AudioSystem::Get().ResumeVoice(v.mixer);
        }
    }
    if (!m_Clip) return;
    double pos = m_PendingTime;
    m_PendingTime = 0;
    // A start position past the end wraps: 5 s on a 2 s clip starts at 1 s. The length test avoids
    // a division by zero.
    if (m_Clip->LengthExact() > 0) pos = std::fmod(std::max(0.0, pos), m_Clip->LengthExact());
    Voice v;
    v.clip = m_Clip;
    v.startPos = pos;
    v.startedAt = Now();
    StartMixer(v, pos);
    m_Voices.push_back(std::move(v));
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale)
{
    if (!clip) return;
    if (!IsActiveAndEnabled())
    {
        Log::Warning("cannot play a disabled audio source (" + GetName() + ")");
        return;
    }
    Prune();
    Voice v;
    v.clip = clip;
    v.oneShot = true;
    v.scale = std::max(0.f, volumeScale);
    v.startedAt = Now();
    v.pausedPos = 0;
    StartMixer(v, 0);
    // A one-shot requested during a pause is held at position 0 and is first heard after UnPause
    // or Play.
    if (m_Paused) AudioSystem::Get().PauseVoice(v.mixer);
    m_Voices.push_back(std::move(v));
}

void AudioSource::Pause()
{
    if (m_Paused) return;
    Prune();
    for (auto& v : m_Voices)
    {
        v.pausedPos = PositionOf(v);
        AudioSystem::Get().PauseVoice(v.mixer);
    }
    // Set only after the loop, because PositionOf returns pausedPos once the flag is on and the
    // running positions would be lost.
    m_Paused = true;
}

void AudioSource::UnPause()
{
    if (!m_Paused) return;
    m_Paused = false;
    for (auto& v : m_Voices)
    {
        v.startPos = v.pausedPos;
        v.startedAt = Now();
        AudioSystem::Get().ResumeVoice(v.mixer);
    }
}

void AudioSource::StopAll()
{
    for (auto& v : m_Voices) AudioSystem::Get().StopVoice(v.mixer);
    m_Voices.clear();
}

void AudioSource::Stop()
{
    StopAll();
    m_Paused = false;
    m_PendingTime = 0;
}

bool AudioSource::IsPlaying() const
{
    if (m_Paused) return false;
    Prune();
    return !m_Voices.empty();
}

float AudioSource::Time() const
{
    Voice* main = Main();
    if (!main) return static_cast<float>(m_PendingTime);
    double pos = PositionOf(*main);
    double len = main->clip->LengthExact();
    // Positions are stored unwrapped, so a looping 2 s clip that has run for 5 s reports 1 s.
    if (len > 0) pos = std::fmod(pos, len);
    return static_cast<float>(pos);
}

void AudioSource::SetTime(float seconds)
{
    double pos = std::max(0.0, static_cast<double>(seconds));
    Voice* main = Main();
    if (!main)
    {
        m_PendingTime = pos;
        return;
    }
    double len = main->clip->LengthExact();
    // Seeking to or past the end of a clip that does not loop puts it exactly at its length, so
    // the next prune removes it.
    if (len > 0) pos = std::min(pos, len);
    if (m_Paused)
        main->pausedPos = pos;
    else
    {
        main->startPos = pos;
        main->startedAt = Now();
    }
    if (AudioSystem::Get().IsMixerOpen())
    {
        AudioSystem::Get().StopVoice(main->mixer);
        StartMixer(*main, pos);
        if (m_Paused) AudioSystem::Get().PauseVoice(main->mixer);
    }
}
}  // namespace platform::audio
