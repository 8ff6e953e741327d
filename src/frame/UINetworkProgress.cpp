/*
 * Shows and hides itself from three static connect events, which all end in UpdateState. Show
 * activates the layer but keeps m_Root hidden, and Update reveals it once kDELAY_TIME has passed.
 * The tokens record the subscriptions, with 0 for none. The packet subscription can be dropped and
 * restored through Notify, while the other two last until DisposeObject.
 */
#include "frame/UINetworkProgress.h"

#include "frame/PacketManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UITemplate.h"
#include "services/ServiceManagers.h"

void UIBaseNetworkProgress::Awake()
{
    m_Root = platform::ui::FindOptional(GetGameObject(), "Root");
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        kDELAY_TIME = values->GetFloat("kDELAY_TIME", kDELAY_TIME);
}

void UIBaseNetworkProgress::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(true);
    // The flag is on only for the UpdateDepth call and ends off, so these three lines belong
    // together in this order.
    SetIsTopCheckable(true);
    UpdateDepth();
    SetIsTopCheckable(false);
    platform::Handle<UIBaseNetworkProgress> self(this);
    SubscribePacket();
    // Each event is joined at most once, whatever calls this again.
    if (!m_GamesToken || !GPGSManager::OnConnect.HasSubscriber(m_GamesToken))
        m_GamesToken = GPGSManager::OnConnect.Subscribe([self](bool c) {
            if (auto* o = self.Get()) o->UpdateState(c);
        });
    if (!m_StoreToken || !IAPManager::OnConnect.HasSubscriber(m_StoreToken))
        m_StoreToken = IAPManager::OnConnect.Subscribe([self](bool c) {
            if (auto* o = self.Get()) o->UpdateState(c);
        });
    // Starts hidden; the first event with true brings the overlay up.
    Hide();
}

void UIBaseNetworkProgress::SubscribePacket()
{
    if (m_PacketToken && PacketManager::OnConnect.HasSubscriber(m_PacketToken)) return;
    platform::Handle<UIBaseNetworkProgress> self(this);
    m_PacketToken = PacketManager::OnConnect.Subscribe([self](bool c) {
        if (auto* o = self.Get()) o->UpdateState(c);
    });
}

void UIBaseNetworkProgress::UnsubscribePacket()
{
    if (m_PacketToken) PacketManager::OnConnect.Unsubscribe(m_PacketToken);
    m_PacketToken = 0;
}

// The three sources share this one switch without counting, so the latest event decides.
void UIBaseNetworkProgress::UpdateState(bool connect)
{
    if (connect)
        Show();
    else
        Hide();
}

void UIBaseNetworkProgress::Show()
{
    // A repeated busy event must not restart the delay, or a steady stream of them would keep
    // m_Root hidden.
    if (GetGameObject()->IsActiveSelf()) return;
    SLayer::Show();
    m_ShowTime = 0;
    if (m_Root) m_Root->SetActive(false);
}

void UIBaseNetworkProgress::Update()
{
    m_ShowTime += static_cast<float>(platform::Clock::Get().DeltaTime());
    // With a delay of 0.15 and frames of 0.1, the first frame reaches 0.1 and the second 0.2,
    // which reveals m_Root.
    if (m_ShowTime > kDELAY_TIME && m_Root && !m_Root->IsActiveSelf()) m_Root->SetActive(true);
}

void UIBaseNetworkProgress::Notify(Enum code)
{
    // Matches by name, so the caller's code needs only the same enumerator name.
    std::string name = code.Name();
    if (name == "ConnectDownloadProgress")
        SubscribePacket();
    else if (name == "DisconnectDownloadProgress")
        UnsubscribePacket();
}

// Asks each event as well as the token, so a subscription removed elsewhere is not counted.
int UIBaseNetworkProgress::SubscriptionCount() const
{
    int n = 0;
    if (m_PacketToken && PacketManager::OnConnect.HasSubscriber(m_PacketToken)) ++n;
    if (m_GamesToken && GPGSManager::OnConnect.HasSubscriber(m_GamesToken)) ++n;
    if (m_StoreToken && IAPManager::OnConnect.HasSubscriber(m_StoreToken)) ++n;
    return n;
}

void UIBaseNetworkProgress::DisposeObject()
{
    UnsubscribePacket();
    if (m_GamesToken) GPGSManager::OnConnect.Unsubscribe(m_GamesToken);
    if (m_StoreToken) IAPManager::OnConnect.Unsubscribe(m_StoreToken);
    m_GamesToken = m_StoreToken = 0;
    // No dispose callback runs for this overlay; the base teardown does the rest.
    m_ActionOfDispose = nullptr;
    SLayer::DisposeObject();
}
