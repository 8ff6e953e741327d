#pragma once
// The full-screen busy indicator shown while the game waits for a remote answer.
#include "frame/SLayer.h"

class UINetworkLoading : public SLayer
{
public:
    platform::GameObject* m_LoadingCircle = nullptr;
    float rotationSpeed = 30;

    void DisposeObject() override { SLayer::DisposeObject(); }
    void Show() override { SLayer::Show(); }
    void OnEscapeEvent() override {}

protected:
    void Awake() override;
    void Update() override;
};
