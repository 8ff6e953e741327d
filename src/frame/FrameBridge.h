#pragma once
// The few engine services the frame needs from other platform modules (UI templates, panels,
// device screen). Kept in one place so the frame's logic does not care which module provides them.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UITemplate;
}

namespace frame_detail
{
// The panel component on `go` itself (null when none); its draw depth goes to *depth.
platform::Component* FindPanel(platform::GameObject* go, int* depth);

// Loads (cached) the built-in screen template at `path`; null (logged) when it cannot.
std::shared_ptr<const platform::ui::UITemplate> LoadTemplate(const std::string& path);
// Creates an instance of the built-in screen template at `path` under `parent`
// (null: a scene root). Null when the template cannot be loaded.
platform::GameObject* InstantiateTemplate(const std::string& path, platform::GameObject* parent);
platform::GameObject* InstantiateTemplate(const platform::ui::UITemplate& prefab, platform::GameObject* parent);

// Tests register code-built templates under a path; they win over the resources.
using TemplateFactory = std::function<platform::GameObject*(platform::GameObject* parent)>;
void RegisterTemplate(const std::string& path, TemplateFactory factory);
void ClearRegisteredTemplates();
bool HasRegisteredTemplate(const std::string& path);

// Loaded assets are shared and freed with their last user, so there is nothing to sweep; kept as
// the one place where an explicit release would go.
void UnloadUnusedAssets();

// Screen size in pixels and the safe area (x, y from the lower-left corner), as the device reports.
platform::Vec2 ScreenPixelSize();
platform::Rect ScreenSafeArea();

// The screen never sleeps while the game runs.
void KeepScreenOn();
}  // namespace frame_detail
