#include "story_screens/PhoneCircleEffect.h"

#include "platform/runtime/Clock.h"
#include "platform/ui/UITemplate.h"

void PhoneCircleEffect::Awake()
{
    platform::GameObject* root = GetGameObject();
    if (platform::GameObject* parent = platform::ui::FindOptional(root, "m_Circles"))
        for (size_t i = 0; i < parent->ChildCount(); ++i) m_Circles.push_back(parent->GetChild(i));
    if (const auto* v = root->GetComponent<platform::ui::UITemplateValues>())
    {
        animationDelay = v->GetFloat("animationDelay", animationDelay);
        m_AutoStart = v->GetBool("autoStart", false);
    }
}

// The template starts the ringing as soon as the screen shows.
void PhoneCircleEffect::OnEnable()
{
    if (m_AutoStart) StartAppear();
}

void PhoneCircleEffect::StartAppear()
{
    for (platform::GameObject* c : m_Circles) c->SetActive(false);
    if (m_Running) StopCoroutine(m_Task);
    m_Running = true;
    m_Task = StartCoroutine(Ringing());
}

platform::Task PhoneCircleEffect::Wait(double seconds)
{
    // A zero delay still yields a frame, so the loop never spins within one frame.
    if (seconds <= 0)
        co_await platform::NextFrame{};
    else
        co_await platform::WaitSeconds{seconds};
}

platform::Task PhoneCircleEffect::Ringing()
{
    // Steps are counted from the start, so frame rounding never adds up over the cycles.
    double at = platform::Clock::Get().Time();
    auto next = [&at](double seconds) {
        at += seconds;
        return at - platform::Clock::Get().Time();
    };
    for (;;)
    {
        for (platform::GameObject* c : m_Circles)
        {
            c->SetActive(false);
            co_await Wait(next(animationDelay));
        }
        co_await Wait(next(10.0 * animationDelay));
        for (platform::GameObject* c : m_Circles)
        {
            c->SetActive(true);
            co_await Wait(next(animationDelay));
        }
    }
}
