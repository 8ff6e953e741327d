/*
 * Fills one ending entry, opens it once the ending is reached and starts its replay. InitDefault
 * stores the row and puts the slot in its locked look; UpdateIcon must follow it, since it only
 * opens the slot and reads the stored row's reward. m_IsClear and m_RewardTaken carry that result
 * to TouchReplayEnding, which enters the replay and passes on a callback that requests the reward
 * and then hides the notebook.
 */
#include "lobby/UINoteBookEndingSlot.h"

#include <functional>
#include <optional>
#include <string>

#include "data/Constants.h"
#include "story/StoryManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"

namespace
{
void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
platform::ui::UIButton* ButtonOf(platform::GameObject* go)
{
    return go ? go->GetComponent<platform::ui::UIButton>() : nullptr;
}
}  // namespace

void UINoteBookEndingSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_EndingInfo_Label = FindWidget<UILabel>(go, "Info");
    m_EndingTitle_Label = FindWidget<UILabel>(go, "Title");
    m_EndingNeed_Label = FindWidget<UILabel>(go, "Need");
    if (auto* t = FindOptional(go, "TitleSprite")) m_TitleSprite = t->GetComponent<UIWidget>();
    m_Locked_Obj = FindOptional(go, "Locked");
    m_OpenedObj = FindOptional(go, "Opened");
    m_NotiObj = FindOptional(go, "Noti");
    m_PlayBtn = FindOptional(go, "Play");
    // Colours on the template replace the ones set in the class; with no UITemplateValues
    // component the class values stay.
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_OpenTitleColor = values->GetColor("m_OpenTitleColor", m_OpenTitleColor);
        m_LockedTitleColor = values->GetColor("m_LockedTitleColor", m_LockedTitleColor);
        m_OpenTextColor = values->GetColor("m_OpenTextColor", m_OpenTextColor);
        m_LockedTextColor = values->GetColor("m_LockedTextColor", m_LockedTextColor);
    }
    if (auto* b = ButtonOf(m_PlayBtn))
    {
        // The click handler holds a handle in place of a raw this, and does nothing when the
        // handle no longer yields a slot.
        platform::Handle<UINoteBookEndingSlot> self(this);
        b->onClick.Subscribe([self] {
            if (auto* s = self.Get()) s->TouchReplayEnding();
        });
    }
}

// Resets the flags, marks, button and colours as well, because a pooled slot may still carry the
// state of another ending.
void UINoteBookEndingSlot::InitDefault(const MemoryEndingData& data)
{
    m_MyData = data;
    m_IsClear = false;
    m_RewardTaken = false;
    // Endings 136 to 142 carry their own info texts, in order from 2547.
    if (m_EndingInfo_Label && data.DIRECTION_INDEX >= 136 && data.DIRECTION_INDEX <= 142)
        m_EndingInfo_Label->SetText(shell::BundleText(2547 + data.DIRECTION_INDEX - 136));
    if (m_EndingTitle_Label) m_EndingTitle_Label->SetText(shell::BundleText(data.NAME_INDEX));
    const DirectionData* episode = StoryManager::Instance()->GetDirectionData(data.DIRECTION_INDEX);
    if (m_EndingNeed_Label)
    {
        if (episode && !episode->IF.empty())
        {
            // Just the first condition is shown, even if the episode lists more.
            const IfData& need = episode->IF.front();
            const std::string name = shell::BundleText(need.NEED_INDEX);
            std::string text;
            // Type 2 puts the name into text 2563 and type 1 into text 2564; for another type the
            // text stays empty, so the label is cleared but still active.
            if (static_cast<int>(need.NEED_TYPE) == 2) text = TextManager::FormatText(shell::BundleText(2563), {name});
            else if (static_cast<int>(need.NEED_TYPE) == 1)
                text = TextManager::FormatText(shell::BundleText(2564), {name});
            m_EndingNeed_Label->SetText(text);
            m_EndingNeed_Label->GetGameObject()->SetActive(true);
        }
        else
            m_EndingNeed_Label->GetGameObject()->SetActive(false);
    }
    SetActive(m_Locked_Obj, true);
    SetActive(m_OpenedObj, false);
    SetActive(m_NotiObj, false);
    if (auto* b = ButtonOf(m_PlayBtn)) b->SetIsEnabled(false);
    SetColors(false);
}

void UINoteBookEndingSlot::UpdateIcon(bool isClear, bool getReward)
{
    m_IsClear = isClear;
    // An ending not reached returns here and keeps the locked look that InitDefault gave it;
    // m_RewardTaken is not touched either.
    if (!isClear) return;
    SetActive(m_Locked_Obj, false);
    SetActive(m_OpenedObj, true);
    if (auto* b = ButtonOf(m_PlayBtn)) b->SetIsEnabled(true);
    SetColors(true);
    m_RewardTaken = getReward;
    // The mark promises what the replay pays: a row without a reward shows none.
    SetActive(m_NotiObj, !getReward && !m_MyData.REWARD.empty());
}

bool UINoteBookEndingSlot::IsReplayEnabled() const
{
    auto* b = ButtonOf(m_PlayBtn);
    return b && b->GetIsEnabled();
}

void UINoteBookEndingSlot::SetColors(bool open)
{
    if (m_TitleSprite) m_TitleSprite->SetColor(open ? m_OpenTitleColor : m_LockedTitleColor);
    const platform::Color text = open ? m_OpenTextColor : m_LockedTextColor;
    if (m_EndingTitle_Label) m_EndingTitle_Label->SetColor(text);
    if (m_EndingInfo_Label) m_EndingInfo_Label->SetColor(text);
}

void UINoteBookEndingSlot::TouchReplayEnding()
{
    // Backs up the disabled button: a call for an ending not reached does nothing.
    if (!m_IsClear) return;
    shell::PlaySfx("CONFIRM");
    // The index and the reward are copied into the callback, so it does not depend on this slot,
    // which may be back in the pool or hold another row by then.
    const int index = m_MyData.INDEX;
    // The first replay pays the row's first reward, the one its waiting mark stood for.
    ItemQtyData pay;
    if (!m_RewardTaken && !m_MyData.REWARD.empty()) pay = m_MyData.REWARD.front();
    StoryManager::Instance()->EnterReplay(m_MyData.DIRECTION_INDEX, [index, pay] {
        NetworkManager::Instance()->ReqMemoryEndingReward(index, pay.ITEM_CODE, pay.QTY,
                                                          [] { GameManager::Instance()->Hide<UINoteBook>(); });
    });
}

void UINoteBookEndingSlot::DisposeObject()
{
    auto* pools = PoolManager::Instance();
    // With no pool for this type the slot is just hidden.
    if (pools->HasKey<UINoteBookEndingSlot>()) pools->Push<UINoteBookEndingSlot>(this);
    else GetGameObject()->SetActive(false);
}
