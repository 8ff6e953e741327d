#pragma once
#include "story/VNStandInLayer.h"
#include "story/VNStoryData.h"

// Full-screen effects; the pipeline does not wait for them.
class UIBaseScreenEffect : public VNStandInLayer
{
public:
    virtual void UpdateUI(VNScreenData data);
};
