/*
 * Checks when a story layer counts as busy and when it calls back, using the background layer as
 * the concrete case. UpdateUI starts an effect and takes the end callback; the effect then ends by
 * itself over the frames, by FinishDirection, or silently when the layer is hidden. The callback
 * is used up by its first run, so the tests count calls rather than just noting that one came.
 */
#include <gtest/gtest.h>

#include "story/UIBaseBackground.h"
#include "support/EngineFixture.h"

namespace
{
class LayerBase : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        go = platform::GameObject::Create("bg");
        layer = go->AddComponent<UIBaseBackground>();
    }
    VNBackgroundData Bg(float duration, VNBackgroundData::kEFFECT e = VNBackgroundData::kEFFECT::FadeIn)
    {
        VNBackgroundData d;
        d.IMAGE_NAME = "room";
        d.EFFECT = e;
        d.DURATION = duration;
        return d;
    }
    platform::GameObject* go = nullptr;
    UIBaseBackground* layer = nullptr;
    int calls = 0;
};
}  // namespace

TEST_F(LayerBase, EndCallbackRunsOnceWhetherFinishedEarlyOrNot)
{
    layer->UpdateUI(Bg(0.5f), [&] { ++calls; });
    EXPECT_TRUE(layer->IsEnableDirection());
    layer->FinishDirection();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(layer->GetProgress(), 1);
    // Twice the length of the 0.5 s effect, so a task still running after the early finish would
    // show up as a second call.
    Frames(64);
    layer->FinishDirection();
    layer->ExecuteEndCallback();
    EXPECT_EQ(calls, 1);
}

TEST_F(LayerBase, NoEffectEndsInsideTheCallAndEmptyRowCallsBackAtOnce)
{
    layer->UpdateUI(Bg(0.5f, VNBackgroundData::kEFFECT::None), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(layer->IsEnableDirection());
    layer->UpdateUI(VNBackgroundData{}, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The empty row leaves the earlier picture in place.
    EXPECT_EQ(layer->GetShownName(), "room");
}

TEST_F(LayerBase, HiddenLayerIsNeverBusyAndItsTaskDiesSilently)
{
    layer->UpdateUI(Bg(0.25f), [&] { ++calls; });
    layer->Hide();
    // Hide leaves the raw flag set; only IsEnableDirection takes the hidden state into account.
    EXPECT_TRUE(layer->GetEnableDirection());
    EXPECT_FALSE(layer->IsEnableDirection());
    Frames(64);
    EXPECT_EQ(calls, 0);
}

TEST_F(LayerBase, DurationsZeroMeansOneSecondNegativeEndsAtOnceEndlessNeedsFinish)
{
    struct Case
    {
        float duration;
        VNBackgroundData::kEFFECT effect;
        int framesUntilEnd;  // -1: never by itself
    } cases[] = {
        {0.0f, VNBackgroundData::kEFFECT::FadeIn, 64},
        {0.5f, VNBackgroundData::kEFFECT::FadeIn, 32},
        {-2.0f, VNBackgroundData::kEFFECT::FadeIn, 0},
        {-1.0f, VNBackgroundData::kEFFECT::Flicker, -1},
    };
    for (const Case& c : cases)
    {
        int n = 0;
        int frames = 0;
        Frames(1);  // so the step inside UpdateUI sees a whole frame
        // For 0.5 s this call makes the first of 32 steps, 31 frames make the rest, and the 32nd
        // frame runs the callback.
        layer->UpdateUI(Bg(c.duration, c.effect), [&] { ++n; });
        while (n == 0 && frames < 1000)
        {
            Frames(1);
            ++frames;
        }
        if (c.framesUntilEnd < 0)
        {
            EXPECT_EQ(n, 0) << c.duration;
            layer->FinishDirection();
            EXPECT_EQ(n, 1);
        }
        else
        {
            // The value reaches its target on the last step; the end comes one frame later.
            EXPECT_EQ(frames, c.framesUntilEnd) << c.duration;
            EXPECT_EQ(n, 1);
        }
    }
}

TEST_F(LayerBase, WritingFalseAlwaysRaisesTheFinishEvent)
{
    int raised = 0;
    auto token = UIBaseVNLayer::OnFinishDirectionEvent.Subscribe([&] { ++raised; });
    layer->SetEnableDirection(false);
    layer->SetEnableDirection(false);
    layer->SetEnableDirection(true);
    // The event is static and the handler holds a reference to a local, so it must go before the
    // local does.
    UIBaseVNLayer::OnFinishDirectionEvent.Unsubscribe(token);
    // The second write changes nothing in the flag yet still raises the event; writing true raises
    // none.
    EXPECT_EQ(raised, 2);
}
