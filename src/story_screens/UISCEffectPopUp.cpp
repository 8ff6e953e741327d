/*
 * Plays one of two stamp objects for m_Duration seconds and then removes the screen. Notify picks
 * the stamp and restarts the clock, Update adds up frame time while m_Playing is set, and
 * EndAnimationEvent hides both stamps, pops the screen and runs the stored callback.
 */
#include "story_screens/UISCEffectPopUp.h"

#include "frame/GameManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UITemplate.h"

void UISCEffectPopUp::Bind()
{
    if (successObj || !GetGameObject()) return;
    successObj = platform::ui::FindOptional(GetGameObject(), "successObj");
    failObj = platform::ui::FindOptional(GetGameObject(), "failObj");
    if (auto* v = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        m_Duration = v->GetFloat("kDURATION", m_Duration);
}

void UISCEffectPopUp::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    Bind();
}

void UISCEffectPopUp::Show() { SLayer::Show(); }
void UISCEffectPopUp::Hide() { SLayer::Hide(); }

void UISCEffectPopUp::Notify(Enum code)
{
    // Codes of another enum are dropped here, and HIDE falls through below without starting the
    // clock.
    if (!code.Is<EFFECTTYPE>()) return;
    Bind();
    platform::GameObject* stamp = nullptr;
    if (code == EFFECTTYPE::SUCCESS) stamp = successObj;
    else if (code == EFFECTTYPE::FAIL) stamp = failObj;
    else return;
    Show();
    if (stamp) stamp->SetActive(true);
    m_Elapsed = 0;
    m_Playing = true;
}

void UISCEffectPopUp::Update()
{
    if (!m_Playing) return;
    m_Elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Elapsed >= m_Duration) EndAnimationEvent();
}

void UISCEffectPopUp::EndAnimationEvent()
{
    m_Playing = false;
    if (successObj) successObj->SetActive(false);
    if (failObj) failObj->SetActive(false);
    // The callback moves to a local first, so it runs once, after the Pop, without reading this
    // object's members again.
    auto callback = std::move(m_EndCallBack);
    m_EndCallBack = nullptr;
    GameManager::Instance()->Pop<UISCEffectPopUp>();
    if (callback) callback();
}
