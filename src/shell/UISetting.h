#pragma once
// The settings screen; closing it stores the settings record and hands the vibration setting on.
#include "frame/SLayer.h"

class UISetting : public SLayer
{
public:
    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    // Offered only to a player without an account (None or Guest).
    void OnTouchAccountLink();
};
