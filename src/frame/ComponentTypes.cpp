/*
 * Ties type names used in screen templates to component classes, with a reader where properties
 * have to be copied from JSON; properties left out fall back to the defaults given here.
 */
#include "frame/ComponentTypes.h"

#include "frame/ScreenFit.h"
#include "frame/UINetworkLoading.h"

void RegisterFrameComponentTypes()
{
    RegisterGameComponent<FixedPosition>("FixedPosition", [](FixedPosition* c, const platform::ui::Json& p) {
        c->m_StartDelay = p.value("m_StartDelay", 0.0f);
        c->m_IsAutoStart = p.value("m_IsAutoStart", false);
        c->m_IsUpdateNotch = p.value("m_IsUpdateNotch", false);
        // Templates store the enum as a number, so renumbering kTYPE changes the meaning of
        // existing ones.
        c->m_Type = static_cast<FixedPosition::kTYPE>(p.value("m_Type", 0));
    });
    RegisterGameComponent<FixedRatio>("FixedRatio", [](FixedRatio* c, const platform::ui::Json& p) {
        c->kSTART_DELAY = p.value("kSTART_DELAY", 0.0f);
        c->m_Type = static_cast<FixedRatio::kTYPE>(p.value("m_Type", 0));
    });
    RegisterGameComponent<UINetworkLoading>("UINetworkLoading");
}
