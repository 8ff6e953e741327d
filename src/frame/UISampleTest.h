#pragma once
// Developer test screen: the K key makes a fresh instance of a template under the layer.
// Built only with the developer tools.
#if GAME_DEV_TOOLS
#include <string>

#include "frame/SLayer.h"
#include "platform/runtime/Object.h"

class UISampleTest : public SLayer
{
public:
    std::string TestObj;  // the screen template to test

    platform::Handle<platform::GameObject> backGround;
    platform::Handle<platform::GameObject> cloneObj;

    void DisposeObject() override;

protected:
    void Update() override;
};
#endif
