/*
 * Moves one progress value to its end state and reports the end, either at once, after a timed run
 * or on an early finish.
 */
#include "story/VNStandInLayer.h"

void VNStandInLayer::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    // Stopping comes before the end state is set, so that the timed run does not write m_Progress
    // or end the direction afterwards.
    StopVNCoroutine();
    m_Progress = 1;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void VNStandInLayer::PlayNothing(bool hide)
{
    if (hide)
    {
        m_ShownName.clear();
        Hide();
    }
    ExecuteEndCallback();
}

void VNStandInLayer::PlayShown(const std::string& name, bool timed, float duration, bool endless)
{
    StopVNCoroutine();
    m_ShownName = name;
    Show();
    if (!timed)
    {
        m_Progress = 1;
        SetEnableDirection(false);
        ExecuteEndCallback();
        return;
    }
    m_Progress = 0;
    SetEnableDirection(true);
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps copies of
    // its parameters in its frame, while captures would die with the temporary lambda at its first
    // suspension.
    StartVNCoroutine([](VNStandInLayer* self, float d, bool endless) -> platform::Task {
        co_await TimedStep(d, endless, [self](float t) { self->m_Progress = t; });
        self->m_Progress = 1;
        self->EndDirection();
    }(this, duration, endless));
}
