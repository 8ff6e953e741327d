#pragma once
// Story layers that have loaders but that the game never loads: tap regions, reward, chat and
// the developer row view.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "story/UIBaseVNLayer.h"
#include "story/VNStoryData.h"

class UIBaseVNDebug : public UIBaseVNLayer
{
public:
    void FinishDirection() override {}
    // The row, the highest INDEX of the episode, and the callback the pipeline goes on with;
    // a derived layer runs it exactly once.
    virtual void UpdateUI(VNStoryData row, int lastIndex, std::function<void()> endCallback) = 0;
};

// Stands in for the dialogue box in chat-style rows; holds the row until it is finished.
class UIBaseChatting : public UIBaseVNLayer
{
public:
    void FinishDirection() override;
    virtual void UpdateUI(VNScriptData line, std::function<void()> endCallback);
};

// Tap regions of an inference scene, in game-screen units from the top-left corner.
class UIBaseInference : public UIBaseVNLayer
{
public:
    std::optional<std::vector<VNInferenceData>> m_List;

    void DisposeObject() override;
    // Stays busy: an inference scene is left by its choice, not by a tap on the story.
    void FinishDirection() override {}
    virtual void UpdateUI(std::string imageName, std::vector<VNInferenceData> regions);
    virtual void OnSelected(int index) { (void)index; }

    // Device pixels (y down) to game-screen units.
    static platform::Vec2 ToGameScreen(platform::Vec2 device, platform::Vec2 deviceSize, platform::Vec2 gameSize);
    // The first region holding the point, in list order; -1 when none.
    static int HitIndex(const std::vector<VNInferenceData>& regions, platform::Vec2 point);

protected:
    void Update() override;
};

class UIBaseReward : public UIBaseVNLayer
{
public:
    std::optional<VNRewardData> m_Data;

    void DisposeObject() override;
    void FinishDirection() override;
    virtual void UpdateUI(VNRewardData data);
};

// A scene marker with no behaviour.
class VNSelectTorF : public platform::Component
{
};
