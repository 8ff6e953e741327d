#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/render/Renderer.h"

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
        Ads().RequestConsentInfoUpdate({}, [&](AdResult r) {
            ASSERT_FALSE(r);
            Ads().LoadAndShowConsentFormIfRequired([&](AdResult f) {
                ASSERT_FALSE(f);
                if (Ads().CanRequestAds()) Ads().Initialize([&] { started = true; });
            });
        });
        engine().RunUntil([&] { return started; }, 20);
        ASSERT_TRUE(started);
    }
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
        EXPECT_FALSE(answered);
        engine().RunUntil([&] { return answered; }, 20);
        return ad;
    }
    std::shared_ptr<LocalAds> ads;
};
}  // namespace

TEST_F(AdsTest, ConsentIsAskedWhenRequiredAndThenAllowsAds)
{
    ads->ScriptConsentUpdate(std::nullopt, ConsentStatus::Required);
    Start();
    EXPECT_EQ(ads->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ads->IsInitialized());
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
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad->CanShowAd());
    Frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 1500", "earned", "closed"}));
}

TEST_F(AdsTest, ScriptedFailuresArriveAsEvents)
{
    Start();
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
    EXPECT_FALSE(earned);

    ads->ScriptShow(AdKind::Interstitial, AdShowOutcome::FailedToShow);
    auto broken = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(broken);
    int failed = 0;
    broken->OnAdFullScreenContentFailed.Subscribe([&](const AdError&) { ++failed; });
    broken->OnAdFullScreenContentClosed.Subscribe([&] { ADD_FAILURE() << "a failed ad does not close"; });
    broken->Show();
    Frames(5);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsTest, MediationConsentIsRecorded)
{
    ads->SetMediationConsent("gdpr.consent", true);
    ads->SetMediationConsent("has_user_consent", false);
    EXPECT_EQ(ads->MediationConsent().at("gdpr.consent"), true);
    EXPECT_EQ(ads->MediationConsent().at("has_user_consent"), false);
}

TEST_F(AdsTest, AShownAdCoversTheScreenWithAPlaceholderUntilItCloses)
{
    auto& r = platform::render::Renderer::Get();
    platform::render::RenderConfig config;
    config.offscreen = true;
    config.width = 90;
    config.height = 160;
    ASSERT_TRUE(r.Init(config));
    r.SetClearColor(platform::Color::White());
    Placeholder::SetDrawnOffscreen(true);
    Start();
    auto ad = LoadOne(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { closed = true; });
    ad->Show();
    Frames(1);  // opened
    EXPECT_EQ(Placeholder::VisibleCount(), 1u);
    r.EndFrame();
    platform::Color dimmed = r.PixelAt(5, 5);
    engine().RunUntil([&] { return closed; }, 20);
    EXPECT_EQ(Placeholder::VisibleCount(), 0u);
    r.EndFrame();
    platform::Color clear = r.PixelAt(5, 5);
    Placeholder::SetDrawnOffscreen(false);
    r.Shutdown();
    EXPECT_LT(dimmed.r, 0.6f);
    EXPECT_GT(clear.r, 0.9f);
}
