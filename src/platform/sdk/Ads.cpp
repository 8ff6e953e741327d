/*
 * Plays the part of an ad service locally: requests are recorded, and those with a callback answer
 * through Deliver, with a scripted outcome where one is queued and a default otherwise. A caller
 * normally settles consent, calls Initialize, and then calls Load, which hands out an Ad to Show.
 * Load depends on m_Initialized but does not check the consent status. An Ad reads its show script
 * and delays from the LocalAds that made it.
 */
#include "platform/sdk/Ads.h"

#include "platform/runtime/Log.h"

namespace platform::sdk
{
namespace
{
const char* KindName(AdKind k) { return k == AdKind::Interstitial ? "interstitial" : "rewarded"; }
}  // namespace

// Delayed callbacks hold the ad only weakly, so one that its holder has dropped raises no further
// events. Show calls shared_from_this, so an Ad must be owned by a shared_ptr, as Load arranges.
// The owner is a raw pointer, and m_OwnerLife tells whether it may still be used.
class LocalAds::Ad : public FullScreenAd, public std::enable_shared_from_this<LocalAds::Ad>
{
public:
    Ad(LocalAds* owner, AdKind kind, std::string unit)
        : m_Owner(owner), m_OwnerLife(owner->Life()), m_Kind(kind), m_Unit(std::move(unit))
    {
    }
    AdKind Kind() const override { return m_Kind; }
    bool CanShowAd() const override { return !m_Shown && !m_Destroyed; }
    void Destroy() override
    {
        // Callbacks still waiting to open or finish the ad check this flag, so no opened, paid,
        // earned or closed event follows from them.
        m_Destroyed = true;
        Placeholder::Hide(m_Screen);
        m_Screen = 0;
    }

    void Show(std::function<void(const Reward&)> onEarned) override
    {
        if (m_OwnerLife.expired())
        {
            Log::Warning("an ad was shown after its ad service went away");
            return;
        }
        LocalAds* o = m_Owner;
        o->Record(std::string("show ") + KindName(m_Kind) + " " + m_Unit);
        auto& script = o->m_ShowScript[static_cast<int>(m_Kind)];
        // Read before Next, so it tells whether this very show was scripted; that decides below
        // between waiting for the player and closing on a timer.
        const bool scriptedOutcome = !script.Empty();
        auto [outcome, scripted] = script.Next(AdShowOutcome::Completed);
        double delay = o->DelayOr(scripted);
        std::weak_ptr<Ad> self = shared_from_this();
        // A second Show, or one after Destroy, fails whatever the script says. The test has to
        // come before m_Shown is set, or the first show would fail too.
        if (!CanShowAd())
            outcome = AdShowOutcome::FailedToShow;
        m_Shown = true;
        if (outcome == AdShowOutcome::FailedToShow)
        {
            o->Deliver(delay, [self] {
                if (auto ad = self.lock())
                    ad->OnAdFullScreenContentFailed.Invoke(AdError{1, "the ad could not be shown"});
            });
            return;
        }
        // Copied now, so a later SetPaidValue does not change what this show reports.
        AdValue paid = o->m_Paid;
        // Opening takes a quarter of the default delay, and on the timed path the close follows a
        // further `delay` after that. If DelayOr gives 2 for the default, the ad opens after 0.5.
        o->Deliver(o->DelayOr(kDefaultDelay) / 4, [self, o, outcome, delay, paid, onEarned, scriptedOutcome] {
            auto ad = self.lock();
            if (!ad || ad->m_Destroyed) return;
            const bool rewarded = ad->m_Kind == AdKind::Rewarded;
            const std::string title = std::string("Ad stand-in (") + KindName(ad->m_Kind) + ")";
            // Unscripted and on screen, the ad waits for the player: to the end, or closed early.
            if (!scriptedOutcome)
            {
                std::vector<std::string> buttons = rewarded ? std::vector<std::string>{"Watch to the end", "Close"}
                                                            : std::vector<std::string>{"Close"};
                // Button 0 of a rewarded ad is "Watch to the end" and completes it; button 1
                // closes it early. An interstitial's only button also reports ClosedEarly, which
                // makes no difference because Finish rewards only the rewarded kind.
                ad->m_Screen = Placeholder::Show(title, buttons, [self, paid, onEarned, rewarded](int index) {
                    auto ad = self.lock();
                    if (!ad || ad->m_Destroyed) return;
                    ad->m_Screen = 0;
                    ad->Finish(rewarded && index == 0 ? AdShowOutcome::Completed : AdShowOutcome::ClosedEarly, paid,
                               onEarned);
                });
                // A zero screen means there is no button to wait for, so control drops to the
                // timed path below, where an unscripted ad completes by itself.
                if (ad->m_Screen)
                {
                    ad->OnAdFullScreenContentOpened.Invoke();
                    return;
                }
            }
            ad->m_Screen = Placeholder::Show(title);
            ad->OnAdFullScreenContentOpened.Invoke();
            o->Deliver(delay, [self, outcome, paid, onEarned] {
                auto ad = self.lock();
                if (!ad || ad->m_Destroyed) return;
                Placeholder::Hide(ad->m_Screen);
                ad->m_Screen = 0;
                ad->Finish(outcome, paid, onEarned);
            });
        });
    }

    // Both the button and the timer end here. The paid event is raised even for an ad closed
    // early, which loses only the reward.
    void Finish(AdShowOutcome outcome, const AdValue& paid, const std::function<void(const Reward&)>& onEarned)
    {
        OnAdPaid.Invoke(paid);
        if (m_Kind == AdKind::Rewarded && outcome == AdShowOutcome::Completed && onEarned) onEarned(Reward{"coins", 1});
        OnAdFullScreenContentClosed.Invoke();
    }

private:
    LocalAds* m_Owner;
    std::weak_ptr<void> m_OwnerLife;
    AdKind m_Kind;
    std::string m_Unit;
    bool m_Shown = false;
    bool m_Destroyed = false;
    int m_Screen = 0;
};

void LocalAds::RequestConsentInfoUpdate(const ConsentRequestParameters& params, std::function<void(AdResult)> done)
{
    Record(std::string("consent update") + (params.tagForUnderAgeOfConsent ? " under-age" : ""));
    auto [answer, scripted] = m_ConsentScript.Next({std::nullopt, ConsentStatus::NotRequired});
    Deliver(DelayOr(scripted), [this, answer, done] {
        // A failed update keeps the earlier status. The new one is stored before `done` runs, so
        // the callback can already query it.
        if (!answer.first) m_Consent = answer.second;
        if (done) done(answer.first);
    });
}

bool LocalAds::CanRequestAds() const
{
    return m_Consent == ConsentStatus::NotRequired || m_Consent == ConsentStatus::Obtained;
}

void LocalAds::LoadAndShowConsentFormIfRequired(std::function<void(AdResult)> done)
{
    Record("consent form");
    auto [result, scripted] = m_FormScript.Next(std::nullopt);
    // Decided at the time of the call and carried into the callback, so a status change before the
    // answer does not alter how this request ends.
    bool needed = m_Consent == ConsentStatus::Required;
    int screen = needed ? Placeholder::Show("Consent form stand-in") : 0;
    // With no form to show, the answer comes with delay 0 unless the script gave a delay of its
    // own: a scripted 0.5 is kept, a negative value becomes 0.
    Deliver(needed ? DelayOr(scripted) : (scripted >= 0 ? scripted : 0), [this, result, done, needed, screen] {
        Placeholder::Hide(screen);
        if (needed && !result) m_Consent = ConsentStatus::Obtained;
        if (done) done(result);
    });
}

// Reports success and leaves the consent status as it was.
void LocalAds::ShowPrivacyOptionsForm(std::function<void(AdResult)> done)
{
    Record("privacy options form");
    int screen = Placeholder::Show("Privacy options stand-in");
    Deliver(DelayOr(kDefaultDelay), [done, screen] {
        Placeholder::Hide(screen);
        if (done) done(std::nullopt);
    });
}

void LocalAds::ResetConsent()
{
    Record("consent reset");
    m_Consent = ConsentStatus::Unknown;
}

void LocalAds::Initialize(std::function<void()> onInitialized)
{
    Record("initialize");
    Deliver(DelayOr(kDefaultDelay), [this, onInitialized] {
        // Set only when the answer is delivered, so a Load made between the call and the answer
        // still fails.
        m_Initialized = true;
        if (onInitialized) onInitialized();
    });
}

void LocalAds::Load(AdKind kind, const std::string& unitId, std::function<void(FullScreenAdPtr, AdResult)> done)
{
    Record(std::string("load ") + KindName(kind) + " " + unitId);
    auto [result, scripted] = m_LoadScript[static_cast<int>(kind)].Next(std::nullopt);
    // Checked when the load is requested, not when it is answered. A scripted error takes
    // precedence over this one.
    if (!result && !m_Initialized) result = AdError{0, "the ad service is not started"};
    Deliver(DelayOr(scripted), [this, kind, unitId, result, done] {
        if (!done) return;
        // The callback gets either a null ad with an error or a new ad with an empty result.
        if (result)
            done(nullptr, result);
        else
            done(std::make_shared<Ad>(this, kind, unitId), std::nullopt);
    });
}

void LocalAds::SetMediationConsent(const std::string& key, bool value)
{
    Record("mediation consent " + key + (value ? " on" : " off"));
    m_Mediation[key] = value;
}

void LocalAds::ScriptConsentUpdate(AdResult result, ConsentStatus statusAfter, double delay)
{
    m_ConsentScript.Push({std::move(result), statusAfter}, delay);
}
void LocalAds::ScriptConsentForm(AdResult result, double delay) { m_FormScript.Push(std::move(result), delay); }
// The kind's numeric value picks the queue, so interstitial and rewarded answers are scripted
// independently. A further AdKind would need larger m_LoadScript and m_ShowScript arrays.
void LocalAds::ScriptLoad(AdKind kind, AdResult result, double delay)
{
    m_LoadScript[static_cast<int>(kind)].Push(std::move(result), delay);
}
void LocalAds::ScriptShow(AdKind kind, AdShowOutcome outcome, double delay)
{
    m_ShowScript[static_cast<int>(kind)].Push(outcome, delay);
}
}  // namespace platform::sdk
