#pragma once
// Developer builds only: buttons that enter any main episode, ending or interrogation episode
// directly, past the episode map's rules.
#if GAME_DEV_TOOLS
#include <optional>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"
#include "frame/SObject.h"

class UICheatButton : public SObject
{
public:
    std::optional<DirectionData> m_MyData;

    void InitBtn(const DirectionData& a_Data) { m_MyData = a_Data; }
    void OnClick();
    void DisposeObject() override;

protected:
    void Awake() override;
};

class UICheatMode : public SLayer
{
public:
    std::vector<UICheatButton*> m_MainStoryBtnList;
    std::vector<UICheatButton*> m_EndingBtnList;
    std::vector<UICheatButton*> m_SelkorBtnList;
    std::vector<UICheatButton*> m_DovrinBtnList;
    std::vector<UICheatButton*> m_KaspelBtnList;
    std::vector<UICheatButton*> m_OrdaneBtnList;

    void Initialization() override;
    void OnTouchClose();
    // The back key does nothing here: only the close button leaves.
    void OnEscapeEvent() override {}

private:
    void FindButtons();
};
#endif
