#include "story/UIBaseIllust.h"

void UIBaseIllust::UpdateUI(std::vector<VNIllustData> data, std::function<void()> endCallback, int storyType)
{
    (void)storyType;
    UpdateEndCallback(std::move(endCallback));
    if (data.empty() || data.front().IMAGE_NAME.empty()) return PlayNothing(true);
    const VNIllustData& d = data.front();
    PlayShown(d.IMAGE_NAME, d.EFFECT != VNIllustData::kEFFECT::None, d.DURATION, false);
}
