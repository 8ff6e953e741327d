/*
 * Drives the offerwall, notification and attribution services through their accessors, while a
 * local object scripts what would happen outside the game. The three fixture names are aliases of
 * one class and only group the tests. Offerwall answers arrive as events over several frames, with
 * handlers that ask for the next step; scheduled notifications follow a clock the test moves by
 * hand; permission answers and attribution data come on later frames.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace platform::sdk;

using OfferwallTest = SdkTest;
using NotificationsTest = SdkTest;
using AttributionTest = SdkTest;

TEST_F(OfferwallTest, EarnedCurrencyIsThereAfterTheOfferwallCloses)
{
    auto wall = std::make_shared<LocalOfferwall>();
    SetOfferwall(wall);
    std::vector<std::string> seen;
    int balance = -1;
    Offerwall().OnConnectSuccess.Subscribe([&] { seen.push_back("connected"); });
    // The handlers form a chain: ready content is shown at once, its dismissal asks for the
    // balance, and the balance answer spends all of it. With 30 earned, the handler sees 30 and
    // the wall ends at 0.
    Offerwall().OnContentReady.Subscribe([&](OfferwallPlacement* p) {
        seen.push_back("ready");
        p->ShowContent();
    });
    Offerwall().OnContentShow.Subscribe([&](OfferwallPlacement*) { seen.push_back("shown"); });
    Offerwall().OnContentDismiss.Subscribe([&](OfferwallPlacement*) {
        seen.push_back("dismissed");
        Offerwall().GetCurrencyBalance();
    });
    Offerwall().OnGetCurrencyBalanceResponse.Subscribe([&](const std::string&, int b) {
        balance = b;
        Offerwall().SpendCurrency(b);
    });
    // An empty key is refused through the return value and raises no success event, as the single
    // "connected" in the list below confirms.
    EXPECT_FALSE(Offerwall().Connect(""));
    ASSERT_TRUE(Offerwall().Connect("key"));
    Frames(1);
    auto placement = Offerwall().CreatePlacement("Offerwall_Android");
    // The amount belongs to the next show, so it is set before the frames in which the ready
    // handler shows the placement.
    wall->EarnOnNextShow(30);
    placement->RequestContent();
    Frames(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"connected", "ready", "shown", "dismissed"}));
    EXPECT_EQ(balance, 30);
    EXPECT_EQ(wall->Balance(), 0);

    wall->SetContentAvailable(false);
    // A request can succeed with nothing to show: success is raised, ready is not, and the
    // placement reports no content.
    bool ready = false, success = false;
    Offerwall().OnContentReady.Subscribe([&](OfferwallPlacement*) { ready = true; });
    Offerwall().OnRequestSuccess.Subscribe([&](OfferwallPlacement*) { success = true; });
    placement->RequestContent();
    Frames(5);
    EXPECT_TRUE(success);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(placement->IsContentAvailable());
}

TEST_F(NotificationsTest, SchedulesAreKeptUntilCancelledOrDue)
{
    auto local = std::make_shared<LocalNotifications>();
    SetNotifications(local);
    int64_t now = 1'000'000;
    local->SetNow([&] { return now; });
    // A channel has to be registered before a schedule can name it; an unknown one gives -1
    // instead of an id.
    EXPECT_EQ(Notifications().Schedule({"t", "x", "small_icon", "", now + 10}, "missing"), -1);
    Notifications().RegisterChannel({"Corvinth_LocalPush", "Corvinth_IngamePush", "Generic notifications", 4});
    int a = Notifications().Schedule({"Mission", "Done", "small_icon", "", now + 60'000}, "Corvinth_LocalPush");
    int b = Notifications().Schedule({"Other", "Later", "small_icon", "", now + 120'000}, "Corvinth_LocalPush");
    EXPECT_NE(a, b);
    EXPECT_EQ(Notifications().CheckStatus(a), NotificationStatus::Scheduled);
    Notifications().CancelScheduled(a);
    EXPECT_EQ(Notifications().CheckStatus(a), NotificationStatus::Unknown);
    // The clock lambda reads this variable by reference, so the change takes effect at once. It
    // now equals the fire time of b exactly, and that already counts as delivered.
    now += 120'000;
    EXPECT_EQ(Notifications().CheckStatus(b), NotificationStatus::Delivered);
    Notifications().CancelAllScheduled();  // a delivered one is no longer scheduled
    EXPECT_EQ(Notifications().CheckStatus(b), NotificationStatus::Delivered);
    Notifications().CancelAllDisplayed();
    // Unknown thus stands for a displayed notification that was cleared as well as for a cancelled
    // schedule.
    EXPECT_EQ(Notifications().CheckStatus(b), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, APermissionRequestIsPendingUntilAnsweredLater)
{
    auto local = std::make_shared<LocalNotifications>();
    SetNotifications(local);
    local->SetPermissionAnswer(PermissionStatus::Denied, 0.5);
    auto request = Notifications().RequestPermission();
    EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
    // At 1/64 s a frame, 0.5 s takes 32 frames: after 31, about 0.484 s, the request is still
    // pending, and the next frame brings the answer.
    Frames(31);
    EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
    Frames(1);
    EXPECT_EQ(request->Status(), PermissionStatus::Denied);
    auto second = Notifications().RequestPermission();
    Frames(1);
    // The scripted denial served one request; this one falls back to Allowed.
    EXPECT_EQ(second->Status(), PermissionStatus::Allowed);
}

TEST_F(AttributionTest, EventsAndUserIdsAreRecordedAndAttributionArrivesLater)
{
    auto local = std::make_shared<LocalAttribution>();
    SetAttribution(local);
    std::map<std::string, std::string> attribution;
    Attribution().SetAttributionHandler([&](const std::map<std::string, std::string>& a) { attribution = a; });
    std::string link;
    Attribution().SetDeeplinkHandler([&](const std::string& url) { link = url; });
    Attribution().SetUserId("device-1");
    Attribution().TrackEvent("story_progress", {{"episode", "MAIN_EPISODE_01"}, {"story_type", "main_episode"}});
    // The handler is already set, yet it has not been called: the data comes with a frame, not
    // from inside SetAttributionHandler.
    EXPECT_TRUE(attribution.empty());
    local->SimulateDeeplink("https://example.org/open");
    Frames(1);
    EXPECT_EQ(attribution.at("source"), "organic");
    EXPECT_EQ(link, "https://example.org/open");
    ASSERT_EQ(local->Events().size(), 1u);
    EXPECT_EQ(local->Events()[0].attributes.dump(), R"({"episode":"MAIN_EPISODE_01","story_type":"main_episode"})");
    EXPECT_EQ(local->UserIds(), std::vector<std::string>{"device-1"});
}
