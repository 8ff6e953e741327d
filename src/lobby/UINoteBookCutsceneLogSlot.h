#pragma once
// One line of the illustration viewer's highlights log; its touch box follows the text.
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class BoxCollider;
}  // namespace platform::ui

class UINoteBookCutsceneLogSlot : public SObject
{
public:
    void UpdateUI(int textId);
    void ResizeSlot();
    float GetHeight() const;
    void DisposeObject() override;

    platform::ui::UILabel* m_LogLabel = nullptr;
    platform::ui::BoxCollider* m_Collider = nullptr;

protected:
    void Awake() override;
};
