#pragma once
// The pooled touch particle: shown where a touch ends, back in its pool once its effect stopped.
#include "frame/SObject.h"

class UITouchEffect : public SObject
{
public:
    void Show() override;
    void DisposeObject() override;
    // Seconds the effect plays when the template has no particle emitter.
    float m_Duration = 0.5f;

protected:
    void Update() override;

private:
    float m_Elapsed = 0;
    bool m_Playing = false;
};
