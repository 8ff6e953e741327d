#pragma once
// A character's voice lines: bought and free ones play, paid ones are bought first.
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
}

class VisitVoiceObj;

class VisitVoice : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ResetPlayIcon = 0)

    void ShowPopUp(int characterNum);
    void Notify(Enum code) override;
    void ExitPopUp();
    void DisposeObject() override;

    platform::ui::UILabel* nameLabel = nullptr;
    platform::GameObject* scrollView = nullptr;
    platform::GameObject* cloneGrid = nullptr;
    std::vector<VisitVoiceObj*> cloneList;

protected:
    void Awake() override;

private:
    void ClearRows();
};
