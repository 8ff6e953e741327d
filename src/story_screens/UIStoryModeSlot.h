#pragma once
// One row of the episode map: one episode button (a scene without a branch) or three (main,
// lawful and chaotic routes), and the connector down to the next row. Pooled.
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"

class UIMemberSlot;
class UIStoryMode;

class UIStoryModeSlot : public SObject
{
public:
    GAME_NESTED_ENUM(RouteType, NormalOnly = 0, Tendency = 1)

    UIMemberSlot* m_MainMember = nullptr;
    UIMemberSlot* m_ChaoticMember = nullptr;
    UIMemberSlot* m_LawfulMember = nullptr;
    platform::GameObject* m_FlowLine_Root = nullptr;
    platform::GameObject* m_SameLine = nullptr;
    platform::GameObject* m_ToLeft = nullptr;
    platform::GameObject* m_ToRight = nullptr;
    RouteType m_RouteType = RouteType::NormalOnly;
    std::vector<DirectionData> m_ThisList;
    bool m_IsNowPlaying = false;
    UIStoryMode* m_UIStoryMode = nullptr;

    // This row's episodes and the next row's (none for the last row).
    void SetMyMember(const std::vector<DirectionData>& list, const std::vector<DirectionData>* nextList);
    void SetMyActiveOn(const std::string& name);
    void PrintToast(const std::string& text, bool isLack);
    UIStoryMode* GetParentUI(UIStoryMode* map);
    // Rows go back to their pool instead of being torn down.
    void DisposeObject() override;

    // Which connector is shown ("" without one).
    std::string ShownConnector() const;

protected:
    void Awake() override;

private:
    void Bind();
    bool m_Bound = false;
};
