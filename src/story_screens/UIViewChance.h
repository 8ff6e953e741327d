#pragma once
// The shop's odds disclosure: for every product holding a random box, each box's possible contents
// with quantity and chance. One scrolling column of pooled rows of two kinds.
#include <string>
#include <vector>

#include "frame/SLayer.h"
#include "frame/SObject.h"

namespace platform::ui
{
class BoxCollider;
class UILabel;
class UIScrollView;
}  // namespace platform::ui

class UIViewChanceBaseSlot : public SObject
{
public:
    platform::ui::BoxCollider* m_BoxCollider = nullptr;
    // The row height the column advances by.
    float Height() const;
    void DisposeObject() override {}

protected:
    void Awake() override;
};

class UIViewChanceTitle : public UIViewChanceBaseSlot
{
public:
    platform::ui::UILabel* m_Label = nullptr;
    void SetTitle(const std::string& text);

protected:
    void Awake() override;
};

class UIViewChanceElementSlot : public UIViewChanceBaseSlot
{
public:
    platform::ui::UILabel* m_LabelOfName = nullptr;
    platform::ui::UILabel* m_LabelOfQty = nullptr;
    platform::ui::UILabel* m_LabelOfProb = nullptr;
    void SetRow(const std::string& name, const std::string& qty, const std::string& prob);

protected:
    void Awake() override;
};

class UIViewChance : public SLayer
{
public:
    platform::ui::UIScrollView* m_ScrollView = nullptr;
    std::vector<UIViewChanceBaseSlot*> m_List;

    void Initialization() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    // `prob` out of `sum` in percent with three decimals and "%"; a sum of 0 or less gives 0.000%.
    static std::string FormatChance(int prob, long long sum);

private:
    void Build();
    void Layout();
    void ReturnRows();
};
