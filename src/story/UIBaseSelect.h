#pragma once
// The choice layer: one pooled button per choice of a choice point, stepped down and to the
// right, shown until the game's button hides the layer.
#include <string>
#include <vector>

#include "frame/SObject.h"
#include "server/VNSelectData.h"
#include "story/UIBaseVNLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}

class UIBaseSelectSlot : public SObject
{
public:
    platform::ui::UILabel* m_LabelOfText = nullptr;
    platform::GameObject* m_RootOfPay = nullptr;
    platform::ui::UISprite* m_SpriteOfPayIcon = nullptr;
    platform::ui::UILabel* m_LabelOfPay = nullptr;
    std::optional<VNSelectData> m_Data;

    void DisposeObject() override;
    virtual void UpdateUI(const VNSelectData& data) = 0;
    const std::optional<VNSelectData>& GetData() const { return m_Data; }
};

class UIBaseSelect : public UIBaseVNLayer
{
public:
    const float kSTART_POSITION_X = 30;
    const float kSTART_POSITION_Y = -100;
    const float kCELL_WIDTH = 100;
    const float kCELL_HEIGHT = 80;

    // Template path of the button; set in the layer's template values or by the screen.
    std::string m_SelectPrefab;
    std::vector<platform::Handle<UIBaseSelectSlot>> m_List;

    void DisposeObject() override;
    void Hide() override;
    void Initialization() override;
    void FinishDirection() override {}
    virtual void ShowTimeLimit(float timeLimit) { (void)timeLimit; }
    virtual void UpdateUI(std::vector<VNSelectData> list, float timeLimit);

    void DisposeSelectUI();
};
