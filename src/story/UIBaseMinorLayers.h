#pragma once
// Story layers that have loaders but that the game never loads.
#include <functional>
#include <string>
#include <vector>

#include "story/UIBaseVNLayer.h"
#include "story/VNStoryData.h"

class UIBaseVNDebug : public UIBaseVNLayer
{
public:
    void FinishDirection() override {}
    virtual void UpdateUI(VNStoryData row, int lastIndex, std::function<void()> endCallback) = 0;
};

class UIBaseChatting : public UIBaseVNLayer
{
public:
    virtual void UpdateUI(VNScriptData line, std::function<void()> endCallback) = 0;
};

class UIBaseInference : public UIBaseVNLayer
{
public:
    virtual void UpdateUI(std::string imageName, std::vector<VNInferenceData> regions) = 0;
};

class UIBaseReward : public UIBaseVNLayer
{
};

// A scene marker with no behaviour.
class VNSelectTorF : public platform::Component
{
};
