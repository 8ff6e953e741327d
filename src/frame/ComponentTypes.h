#pragma once
// Game components named in screen templates ("components": [{"type": "UITitle", ...}]).
#include <functional>
#include <string>

#include "platform/ui/UITemplate.h"

template <class T>
void RegisterGameComponent(const std::string& name,
                           std::function<void(T*, const platform::ui::Json&)> read = nullptr)
{
    platform::ui::UITemplate::RegisterComponentType(
        name, [read](platform::GameObject* go, const platform::ui::Json& props) {
            T* t = go->AddComponent<T>();
            if (read) read(t, props);
        });
}

// The frame's own template components (fitting, network-loading layer).
void RegisterFrameComponentTypes();
