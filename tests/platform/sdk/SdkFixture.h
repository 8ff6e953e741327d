#pragma once
#include "platform/device/Device.h"
#include "platform/sdk/Services.h"
#include "support/EngineFixture.h"

// A fresh scene, no queued answers, and a data folder of its own.
class SdkTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::sdk::ResetServices();
        platform::device::SetDataFolder(dir.Path());
    }
    void TearDown() override
    {
        platform::sdk::ResetServices();
        platform::device::SetDataFolder("");
        EngineTest::TearDown();
    }
    testsupport::TempDir dir;
};
