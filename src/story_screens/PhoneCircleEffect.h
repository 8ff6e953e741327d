#pragma once
// The ringing of the in-call screen: circles appear one by one, vanish one by one, then a pause
// of ten delays, for as long as the screen lives. Runs on the game clock.
#include <vector>

#include "frame/SLayer.h"
#include "platform/runtime/Task.h"

class PhoneCircleEffect : public SLayer
{
public:
    std::vector<platform::GameObject*> m_Circles;
    float animationDelay = 0.1f;

    void StartAppear();
    // Length of one cycle in seconds.
    double CycleSeconds() const { return (2.0 * m_Circles.size() + 10.0) * animationDelay; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Task Ringing();
    platform::Task Wait(double seconds);
    bool m_AutoStart = false;
    platform::TaskId m_Task{};
    bool m_Running = false;
};
