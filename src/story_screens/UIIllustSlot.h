#pragma once
// One illustration of the story: the engine's slot with a touch area that moves the story on.
#include "story/UIBaseIllustSlot.h"

namespace platform::ui
{
class BoxCollider;
}

class UIIllustSlot : public UIBaseIllustSlot
{
public:
    platform::ui::BoxCollider* m_BoxCollider = nullptr;

    void Awake() override;
    void UpdateUI(VNIllustData data) override;
    // A tap on the illustration: nothing in auto play; else finish the running directions, or
    // the next row, or the end of the episode after the last row.
    void OnTouch();
};
