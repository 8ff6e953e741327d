#pragma once
// A full-screen fade to black over 1.5 s; when it is fully opaque the layer pops itself, which
// runs the dispose action it was pushed with.
#include "frame/SLayer.h"

namespace platform::ui
{
class UIWidget;
}

class UIFade : public SLayer
{
public:
    static constexpr float kDURATION = 1.5f;

    void Initialization() override;
    void DisposeObject() override;
    float Alpha() const { return m_Alpha; }

protected:
    void Update() override;

private:
    platform::ui::UIWidget* m_Picture = nullptr;
    float m_Alpha = 0;
    bool m_Done = false;
};
