/*
 * Turns the "Circle" child by rotationSpeed, which the template can override, scaled by the frame
 * time so the speed stays the same at any frame rate; without that child nothing turns.
 */
#include "frame/UINetworkLoading.h"

#include "platform/runtime/Clock.h"
#include "platform/ui/UITemplate.h"

void UINetworkLoading::Awake()
{
    m_LoadingCircle = platform::ui::FindOptional(GetGameObject(), "Circle");
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        rotationSpeed = values->GetFloat("rotationSpeed", rotationSpeed);
}

void UINetworkLoading::Update()
{
    if (!m_LoadingCircle) return;
    auto& t = m_LoadingCircle->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + rotationSpeed * static_cast<float>(platform::Clock::Get().DeltaTime()));
}
