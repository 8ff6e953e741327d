#include "platform/sdk/Offerwall.h"

#include "platform/runtime/Log.h"

namespace platform::sdk
{
class LocalOfferwall::Placement : public OfferwallPlacement
{
public:
    Placement(LocalOfferwall* owner, std::string name) : m_Owner(owner), m_Name(std::move(name)) {}
    const std::string& Name() const override { return m_Name; }
    bool IsContentReady() const override { return m_Ready; }
    bool IsContentAvailable() const override { return m_Available; }

    void RequestContent() override
    {
        LocalOfferwall* o = m_Owner;
        o->Record("request content " + m_Name);
        auto [failure, scripted] = o->m_RequestFailures.Next("");
        if (failure.empty() && !o->m_Connected) failure = "the offerwall is not connected";
        bool available = o->m_ContentAvailable;
        o->Deliver(o->DelayOr(scripted), [this, o, failure, available] {
            if (!failure.empty())
            {
                o->OnRequestFailure.Invoke(this, failure);
                return;
            }
            m_Available = available;
            o->OnRequestSuccess.Invoke(this);
            if (!available) return;
            o->Deliver(0, [this, o] {
                m_Ready = true;
                o->OnContentReady.Invoke(this);
            });
        });
    }

    void ShowContent() override
    {
        LocalOfferwall* o = m_Owner;
        o->Record("show content " + m_Name);
        if (!m_Ready)
        {
            Log::Warning("the offerwall content is not ready: nothing is shown");
            return;
        }
        m_Ready = false;
        const bool scripted = o->m_EarnScripted;
        int earn = o->m_EarnNext;
        o->m_EarnNext = 0;
        o->m_EarnScripted = false;
        o->Deliver(0, [this, o, earn, scripted] {
            // Unscripted and on screen, the wall waits for the player: complete an offer, or close.
            if (!scripted)
            {
                m_Screen = Placeholder::Show("Offerwall stand-in", {"Earn " + std::to_string(kOfferUnits), "Close"},
                                             [this, o](int index) {
                                                 m_Screen = 0;
                                                 if (index == 0) o->m_Balance += kOfferUnits;
                                                 o->OnContentDismiss.Invoke(this);
                                             });
                if (m_Screen)
                {
                    o->OnContentShow.Invoke(this);
                    return;
                }
            }
            m_Screen = Placeholder::Show("Offerwall stand-in");
            o->OnContentShow.Invoke(this);
            o->Deliver(o->DelayOr(kDefaultDelay) * 2, [this, o, earn] {
                o->m_Balance += earn;
                Placeholder::Hide(m_Screen);
                m_Screen = 0;
                o->OnContentDismiss.Invoke(this);
            });
        });
    }

private:
    LocalOfferwall* m_Owner;  // placements live as long as the offerwall that keeps them
    std::string m_Name;
    bool m_Ready = false;
    bool m_Available = false;
    int m_Screen = 0;
};

bool LocalOfferwall::Connect(const std::string& sdkKey)
{
    Record("connect");
    if (sdkKey.empty())
    {
        Log::Error("the offerwall needs an SDK key");
        return false;
    }
    bool ok = m_ConnectSucceeds;
    Deliver(DelayOr(kDefaultDelay), [this, ok] {
        m_Connected = ok;
        if (ok)
            OnConnectSuccess.Invoke();
        else
            OnConnectFailure.Invoke("the offerwall could not connect");
    });
    return true;
}

OfferwallPlacementPtr LocalOfferwall::CreatePlacement(const std::string& name)
{
    Record("placement " + name);
    auto p = std::make_shared<Placement>(this, name);
    m_Placements.push_back(p);
    return p;
}

void LocalOfferwall::GetCurrencyBalance()
{
    Record("get balance");
    auto [failure, scripted] = m_BalanceFailures.Next("");
    Deliver(DelayOr(scripted), [this, failure] {
        if (!failure.empty())
            OnGetCurrencyBalanceResponseFailure.Invoke(failure);
        else
            OnGetCurrencyBalanceResponse.Invoke(kCurrencyName, m_Balance);
    });
}

void LocalOfferwall::SpendCurrency(int amount)
{
    Record("spend " + std::to_string(amount));
    auto [failure, scripted] = m_SpendFailures.Next("");
    Deliver(DelayOr(scripted), [this, amount, failure] {
        if (!failure.empty() || amount < 0 || amount > m_Balance)
        {
            OnSpendCurrencyResponseFailure.Invoke(failure.empty() ? "not enough currency" : failure);
            return;
        }
        m_Balance -= amount;
        OnSpendCurrencyResponse.Invoke(kCurrencyName, m_Balance);
    });
}
}  // namespace platform::sdk
