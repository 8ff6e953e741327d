#pragma once
// Receivers of animation-clip events, and a component that redraws a widget every frame.
#include <functional>
#include <optional>
#include <vector>

#include "frame/SObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIWidget.h"

class EndAnimation : public SObject
{
public:
    // The actions the template lists; none when it lists nothing.
    std::optional<std::vector<std::function<void()>>> m_Callback;

    void __END_ANIMATION__();
    void __END_ANIMATION_INACTIVE_();
    void DisposeObject() override { m_Callback.reset(); }

protected:
    void Awake() override;
};

class EffectTimer : public platform::Component
{
public:
    void FinishEffect();

protected:
    void Awake() override;
};

class UpdateWidget : public platform::Component
{
public:
    platform::Handle<platform::ui::UIWidget> m_Widget;

protected:
    void Start() override;
    void Update() override;
};
