/*
 * Owns the SDL_mixer device and its channels, and turns requests from audio sources into playing
 * channels. StartVoice hands out a channel number paired with a generation; releasing the channel
 * raises the generation, so old handles turn into no-ops instead of touching a newer sound.
 * Finished channels come back only through Poll, which a frame hook runs and which also raises
 * device changes posted from other threads. With the silent backend, voice requests return an
 * empty handle and the sources carry on by the clock alone. Sources have to be stopped before the
 * mixer closes, while their handles still refer to open channels.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Log.h"

namespace platform::audio
{
namespace
{
int HotplugWatch(void* userdata, SDL_Event* event)
{
    // Called on whatever thread pushed the event: only flag it.
    if (event->type == SDL_AUDIODEVICEADDED || event->type == SDL_AUDIODEVICEREMOVED)
    {
        // Recording devices do not affect the output.
        if (event->adevice.iscapture) return 0;
        static_cast<AudioSystem*>(userdata)->PostConfigurationChanged(event->type == SDL_AUDIODEVICEREMOVED);
    }
    return 0;
}

bool DummyDriverAsked()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64. The clamp matters because a source's volume times a
// one-shot's scale can exceed 1.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioSystem& AudioSystem::Get()
{
    // Allocated once and never deleted, so sources destroyed during static teardown can still
    // unregister.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

AudioBackend AudioSystem::Init(const AudioConfig& config)
{
    // Makes a repeated Init start from a closed device. The backend then stays Silent unless
    // OpenMixer succeeds.
    Shutdown();
    m_Config = config;
    m_Backend = AudioBackend::Silent;
    if (config.silent)
        Log::Info("audio: silent output");
    else if (DummyDriverAsked())
        Log::Info("audio: the dummy driver was asked for, silent output");
    else if (OpenMixer())
        m_Backend = AudioBackend::Mixer;
    InstallHook();
    return m_Backend;
}

bool AudioSystem::OpenMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(std::string("no sound device (") + SDL_GetError() + "): silent output");
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (Mix_OpenAudio(m_Config.frequency, MIX_DEFAULT_FORMAT, m_Config.channels, m_Config.chunkSize) != 0)
    {
        Log::Warning(std::string("cannot open the sound device (") + Mix_GetError() + "): silent output");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with a different frequency or channel count than requested, so the
    // actual spec is compared. Reopening with the same spec keeps the generation, and with it the
    // chunks already decoded.
    Mix_QuerySpec(&freq, &format, &channels);
    if (freq != m_OpenFrequency || channels != m_OpenChannels || format != m_OpenFormat)
    {
        m_OpenFrequency = freq;
        m_OpenChannels = channels;
        m_OpenFormat = format;
        ++m_FormatGeneration;
    }
    int n = Mix_AllocateChannels(std::max(1, m_Config.mixChannels));
    m_Channels.assign(static_cast<size_t>(n), Channel{});
    if (!m_WatchInstalled)
    {
        SDL_AddEventWatch(HotplugWatch, this);
        m_WatchInstalled = true;
    }
    Log::Info("audio: sound device open");
    return true;
}

void AudioSystem::CloseMixer()
{
    // Playback stops before the channels are released, so nothing is still reading a view when it
    // is freed.
    Mix_HaltChannel(-1);
    for (size_t i = 0; i < m_Channels.size(); ++i) ReleaseChannel(static_cast<int>(i));
    for (auto& c : m_Channels) ++c.generation;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Shutdown()
{
    // The loop runs over a copy, so it stays valid even if stopping a source changes the list.
    for (AudioSource* s : std::vector<AudioSource*>(m_Sources)) s->Stop();
    if (m_Backend == AudioBackend::Mixer) CloseMixer();
    if (m_WatchInstalled)
    {
        SDL_DelEventWatch(HotplugWatch, this);
        m_WatchInstalled = false;
    }
    m_Backend = AudioBackend::Silent;
}

void AudioSystem::InstallHook()
{
    if (m_Hook) return;
    m_Hook = Engine::Get().AddFrameHook(FramePhase::PostUpdate, [this] { Poll(); });
}

bool AudioSystem::ResetOutput()
{
    for (AudioSource* s : std::vector<AudioSource*>(m_Sources)) s->Stop();
    // A silent output stays silent and counts as success; a reset does not try to open a device
    // for it.
    if (m_Backend != AudioBackend::Mixer) return true;
    CloseMixer();
    if (!OpenMixer())
    {
        m_Backend = AudioBackend::Silent;
        return false;
    }
    return true;
}

void AudioSystem::PostConfigurationChanged(bool deviceWasChanged)
{
    int want = deviceWasChanged ? 2 : 1;
    // Keeps the strongest change posted since the last Poll: 0 is none, 1 a change, 2 a change of
    // device. A failed exchange reloads cur, so a 1 arriving after a 2 leaves the 2 in place.
    int cur = m_PostedChange.load();
    while (cur < want && !m_PostedChange.compare_exchange_weak(cur, want))
    {
    }
}

void AudioSystem::Register(AudioSource* source)
{
    if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end()) m_Sources.push_back(source);
    InstallHook();
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(m_Sources, source); }

int AudioSystem::FreeChannel() const
{
    // A channel whose sound has finished still counts as busy until Poll releases it.
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (!m_Channels[i].busy) return static_cast<int>(i);
    return -1;
}

void AudioSystem::ReleaseChannel(int ch)
{
    auto& c = m_Channels[static_cast<size_t>(ch)];
    if (c.partial)
    {
        Mix_HaltChannel(ch);
        Mix_FreeChunk(c.partial);  // a view: the clip's buffer is not freed
    }
    c.partial = nullptr;
    c.full = nullptr;
    c.loopAfterPartial = false;
    c.paused = false;
    c.busy = false;
    ++c.generation;
}

MixerVoice AudioSystem::StartVoice(const AudioClip& clip, double offsetSeconds, bool loop, float volume)
{
    if (m_Backend != AudioBackend::Mixer) return {};
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return {};
    int ch = FreeChannel();
    if (ch < 0)
    {
        Log::Warning("audio: every mixer channel is busy, " + clip.Name() + " is not heard");
        return {};
    }
    auto& c = m_Channels[static_cast<size_t>(ch)];
    Mix_Chunk* play = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (offsetSeconds > 0 && frameBytes > 0)
    {
        // Counting whole frames keeps the start on a frame boundary. At 44100 Hz in 16-bit stereo,
        // 0.5 s is 22050 frames of 4 bytes, so the view starts at byte 88200.
        auto frames = static_cast<Uint32>(offsetSeconds * freq);
        Uint32 offset = frames * frameBytes;
        if (offset >= chunk->alen) return {};
        play = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!play) return {};
        c.partial = play;
        c.full = chunk;
        c.loopAfterPartial = loop;
    }
    Mix_Volume(ch, MixVolume(volume));
    // Looping the view would repeat only the tail of the clip. It plays once, and Poll then loops
    // the full chunk.
    int loops = (loop && !c.partial) ? -1 : 0;
    if (Mix_PlayChannel(ch, play, loops) < 0)
    {
        Log::Warning("audio: cannot play " + clip.Name() + ": " + Mix_GetError());
        ReleaseChannel(ch);
        return {};
    }
    c.busy = true;
    return {ch, c.generation};
}

bool AudioSystem::IsVoiceLive(MixerVoice v) const
{
    // The bounds check covers empty handles and a channel list that has become shorter since the
    // voice started.
    if (v.channel < 0 || static_cast<size_t>(v.channel) >= m_Channels.size()) return false;
    const auto& c = m_Channels[static_cast<size_t>(v.channel)];
    return c.busy && c.generation == v.generation;
}

void AudioSystem::SetVoiceVolume(MixerVoice v, float volume)
{
    if (IsVoiceLive(v)) Mix_Volume(v.channel, MixVolume(volume));
}

void AudioSystem::PauseVoice(MixerVoice v)
{
    if (!IsVoiceLive(v)) return;
    m_Channels[static_cast<size_t>(v.channel)].paused = true;
    Mix_Pause(v.channel);
}

void AudioSystem::ResumeVoice(MixerVoice v)
{
    if (!IsVoiceLive(v)) return;
    m_Channels[static_cast<size_t>(v.channel)].paused = false;
    Mix_Resume(v.channel);
}

void AudioSystem::StopVoice(MixerVoice v)
{
    if (!IsVoiceLive(v)) return;
    // ReleaseChannel halts only part-way starts, so other sounds must be halted here.
    Mix_HaltChannel(v.channel);
    ReleaseChannel(v.channel);
}

void AudioSystem::Poll()
{
    if (m_Backend == AudioBackend::Mixer)
    {
        for (size_t i = 0; i < m_Channels.size(); ++i)
        {
            auto& c = m_Channels[i];
            int ch = static_cast<int>(i);
            if (!c.busy || c.paused || Mix_Playing(ch)) continue;
            if (c.loopAfterPartial && c.full)
            {
                // The part-way start has run out: go on looping the whole clip.
                Mix_FreeChunk(c.partial);
                c.partial = nullptr;
                c.loopAfterPartial = false;
                // The generation is left alone, so the source's handle still controls the channel,
                // and the channel keeps the volume it had.
                Mix_PlayChannel(ch, c.full, -1);
                continue;
            }
            ReleaseChannel(ch);
        }
    }
    // Reads and clears in one step: several posts within a frame become one event, and a post made
    // during the handlers waits for the next frame.
    int change = m_PostedChange.exchange(0);
    if (change) OnAudioConfigurationChanged.Invoke(change == 2);
}
}  // namespace platform::audio
