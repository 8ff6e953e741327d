#pragma once
// A full-screen fade to opaque over 1.5 s; when it is fully opaque the layer pops itself, which
// runs the dispose action its pusher gave it (the screen change behind the cover).
#include "frame/SLayer.h"

namespace platform::ui
{
class UIWidget;
}

class UIFade : public SLayer
{
public:
    static constexpr float kDURING = 1.5f;

    void Initialization() override;
    void DisposeObject() override;
    float Alpha() const;

    platform::ui::UIWidget* m_SpriteBG = nullptr;
    float m_Time = 0;

protected:
    void Update() override;

private:
    bool m_Done = false;
};
