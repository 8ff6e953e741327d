#pragma once
// Raises every panel of a layer by one depth offset, so that its nested panels keep their places
// relative to it, and on Restore puts each one back at the depth it had.
#include <utility>
#include <vector>

#include "frame/SLayer.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
class UIPanel;
}

class PanelLift
{
public:
    PanelLift() = default;
    PanelLift(const PanelLift&) = delete;
    PanelLift& operator=(const PanelLift&) = delete;

    // Lifts the panels `layer` holds now (a second call first restores the first).
    void Raise(SLayer* layer, int offset);
    // Back to the recorded depths; panels and layers gone since are skipped.
    void Restore();

private:
    platform::Handle<SLayer> m_Layer;
    std::vector<std::pair<platform::Handle<platform::ui::UIPanel>, int>> m_Panels;
};
