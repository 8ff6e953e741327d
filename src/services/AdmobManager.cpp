/*
 * Runs the consent flow, keeps an interstitial and a rewarded ad loaded, shows them on request and
 * hands the outcome to the caller. Initialization asks for consent, starts the ad SDK and then the
 * first loads. A shown ad ends in a closed or failed event, which releases it and leads to a
 * delayed coroutine that calls the waiting callback and schedules the next load. A generation
 * number, raised on disposal, makes older SDK answers drop out, and request numbers tie a delayed
 * answer to the request it belongs to.
 */
#include "services/AdmobManager.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/device/Device.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"

namespace
{
namespace sdk = platform::sdk;

// The holder is typed as void, so the cast is right only while Held::ad is filled with a
// FullScreenAd, as LoadAd does. With nothing held the result is null.
sdk::FullScreenAd* AdOf(const std::shared_ptr<void>& held) { return static_cast<sdk::FullScreenAd*>(held.get()); }

// Only 0 means interstitial; any other number counts as rewarded, here and in KindName.
sdk::AdKind SdkKind(int kind) { return kind == 0 ? sdk::AdKind::Interstitial : sdk::AdKind::Rewarded; }

const char* KindName(int kind) { return kind == 0 ? "interstitial" : "rewarded"; }
}  // namespace

AdmobManager::AdmobManager()
{
    auto& s = platform::Settings::Get();
    m_InterstitialID = s.String("AD_UNITS.TEST_INTERSTITIAL");
    m_RewardedVideoID = s.String("AD_UNITS.TEST_REWARDED");
}

// Doubles the wait with each failure in a row: 1 failure gives 1 s, 2 give 2, 4 give 8, up to
// kMaxLoadBackoff. The exponent stops at 30, so the power stays finite however long the failures
// go on.
double AdmobManager::LoadBackoff(int failures)
{
    if (failures <= 0) return 0;
    return std::min(kMaxLoadBackoff, std::ldexp(1.0, std::min(failures - 1, 30)));
}

// ---------------------------------------------------------------- start-up

void AdmobManager::Initialization()
{
    ++m_InitCount;
    platform::Log::Info("[AdmobManager] Initialization");
    auto& s = platform::Settings::Get();
    // The id already held, at first the test unit from the constructor, is passed along as the
    // default for the real one.
    m_InterstitialID = s.String("AD_UNITS.INTERSTITIAL", m_InterstitialID);
    m_RewardedVideoID = s.String("AD_UNITS.REWARDED", m_RewardedVideoID);

    // Handle and generation cover two different endings: the object is gone, or it lives on but
    // has been disposed since. Each answer in the chain below tests both before it goes on.
    platform::Handle<AdmobManager> self(this);
    const uint64_t generation = m_Generation;
    auto alive = [self, generation]() -> AdmobManager* {
        AdmobManager* m = self.Get();
        return m && m->m_Generation == generation ? m : nullptr;
    };
    sdk::Ads().RequestConsentInfoUpdate({}, [alive, generation](sdk::AdResult updated) {
        if (!alive()) return;
        if (updated)
        {
            platform::Log::Warning("[AdmobManager] consent update failed: " + std::to_string(updated->code) + " " +
                                   updated->message);
            return;
        }
        sdk::Ads().LoadAndShowConsentFormIfRequired([alive, generation](sdk::AdResult form) {
            AdmobManager* m = alive();
            if (!m) return;
            if (form)
            {
                platform::Log::Warning("[AdmobManager] consent form failed: " + std::to_string(form->code) + " " +
                                       form->message);
                return;
            }
            // Having no consent is a normal outcome. The chain ends here without OnSdkStarted, so
            // this start-up begins no load.
            if (!sdk::Ads().CanRequestAds())
            {
                platform::Log::Notice("[AdmobManager] no consent for ad requests");
                return;
            }
            // On a second start-up the SDK may already be running; the loads then start directly,
            // without another Initialize.
            if (sdk::Ads().IsInitialized())
                m->OnSdkStarted(generation);
            else
                sdk::Ads().Initialize([alive, generation] {
                    if (AdmobManager* again = alive()) again->OnSdkStarted(generation);
                });
        });
    });
}

void AdmobManager::OnSdkStarted(uint64_t generation)
{
    if (generation != m_Generation) return;
    m_AdRequest = true;
    // A second start-up (the title's, after sign-in) keeps what is loaded or loading.
    for (int kind : {kInterstitial, kRewarded})
        if (!m_Ads[kind].ad && !m_Ads[kind].loading) LoadAd(kind);
}

void AdmobManager::DisposeObject()
{
    OnConnect.Clear();
    m_IsAdsIgnore = false;
    m_IsShowBanner = false;
    Release(kInterstitial);
    Release(kRewarded);
    // Resets what Release leaves alone, above all the loading flag. The answer to a load under way
    // is dropped by its old generation and never clears that flag, so LoadAd would refuse every
    // later load of that kind.
    for (Held& h : m_Ads) h = Held{};
    m_AdRequest = false;
    CancelInvoke();
    StopAllCoroutines();
    m_RewardedVideoCallback = nullptr;
    m_InterstitialCloseCallback = nullptr;
    needRewardCallback = needInterstitialCallback = false;
    curState = kSTATE::None;
    m_MusicPaused = false;
    ++m_Generation;  // answers to what was asked before are dropped
}

void AdmobManager::HideBanner()
{
    // No banner is ever created; the flag is all there is.
    m_IsShowBanner = false;
}

// ---------------------------------------------------------------- loading

void AdmobManager::LoadAd(int kind)
{
    // One load per kind at a time: a call made while one is under way does nothing.
    Held& h = m_Ads[kind];
    if (h.loading) return;
    // This load takes the place of a retry still on the timer. The name has to be built as in
    // ScheduleLoad, for example "Loadrewarded", or the retry would fire as well.
    CancelInvoke(std::string("Load") + KindName(kind));
    h.loading = true;
    platform::Handle<AdmobManager> self(this);
    const uint64_t generation = m_Generation;
    const std::string& unit = kind == kInterstitial ? m_InterstitialID : m_RewardedVideoID;
    sdk::Ads().Load(SdkKind(kind), unit, [self, generation, kind](sdk::FullScreenAdPtr ad, sdk::AdResult error) {
        AdmobManager* m = self.Get();
        // An ad that arrives for a destroyed or disposed manager has no owner left, so it is
        // destroyed here.
        if (!m || m->m_Generation != generation)
        {
            if (ad) ad->Destroy();
            return;
        }
        Held& held = m->m_Ads[kind];
        held.loading = false;
        // LoadAd does not look at showing, so an ad can arrive while another of its kind is on
        // screen. Replacing that one would clear its handlers, and the caller would never hear how
        // it ended.
        if (held.showing)
        {
            // The one on screen reloads when it ends.
            if (ad) ad->Destroy();
            return;
        }
        // The ad held so far goes before the result is looked at, so after a failed load none is
        // held until a retry succeeds.
        m->Release(kind);
        if (error || !ad)
        {
            ++held.failures;
            const double wait = LoadBackoff(held.failures);
            platform::Log::Warning(std::string("[AdmobManager] ") + KindName(kind) + " load failed" +
                                   (error ? ": " + std::to_string(error->code) + " " + error->message : "") +
                                   "; next try in " + std::to_string(static_cast<int>(wait)) + " s");
            m->ScheduleLoad(kind, wait);
            return;
        }
        held.failures = 0;
        held.ad = ad;
        ad->OnAdPaid.Subscribe([](const sdk::AdValue& v) {
            AirBridgeManager::Instance()->AdEvent(v.valueMicros, v.currencyCode, v.precision);
        });
        // The handlers live inside the ad itself. A shared pointer captured in them would make the
        // ad keep itself alive, so they hold a weak one.
        std::weak_ptr<sdk::FullScreenAd> weak = ad;
        ad->OnAdFullScreenContentClosed.Subscribe([self, generation, kind, weak] {
            AdmobManager* m = self.Get();
            if (!m || m->m_Generation != generation) return;
            // Only the ad held now may end a showing; an event from one that has been replaced
            // must not release its successor.
            if (weak.lock().get() != AdOf(m->m_Ads[kind].ad)) return;
            platform::Log::Info(std::string("[AdmobManager] ") + KindName(kind) + " closed");
            m->m_Ads[kind].showing = false;
            m->Release(kind);
            m->ResumeMusic();
            if (kind == kInterstitial)
            {
                m->m_InterstitialShown = true;
                // The end of an interstitial is only flagged here. FixedUpdate picks the flag up,
                // logs the ad event and starts the delivery, while a rewarded ad starts its
                // delivery directly.
                m->needInterstitialCallback = true;
            }
            else
                m->StartCoroutine(m->DelayedReward(m->m_ShownRewardRequest,
                                                   m->m_RewardEarned ? kSTATE::Rewarded : kSTATE::Cancel, true));
        });
        ad->OnAdFullScreenContentFailed.Subscribe([self, generation, kind, weak](const sdk::AdError& e) {
            AdmobManager* m = self.Get();
            if (!m || m->m_Generation != generation) return;
            if (weak.lock().get() != AdOf(m->m_Ads[kind].ad)) return;
            platform::Log::Warning(std::string("[AdmobManager] ") + KindName(kind) + " could not be shown: " +
                                   e.message);
            m->m_Ads[kind].showing = false;
            m->Release(kind);
            m->ResumeMusic();
            if (kind == kInterstitial)
            {
                // False here lets FixedUpdate deliver the continuation without logging an ad event
                // for something the player never saw.
                m->m_InterstitialShown = false;
                m->needInterstitialCallback = true;
            }
            else
                m->StartCoroutine(m->DelayedReward(m->m_ShownRewardRequest, kSTATE::FailedToDisplay, true));
        });
    });
}

void AdmobManager::ScheduleLoad(int kind, double delay)
{
    // Before the SDK has started and after disposal no load is put on the timer.
    if (!m_AdRequest) return;
    platform::Handle<AdmobManager> self(this);
    Invoke(std::string("Load") + KindName(kind), static_cast<float>(delay), [self, kind] {
        if (AdmobManager* m = self.Get()) m->LoadAd(kind);
    });
}

// Clears the handlers before Destroy, so an event raised by the destruction cannot come back into
// this class. The failure count and the loading flag stay as they are, because a new load may be
// under way. With no ad held it does nothing.
void AdmobManager::Release(int kind)
{
    Held& h = m_Ads[kind];
    if (!h.ad) return;
    auto* ad = AdOf(h.ad);
    ad->OnAdPaid.Clear();
    ad->OnAdFullScreenContentClosed.Clear();
    ad->OnAdFullScreenContentFailed.Clear();
    ad->Destroy();
    h.ad.reset();
    h.showing = false;
}

bool AdmobManager::IsReadyInterstitialAd() const
{
    const Held& h = m_Ads[kInterstitial];
    // Holding an ad is not enough: it must not be on screen already, and the SDK must still be
    // willing to show it.
    return h.ad && !h.showing && AdOf(h.ad)->CanShowAd();
}

bool AdmobManager::IsReadyRewardedAd() const
{
    const Held& h = m_Ads[kRewarded];
    return h.ad && !h.showing && AdOf(h.ad)->CanShowAd();
}

// ---------------------------------------------------------------- showing

void AdmobManager::WhenOnline(std::function<void()> show, std::function<void()> offline)
{
    // Exactly one of the two functions runs, and it does so before this returns. ShowRewardedVideo
    // relies on that when it captures a plain this for the online case.
    if (platform::device::InternetReachability() != platform::device::NetworkReachability::NotReachable)
    {
        show();
        return;
    }
    offline();
}

void AdmobManager::ShowRewardedVideo(std::function<void(kSTATE)> rewardCallback)
{
    platform::Handle<AdmobManager> self(this);
    // Both lambdas need the callback but only one of them will run, so it sits in shared storage
    // and the one that runs moves it out.
    auto callback = std::make_shared<std::function<void(kSTATE)>>(std::move(rewardCallback));
    WhenOnline([this, callback] { StartRewarded(std::move(*callback)); },
               [self, callback] {
                   GameManager* gm = GameManager::Instance();
                   if (gm->IsActive<UINetworkLoading>()) gm->Hide<UINetworkLoading>();
                   // Offline the player can only be told; the caller hears Failed once the popup closes.
                   PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [self, callback] {
                       AdmobManager* m = self.Get();
                       if (!m) return;
                       // The callback is registered only when the popup closes; until then an
                       // earlier request keeps its place and its own callback.
                       const uint64_t request = m->TakeRewardCallback(std::move(*callback));
                       m->StartCoroutine(m->DelayedReward(request, kSTATE::Failed, false));
                   });
               });
}

// Stores the callback and returns its request number, which DelayedReward compares with the newest
// one. If request 4 is waiting when 5 arrives, the caller of 4 hears Cancel on the next frame, and
// a delivery still running for 4 finds 5 as the newest and leaves the new callback alone.
uint64_t AdmobManager::TakeRewardCallback(std::function<void(kSTATE)> rewardCallback)
{
    // A newer request replaces the one still waiting; the older caller hears Cancel.
    if (m_RewardedVideoCallback)
    {
        auto older = std::move(m_RewardedVideoCallback);
        m_RewardedVideoCallback = nullptr;
        // The older callback goes in as a parameter because a coroutine keeps its parameters in
        // its own frame. A lambda capture would be gone after the first co_await, since the lambda
        // is a temporary.
        StartCoroutine([](std::function<void(kSTATE)> f) -> platform::Task {
            co_await platform::NextFrame{};
            f(kSTATE::Cancel);
        }(std::move(older)));
    }
    m_RewardedVideoCallback = std::move(rewardCallback);
    return ++m_RewardRequest;
}

void AdmobManager::StartRewarded(std::function<void(kSTATE)> rewardCallback)
{
    // Tells listeners that a request has begun; DelayedReward sends the matching false.
    OnConnect.Invoke(true);
    const uint64_t request = TakeRewardCallback(std::move(rewardCallback));
    if (IsReadyRewardedAd())
    {
        Held& h = m_Ads[kRewarded];
        // The whole state of the showing is set before Show, so an event raised during that call
        // already finds the right request number and a cleared reward flag.
        h.showing = true;
        m_RewardEarned = false;
        m_ShownRewardRequest = request;
        if (SoundManager::HasInstance()) SoundManager::Instance()->PauseBGM();
        m_MusicPaused = true;
        platform::Handle<AdmobManager> self(this);
        const uint64_t generation = m_Generation;
        // Earning the reward is only noted here. The callback waits for the ad to close, and the
        // closed handler then picks Rewarded or, without this note, Cancel.
        AdOf(h.ad)->Show([self, generation, request](const sdk::Reward&) {
            AdmobManager* m = self.Get();
            if (m && m->m_Generation == generation && m->m_ShownRewardRequest == request) m->m_RewardEarned = true;
        });
        return;
    }
    NotReadyToast();
    StartCoroutine(DelayedReward(request, kSTATE::Failed, false));
    // Loads at once instead of waiting for a retry on the timer, which LoadAd cancels. An ad on
    // screen is left to schedule its own successor when it ends.
    if (m_AdRequest && !m_Ads[kRewarded].showing) LoadAd(kRewarded);
}

// Delivers the outcome of one request after a short delay. The request must still be the newest
// and its callback still waiting, so a second delivery for the same number finds nothing to call.
// The path without a ready ad passes reload as false because StartRewarded has seen to the load
// itself.
platform::Task AdmobManager::DelayedReward(uint64_t request, kSTATE state, bool reload)
{
    co_await platform::WaitSeconds{kDeliveryDelay};
    OnConnect.Invoke(false);
    if (request == m_RewardRequest && m_RewardedVideoCallback)
    {
        // Moved out and cleared before the call, so a callback that asks for another ad can
        // register its new request without meeting itself as the older one.
        auto callback = std::move(m_RewardedVideoCallback);
        m_RewardedVideoCallback = nullptr;
        if (state == kSTATE::Rewarded) AirBridgeManager::Instance()->EventLog(AirBridgeManager::EventTrackingType::ad_reward);
        callback(state);
    }
    if (reload) ScheduleLoad(kRewarded, kRewardedReload);
}

void AdmobManager::ShowInterstitial(std::function<void()> closeCallback)
{
    // Without ads, or offline, the caller's continuation runs at once.
    if (m_IsAdsIgnore ||
        platform::device::InternetReachability() == platform::device::NetworkReachability::NotReachable)
    {
        // The stored continuation and the request number are not touched here, so an interstitial
        // already under way still reports to its own caller.
        if (closeCallback) closeCallback();
        return;
    }
    StartInterstitial(std::move(closeCallback));
}

void AdmobManager::StartInterstitial(std::function<void()> closeCallback)
{
    // One continuation at a time; one still waiting is not lost.
    if (m_InterstitialCloseCallback)
    {
        auto older = std::move(m_InterstitialCloseCallback);
        m_InterstitialCloseCallback = nullptr;
        // As in TakeRewardCallback, the function travels as a parameter so that it outlives the
        // temporary lambda. There is no state to pass on, so the older caller simply continues on
        // the next frame.
        StartCoroutine([](std::function<void()> f) -> platform::Task {
            co_await platform::NextFrame{};
            f();
        }(std::move(older)));
    }
    m_InterstitialCloseCallback = std::move(closeCallback);
    // The new number makes a delivery still running for the older request pass over the
    // continuation just stored.
    const uint64_t request = ++m_InterstitialRequest;
    if (IsReadyInterstitialAd())
    {
        Held& h = m_Ads[kInterstitial];
        h.showing = true;
        if (SoundManager::HasInstance()) SoundManager::Instance()->PauseBGM();
        m_MusicPaused = true;
        AdOf(h.ad)->Show();
        return;
    }
    NotReadyToast();
    StartCoroutine(DelayedInterstitial(request, false));
    if (m_AdRequest && !m_Ads[kInterstitial].showing) LoadAd(kInterstitial);
}

void AdmobManager::FixedUpdate()
{
    if (!needInterstitialCallback) return;
    // Cleared before the coroutine starts, so one closed or failed ad leads to one delivery, not
    // one per physics step.
    needInterstitialCallback = false;
    if (m_InterstitialShown) AirBridgeManager::Instance()->EventLog(AirBridgeManager::EventTrackingType::ad_interstitial);
    m_InterstitialShown = false;
    // Takes the newest request number, so the continuation waiting at this moment is the one that
    // runs.
    StartCoroutine(DelayedInterstitial(m_InterstitialRequest, true));
}

platform::Task AdmobManager::DelayedInterstitial(uint64_t request, bool reload)
{
    co_await platform::WaitSeconds{kDeliveryDelay};
    OnConnect.Invoke(false);
    if (request == m_InterstitialRequest && m_InterstitialCloseCallback)
    {
        // Emptied before the call for the same reason as in DelayedReward: the continuation may
        // ask for the next interstitial itself.
        auto callback = std::move(m_InterstitialCloseCallback);
        m_InterstitialCloseCallback = nullptr;
        callback();
    }
    if (reload) ScheduleLoad(kInterstitial, kInterstitialReload);
}

// Delivers the waiting continuation and schedules a load as after a real ad, but logs no ad event
// and leaves the held ad and the music alone.
void AdmobManager::ExecuteInterstitialEvent() { StartCoroutine(DelayedInterstitial(m_InterstitialRequest, true)); }

void AdmobManager::ExecuteRewardedVideoEvent(kSTATE state)
{
    // Cancel is ignored altogether: the callback stays stored and no load is scheduled. Other
    // states go to whichever request is newest, and Rewarded is logged as an earned reward.
    if (state == kSTATE::Cancel) return;
    StartCoroutine(DelayedReward(m_RewardRequest, state, true));
}

void AdmobManager::ResumeMusic()
{
    // Resumes only music that a showing paused here. A second call does nothing, so it cannot
    // restart music stopped for another reason.
    if (!m_MusicPaused) return;
    m_MusicPaused = false;
    if (SoundManager::HasInstance()) SoundManager::Instance()->ResumeBGM();
}

void AdmobManager::NotReadyToast()
{
    // The pool may have no toast to give; the message is then left out and the request goes on.
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(7507, false, false, nullptr, 0, false);
}

// ---------------------------------------------------------------- consent and partners

void AdmobManager::ResetConsent() { sdk::Ads().ResetConsent(); }

void AdmobManager::ShowPrivacyOptionsForm()
{
    sdk::Ads().ShowPrivacyOptionsForm([](sdk::AdResult r) {
        if (r)
            platform::Log::Warning("[AdmobManager] privacy options form failed: " + r->message);
        else
            platform::Log::Info("[AdmobManager] privacy options form shown");
    });
}

void AdmobManager::SetPersonalDataSell(bool accept)
{
    sdk::Ads().SetMediationConsent("gdpr.consent", accept);
    sdk::Ads().SetMediationConsent("has_user_consent", accept);
}

void AdmobManager::InAppEventTracking(const std::string& eventName, double /*revenue*/)
{
    if (eventName.empty()) return;
    // Goes straight to the attribution service with an empty set of attributes.
    sdk::Attribution().TrackEvent(eventName, nlohmann::ordered_json::object());
}
