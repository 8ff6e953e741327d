#pragma once
// The developer overlay of the story: file, choice type and row position with a gauge.
#include <string>

#include "story/UIBaseMinorLayers.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIDebug : public UIBaseVNDebug
{
public:
    platform::ui::UILabel* m_Label = nullptr;
    platform::GameObject* m_Root = nullptr;
    platform::ui::UISprite* m_SpriteOfGauge = nullptr;

    void Initialization() override;
    void FinishDirection() override;
    void UpdateUI(VNStoryData row, int length, std::function<void()> endCallback) override;
    // A length of 0 fills 0.
    static float GaugeFill(int index, int length) { return length > 0 ? static_cast<float>(index) / length : 0; }
    static std::string Text(const std::string& file, int selectType, int index, int length);
};
