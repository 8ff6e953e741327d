/*
 * Moves a layer's panels up in depth and later back, holding one lifted layer at a time.
 */
#include "shell/PanelLift.h"

#include "frame/SLayer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIWidget.h"

void PanelLift::Raise(SLayer* layer, int offset)
{
    // Undone first, so that depths already raised are not recorded as the originals. This happens
    // even for a null layer or a zero offset.
    Restore();
    if (!layer || offset == 0) return;
    for (platform::ui::UIPanel* panel : layer->GetGameObject()->GetComponentsInChildren<platform::ui::UIPanel>(true))
    {
        m_Panels.emplace_back(panel, panel->GetDepth());
        panel->SetDepth(panel->GetDepth() + offset);
    }
    m_Layer = layer;
    // The registry orders the back key by the layer's depth.
    layer->UpdateDepth();
}

void PanelLift::Restore()
{
    for (auto& [handle, depth] : m_Panels)
        if (platform::ui::UIPanel* panel = handle.Get()) panel->SetDepth(depth);
    m_Panels.clear();
    if (SLayer* layer = m_Layer.Get()) layer->UpdateDepth();
    m_Layer = nullptr;
}
