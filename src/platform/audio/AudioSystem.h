#pragma once
// The audio output. With a sound device it mixes through SDL2_mixer; off-screen, in tests, with
// SDL_AUDIODRIVER=dummy or when no device opens, it is silent. Either way every audio source keeps
// its state (playing, paused, position) on the game's clock, so the two backends behave alike.
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Event.h"

struct Mix_Chunk;

namespace platform::audio
{
class AudioClip;
class AudioSource;

enum class AudioBackend
{
    Silent,
    Mixer,
};

struct AudioConfig
{
    bool silent = false;  // force the silent backend
    int frequency = 44100;
    int channels = 2;
    int chunkSize = 1024;
    int mixChannels = 32;  // sounds that can overlap
};

// One sound playing on the mixer; stale once its channel has been taken over.
struct MixerVoice
{
    int channel = -1;
    uint64_t generation = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioSystem
{
public:
    static AudioSystem& Get();

    // Opens the output; falls back to silence (logged) when the device cannot be opened.
    // Returns the backend in use.
    AudioBackend Init(const AudioConfig& config);
    void Shutdown();
    AudioBackend Backend() const { return m_Backend; }
    bool IsMixerOpen() const { return m_Backend == AudioBackend::Mixer; }
    const AudioConfig& Config() const { return m_Config; }
    // Changes whenever the mixer opens with another sample format: decoded clips are redone.
    uint64_t FormatGeneration() const { return m_FormatGeneration; }

    // Raised on the main thread when an output device comes or goes; the flag tells whether the
    // device in use changed.
    Event<bool> OnAudioConfigurationChanged;
    // Closes and reopens the output with the current configuration. Every source stops.
    bool ResetOutput();
    // For hot-plug watchers on other threads: the event is raised on the next frame.
    void PostConfigurationChanged(bool deviceWasChanged);

    // Sources register themselves so that a reset can stop them.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    // Mixer voices (no-ops on the silent backend).
    MixerVoice StartVoice(const AudioClip& clip, double offsetSeconds, bool loop, float volume);
    void SetVoiceVolume(MixerVoice v, float volume);
    void PauseVoice(MixerVoice v);
    void ResumeVoice(MixerVoice v);
    void StopVoice(MixerVoice v);
    bool IsVoiceLive(MixerVoice v) const;

    // Runs once per frame (PostUpdate): releases finished channels, continues loops that were
    // started part-way, raises posted configuration changes.
    void Poll();

private:
    AudioSystem() = default;
    bool OpenMixer();
    void CloseMixer();
    void InstallHook();
    struct Channel
    {
        uint64_t generation = 0;
        bool busy = false;
        Mix_Chunk* partial = nullptr;   // a view into a clip's chunk, for starts part-way
        Mix_Chunk* full = nullptr;      // the clip's own chunk, for loop continuation
        bool loopAfterPartial = false;
        bool paused = false;
    };
    int FreeChannel() const;
    void ReleaseChannel(int ch);

    AudioConfig m_Config;
    AudioBackend m_Backend = AudioBackend::Silent;
    std::vector<Channel> m_Channels;
    std::vector<AudioSource*> m_Sources;
    Engine::HookId m_Hook = 0;
    bool m_WatchInstalled = false;
    std::atomic<int> m_PostedChange{0};
    uint64_t m_FormatGeneration = 0;
    int m_OpenFrequency = 0, m_OpenChannels = 0;
    uint16_t m_OpenFormat = 0;  // 0 none, 1 change, 2 device changed
};
}  // namespace platform::audio
