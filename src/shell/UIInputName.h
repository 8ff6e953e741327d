#pragma once
// The name prompt shown before the first episode or call: checks the typed name, confirms it in
// a two-button popup and stores it through the server; its dispose lets the opener go on.
#include <functional>
#include <string>

#include "frame/SLayer.h"

class UIInputName : public SLayer
{
public:
    std::function<void()> m_Callback;

    void SetEndCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    void Initialization() override;
    void OnTouchSubmit(const std::string& text);
    void OnTouchCancle();
};
