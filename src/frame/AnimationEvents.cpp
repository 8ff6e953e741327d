/*
 * Awake registers handlers by name so that clip events can run a callback list, deactivate the
 * object or destroy it. A separate component marks its widget as changed on every update.
 */
#include "frame/AnimationEvents.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/UIAnimation.h"

void EndAnimation::Awake()
{
    platform::ui::RegisterHandler(this, "__END_ANIMATION__", [this] { __END_ANIMATION__(); });
    platform::ui::RegisterHandler(this, "__END_ANIMATION_INACTIVE_", [this] { __END_ANIMATION_INACTIVE_(); });
}

void EndAnimation::__END_ANIMATION__()
{
    if (!m_Callback) return;
    // An action may tear this object down; run a copy.
    auto actions = *m_Callback;
    // Calling an empty std::function throws std::bad_function_call, so blank entries are skipped.
    for (auto& action : actions)
        if (action) action();
}

void EndAnimation::__END_ANIMATION_INACTIVE_() { GetGameObject()->SetActive(false); }

void EffectTimer::Awake()
{
    platform::ui::RegisterHandler(this, "FinishEffect", [this] { FinishEffect(); });
}

void EffectTimer::FinishEffect() { platform::GameObject::Destroy(GetGameObject()); }

void UpdateWidget::Start()
{
    if (!m_Widget) m_Widget = GetGameObject()->GetComponent<platform::ui::UIWidget>();
}

void UpdateWidget::Update()
{
    if (auto* w = m_Widget.Get()) w->MarkAsChanged();
}
