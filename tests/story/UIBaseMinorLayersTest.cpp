/*
 * Checks the small story layers: how the inference layer maps and hits regions, and how the chat,
 * reward and inference layers answer FinishDirection. The region checks call static functions and
 * need no scene, while the layer checks run on objects created under the fixture's root.
 */
#include "story/UIBaseMinorLayers.h"
#include "story/StoryLayerFixture.h"

using namespace layertest;

TEST(InferenceLayer, MapsDevicePixelsAndPicksTheFirstRegionWithExclusiveEdges)
{
    // Each axis scales by itself: 540 * 720 / 1080 = 360 and 960 * 1280 / 1920 = 640.
    platform::Vec2 p = UIBaseInference::ToGameScreen({540, 960}, {1080, 1920}, {720, 1280});
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 640);
    // The regions overlap from x 350 to 400 and y 620 to 700, so the point 360, 640 lies in both
    // and list order decides.
    std::vector<VNInferenceData> regions = {{1, 7, 300, 600, 100, 100}, {1, 8, 350, 620, 100, 100}};
    EXPECT_EQ(UIBaseInference::HitIndex(regions, {360, 640}), 7);
    EXPECT_EQ(UIBaseInference::HitIndex(regions, {420, 650}), 8);
    EXPECT_EQ(UIBaseInference::HitIndex(regions, {450, 650}), -1) << "x = X + WIDTH is outside";
    EXPECT_EQ(UIBaseInference::HitIndex(regions, {310, 600}), 7) << "the top-left edge is inside";
}

class MinorLayerTest : public StoryLayerTest
{
};

TEST_F(MinorLayerTest, ChatHoldsTheRowUntilFinishedAndRewardHidesOnFinish)
{
    auto* chat = platform::GameObject::Create("UIChatting", m_Root)->AddComponent<UIBaseChatting>();
    int calls = 0;
    chat->UpdateUI(VNScriptData{}, [&] { ++calls; });
    Frames(100);
    EXPECT_TRUE(chat->IsEnableDirection());
    EXPECT_EQ(calls, 0);
    chat->FinishDirection();
    // The second finish must not call back again.
    chat->FinishDirection();
    EXPECT_EQ(calls, 1);

    auto* reward = platform::GameObject::Create("UIReward", m_Root)->AddComponent<UIBaseReward>();
    reward->UpdateUI(VNRewardData{});
    EXPECT_TRUE(reward->IsEnableDirection());
    reward->FinishDirection();
    EXPECT_FALSE(reward->GetEnableDirection());
    EXPECT_FALSE(reward->GetGameObject()->IsActiveSelf());

    auto* inference = platform::GameObject::Create("UIInference", m_Root)->AddComponent<UIBaseInference>();
    inference->UpdateUI("scene", {});
    inference->FinishDirection();
    EXPECT_TRUE(inference->IsEnableDirection()) << "an inference scene is not tapped away";
}
