/*
 * Holds a copy of the row, its index and the reward flag between the calls: InitDefault fills the
 * slot, UpdateIcon sets its progress, and TouchIcon acts on both.
 */
#pragma once
// One illustration of the notebook: locked until reached; opens the viewer once reached.
#include <string>

#include "data/TableData.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UINotebookIllustSlot : public SObject
{
public:
    void InitDefault(const NoteBookCutsceneData& data);
    void UpdateIcon(bool isClear, bool isGetReward);
    void TouchIcon();
    void DisposeObject() override;
    bool IsTappable() const;

    platform::ui::UISprite* m_Illust_Sprite = nullptr;
    platform::ui::UISprite* m_Locked_Sprite = nullptr;
    platform::ui::UILabel* m_Info_Label = nullptr;
    platform::GameObject* m_Locked_Obj = nullptr;
    platform::GameObject* m_Reward_Obj = nullptr;
    int missionIndex = 0;
    // Kept for the viewer, which decides by it between the claim button and the taken mark.
    bool getReward = false;
    NoteBookCutsceneData m_MyData;
    // The {0} is replaced by the row's FILE_NAME.
    std::string m_IllustFormat = "{0}_open";
    std::string m_LockFormat = "{0}_locked";

protected:
    void Awake() override;
};
