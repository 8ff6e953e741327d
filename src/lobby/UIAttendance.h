#pragma once
// The daily attendance popup: a character's greeting and a reward, taken plainly or after a
// rewarded ad. Rows come straight from "Scripts/ATTENDANCE".
#include <optional>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
class UILabel;
}

class UICommonCharacter;

class UIAttendance : public SLayer
{
public:
    void Initialization() override;
    void OnTouchConfirm();
    void OnTouchAd();
    void DisposeObject() override;
    void UpdateAdButton();

    // Row 1 for a first attendance, else any other row at random; none without rows.
    static std::optional<AttendanceData> GetAttendanceData(const std::vector<AttendanceData>& rows, int lastIndex);

    platform::GameObject* m_Root = nullptr;
    platform::GameObject* m_TransOfCharacter = nullptr;
    platform::ui::UILabel* m_LabelOfComment = nullptr;
    platform::ui::UILabel* m_LabelOfReward = nullptr;
    platform::ui::UILabel* m_LabelOfAdButton = nullptr;
    std::optional<AttendanceData> m_Data;
    platform::Handle<UICommonCharacter> m_Character;

protected:
    void Awake() override;

private:
    void Send(int isAd);
};
