#include "story/UIBaseScreenEffect.h"

void UIBaseScreenEffect::UpdateUI(VNScreenData data)
{
    UpdateEndCallback(nullptr);
    if (data.EFFECT == VNScreenData::kEFFECT::None) return;
    PlayShown(data.IMAGE_NAME, true, data.DURATION, false);
}
