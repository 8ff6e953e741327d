#include "story/UIBaseBackground.h"

void UIBaseBackground::UpdateUI(VNBackgroundData data, std::function<void()> endCallback)
{
    UpdateEndCallback(std::move(endCallback));
    // An empty name keeps the background that is up.
    if (data.IMAGE_NAME.empty()) return PlayNothing(false);
    using E = VNBackgroundData::kEFFECT;
    bool endless = data.DURATION == kLIMITED &&
                   (data.EFFECT == E::Flicker || data.EFFECT == E::HorizontalRotate || data.EFFECT == E::VerticalRotate);
    PlayShown(data.IMAGE_NAME, data.EFFECT != E::None, data.DURATION, endless);
}
