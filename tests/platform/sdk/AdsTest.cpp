/*
 * Exercises the ad interface against a local implementation, from consent through loading to
 * showing. The fixture installs that implementation as the current service; tests act through
 * Ads() and keep the concrete pointer to script outcomes and read back its calls. Consent has to
 * be settled before start-up, and start-up must finish before an ad can load. Answers and events
 * arrive as frames run, so the tests run the engine after each request. The last test draws the
 * ads off-screen and ends them with simulated taps.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Input.h"

using namespace platform::sdk;

namespace
{
class AdsTest : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        ads = std::make_shared<LocalAds>();
        SetAds(ads);
    }
    // Consent and start-up, as the ad wrapper does them.
    void Start()
    {
        bool started = false;
        // An empty AdResult means success. Each step begins in the callback of the one before,
        // which keeps the order update, form, initialize.
        Ads().RequestConsentInfoUpdate({}, [&](AdResult r) {
            ASSERT_FALSE(r);
            Ads().LoadAndShowConsentFormIfRequired([&](AdResult f) {
                ASSERT_FALSE(f);
                // If ads are not allowed, start-up is skipped, the flag stays false and the
                // assertion after the loop fails.
                if (Ads().CanRequestAds()) Ads().Initialize([&] { started = true; });
            });
        });
        engine().RunUntil([&] { return started; }, 20);
        ASSERT_TRUE(started);
    }
    // Loads one ad and runs frames until the answer comes. The result is null when the load
    // failed, which callers use to check for refusals.
    FullScreenAdPtr LoadOne(AdKind kind)
    {
        FullScreenAdPtr ad;
        AdResult error;
        bool answered = false;
        Ads().Load(kind, "unit", [&](FullScreenAdPtr a, AdResult e) {
            ad = a;
            error = e;
            answered = true;
        });
        // The answer must not come from within Load itself; callers may count on Load returning
        // first.
        EXPECT_FALSE(answered);
        engine().RunUntil([&] { return answered; }, 20);
        return ad;
    }
    std::shared_ptr<LocalAds> ads;
};
}  // namespace

TEST_F(AdsTest, ConsentIsAskedWhenRequiredAndThenAllowsAds)
{
    // No error together with the status Required makes the update succeed and leaves consent to be
    // asked by the form.
    ads->ScriptConsentUpdate(std::nullopt, ConsentStatus::Required);
    Start();
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ads->IsInitialized());
    // The recorded calls prove the order as well as the fact that each step ran once.
    EXPECT_EQ(ads->Calls(), (std::vector<std::string>{"consent update", "consent form", "initialize"}));
}

TEST_F(AdsTest, AFailedConsentUpdateLeavesAdsOff)
{
    ads->ScriptConsentUpdate(AdError{2, "offline"}, ConsentStatus::Unknown);
    AdResult got;
    Ads().RequestConsentInfoUpdate({}, [&](AdResult r) { got = r; });
    Frames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->message, "offline");
    EXPECT_FALSE(Ads().CanRequestAds());
    // Loading before the service started fails rather than hanging.
    auto ad = LoadOne(AdKind::Interstitial);
    EXPECT_FALSE(ad);
}

TEST_F(AdsTest, ARewardedAdEarnsBeforeItClosesAndShowsOnlyOnce)
{
    Start();
    auto ad = LoadOne(AdKind::Rewarded);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    std::vector<std::string> seen;
    ad->OnAdFullScreenContentOpened.Subscribe([&] { seen.push_back("opened"); });
    ad->OnAdPaid.Subscribe([&](const AdValue& v) { seen.push_back("paid " + std::to_string(v.valueMicros)); });
    ad->OnAdFullScreenContentClosed.Subscribe([&] { seen.push_back("closed"); });
    ad->Show([&](const Reward&) { seen.push_back("earned"); });
    // Show returns before any event is raised, but the ad is used up from that moment and cannot
    // be shown again.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad->CanShowAd());
    Frames(5);
    // The reward comes before the close, so a handler for closing can already tell whether it was
    // earned.
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 1500", "earned", "closed"}));
}

TEST_F(AdsTest, ScriptedFailuresArriveAsEvents)
{
    Start();
    // The scripted failure is used up by one load: the interstitial loaded further down succeeds
    // with no new load script.
    ads->ScriptLoad(AdKind::Interstitial, AdError{3, "no fill"});
    EXPECT_FALSE(LoadOne(AdKind::Interstitial));

    ads->ScriptShow(AdKind::Rewarded, AdShowOutcome::ClosedEarly);
    auto early = LoadOne(AdKind::Rewarded);
    ASSERT_TRUE(early);
    bool earned = false, closed = false;
    early->OnAdFullScreenContentClosed.Subscribe([&] { closed = true; });
    early->Show([&](const Reward&) { earned = true; });
    Frames(5);
    EXPECT_TRUE(closed);
    // Closing alone does not mean a reward. Only the callback given to Show does.
    EXPECT_FALSE(earned);

    ads->ScriptShow(AdKind::Interstitial, AdShowOutcome::FailedToShow);
    auto broken = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(broken);
    int failed = 0;
    broken->OnAdFullScreenContentFailed.Subscribe([&](const AdError&) { ++failed; });
    // Failing to show and closing are separate endings, so code that waits only for the close
    // would wait for good after a failure.
    broken->OnAdFullScreenContentClosed.Subscribe([&] { ADD_FAILURE() << "a failed ad does not close"; });
    broken->Show();
    Frames(5);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsTest, MediationConsentIsRecorded)
{
    ads->SetMediationConsent("gdpr.consent", true);
    ads->SetMediationConsent("has_user_consent", false);
    // at() throws for a key that was not recorded, so this checks that the entry exists as well as
    // its value.
    EXPECT_EQ(ads->MediationConsent().at("gdpr.consent"), true);
    EXPECT_EQ(ads->MediationConsent().at("has_user_consent"), false);
}

// Drawn off-screen, an unscripted ad waits for the player: it covers the screen, takes the
// touches meant for the game, and ends by the button tapped.
TEST_F(AdsTest, AShownAdCoversTheScreenAndEndsByTheButtonTapped)
{
    auto& r = platform::render::Renderer::Get();
    platform::render::RenderConfig config;
    config.offscreen = true;
    config.width = 180;
    config.height = 320;
    ASSERT_TRUE(r.Init(config));
    r.SetClearColor(platform::Color::White());
    Placeholder::SetDrawnOffscreen(true);
    auto inputHook = engine().AddFrameHook(platform::FramePhase::PollInput, [] { platform::Input::Get().BeginFrame(); });
    Start();
    // Presses and releases in the middle of the given button, then runs two frames so that the ad
    // can react and report its events.
    auto tap = [&](int index) {
        float x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(Placeholder::ButtonRect(index, x, y, w, h));
        platform::Input::Get().PushTouch(platform::TouchPhase::Began, {x + w / 2, y + h / 2});
        platform::Input::Get().PushTouch(platform::TouchPhase::Ended, {x + w / 2, y + h / 2});
        Frames(2);
    };
    struct Case
    {
        const char* name;
        AdKind kind;
        // On a rewarded ad, button 0 means watched to the end and button 1 closes early. On an
        // interstitial, button 0 closes it.
        int button;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"rewarded, watched to the end", AdKind::Rewarded, 0, {"opened", "paid", "earned", "closed"}},
        {"rewarded, closed early", AdKind::Rewarded, 1, {"opened", "paid", "closed"}},
        {"interstitial, closed", AdKind::Interstitial, 0, {"opened", "paid", "closed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto ad = LoadOne(c.kind);
        ASSERT_TRUE(ad);
        std::vector<std::string> seen;
        ad->OnAdFullScreenContentOpened.Subscribe([&] { seen.push_back("opened"); });
        ad->OnAdPaid.Subscribe([&](const AdValue&) { seen.push_back("paid"); });
        ad->OnAdFullScreenContentClosed.Subscribe([&] { seen.push_back("closed"); });
        ad->Show([&](const Reward&) { seen.push_back("earned"); });
        Frames(30);
        EXPECT_EQ(seen, std::vector<std::string>{"opened"}) << "it waits for a button";
        EXPECT_EQ(Placeholder::VisibleCount(), 1u);
        // What the frames submitted is drawn here, so pixels can be read only afterwards. The
        // clear colour is white, and a red value under 0.6 near the corner shows that something
        // dark lies over it.
        r.EndFrame();
        EXPECT_LT(r.PixelAt(2, 2).r, 0.6f) << "dimmed";
        // A touch beside the buttons reaches nothing, and the game does not see it either.
        platform::Input::Get().PushTouch(platform::TouchPhase::Ended, {1, 1});
        bool gameSawIt = false;
        // Looks at the touches as game code would, and latches the answer over both frames so that
        // a touch seen in either one counts.
        auto probe = engine().AddFrameHook(platform::FramePhase::EarlyUpdate,
                                           [&] { gameSawIt |= !platform::Input::Get().Touches().empty(); });
        Frames(2);
        engine().RemoveFrameHook(probe);
        EXPECT_FALSE(gameSawIt);
        // Still only "opened": a touch outside the buttons neither closes the ad nor pays.
        EXPECT_EQ(seen.size(), 1u);
        r.EndFrame();
        tap(c.button);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(Placeholder::VisibleCount(), 0u);
        // Draws a frame without the ad, so that the corner can be seen to be white again.
        r.EndFrame();
        EXPECT_GT(r.PixelAt(2, 2).r, 0.9f);
    }
    engine().RemoveFrameHook(inputHook);
    // The switch is shared, and left on it would make unscripted ads in later tests wait for a
    // tap.
    Placeholder::SetDrawnOffscreen(false);
    r.Shutdown();
}

