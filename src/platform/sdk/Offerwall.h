#pragma once
// The offerwall: connect with the SDK key, a placement whose content is requested and shown,
// and the virtual currency balance that offers earn and the game spends.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
class OfferwallPlacement
{
public:
    virtual ~OfferwallPlacement() = default;
    virtual const std::string& Name() const = 0;
    virtual void RequestContent() = 0;
    virtual bool IsContentReady() const = 0;
    virtual bool IsContentAvailable() const = 0;
    virtual void ShowContent() = 0;
};
using OfferwallPlacementPtr = std::shared_ptr<OfferwallPlacement>;

class IOfferwall
{
public:
    virtual ~IOfferwall() = default;
    // Starts connecting; false when it cannot start (no key). The outcome comes as an event.
    virtual bool Connect(const std::string& sdkKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual OfferwallPlacementPtr CreatePlacement(const std::string& name) = 0;
    virtual void GetCurrencyBalance() = 0;
    virtual void SpendCurrency(int amount) = 0;

    Event<> OnConnectSuccess;
    Event<const std::string&> OnConnectFailure;
    Event<OfferwallPlacement*> OnRequestSuccess;
    Event<OfferwallPlacement*, const std::string&> OnRequestFailure;
    Event<OfferwallPlacement*> OnContentReady;
    Event<OfferwallPlacement*> OnContentShow;
    Event<OfferwallPlacement*> OnContentDismiss;
    Event<const std::string&, int> OnGetCurrencyBalanceResponse;  // currency name, balance
    Event<const std::string&> OnGetCurrencyBalanceResponseFailure;
    Event<const std::string&, int> OnSpendCurrencyResponse;
    Event<const std::string&> OnSpendCurrencyResponseFailure;
};

class LocalOfferwall : public IOfferwall, public StandIn
{
public:
    bool Connect(const std::string& sdkKey) override;
    bool IsConnected() const override { return m_Connected; }
    OfferwallPlacementPtr CreatePlacement(const std::string& name) override;
    void GetCurrencyBalance() override;
    void SpendCurrency(int amount) override;

    // Scripting.
    void SetConnectResult(bool succeeds) { m_ConnectSucceeds = succeeds; }
    void SetContentAvailable(bool available) { m_ContentAvailable = available; }
    void FailNextRequest(const std::string& error) { m_RequestFailures.Push(error); }
    // Units that the player earns in the next shown offerwall (default 0).
    void EarnOnNextShow(int amount)
    {
        m_EarnNext = amount;
        m_EarnScripted = true;
    }
    // What the stand-in screen's earn button gives.
    static constexpr int kOfferUnits = 30;
    void SetBalance(int balance) { m_Balance = balance; }
    int Balance() const { return m_Balance; }
    void FailNextBalance(const std::string& error) { m_BalanceFailures.Push(error); }
    void FailNextSpend(const std::string& error) { m_SpendFailures.Push(error); }
    static constexpr const char* kCurrencyName = "Coins";

private:
    class Placement;
    bool m_Connected = false;
    bool m_ConnectSucceeds = true;
    bool m_ContentAvailable = true;
    int m_Balance = 0;
    int m_EarnNext = 0;
    bool m_EarnScripted = false;
    Script<std::string> m_RequestFailures;
    Script<std::string> m_BalanceFailures;
    Script<std::string> m_SpendFailures;
    std::vector<std::shared_ptr<Placement>> m_Placements;
};
}  // namespace platform::sdk
