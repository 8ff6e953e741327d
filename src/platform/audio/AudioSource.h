#pragma once
// An audio channel on a scene object: one clip of its own (Play, looping or not) plus any number
// of one-shot sounds over it. Position and "is playing" follow the game clock's unscaled time, so
// a silent run keeps exactly the state a heard one would.
//
// Play starts the clip from the start, or from the position given to SetTime while it was not
// playing; Pause keeps the position and UnPause goes on from it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Component.h"

namespace platform::audio
{
class AudioSource : public Component
{
public:
    AudioSource() = default;
    ~AudioSource() override;

    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return m_Clip; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);  // 0..1
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();

    // The own clip or a one-shot is sounding (not while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return m_Paused; }
    // Position of the own clip in seconds.
    float Time() const;
    void SetTime(float seconds);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice
    {
        AudioClipPtr clip;
        bool oneShot = false;
        float scale = 1;
        double startPos = 0;   // clip position at startedAt
        double startedAt = 0;  // unscaled clock time
        double pausedPos = 0;
        MixerVoice mixer;
    };
    double Now() const;
    double PositionOf(const Voice& v) const;  // unwrapped
    bool Ended(const Voice& v) const;
    void Prune() const;
    Voice* Main() const;
    void StartMixer(Voice& v, double pos);
    void StopAll();

    AudioClipPtr m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    bool m_Paused = false;
    double m_PendingTime = 0;
    mutable std::vector<Voice> m_Voices;
    bool m_Registered = false;
};
}  // namespace platform::audio
