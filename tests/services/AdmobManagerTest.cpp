#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "frame/FrameTestSupport.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/device/Device.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "services/ServiceManagers.h"
#include "ServicesUi.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"

namespace
{
using namespace frametest;
namespace sdk = platform::sdk;
using State = AdmobManager::kSTATE;

class Ads : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The services are reset first, then the test's own are put in place before the manager
        // can ask for them.
        sdk::ResetServices();
        platform::device::SetDataFolder(m_Dir.Path());
        platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        ads = std::make_shared<sdk::LocalAds>();
        sdk::SetAds(ads);
        attribution = std::make_shared<sdk::LocalAttribution>();
        sdk::SetAttribution(attribution);
        servicestest::MakeUiWithToasts();
        PoolManager::Instance()->Create<UIPopUp>(Constants::kPREFAB_UI_POPUP, 1);
        // Last step, so the manager forgets what an earlier test left: its started state, held ads
        // and pending requests.
        admob()->DisposeObject();
    }
    void TearDown() override
    {
        // Disposed while the engine and services still exist, before the lines below take them
        // down.
        admob()->DisposeObject();
        FrameTest::TearDown();
        sdk::ResetServices();
        platform::device::ResetForTests();
    }
    static AdmobManager* admob() { return AdmobManager::Instance(); }

    // Consent and start-up through to one ad of each kind held.
    void Start()
    {
        admob()->Initialization();
        // The wait also ends at its limit, without an ad, which is why the assertion follows.
        engine().RunUntil([] { return admob()->IsReadyInterstitialAd() && admob()->IsReadyRewardedAd(); }, 30);
        ASSERT_TRUE(admob()->IsReadyRewardedAd());
        // Start-up's own loads are forgotten, so Loads counts from 0 in the test that follows.
        ads->ClearCalls();
    }
    // Runs until `seconds` of game time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.01 + 0.5), 0.01); }
    // Counts calls that begin with "load " and the kind; rfind with position 0 is a test for a
    // prefix. The count runs from the last ClearCalls.
    int Loads(const char* kind) const
    {
        int n = 0;
        for (const auto& c : ads->Calls())
            if (c.rfind(std::string("load ") + kind, 0) == 0) ++n;
        return n;
    }
    // Events are not cleared along with the calls, so the count covers the whole life of the
    // attribution object. Tests either take a difference or put in a new object.
    int Events(const std::string& category) const
    {
        int n = 0;
        for (const auto& e : attribution->Events())
            if (e.category == category) ++n;
        return n;
    }
    // The first active popup, or null if there is none.
    static UIPopUp* OpenPopup()
    {
        auto open = platform::GameObject::FindObjectsOfType<UIPopUp>();
        return open.empty() ? nullptr : open.front();
    }

    testsupport::TempDir m_Dir;
    // Shared with the sdk, so the test reads the very calls the manager made. A test that replaces
    // the object has to hand the new one to the sdk as well, or it would watch an unused one.
    std::shared_ptr<sdk::LocalAds> ads;
    std::shared_ptr<sdk::LocalAttribution> attribution;
};

TEST_F(Ads, StartUpAsksConsentFirstAndStartsOnlyWhenAdsMayBeRequested)
{
    struct Case
    {
        const char* name;
        sdk::AdResult update;
        sdk::ConsentStatus status;
        sdk::AdResult form;
        bool started;
    };
    // Starting needs both steps to succeed: the consent update, and the form where consent is
    // required. An empty result means no error. A failed update stops the start even though no
    // form was ever shown.
    const Case cases[] = {
        {"no consent needed", std::nullopt, sdk::ConsentStatus::NotRequired, std::nullopt, true},
        {"consent asked and given", std::nullopt, sdk::ConsentStatus::Required, std::nullopt, true},
        {"consent update fails (offline)", sdk::AdError{2, "offline"}, sdk::ConsentStatus::Unknown, std::nullopt, false},
        {"consent form fails", std::nullopt, sdk::ConsentStatus::Required, sdk::AdError{5, "form"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ads = std::make_shared<sdk::LocalAds>();
        sdk::SetAds(ads);
        // Without disposing, a manager started by an earlier case would still be started in the
        // cases that expect false.
        admob()->DisposeObject();
        ads->ScriptConsentUpdate(c.update, c.status);
        ads->ScriptConsentForm(c.form);
        admob()->Initialization();
        Frames(10);
        EXPECT_EQ(admob()->IsStarted(), c.started);
        EXPECT_EQ(Loads("interstitial"), c.started ? 1 : 0);
        EXPECT_EQ(Loads("rewarded"), c.started ? 1 : 0);
        // The ad ids are set whether or not the manager gets to start.
        EXPECT_EQ(admob()->m_InterstitialID, "demo-interstitial");
        EXPECT_EQ(admob()->m_RewardedVideoID, "demo-rewarded");
    }
    // The title's second start-up keeps what is loaded.
    admob()->DisposeObject();
    Start();
    // Start already cleared the call list, so a total of 0 means that this second Initialization
    // loaded nothing.
    admob()->Initialization();
    Frames(10);
    EXPECT_EQ(Loads("interstitial") + Loads("rewarded"), 0);
    EXPECT_TRUE(admob()->IsReadyRewardedAd());
}

// Results arrive half a second after the ad ends, each caller hears exactly once, and a shown
// ad is replaced a second later.
TEST_F(Ads, RewardedResultsByHowTheAdEnded)
{
    struct Case
    {
        const char* name;
        sdk::AdShowOutcome outcome;
        State state;
        int rewardEvents;
    };
    // Only an ad watched to the end is rewarded and reported. All three are replaced afterwards,
    // also the one that could not be shown.
    const Case cases[] = {
        {"watched to the end", sdk::AdShowOutcome::Completed, State::Rewarded, 1},
        {"closed early", sdk::AdShowOutcome::ClosedEarly, State::Cancel, 0},
        {"could not be shown", sdk::AdShowOutcome::FailedToShow, State::FailedToDisplay, 0},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ads->ClearCalls();
        // The attribution object lives through all cases, so only the events added by this one are
        // counted.
        const int rewardEventsBefore = Events("ad_reward");
        ads->ScriptShow(sdk::AdKind::Rewarded, c.outcome, 0.2);
        std::vector<State> got;
        admob()->ShowRewardedVideo([&](State s) { got.push_back(s); });
        // The ad ends at 0.2 s and its result is due at 0.7 s. This stops at 0.65 s, and the next
        // step to 0.75 s crosses the mark.
        Seconds(0.2 + 0.45);
        EXPECT_TRUE(got.empty()) << "not before half a second after the ad ended";
        Seconds(0.1);
        EXPECT_EQ(got, std::vector<State>{c.state});
        EXPECT_EQ(Events("ad_reward") - rewardEventsBefore, c.rewardEvents);
        EXPECT_EQ(Loads("rewarded"), 0) << "the reload waits a second";
        // Now at 1.75 s, well past the second after the ad's end.
        Seconds(1.0);
        EXPECT_EQ(Loads("rewarded"), 1);
        EXPECT_TRUE(admob()->IsReadyRewardedAd());
        // Extra time in which a result delivered twice would show up.
        Seconds(3);
        EXPECT_EQ(got.size(), 1u);
        EXPECT_EQ(UIToast::m_Count, 0) << "no toast for an ad that was there";
    }
}

TEST_F(Ads, ARewardedAdThatIsNotReadyGivesOneToastAndFailed)
{
    // Not started at all (no consent), then started but with the ad still loading.
    std::vector<State> got;
    // No Initialization has run, so no ad can be ready. The toast comes at once, but the result
    // still takes the usual half second.
    admob()->ShowRewardedVideo([&](State s) { got.push_back(s); });
    EXPECT_EQ(UIToast::m_Count, 1);
    Seconds(0.6);
    EXPECT_EQ(got, std::vector<State>{State::Failed});

    Start();
    // Scripted after Start, so the delay hits the reload and not the start-up load that Start
    // waits for.
    ads->ScriptLoad(sdk::AdKind::Rewarded, std::nullopt, 5.0);
    admob()->ShowRewardedVideo([&](State) {});  // uses the held ad
    Seconds(2);  // its close reloads; that load takes 5 s
    // Both the results and the toast count of the first part are reset, so the checks below see
    // one request only.
    got.clear();
    UIToast::m_Count = 0;
    admob()->ShowRewardedVideo([&](State s) { got.push_back(s); });
    EXPECT_EQ(UIToast::m_Count, 1);
    Seconds(1);
    EXPECT_EQ(got, std::vector<State>{State::Failed});
    // Long enough for the slow load to finish. The ad becoming ready must not revive the request
    // that already ended with Failed.
    Seconds(6);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(admob()->IsReadyRewardedAd());
}

TEST_F(Ads, ANewerRewardedRequestCancelsTheOneWaiting)
{
    Start();
    // Playing for a full second leaves room to ask again in the middle.
    ads->ScriptShow(sdk::AdKind::Rewarded, sdk::AdShowOutcome::Completed, 1.0);
    std::vector<std::string> got;
    admob()->ShowRewardedVideo([&](State s) { got.push_back("first " + std::string(EnumName(s))); });
    Seconds(0.3);
    // Asked again while the first ad still plays: the first caller is told Cancel, the second
    // gets Failed (nothing else is ready) and the first ad's end reaches nobody.
    admob()->ShowRewardedVideo([&](State s) { got.push_back("second " + std::string(EnumName(s))); });
    // Runs past the first ad's end and its half second, so a stray "Rewarded" would have arrived
    // by now.
    Seconds(3);
    EXPECT_EQ(got, (std::vector<std::string>{"first Cancel", "second Failed"}));
}

TEST_F(Ads, InterstitialPaths)
{
    struct Case
    {
        const char* name;
        bool adsRemoved;
        bool offline;
        bool started;
        std::optional<sdk::AdShowOutcome> outcome;
        bool atOnce;  // the continuation runs inside the call
        int toasts;
        int events;  // "ad_interstitial"
        bool shows;
    };
    // With ads removed or no connection the game goes on inside the call, without a toast. In the
    // other cases it goes on half a second after the ad's end, also when showing fails. Only an ad
    // that was really shown is reported.
    const Case cases[] = {
        {"ads removed", true, false, true, std::nullopt, true, 0, 0, false},
        {"offline", false, true, true, std::nullopt, true, 0, 0, false},
        {"shown and closed", false, false, true, sdk::AdShowOutcome::Completed, false, 0, 1, true},
        {"could not be shown", false, false, true, sdk::AdShowOutcome::FailedToShow, false, 0, 0, true},
        {"not ready", false, false, false, std::nullopt, false, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New services per case, so calls and events can be compared as plain totals.
        ads = std::make_shared<sdk::LocalAds>();
        sdk::SetAds(ads);
        attribution = std::make_shared<sdk::LocalAttribution>();
        sdk::SetAttribution(attribution);
        admob()->DisposeObject();
        if (c.started) Start();
        UIToast::m_Count = UIToast::m_DisposeCount = 0;
        // Set after Start: disposing resets the ads-removed flag, and the ads are already held, so
        // the first two cases show that a ready ad is deliberately not used.
        admob()->SetAdsIgnore(c.adsRemoved);
        platform::device::SetInternetReachability(c.offline ? platform::device::NetworkReachability::NotReachable
                                                            : platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (c.outcome) ads->ScriptShow(sdk::AdKind::Interstitial, *c.outcome, 0.2);
        int calls = 0;
        admob()->ShowInterstitial([&] { ++calls; });
        EXPECT_EQ(calls, c.atOnce ? 1 : 0);
        EXPECT_EQ(UIToast::m_Count, c.toasts);
        const double adEnds = c.shows ? 0.2 : 0;  // an ad that is not there ends at once
        // Stops 0.05 s before the continuation is due. The 0.1 s further down crosses that moment.
        Seconds(adEnds + 0.45);
        EXPECT_EQ(calls, c.atOnce ? 1 : 0);
        Seconds(0.1);
        EXPECT_EQ(calls, 1);
        Seconds(3);
        EXPECT_EQ(calls, 1) << "exactly once";
        EXPECT_EQ(Events("ad_interstitial"), c.events);
        bool shown = false;
        // Gathered over all calls with |=, so one matching entry anywhere is enough. It is also
        // true for an ad that then failed to show.
        for (const auto& call : ads->Calls()) shown |= call.rfind("show interstitial", 0) == 0;
        EXPECT_EQ(shown, c.shows);
        EXPECT_EQ(OpenPopup(), nullptr) << "an interstitial never asks";
        if (c.shows) { EXPECT_TRUE(admob()->IsReadyInterstitialAd()) << "a shown ad is replaced"; }
    }
}

TEST_F(Ads, FailedLoadsRetryWithCappedDoubling)
{
    struct Case
    {
        int failures;
        double wait;
    };
    // The wait is 1, 2, 4 and so on, doubling per failure up to 64 s at the seventh. A count of 40
    // checks that it stays there and does not grow or overflow.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{7, 64}, Case{8, 64}, Case{40, 64}})
        EXPECT_EQ(AdmobManager::LoadBackoff(c.failures), c.wait) << c.failures;

    // Three failed loads in a row, then one that fills: the tries come 1 s and 2 s apart and
    // no caller or attribution event hears of them.
    for (int i = 0; i < 3; ++i) ads->ScriptLoad(sdk::AdKind::Interstitial, sdk::AdError{3, "no fill"});
    admob()->Initialization();
    Frames(6);
    EXPECT_EQ(Loads("interstitial"), 1);
    Seconds(1.05);
    EXPECT_EQ(Loads("interstitial"), 2);
    // 2.95 s after the first failure, just before the third try is due at 1 + 2 = 3 s. The next
    // 0.15 s passes it.
    Seconds(1.9);
    EXPECT_EQ(Loads("interstitial"), 2);
    Seconds(0.15);
    EXPECT_EQ(Loads("interstitial"), 3);
    // The third failure waits 4 s, and this covers it.
    Seconds(4.1);
    EXPECT_EQ(Loads("interstitial"), 4);
    EXPECT_TRUE(admob()->IsReadyInterstitialAd());
    // Longer than the largest wait of 64 s, so a retry left running would have fired.
    Seconds(70);
    EXPECT_EQ(Loads("interstitial"), 4) << "a held ad is not reloaded";
    EXPECT_EQ(Events("ad_interstitial"), 0);
}

TEST_F(Ads, OfflineRewardedRequestAsksOnceAndEndsWithFailed)
{
    Start();
    RegisterLayerTemplate<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING, "Loading");
    // A loading layer is put up on purpose, to see that the offline popup takes it down.
    gm()->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    ASSERT_TRUE(gm()->IsActive<UINetworkLoading>());
    // The connection goes after Start, so an ad is held. It is still not shown.
    platform::device::SetInternetReachability(platform::device::NetworkReachability::NotReachable);
    std::vector<State> got;
    admob()->ShowRewardedVideo([&](State s) { got.push_back(s); });
    Frames(2);
    UIPopUp* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ContentText(), TextManager::Instance()->GetLocalText(8019));
    EXPECT_FALSE(gm()->IsActive<UINetworkLoading>()) << "the loading layer makes way for the popup";
    platform::Input::Get().PushBack();
    Frames(2);
    EXPECT_EQ(OpenPopup(), popup) << "the back key cannot dismiss it";
    // Tapping the popup's last button is what lets the request end. The result is Failed and no ad
    // is shown.
    platform::ui::TapObject(popup->Buttons().back()->GetGameObject());
    Seconds(1);
    EXPECT_EQ(got, std::vector<State>{State::Failed});
    bool shown = false;
    for (const auto& call : ads->Calls()) shown |= call.rfind("show", 0) == 0;
    EXPECT_FALSE(shown);
}

TEST_F(Ads, DisposeDropsEverythingAndTheNextStartBeginsAtConsent)
{
    Start();
    int connects = 0;
    // OnConnect belongs to the class and not to the instance, yet disposing must clear its
    // subscribers too.
    AdmobManager::OnConnect.Subscribe([&](bool) { ++connects; });
    admob()->SetAdsIgnore(true);
    ads->ScriptLoad(sdk::AdKind::Rewarded, std::nullopt, 0.5);
    std::vector<State> got;
    ads->ScriptShow(sdk::AdKind::Rewarded, sdk::AdShowOutcome::Completed, 0.1);
    admob()->ShowRewardedVideo([&](State s) { got.push_back(s); });
    // The event fires inside ShowRewardedVideo, before any frame has run.
    EXPECT_EQ(connects, 1);
    // Disposed right after the ad was started, with its end, its result and the reload all still
    // to come.
    admob()->DisposeObject();
    EXPECT_FALSE(admob()->AdsIgnore());
    EXPECT_FALSE(admob()->IsStarted());
    EXPECT_FALSE(admob()->IsReadyRewardedAd());
    // Covers the 0.1 s ad, the half second for its result and the reload. None of them may reach
    // the old caller.
    Seconds(3);
    EXPECT_TRUE(got.empty()) << "a restart drops what was pending";
    EXPECT_EQ(connects, 1) << "the event lost its subscribers";
    ads->ClearCalls();
    admob()->Initialization();
    Frames(6);
    ASSERT_FALSE(ads->Calls().empty());
    // Nothing of the earlier consent is kept: the first call is the consent update again, before
    // any load.
    EXPECT_EQ(ads->Calls().front(), "consent update");
    // Hiding a banner that was never shown is allowed and leaves the flag false.
    admob()->HideBanner();
    EXPECT_FALSE(admob()->m_IsShowBanner);
}

TEST_F(Ads, PaidImpressionsAndPartnerConsentReachTheirServices)
{
    // The amount is in micros, millionths of the currency unit: 2500000 / 1000000 = 2.5. The event
    // carries the converted value and, under adPartners, the raw one.
    ads->SetPaidValue({2500000, "EUR", 2});
    Start();
    ads->ScriptShow(sdk::AdKind::Interstitial, sdk::AdShowOutcome::Completed, 0.1);
    admob()->ShowInterstitial([] {});
    Seconds(1);
    // Exactly one event is required first, so the loop below is certain to find it and run its
    // checks once.
    ASSERT_EQ(Events(sdk::kAttributionAdImpression), 1);
    for (const auto& e : attribution->Events())
        if (e.category == sdk::kAttributionAdImpression)
        {
            EXPECT_DOUBLE_EQ(e.attributes["value"].get<double>(), 2.5);
            EXPECT_EQ(e.attributes["currency"], "EUR");
            EXPECT_EQ(e.attributes["adPartners"]["admob"]["value_micros"], 2500000);
            EXPECT_EQ(e.attributes["adPartners"]["admob"]["precision"], 2);
        }
    // One call sets both consent keys for the ad partners, and true here means consent given.
    admob()->SetPersonalDataSell(true);
    EXPECT_TRUE(ads->MediationConsent().at("gdpr.consent"));
    EXPECT_TRUE(ads->MediationConsent().at("has_user_consent"));
    EXPECT_TRUE(AdmobManager::IsNotRewardState(State::Cancel));
    // FreeRewarded counts as a reward, although its name differs from the state of an ad watched
    // to the end.
    EXPECT_FALSE(AdmobManager::IsNotRewardState(State::FreeRewarded));
}
}  // namespace
