#pragma once
// The age picker of the consent popup: ages 1 to 99 as pooled slots in a scrolled grid.
#include <functional>
#include <vector>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UIScrollView;
class UIGrid;
}  // namespace platform::ui

class UIAgeSlot : public SObject
{
public:
    platform::ui::UILabel* m_LabelOfAge = nullptr;
    int m_Age = 0;
    std::function<void(int)> m_Callback;

    void UpdateUI(int age, std::function<void(int)> callback);
    void OnTouchSlot();
    void DisposeObject() override;

protected:
    void Awake() override;
};

class UIAgePopup : public SLayer
{
public:
    static constexpr int kMIN_AGE = 1;
    static constexpr int kMAX_AGE = 99;

    platform::ui::UIScrollView* m_ScrollViewOfAge = nullptr;
    platform::ui::UIGrid* m_GridOfAge = nullptr;
    std::vector<UIAgeSlot*> m_ListOfAgeSlot;

    void UpdateUI(std::function<void(int)> callback, int age);
    void OnEscapeEvent() override;
    void DisposeObject() override;
    // The scroll amount that shows `age` (a default place when none is chosen).
    static float ScrollAmountFor(int age) { return age > 0 ? static_cast<float>(age - 1) / 100.0f : 0.13f; }

protected:
    void Awake() override;
};
