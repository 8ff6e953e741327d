/*
 * Declares the character layer, which passes each row on to a single slot and reports when the
 * slot is done.
 */
#pragma once
// The speaking character of a row, drawn by the one pooled character view.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "story/UIBaseCharacterSlot.h"
#include "story/UIBaseVNLayer.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UIPanel;
}

class UIBaseCharacter : public UIBaseVNLayer
{
public:
    platform::Handle<platform::ui::UIPanel> m_PanelOfCharacter;
    std::string m_PathOfCharacterPrefab;
    float voiceTime = 0;
    std::string clipName;
    // Set by Initialization and left empty when the pool gives no view, so it is checked before
    // use.
    platform::Handle<UIBaseCharacterSlot> m_CharacterSlot;

    void DisposeObject() override;
    void Hide() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback);

    // Call before UpdateUI, which passes both values to the slot as it shows the row; a later call
    // affects only the next row.
    void SetVoiceTime(float _voiceTime, const std::string& _clipName)
    {
        voiceTime = _voiceTime;
        clipName = _clipName;
    }
    float GetVoiceTime() const { return voiceTime; }
    void DisposeCharacterSlot();

protected:
    platform::Task Watch();
};
