#pragma once
#include <string>
#include <vector>

#include "story/VNStandInLayer.h"
#include "story/VNStoryData.h"

// Characters of a row.
class UIBaseCharacter : public VNStandInLayer
{
public:
    virtual void UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback);
    void SetVoiceTime(float length, const std::string& clip)
    {
        m_VoiceTime = length;
        m_ClipName = clip;
    }
    float GetVoiceTime() const { return m_VoiceTime; }

protected:
    float m_VoiceTime = 0;
    std::string m_ClipName;
};
