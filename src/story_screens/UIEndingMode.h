#pragma once
// The ending selection shown at the last scene in place of the episode map: one button per ending
// episode with its condition; once an ending is bought only that one stays selectable.
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIEndingButton : public SObject
{
public:
    platform::ui::UILabel* m_NameLabel = nullptr;
    platform::ui::UISprite* m_BtnSprite = nullptr;
    platform::GameObject* m_InactiveObj = nullptr;
    platform::ui::UISprite* m_IconSprite = nullptr;
    platform::ui::UILabel* m_ConditionLabel = nullptr;
    std::optional<DirectionData> m_MyData;
    bool isPurchased = false;
    bool isPossible = false;

    // Buttons live as long as their screen.
    void DisposeObject() override;
    void SetMyButton(const DirectionData* a_Data);
    void OnTouchEndingBtn();
    void EnterStory();

    // {0} and {1} of the favour condition: held and needed favour as whole percentages of the
    // character's maximum (0 when it has none).
    static std::pair<int, int> FavorPercents(int favor, int needQty, int maxFavor);

protected:
    void Awake() override;

private:
    void Bind();
    void Buy();
    bool m_Bound = false;
};

class UIEndingMode : public SLayer
{
public:
    std::vector<UIEndingButton*> m_EndingButtonList;
    std::vector<DirectionData> m_EndingDirectionList;

    void Initialization() override;
    void Show() override;
    void InitEndingMode();
    void OnTouchClose();

private:
    void CheckFinishReward();
};
