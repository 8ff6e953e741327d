/*
 * Keeps the playback state of one clip and moves it forward once per frame. The control methods
 * only set flags and the time; Update adds the clock's delta, detects the end and raises the
 * events. A failure found by Play is likewise left for Update to report.
 */
#include "platform/audio/VideoPlayer.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform::audio
{
void VideoPlayer::SetClip(VideoClipPtr clip)
{
    Stop();
    m_Clip = std::move(clip);
    m_MissingName.clear();
    m_MissingReason.clear();
}

void VideoPlayer::SetMissingClip(const std::string& name, const std::string& reason)
{
    Stop();
    m_Clip = nullptr;
    m_MissingName = name;
    m_MissingReason = reason;
}

void VideoPlayer::OnEnable()
{
    if (m_PlayOnAwake) Play();
}

void VideoPlayer::OnDisable()
{
    // The time is kept, but with the pause forgotten the next Play starts from zero.
    m_Playing = false;
    m_Paused = false;
    m_PendingError = false;
}

void VideoPlayer::Play()
{
    // Only a paused player resumes at its old time; calling Play on a running one restarts it.
    if (m_Paused)
    {
        m_Paused = false;
        m_Playing = true;
        return;
    }
    m_Time = 0;
    m_Paused = false;
    if (!m_Clip)
    {
        m_Playing = false;
        m_PendingError = true;
        return;
    }
    m_PendingError = false;
    m_Playing = true;
}

void VideoPlayer::Pause()
{
    // The flag must be read before it is cleared, so pausing a stopped player leaves nothing to
    // resume.
    if (m_Playing) m_Paused = true;
    m_Playing = false;
}

void VideoPlayer::Stop()
{
    m_Playing = false;
    m_Paused = false;
    m_PendingError = false;
    m_Time = 0;
}

void VideoPlayer::Update()
{
    if (m_PendingError)
    {
        // Cleared before the events, so a listener that calls Play can arm a new error for a later
        // Update.
        m_PendingError = false;
        std::string what = m_MissingName.empty() ? std::string("no clip") : m_MissingName;
        std::string why = m_MissingReason.empty() ? std::string("the clip is missing") : m_MissingReason;
        std::string message = what + ": " + why;
        Log::Error("video player " + GetName() + " cannot play " + message);
        OnErrorReceived.Invoke(this, message);
        if (m_ErrorEnds) OnLoopPointReached.Invoke(this);
        return;
    }
    if (!m_Playing || !m_Clip) return;
    m_Time += Clock::Get().DeltaTime();
    double length = m_Clip->Length();
    if (m_Time < length) return;
    // With a length of 2.5, a time of 5.2 wraps to 0.2, and the event below is still raised once.
    if (m_Looping)
    {
        while (m_Time >= length) m_Time -= length;
    }
    else
    {
        // Resting exactly at the length keeps the last position on display until Play or Stop
        // resets it.
        m_Time = length;
        m_Playing = false;
    }
    OnLoopPointReached.Invoke(this);
}

size_t VideoPlayer::FrameIndex() const { return m_Clip ? m_Clip->FrameAt(m_Time) : 0; }

std::string VideoPlayer::CurrentFrameName() const
{
    return m_Clip && m_Clip->FrameCount() ? m_Clip->FrameName(FrameIndex()) : std::string();
}

render::TexturePtr VideoPlayer::CurrentTexture() const
{
    return m_Clip ? m_Clip->FrameTexture(FrameIndex()) : nullptr;
}
}  // namespace platform::audio
