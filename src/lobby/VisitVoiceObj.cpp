/*
 * Runs one voice row from locked to playable and handles its taps. InitDefault stores the line and
 * picks the locked or open look. Playing resets all rows through VisitVoice and then shows the
 * icon for as long as the sound lasts. Buying either sends a request that unlocks the row on
 * completion, or leads to the shop when the player holds too little.
 */
#include "lobby/VisitVoiceObj.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/VisitVoice.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"
#include "shell/UIOverlays.h"
#include "shell/UIShop.h"

namespace
{
// Reuses a message layer that is already up. If none can be had, the follow-up runs at once, so
// the flow does not stall on a message nobody can close.
void InfoMessage(int textId, std::function<void()> then)
{
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIInfoMessage>()) gm->Push<UIInfoMessage>(Constants::kPREFAB_UI_INFOMESSAGE);
    if (auto* message = gm->GetObject<UIInfoMessage>()) message->Show(shell::BundleText(textId), std::move(then));
    else if (then) then();
}
}  // namespace

void VisitVoiceObj::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    disableObj = FindOptional(go, "Cover");
    purchaseBtn = FindOptional(go, "Purchase");
    purchaseValueLabel = FindWidget<UILabel>(go, "Purchase/Value");
    infoLabel = FindWidget<UILabel>(go, "Info");
    playIcon = FindOptional(go, "Playing");
    playButton = FindOptional(go, "Play");
    lobby::BindButton(go, "Purchase", this, &VisitVoiceObj::PurchaseVoice);
    lobby::BindButton(go, "Play", this, &VisitVoiceObj::PlayVoice);
}

void VisitVoiceObj::InitDefault(const CharacterLineData& line, bool bought)
{
    data = line;
    lobby::SetLabel(infoLabel, shell::BundleText(line.STRING_INDEX));
    lobby::SetActive(playIcon, false);
    // Item code 0 marks a free line, which opens whatever bought says.
    const bool paid = line.PAY.ITEM_CODE != 0;
    if (paid && !bought)
    {
        lobby::SetActive(disableObj, true);
        lobby::SetActive(playButton, false);
        lobby::SetActive(purchaseBtn, true);
        lobby::SetLabel(purchaseValueLabel, std::to_string(line.PAY.QTY));
        return;
    }
    Unlock();
}

void VisitVoiceObj::Unlock()
{
    lobby::SetActive(disableObj, false);
    lobby::SetActive(purchaseBtn, false);
    lobby::SetActive(playButton, true);
}

void VisitVoiceObj::PlayVoice()
{
    if (data.SOUND.empty()) return;
    // Comes before the new task starts; afterwards, the reset would stop this row's own task too.
    GameManager::Instance()->Notify<VisitVoice>(VisitVoice::kNOTIFY::ResetPlayIcon);
    // Without a sound manager the length is 0, so the icon is not held up.
    const float length = SoundManager::HasInstance() ? SoundManager::Instance()->PlayVoice(data.SOUND, false) : 0;
    m_Play = StartCoroutine(Play(length));
}

platform::Task VisitVoiceObj::Play(float length)
{
    lobby::SetActive(playIcon, true);
    co_await platform::WaitSeconds{length};
    lobby::SetActive(playIcon, false);
    m_Play = {};
}

void VisitVoiceObj::ResetPlayIdle()
{
    // Idle rows return here, so the reset can be sent to every row.
    if (!m_Play) return;
    StopCoroutine(m_Play);
    m_Play = {};
    lobby::SetActive(playIcon, false);
}

void VisitVoiceObj::PurchaseVoice()
{
    // The callbacks below can run after the popup has destroyed its rows; the handle then yields
    // null and the row is left alone.
    platform::Handle<VisitVoiceObj> self(this);
    if (DataManager::Instance()->HasItemQty(data.PAY.ITEM_CODE, data.PAY.QTY))
    {
        NetworkManager::Instance()->ReqPurchaseVoice(data.INDEX, data.PAY.ITEM_CODE, data.PAY.QTY, [self] {
            if (auto* row = self.Get()) row->Unlock();
            InfoMessage(1222, nullptr);
        });
        return;
    }
    InfoMessage(2046, [self] {
        if (auto* row = self.Get()) row->OpenShop();
    });
}

void VisitVoiceObj::OpenShop()
{
    GameManager* gm = GameManager::Instance();
    // The shop must exist before it is notified.
    if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
    gm->Notify<UIShop>(UIShop::kNOTIFY::ShowSingleItem);
}
