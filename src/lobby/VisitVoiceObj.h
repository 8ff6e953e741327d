/*
 * Keeps the line a row was filled with, the widgets it toggles and the id of its running play
 * task. Locked and playing are derived from the cover object and m_Play, not stored as flags.
 */
#pragma once
// One voice line of the visit voice popup: locked until bought (free lines are open), played on tap.
#include "data/TableData.h"
#include "frame/SObject.h"
#include "platform/runtime/Task.h"

namespace platform::ui
{
class UILabel;
}

class VisitVoiceObj : public SObject
{
public:
    // Call before PlayVoice or PurchaseVoice, which read the stored line.
    void InitDefault(const CharacterLineData& line, bool bought);
    void PlayVoice();
    void ResetPlayIdle();
    void PurchaseVoice();
    void OpenShop();
    void DisposeObject() override {}
    bool IsPlaying() const { return static_cast<bool>(m_Play); }
    bool IsLocked() const { return disableObj && disableObj->IsActiveSelf(); }

    platform::GameObject* disableObj = nullptr;
    platform::GameObject* purchaseBtn = nullptr;
    platform::ui::UILabel* purchaseValueLabel = nullptr;
    platform::ui::UILabel* nameLabel = nullptr;
    platform::ui::UILabel* infoLabel = nullptr;
    platform::GameObject* playIcon = nullptr;
    platform::GameObject* playButton = nullptr;
    CharacterLineData data;

protected:
    void Awake() override;

private:
    platform::Task Play(float length);
    void Unlock();
    // Empty while idle; cleared when the wait ends or ResetPlayIdle stops it.
    platform::TaskId m_Play;
};
