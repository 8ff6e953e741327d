#include "story_screens/UISelect.h"

#include "lobby/UIInterrogateLobby.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "story/StoryManager.h"

namespace
{
using RewardType = VNRewardData::VNRewardType;
constexpr int kHINT_ITEM = 201;

bool OnlyClearTorF(const VNSelectData& d)
{
    return d.REWARD.size() == 1 && d.REWARD.front().TYPE == RewardType::ClearTORF;
}

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- button

void UISelectSlot::Awake()
{
    platform::ui::RegisterHandler(this, "OnTouch", [this] { OnTouch(); });
}

void UISelectSlot::Bind()
{
    if (m_Bound) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    if (auto* go = FindOptional(root, "m_LabelOfText")) m_LabelOfText = go->GetComponent<platform::ui::UILabel>();
    m_RootOfPay = FindOptional(root, "m_RootOfPay");
    if (auto* go = FindOptional(root, "m_SpriteOfPayIcon")) m_SpriteOfPayIcon = go->GetComponent<platform::ui::UISprite>();
    if (auto* go = FindOptional(root, "m_LabelOfPay")) m_LabelOfPay = go->GetComponent<platform::ui::UILabel>();
    m_RootOfPaid = FindOptional(root, "m_RootOfPaid");
    m_RootOfHint = FindOptional(root, "m_RootOfHint");
    m_RootOfAd = FindOptional(root, "m_RootOfAd");
}

void UISelectSlot::DisposeObject()
{
    m_Caption.clear();
    UIBaseSelectSlot::DisposeObject();
}

void UISelectSlot::UpdateUI(const VNSelectData& data)
{
    Bind();
    m_Data = data;
    Show();
    haveHint = false;
    useHint = false;
    UpdateState();
    for (const VNRewardData& r : data.REWARD)
        if (r.TYPE == RewardType::Favor || r.TYPE == RewardType::Tendency) haveHint = true;
    // Captions stand as the script row has them (no name substitution).
    m_Caption = StoryManager::HasInstance() ? StoryManager::Instance()->GetText(data.BUTTON_INDEX) : std::string();
    if (m_LabelOfText)
    {
        m_LabelOfText->SetEnabled(true);
        m_LabelOfText->SetText(m_Caption);
    }
}

UISelectSlot::kSTATE UISelectSlot::GetState() const
{
    if (!m_Data) return kSTATE::Unknown;
    const VNSelectPayData& pay = m_Data->PAY;
    if (DataManager::HasInstance() && DataManager::Instance()->HasPurchaseSelect(m_Data->SELECT_INDEX) &&
        pay.NEED_INDEX < 1000)
        return kSTATE::Purchased;
    if (m_Data->AD) return kSTATE::NeedAd;
    if (pay.NEED_INDEX > 1000) return kSTATE::NeedTendency;
    if (pay.NEED_INDEX == 0 && pay.NEED_QTY == 0) return kSTATE::Normal;
    return kSTATE::NeedPurchase;
}

void UISelectSlot::UpdateState()
{
    SetActive(m_RootOfHint, useHint);
    SetActive(m_RootOfAd, false);
    SetActive(m_RootOfPay, false);
    SetActive(m_RootOfPaid, false);
    m_MyState = GetState();
    if (m_MyState == kSTATE::Purchased) SetActive(m_RootOfPaid, true);
    if (m_MyState == kSTATE::NeedPurchase && m_Data)
    {
        SetActive(m_RootOfPay, true);
        if (m_SpriteOfPayIcon)
            m_SpriteOfPayIcon->SetSpriteName("Icon_Common_Money0" + std::to_string(m_Data->PAY.NEED_INDEX == 200 ? 20 : 10));
        if (m_LabelOfPay) m_LabelOfPay->SetText(std::to_string(m_Data->PAY.NEED_QTY));
    }
}

void UISelectSlot::ShowHintEffect()
{
    if (!haveHint) return;
    SetActive(m_RootOfHint, true);
    useHint = true;
}

void UISelectSlot::OnTouch()
{
    if (!m_Data) return;
    // Paid, ad and object choices need the shop and ad screens; until they are wired the
    // button refuses rather than giving the branch away.
    kSTATE state = GetState();
    if (state == kSTATE::NeedPurchase || state == kSTATE::NeedAd || state == kSTATE::NeedObject)
    {
        platform::Log::Warning("choice " + std::to_string(m_Data->SELECT_INDEX) + " needs a payment");
        return;
    }
    MoveToSelect();
}

void UISelectSlot::MoveToSelect()
{
    if (!m_Data || !StoryManager::HasInstance()) return;
    StoryManager* story = StoryManager::Instance();
    VNSelectData data = *m_Data;  // hiding the layer returns this button to its pool
    if (!story->m_IsReplay) story->AddSelectIndex(data.SELECT_INDEX);
    UIInterrogateLobby::TakeChoiceResult(data.REWARD);
    if (UIBaseSelect* layer = story->m_Select.Get()) layer->Hide();
    story->MoveToSelect(story->GetCurrentIndex(), data.BUTTON_INDEX + 1);
}

// ---------------------------------------------------------------- layer

void UISelect::Initialization()
{
    UIBaseSelect::Initialization();
    using platform::ui::FindOptional;
    m_RootOfHint = FindOptional(GetGameObject(), "m_RootOfHint");
    m_RootOfWarning = FindOptional(GetGameObject(), "m_RootOfWarning");
    platform::ui::RegisterHandler(this, "OnTouchHint", [this] { OnTouchHint(); });
}

std::vector<UISelectSlot*> UISelect::Slots() const
{
    std::vector<UISelectSlot*> out;
    for (const auto& h : m_List)
        if (auto* s = dynamic_cast<UISelectSlot*>(h.Get())) out.push_back(s);
    return out;
}

void UISelect::UpdateUI(std::vector<VNSelectData> list, float timeLimit)
{
    StoryManager* story = StoryManager::HasInstance() ? StoryManager::Instance() : nullptr;
    if (story && story->m_IsReplay && DataManager::HasInstance())
        for (const VNSelectData& d : list)
            if (DataManager::Instance()->IsSelectedIndex(d.SELECT_INDEX))
            {
                Hide();
                story->MoveToSelect(story->GetCurrentIndex(), d.BUTTON_INDEX + 1);
                return;
            }
    m_GroupCode = list.empty() ? 0 : list.front().GROUP_CODE;
    bool warning = false, hint = false;
    for (const VNSelectData& d : list)
    {
        if (OnlyClearTorF(d)) warning = true;
        else if (!d.REWARD.empty()) hint = true;
    }
    UIBaseSelect::UpdateUI(std::move(list), timeLimit);
    SetActive(m_RootOfWarning, warning);
    SetActive(m_RootOfHint, hint);
}

void UISelect::ShowTimeLimit(float timeLimit)
{
    if (timeLimit == 0) return;
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UISelectTimer>()) return;
    gm->Push<UISelectTimer>([timeLimit](UISelectTimer* t) { t->UpdateUI(timeLimit); },
                            Constants::kPREFAB_UI_STORY_SELECT_TIMER);
}

void UISelect::Hide()
{
    if (GameManager::HasInstance()) GameManager::Instance()->Pop<UISelectTimer>();
    UIBaseSelect::Hide();
}

void UISelect::Notify(Enum code)
{
    if (!code.Is<kNOTIFY>()) return;
    if (code == kNOTIFY::TimeOut) TimeOut();
    else if (code == kNOTIFY::ShowHint) ShowHint();
}

void UISelect::OnSelect(UISelectSlot* slot)
{
    if (slot) slot->OnTouch();
}

void UISelect::TimeOut()
{
    std::vector<UISelectSlot*> slots = Slots();
    if (slots.empty()) return;
    std::vector<UISelectSlot*> rewarded;
    for (UISelectSlot* s : slots)
        if (s->GetData() && !s->GetData()->REWARD.empty()) rewarded.push_back(s);
    UISelectSlot* pick = slots.front();
    if (!rewarded.empty())
    {
        int least = rewarded.front()->GetData()->REWARD.front().QTY;
        bool allSame = true;
        for (UISelectSlot* s : rewarded)
        {
            int q = s->GetData()->REWARD.front().QTY;
            least = std::min(least, q);
            allSame = allSame && q == rewarded.front()->GetData()->REWARD.front().QTY;
        }
        if (!allSame)
            for (UISelectSlot* s : rewarded)
                if (s->GetData()->REWARD.front().QTY == least)
                {
                    pick = s;
                    break;
                }
    }
    OnSelect(pick);
}

void UISelect::ShowHint()
{
    for (UISelectSlot* s : Slots()) s->ShowHintEffect();
    SetActive(m_RootOfHint, false);
}

void UISelect::OnTouchHint()
{
    if (!DataManager::HasInstance() || !DataManager::Instance()->HasItemQty(kHINT_ITEM, 1))
    {
        platform::Log::Notice("no hint item held");
        return;
    }
    platform::Handle<UISelect> self(this);
    NetworkManager::Instance()->ReqUseHint([self] {
        if (UISelect* s = self.Get()) s->ShowHint();
    });
}

// ---------------------------------------------------------------- countdown

void UISelectTimer::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    m_Bar = platform::ui::FindOptional(GetGameObject(), "m_SpriteOfSlider");
}

void UISelectTimer::UpdateUI(float time)
{
    m_Duration = m_RemainTime = time;
    m_IsPause = false;
    m_Fired = false;
}

void UISelectTimer::Notify(Enum code)
{
    if (code == kNOTIFY::Pause) m_IsPause = true;
    else if (code == kNOTIFY::Resume) m_IsPause = false;
}

void UISelectTimer::Update()
{
    if (m_IsPause || m_Fired || m_Duration <= 0) return;
    m_RemainTime -= static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_RemainTime <= 0)
    {
        m_RemainTime = 0;
        m_Fired = true;
        if (auto* bar = m_Bar.Get())
            if (auto* s = bar->GetComponent<platform::ui::UISprite>()) s->SetFillAmount(0);
        GameManager* gm = GameManager::Instance();
        gm->Notify<UISelect>(UISelect::kNOTIFY::TimeOut);
        gm->Pop<UISelectTimer>();
        return;
    }
    if (auto* bar = m_Bar.Get())
        if (auto* s = bar->GetComponent<platform::ui::UISprite>()) s->SetFillAmount(Fill());
}
