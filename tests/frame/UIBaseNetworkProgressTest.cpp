/*
 * Drives the busy overlay by invoking the OnConnect events of three managers and stepping frames.
 * A true event activates the overlay's object at once but its Root only after 0.15 s, so short
 * waits do not flash on screen; false hides it immediately. The second test follows the
 * subscription counts through notifications, a repeated initialization and removal from the
 * GameManager.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "frame/PacketManager.h"
#include "frame/UINetworkProgress.h"
#include "services/ServiceManagers.h"

namespace
{
class NetworkProgressTest : public frametest::FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The screen is built in code under this name, so Push needs no template file.
        frame_detail::RegisterTemplate("Test/Progress", [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("Progress", parent);
            go->AddComponent<platform::ui::UIPanel>()->SetDepth(5);
            platform::GameObject::Create("Root", go);
            go->AddComponent<UIBaseNetworkProgress>();
            return go;
        });
        gm()->Push<UIBaseNetworkProgress>("Test/Progress");
        overlay = gm()->GetObject<UIBaseNetworkProgress>();
        ASSERT_NE(overlay, nullptr);
    }
    bool Shown() const { return overlay->GetGameObject()->IsActiveSelf(); }
    // The object can be active while its Root still waits for the delay, hence two separate
    // checks.
    bool Visible() const { return Shown() && overlay->m_Root->IsActiveSelf(); }
    UIBaseNetworkProgress* overlay = nullptr;
};

TEST_F(NetworkProgressTest, VisiblePartAppearsOnlyAfterTheDelay)
{
    EXPECT_FALSE(Shown());
    PacketManager::OnConnect.Invoke(true);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Visible());
    Frames(6);  // 0.094 s
    PacketManager::OnConnect.Invoke(false);
    EXPECT_FALSE(Shown());

    GPGSManager::OnConnect.Invoke(true);
    // The delay starts again from zero: added to the 6 frames before, these 9 would make 0.234 s
    // and the part would already show.
    Frames(9);  // 0.141 s: not yet over 0.15
    EXPECT_FALSE(Visible());
    Frames(1);  // 0.156 s
    EXPECT_TRUE(Visible());
    // A second busy event changes nothing; one false hides it.
    IAPManager::OnConnect.Invoke(true);
    EXPECT_TRUE(Visible());
    IAPManager::OnConnect.Invoke(false);
    EXPECT_FALSE(Shown());
}

TEST_F(NetworkProgressTest, SubscribesAtMostOnceAndLeavesEveryEventOnDispose)
{
    EXPECT_EQ(overlay->SubscriptionCount(), 3);
    size_t before = PacketManager::OnConnect.Count();
    // Neither a repeated connect nor another initialization may add a handler, or one event would
    // be handled twice.
    overlay->Notify(UIBaseNetworkProgress::kNOTIFY::ConnectDownloadProgress);
    overlay->Initialization();
    EXPECT_EQ(PacketManager::OnConnect.Count(), before);
    overlay->Notify(UIBaseNetworkProgress::kNOTIFY::DisconnectDownloadProgress);
    EXPECT_EQ(overlay->SubscriptionCount(), 2);
    PacketManager::OnConnect.Invoke(true);
    EXPECT_FALSE(Shown());
    overlay->Notify(UIBaseNetworkProgress::kNOTIFY::ConnectDownloadProgress);
    EXPECT_EQ(overlay->SubscriptionCount(), 3);

    // Other objects may listen to these events as well, so the checks compare counts before and
    // after.
    size_t games = GPGSManager::OnConnect.Count(), store = IAPManager::OnConnect.Count();
    before = PacketManager::OnConnect.Count();
    gm()->Pop<UIBaseNetworkProgress>();
    EXPECT_EQ(PacketManager::OnConnect.Count(), before - 1);
    EXPECT_EQ(GPGSManager::OnConnect.Count(), games - 1);
    EXPECT_EQ(IAPManager::OnConnect.Count(), store - 1);
    // A handler left behind would now be called on a disposed overlay.
    PacketManager::OnConnect.Invoke(true);  // nothing left to reach
}
}  // namespace
