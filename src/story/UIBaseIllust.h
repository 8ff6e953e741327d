#pragma once
#include <vector>

#include "story/VNStoryData.h"
#include "story/VNStandInLayer.h"

// Illustrations, cut-scenes and video of a row.
class UIBaseIllust : public VNStandInLayer
{
public:
    virtual void UpdateUI(std::vector<VNIllustData> data, std::function<void()> endCallback, int storyType);
};
