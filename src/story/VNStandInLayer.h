#pragma once
// The plain presentation behaviour shared by the picture layers until their full effect tables
// land: shows a name at once (effect None) or steps linearly over the row's duration, and keeps
// the layer contract (callback once, end state on an early finish).
#include <string>

#include "story/UIBaseVNLayer.h"

class VNStandInLayer : public UIBaseVNLayer
{
public:
    void FinishDirection() override;
    const std::string& GetShownName() const { return m_ShownName; }
    float GetProgress() const { return m_Progress; }

protected:
    // Nothing to show: clear (or keep) and call back at once.
    void PlayNothing(bool hide);
    void PlayShown(const std::string& name, bool timed, float duration, bool endless);

    std::string m_ShownName;
    float m_Progress = 1;  // 0..1 of the running effect; 1 is the end state
};
