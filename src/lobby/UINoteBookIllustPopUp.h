#pragma once
// The illustration viewer: one reached illustration at full size, its voiced highlights in a
// scrolling log, and its one-time reward through the reward popup.
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Task.h"

namespace platform::ui
{
class UILabel;
class UITexture;
class UIScrollView;
}  // namespace platform::ui

class UINoteBookCutsceneLogSlot;

class UINoteBookIllustPopUp : public SLayer
{
public:
    static constexpr float kLINE_GAP = 15;
    static constexpr float kNOVOICE_WAIT = 3;
    static constexpr float kVOICE_TAIL = 0.5f;

    void UpdateIllust(const NoteBookCutsceneData& data, bool haveVoice, bool getReward);
    void ShowNavObj();
    void HideNavObj();
    void ToggleNavObj();
    void TouchPlayVoice();
    void TouchReward();
    void ExitPopUp();
    void ClearLogPanel();
    void DisposeObject() override;

    // How long a line stays: 3 s without a voice, else the clip plus 0.5 s, or the fallback
    // delay for a clip shorter than 0.5 s (a missing clip has length 0).
    static float LineWait(bool hasVoiceName, float clipLength, float nonVoiceDelay);

    bool IsPlaying() const { return isPlay; }
    const std::vector<UINoteBookCutsceneLogSlot*>& LogList() const { return m_LogList; }
    const NoteBookCutsceneData& MyData() const { return myData; }

    platform::ui::UITexture* m_Illut_Texture = nullptr;
    platform::GameObject* m_VoiceBtn = nullptr;
    platform::ui::UILabel* m_ScriptLabel = nullptr;
    platform::ui::UILabel* m_RewardQtyLabel = nullptr;
    platform::GameObject* m_Bottom_Nav = nullptr;
    platform::GameObject* m_BackBtn = nullptr;
    platform::GameObject* m_BeforeReward = nullptr;
    platform::GameObject* m_AfterReward = nullptr;
    platform::GameObject* m_ScriptRoot = nullptr;
    platform::ui::UIScrollView* m_Scrollview = nullptr;
    platform::Vec3 m_MinicutPos{0, 120, 0};
    platform::Vec3 m_FullcutPos{0, 0, 0};
    float m_NonvoiceDelay = 4;
    bool needButton = false;

protected:
    void Awake() override;

private:
    platform::Task PlayHighLights();
    void SendReward(int rowIndex, int itemCode, int qty);

    NoteBookCutsceneData myData;
    std::vector<UINoteBookCutsceneLogSlot*> m_LogList;
    platform::TaskId m_Play;
    bool isPlay = false;
    std::vector<NoteBookVoiceData> list;
};
