#pragma once
// The settings screen; closing it stores the settings record and hands the vibration setting on.
#include <functional>

#include "frame/SLayer.h"

class UISetting : public SLayer
{
public:
    void DisposeObject() override;
    void OnEscapeEvent() override;
    // The story engine takes the vibration setting when the screen closes.
    static inline std::function<void()> s_UpdateVibrate;
};
