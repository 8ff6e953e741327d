/*
 * Show restarts the elapsed time and the particle emitter, Update checks whether the effect is
 * still alive, and DisposeObject returns the object to its pool.
 */
#include "shell/UITouchEffect.h"

#include "frame/PoolManager.h"
#include "platform/audio/ParticleEmitter.h"
#include "platform/runtime/Clock.h"

void UITouchEffect::Show()
{
    SObject::Show();
    m_Elapsed = 0;
    m_Playing = true;
    if (auto* fx = GetGameObject()->GetComponentInChildren<platform::audio::ParticleEmitter>()) fx->Play();
}

void UITouchEffect::Update()
{
    if (!m_Playing) return;
    m_Elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
    auto* fx = GetGameObject()->GetComponentInChildren<platform::audio::ParticleEmitter>();
    const bool alive = fx ? fx->IsAlive() : m_Elapsed < m_Duration;
    if (!alive) DisposeObject();
}

void UITouchEffect::DisposeObject()
{
    // Cleared before the push, so a later Update returns early until Show runs again.
    m_Playing = false;
    PoolManager::Instance()->Push<UITouchEffect>(this);
}
