#pragma once
#include "story/VNStandInLayer.h"
#include "story/VNStoryData.h"

// The story background.
class UIBaseBackground : public VNStandInLayer
{
public:
    virtual void UpdateUI(VNBackgroundData data, std::function<void()> endCallback);
};
