#pragma once
// Plays a VideoClip on the game clock. It starts by itself when it is enabled (its view shown)
// and raises the end event once per pass, at the clip's length. A missing or broken clip raises
// the error event on the next frame and then counts as ended, so nothing waits for it forever.
#include <string>

#include "platform/audio/VideoClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace platform::audio
{
class VideoPlayer : public Component
{
public:
    void SetClip(VideoClipPtr clip);
    // A clip that could not be loaded: remembered with its reason and reported when played.
    void SetMissingClip(const std::string& name, const std::string& reason);
    const VideoClipPtr& Clip() const { return m_Clip; }

    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    // Whether a failed clip also raises the end event after its error (on by default).
    void SetErrorEndsClip(bool ends) { m_ErrorEnds = ends; }

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPaused() const { return m_Paused; }
    double Time() const { return m_Time; }

    size_t FrameIndex() const;
    std::string CurrentFrameName() const;  // empty without a clip
    render::TexturePtr CurrentTexture() const;

    Event<VideoPlayer*> OnLoopPointReached;
    Event<VideoPlayer*, const std::string&> OnErrorReceived;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VideoClipPtr m_Clip;
    std::string m_MissingName, m_MissingReason;
    bool m_Looping = false;
    bool m_PlayOnAwake = true;
    bool m_ErrorEnds = true;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_PendingError = false;
    double m_Time = 0;
};
}  // namespace platform::audio
