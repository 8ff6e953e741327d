#pragma once
// Ads with user consent: the consent information and form, then interstitial and rewarded ads
// with load, can-show, show and their paid, closed, failed and earned events.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
struct AdError
{
    int code = 0;
    std::string message;
};
using AdResult = std::optional<AdError>;  // empty: success

enum class ConsentStatus
{
    Unknown,
    NotRequired,
    Required,
    Obtained,
};

struct ConsentRequestParameters
{
    bool tagForUnderAgeOfConsent = false;
};

struct AdValue
{
    int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;
};

struct Reward
{
    std::string type;
    double amount = 0;
};

enum class AdKind
{
    Interstitial,
    Rewarded,
};

// One loaded full-screen ad; it can be shown once.
class FullScreenAd
{
public:
    virtual ~FullScreenAd() = default;
    virtual AdKind Kind() const = 0;
    virtual bool CanShowAd() const = 0;
    // For a rewarded ad `onEarned` runs when the reward is earned (before the close).
    virtual void Show(std::function<void(const Reward&)> onEarned = {}) = 0;
    virtual void Destroy() = 0;

    Event<const AdValue&> OnAdPaid;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
};
using FullScreenAdPtr = std::shared_ptr<FullScreenAd>;

class IAds
{
public:
    virtual ~IAds() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                          std::function<void(AdResult)> done) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(AdResult)> done) = 0;
    virtual void ShowPrivacyOptionsForm(std::function<void(AdResult)> done) = 0;
    virtual void ResetConsent() = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(AdKind kind, const std::string& unitId,
                      std::function<void(FullScreenAdPtr, AdResult)> done) = 0;
    // Consent flags handed to mediation partners ("gdpr.consent", ...).
    virtual void SetMediationConsent(const std::string& key, bool value) = 0;
};

// How a shown stand-in ad ends.
enum class AdShowOutcome
{
    Completed,     // rewarded: earned, then closed; interstitial: closed
    ClosedEarly,   // closed before the reward
    FailedToShow,
};

class LocalAds : public IAds, public StandIn
{
public:
    void RequestConsentInfoUpdate(const ConsentRequestParameters& params, std::function<void(AdResult)> done) override;
    ConsentStatus GetConsentStatus() const override { return m_Consent; }
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(std::function<void(AdResult)> done) override;
    void ShowPrivacyOptionsForm(std::function<void(AdResult)> done) override;
    void ResetConsent() override;
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return m_Initialized; }
    void Load(AdKind kind, const std::string& unitId, std::function<void(FullScreenAdPtr, AdResult)> done) override;
    void SetMediationConsent(const std::string& key, bool value) override;

    // Scripting. The consent update answers with `result` and then reports `statusAfter`
    // (default: success, NotRequired). The form answers with `result` and moves a Required status
    // to Obtained on success.
    void ScriptConsentUpdate(AdResult result, ConsentStatus statusAfter, double delay = kDefaultDelay);
    void ScriptConsentForm(AdResult result, double delay = kDefaultDelay);
    void ScriptLoad(AdKind kind, AdResult result, double delay = kDefaultDelay);
    void ScriptShow(AdKind kind, AdShowOutcome outcome, double delay = kDefaultDelay);
    void SetPaidValue(const AdValue& value) { m_Paid = value; }
    const std::map<std::string, bool>& MediationConsent() const { return m_Mediation; }

private:
    class Ad;
    ConsentStatus m_Consent = ConsentStatus::Unknown;
    bool m_Initialized = false;
    Script<std::pair<AdResult, ConsentStatus>> m_ConsentScript;
    Script<AdResult> m_FormScript;
    Script<AdResult> m_LoadScript[2];
    Script<AdShowOutcome> m_ShowScript[2];
    AdValue m_Paid{1500, "USD", 1};
    std::map<std::string, bool> m_Mediation;
};
}  // namespace platform::sdk
