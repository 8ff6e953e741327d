/*
 * Forwards the frame's requests for templates, panels and screen measurements to the platform
 * modules, and consults a table of registered factories first when a template is created by path.
 */
#include "frame/FrameBridge.h"

#include <map>

#include "platform/device/Device.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"

namespace frame_detail
{
namespace
{
std::map<std::string, TemplateFactory>& Factories()
{
    // Constructed on first use, so a registration made while other static objects initialise still
    // finds a live map.
    static std::map<std::string, TemplateFactory> factories;
    return factories;
}
}  // namespace

void RegisterTemplate(const std::string& path, TemplateFactory factory) { Factories()[path] = std::move(factory); }
void ClearRegisteredTemplates() { Factories().clear(); }
bool HasRegisteredTemplate(const std::string& path) { return Factories().count(path) > 0; }

std::shared_ptr<const platform::ui::UITemplate> LoadTemplate(const std::string& path)
{
    return platform::ui::UITemplate::Load(path);
}

platform::GameObject* InstantiateTemplate(const std::string& path, platform::GameObject* parent)
{
    if (path.empty()) return nullptr;
    auto it = Factories().find(path);
    // A registered factory's answer is final: if it returns null, the resource at the same path is
    // not tried.
    if (it != Factories().end()) return it->second(parent);
    return platform::ui::UITemplate::Instantiate(path, parent);
}

platform::GameObject* InstantiateTemplate(const platform::ui::UITemplate& prefab, platform::GameObject* parent)
{
    return prefab.Instantiate(parent);
}

platform::Component* FindPanel(platform::GameObject* go, int* depth)
{
    if (!go) return nullptr;
    auto* panel = go->GetComponent<platform::ui::UIPanel>();
    // Without a panel *depth is left untouched, so a caller that reads it needs a starting value.
    if (panel && depth) *depth = panel->GetDepth();
    return panel;
}

void UnloadUnusedAssets() {}

platform::Vec2 ScreenPixelSize() { return platform::device::ScreenSize(); }

platform::Rect ScreenSafeArea() { return platform::device::SafeArea(); }

void KeepScreenOn() {}
}  // namespace frame_detail
