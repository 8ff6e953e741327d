#pragma once
// The success or failure stamp of a choice's chance test, played over the story; it removes
// itself when its animation ends.
#include <functional>

#include "frame/Enum.h"
#include "frame/SLayer.h"

class UISCEffectPopUp : public SLayer
{
public:
    GAME_NESTED_ENUM(EFFECTTYPE, SUCCESS = 0, FAIL = 1, HIDE = 2)

    platform::GameObject* successObj = nullptr;
    platform::GameObject* failObj = nullptr;
    std::function<void()> m_EndCallBack;
    // The stamp animation's length (a template value).
    float m_Duration = 1.2f;

    void Initialization() override;
    void Show() override;
    void Hide() override;
    void Notify(Enum code) override;
    // The end event of either stamp animation.
    void EndAnimationEvent();
    void GetCallBack(std::function<void()> callback) { m_EndCallBack = std::move(callback); }

protected:
    void Update() override;

private:
    void Bind();
    float m_Elapsed = 0;
    bool m_Playing = false;
};
