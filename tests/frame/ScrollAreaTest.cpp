/*
 * Checks that CalculateScrollArea multiplies the height of a panel's base clip region by the y
 * ratio in GameManager, here 300 * 1.25 = 375, while origin and width stay.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/UtilManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineFixture.h"

using ScrollAreaTest = testsupport::EngineTest;

TEST_F(ScrollAreaTest, ClipHeightFollowsTheVerticalRatioOnly)
{
    auto* go = platform::GameObject::Create("Scroll");
    auto* panel = go->AddComponent<platform::ui::UIPanel>();
    panel->SetBaseClipRegion({10, 20, 400, 300});
    GameManager::Instance()->SetRatio({1, 1.25f});
    UtilManager::CalculateScrollArea(go);
    auto clip = panel->GetBaseClipRegion();
    EXPECT_FLOAT_EQ(clip.x, 10);
    EXPECT_FLOAT_EQ(clip.y, 20);
    EXPECT_FLOAT_EQ(clip.width, 400);
    EXPECT_FLOAT_EQ(clip.height, 375);
    UtilManager::CalculateScrollArea(nullptr);  // no panel: nothing to do
    // The ratio belongs to the shared manager, so it goes back to 1 for whatever reads it next.
    GameManager::Instance()->SetRatio({1, 1});
}
