/*
 * Runs a choice point: a layer of pooled buttons, the rules for taking one, and the countdown. A
 * touch goes through GetState, which may lead to a purchase, an object popup or an ad; then
 * TakeChoice asks for rewards and MoveToSelect rolls the chance test, records the choice, hides
 * the layer and moves the story. Requests, popups and ads answer later, so their callbacks hold a
 * Handle and the button's m_Serial and drop answers meant for an earlier use. The timer reaches
 * the layer through Notify, and its TimeOut takes the same route as a touch.
 */
#include "story_screens/UISelect.h"

#include <random>

#include "lobby/UIInterrogateLobby.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIFavorEffect.h"
#include "platform/json/Record.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/StoryInfo.h"
#include "story_screens/UISCEffectPopUp.h"
#include "story_screens/UILog.h"

namespace
{
using RewardType = VNRewardData::VNRewardType;
constexpr int kITEM_OBJECT_TYPE = 3;
constexpr int kPIN = 200;
constexpr int kSTRENGTH = 202;
constexpr int kTEXT_LACK_PIN = 1015;
constexpr int kTEXT_LACK_STRENGTH = 1016;
constexpr int kTEXT_AD_FAILED = 7507;
constexpr int kTEXT_NO_HINT_AD = 7508;

// Such a choice raises the warning in UISelect::UpdateUI instead of the hint mark. A ClearTORF
// reward next to a second reward counts as a normal rewarded choice.
bool OnlyClearTorF(const VNSelectData& d)
{
    return d.REWARD.size() == 1 && d.REWARD.front().TYPE == RewardType::ClearTORF;
}

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

// Null when the singleton doesn't exist, so callers have to check the result.
DataManager* Data() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }
StoryManager* Story() { return StoryManager::HasInstance() ? StoryManager::Instance() : nullptr; }

void Toast(int text)
{
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(text, false, false, nullptr, 0, false);
}

void LackToast(int text, UIToast::MoveType move)
{
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetLackToast(shell::BundleText(text), move, 0);
}

void NotifyTimer(UISelectTimer::kNOTIFY value)
{
    if (GameManager::HasInstance()) GameManager::Instance()->Notify<UISelectTimer>(value);
}

// True when the player's clear record of the episode already holds this choice.
bool IsClearedWith(const VNSelectData& d)
{
    DataManager* data = Data();
    const StoryData* story = data ? data->UserStoryData() : nullptr;
    if (!story) return false;
    // The first clear record with a matching INDEX decides; its SELECT list is searched and later
    // records aren't looked at.
    for (const UserClearData& clear : story->CLEAR)
        if (clear.INDEX == d.DIRECTION_INDEX)
            return std::find(clear.SELECT.begin(), clear.SELECT.end(), d.SELECT_INDEX) != clear.SELECT.end();
    return false;
}

void RecordChoice(int selectIndex)
{
    StoryManager* story = Story();
    // A replay leaves the player's recorded choices unchanged.
    if (story && !story->m_IsReplay) story->AddSelectIndex(selectIndex);
}

template <class L>
L* PushIfAbsent(const char* path)
{
    // An instance already on the screen stack is reused, so a second stamp doesn't push a second
    // popup. The result can be null, which callers check.
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<L>()) gm->Push<L>(path);
    return gm->GetObject<L>();
}
}  // namespace

// ---------------------------------------------------------------- button

void UISelectSlot::Awake()
{
    platform::ui::RegisterHandler(this, "OnTouch", [this] { OnTouch(); });
}

void UISelectSlot::Bind()
{
    // Buttons are pooled and refilled, so the widget lookup runs on the first fill and is skipped
    // afterwards.
    if (m_Bound) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    auto sprite = [root](const char* name) -> platform::ui::UISprite* {
        auto* go = FindOptional(root, name);
        return go ? go->GetComponent<platform::ui::UISprite>() : nullptr;
    };
    auto label = [root](const char* name) -> platform::ui::UILabel* {
        auto* go = FindOptional(root, name);
        return go ? go->GetComponent<platform::ui::UILabel>() : nullptr;
    };
    m_LabelOfText = label("m_LabelOfText");
    m_RootOfPay = FindOptional(root, "m_RootOfPay");
    m_SpriteOfPayIcon = sprite("m_SpriteOfPayIcon");
    m_LabelOfPay = label("m_LabelOfPay");
    m_RootOfPaid = FindOptional(root, "m_RootOfPaid");
    m_RootOfHint = FindOptional(root, "m_RootOfHint");
    m_TextureOfHint = sprite("m_TextureOfHint");
    m_OutlineOfTendency[0] = FindOptional(root, "m_OutlineOfTendency0");
    m_OutlineOfTendency[1] = FindOptional(root, "m_OutlineOfTendency1");
    m_RootOfAd = FindOptional(root, "m_RootOfAd");
    m_RootOfObject = FindOptional(root, "m_RootOfObject");
    m_SpriteOfObject = sprite("m_SpriteOfObject");
    m_SpriteOfObjectState = FindOptional(root, "m_SpriteOfObjectState");
    m_LabelOfObjectState = label("m_LabelOfObjectState");
    m_RootOfTendency = FindOptional(root, "m_RootOfTendency");
    if (auto* v = root->GetComponent<platform::ui::UITemplateValues>())
        successValue = v->GetFloat("successValue", successValue);
}

void UISelectSlot::DisposeObject()
{
    // Raising the serial makes callbacks still waiting for this button stale: one that captured 4
    // finds 5 and returns.
    ++m_Serial;
    m_Waiting = false;
    m_Caption.clear();
    UIBaseSelectSlot::DisposeObject();
}

void UISelectSlot::UpdateUI(const VNSelectData& data)
{
    Bind();
    // A refill without a DisposeObject in between must also cut off the callbacks of the former
    // choice.
    ++m_Serial;
    m_Waiting = false;
    m_Data = data;
    Show();
    haveHint = false;
    useHint = false;
    SetActive(m_OutlineOfTendency[0], false);
    SetActive(m_OutlineOfTendency[1], false);
    // Runs after m_Data and useHint are set, because it reads both; a hint revealed for the
    // previous choice is hidden here.
    UpdateState();
    // haveHint notes that there is something to reveal, while the hint itself stays hidden until
    // ShowHintEffect. The two outlines exclude each other, so if a row lists both 205 and 206, the
    // later one wins.
    for (const VNRewardData& r : data.REWARD)
    {
        if (r.TYPE == RewardType::Favor)
        {
            haveHint = true;
            if (m_TextureOfHint) m_TextureOfHint->SetSpriteName(HintSpriteName());
        }
        else if (r.TYPE == RewardType::Tendency)
        {
            haveHint = true;
            if (r.ITEM_CODE == 206)
            {
                SetActive(m_OutlineOfTendency[1], true);
                SetActive(m_OutlineOfTendency[0], false);
            }
            else if (r.ITEM_CODE == 205)
            {
                SetActive(m_OutlineOfTendency[0], true);
                SetActive(m_OutlineOfTendency[1], false);
            }
        }
    }
    // Captions stand as the script row has them (no name substitution).
    m_Caption = Story() ? Story()->GetText(data.BUTTON_INDEX) : std::string();
    if (m_LabelOfText)
    {
        m_LabelOfText->SetEnabled(true);
        m_LabelOfText->SetText(m_Caption);
    }
}

std::string UISelectSlot::HintSpriteName() const
{
    if (!m_Data) return "";
    for (const VNRewardData& r : m_Data->REWARD)
    {
        if (r.TYPE != RewardType::Favor) continue;
        // Codes below 2 share picture 05, and the others are shifted down by one: code 2 gives
        // "Icon_Story_Hint_01" and code 4 gives "Icon_Story_Hint_03". The first Favor reward
        // decides.
        if (r.ITEM_CODE < 2) return "Icon_Story_Hint_05";
        return "Icon_Story_Hint_0" + std::to_string(r.ITEM_CODE - 1);
    }
    return "";
}

UISelectSlot::kSTATE UISelectSlot::GetState() const
{
    if (!m_Data) return kSTATE::Unknown;
    const VNSelectPayData& pay = m_Data->PAY;
    DataManager* data = Data();
    // The order of these tests matters. A choice already bought is recognised before its ad flag
    // or price is read, so it isn't charged again.
    if (data && data->HasPurchaseSelect(m_Data->SELECT_INDEX) && pay.NEED_INDEX < 1000) return kSTATE::Purchased;
    if (m_Data->AD) return kSTATE::NeedAd;
    if (pay.NEED_INDEX > 1000) return kSTATE::NeedTendency;
    // Both the index and the quantity must be zero for a free choice. After this, the item's type
    // separates a plain price from an object the player has to own.
    if (pay.NEED_INDEX == 0 && pay.NEED_QTY == 0) return kSTATE::Normal;
    if (TableManager::Instance()->GetItemType(pay.NEED_INDEX) != kITEM_OBJECT_TYPE)
        return kSTATE::NeedPurchase;
    // Owning one is enough; the row's NEED_QTY isn't read for objects. Without a DataManager the
    // object counts as missing.
    return data && data->HasItemQty(pay.NEED_INDEX, 1) ? kSTATE::PurcaseObject : kSTATE::NeedObject;
}

std::string UISelectSlot::ObjectStateText() const
{
    return m_LabelOfObjectState && m_RootOfObject && m_RootOfObject->IsActiveSelf() ? m_LabelOfObjectState->GetText()
                                                                                    : std::string();
}

void UISelectSlot::UpdateState()
{
    SetActive(m_RootOfHint, useHint);
    // All marks go off first, since the button may still show those of its previous state or
    // choice.
    for (platform::GameObject* go : {m_RootOfAd, m_RootOfPay, m_RootOfPaid, m_RootOfObject, m_RootOfTendency})
        SetActive(go, false);
    m_MyState = GetState();
    if (!m_Data) return;
    const VNSelectPayData& pay = m_Data->PAY;
    switch (m_MyState)
    {
        case kSTATE::Purchased: SetActive(m_RootOfPaid, true); break;
        case kSTATE::NeedPurchase:
            SetActive(m_RootOfPay, true);
            // The pin price gives "Icon_Common_Money020"; any other item gives
            // "Icon_Common_Money010".
            if (m_SpriteOfPayIcon)
                m_SpriteOfPayIcon->SetSpriteName("Icon_Common_Money0" + std::to_string(pay.NEED_INDEX == kPIN ? 20 : 10));
            if (m_LabelOfPay) m_LabelOfPay->SetText(std::to_string(pay.NEED_QTY));
            break;
        case kSTATE::NeedObject:
        case kSTATE::PurcaseObject:
        {
            const bool owned = m_MyState == kSTATE::PurcaseObject;
            SetActive(m_RootOfObject, true);
            if (m_SpriteOfObject)
            {
                SpriteManager::Instance()->UpdateItem(m_SpriteOfObject, pay.NEED_INDEX, true);
                if (!owned) SpriteManager::Instance()->UpdateMaxSize(m_SpriteOfObject, 54);
            }
            SetActive(m_SpriteOfObjectState, owned);
            if (m_LabelOfObjectState) m_LabelOfObjectState->SetText(shell::BundleText(owned ? 1043 : 1045));
            break;
        }
        // Normal, NeedTendency and Unknown leave the marks off; NeedAd is handled just below.
        default: break;
    }
    // The ad mark tells an ad choice from a free one.
    if (m_MyState == kSTATE::NeedAd) SetActive(m_RootOfAd, true);
}

void UISelectSlot::ShowHintEffect()
{
    if (!haveHint) return;
    SetActive(m_RootOfHint, true);
    // Remembered so that a later UpdateState keeps the hint on screen; the next UpdateUI clears
    // it.
    useHint = true;
}

void UISelectSlot::OnTouch()
{
    // m_Waiting blocks touches while an object popup or an ad is open, including the touch that a
    // timeout makes.
    if (!m_Data || m_Waiting) return;
    shell::PlayBundleSfx(kSFX::CONFIRM3);
    // The state is worked out afresh instead of taken from m_MyState, because the player's items
    // or purchases may have changed since the button was drawn.
    switch (GetState())
    {
        case kSTATE::NeedPurchase: BuySelect(); break;
        case kSTATE::NeedObject: BuyObject(); break;
        case kSTATE::NeedAd: WatchAd(); break;
        default: TakeChoice(); break;
    }
}

void UISelectSlot::BuySelect()
{
    // Copied because the answer arrives later, when m_Data may already belong to another choice.
    const VNSelectData data = *m_Data;
    const int item = data.PAY.NEED_INDEX;
    DataManager* store = Data();
    if (!store || !store->HasItemQty(item, data.PAY.NEED_QTY))
    {
        // Being short of an item other than these two ends the touch without a message.
        if (item == kSTRENGTH) LackToast(kTEXT_LACK_STRENGTH, UIToast::MoveType::StrengthItem);
        else if (item == kPIN) LackToast(kTEXT_LACK_PIN, UIToast::MoveType::PackageItem);
        return;
    }
    if (item == kPIN)
    {
        EventParams params;
        EventManager::AddParams(params, "use_gem_type", "choice");
        EventManager::Instance()->AppEvent(EventManager::kEVENT_NAME::Use_gem, params);
    }
    platform::Handle<UISelectSlot> self(this);
    // The Handle covers a destroyed button. The serial covers one that still exists but has gone
    // back to the pool or been refilled.
    const uint64_t serial = m_Serial;
    NetworkManager::Instance()->ReqBuySelect(data.SELECT_INDEX, [self, serial, data] {
        UISelectSlot* s = self.Get();
        if (!s || s->m_Serial != serial) return;
        if (data.PAY.NEED_INDEX == kSTRENGTH)
            EventManager::Instance()->PurchaseAPSelectEvent(data.SELECT_INDEX, data.GROUP_CODE);
        else if (data.PAY.NEED_INDEX == kPIN)
            EventManager::Instance()->PurchasePinSelectEvent(data.SELECT_INDEX, data.GROUP_CODE);
        GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateAssetsWithSfx);
        // Paid: straight on to the bought path, never back into the charge.
        s->TakeChoice();
    });
}

void UISelectSlot::BuyObject()
{
    const VNSelectPayData pay = m_Data->PAY;
    platform::Handle<UISelectSlot> self(this);
    const uint64_t serial = m_Serial;
    // Waiting and the paused countdown belong together: both callbacks below undo them, so the
    // choice point can't time out behind the popup.
    m_Waiting = true;
    NotifyTimer(UISelectTimer::kNOTIFY::Pause);
    auto alive = [self, serial]() -> UISelectSlot* {
        UISelectSlot* s = self.Get();
        return s && s->m_Serial == serial ? s : nullptr;
    };
    auto buy = [alive, pay] {
        UISelectSlot* s = alive();
        if (!s) return;
        // Released before the price check, so a player who can't pay gets a usable button and a
        // running countdown back.
        s->m_Waiting = false;
        NotifyTimer(UISelectTimer::kNOTIFY::Resume);
        // The price is looked up by the object's index and not taken from the row. An object
        // without a price ends the purchase here.
        const std::optional<ItemQtyData> price = LocalServer::ObjectPrice(pay.NEED_INDEX);
        if (!price) return;
        DataManager* store = Data();
        if (!store || !store->HasItemQty(price->ITEM_CODE, price->QTY))
        {
            shell::PlayBundleSfx(kSFX::LOCK);
            if (price->ITEM_CODE == kPIN) LackToast(kTEXT_LACK_PIN, UIToast::MoveType::SingleItem);
            else if (price->ITEM_CODE == kSTRENGTH) LackToast(kTEXT_LACK_STRENGTH, UIToast::MoveType::StrengthItem);
            return;
        }
        shell::PlayBundleSfx(kSFX::PURCHASE);
        // The purchase event is sent even if the button is gone by then; taking the choice needs
        // the same use of the button.
        NetworkManager::Instance()->ReqBuyObject(pay.NEED_INDEX, [alive, pay] {
            EventManager::Instance()->PurchaseObjectEvent(pay.NEED_INDEX);
            // Paid: the choice is taken now, whatever the row granted.
            if (UISelectSlot* s = alive()) s->TakeChoice();
        });
    };
    auto cancel = [alive] {
        if (UISelectSlot* s = alive()) s->m_Waiting = false;
        // Outside the check on purpose: the countdown has to resume even when the button has been
        // reused.
        NotifyTimer(UISelectTimer::kNOTIFY::Resume);
    };
    // If the popup doesn't open, neither callback would come from it, so cancel is run by hand to
    // release the button and the timer.
    if (!PopupManager::Instance()->ShowNewBuyObjectPopup(pay, true, buy, cancel)) cancel();
}

void UISelectSlot::WatchAd()
{
    SoundManager::Instance()->PauseBGM();
    NotifyTimer(UISelectTimer::kNOTIFY::Pause);
    m_Waiting = true;
    platform::Handle<UISelectSlot> self(this);
    const uint64_t serial = m_Serial;
    AdmobManager::Instance()->ShowRewardedVideo([self, serial](AdmobManager::kSTATE state) {
        // Comes before the stale check, so the music returns even when the choice point has ended
        // during the ad.
        SoundManager::Instance()->ResumeBGM();
        UISelectSlot* s = self.Get();
        // A result after the choice point ended does nothing.
        if (!s || s->m_Serial != serial) return;
        s->OnAdResult(static_cast<int>(state));
    });
}

void UISelectSlot::OnAdResult(int value)
{
    m_Waiting = false;
    NotifyTimer(UISelectTimer::kNOTIFY::Resume);
    const auto state = static_cast<AdmobManager::kSTATE>(value);
    // The two failure states show a message, other states without a reward just hand the button
    // back, and the remaining ones go on with the choice.
    if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay) Toast(kTEXT_AD_FAILED);
    else if (!AdmobManager::IsNotRewardState(state)) MoveToSelect();
}

void UISelectSlot::TakeChoice()
{
    if (!m_Data) return;
    const VNSelectData data = *m_Data;
    // A choice without rewards needs no server answer and moves on at once.
    if (data.REWARD.empty()) return MoveToSelect();
    UIInterrogateLobby::TakeChoiceResult(data.REWARD);
    // A choice already in the clear record skips the reward request, so it isn't granted again.
    // TakeChoiceResult above has run in both cases.
    if (IsClearedWith(data)) return MoveToSelect();
    platform::Handle<UISelectSlot> self(this);
    const uint64_t serial = m_Serial;
    NetworkManager::Instance()->ReqRewardSelect(data.SELECT_INDEX, [self, serial](const platform::json::Json& node) {
        UISelectSlot* s = self.Get();
        if (!s || s->m_Serial != serial) return;
        // An empty answer skips the effect but not the move; otherwise the story would stop at
        // this choice.
        if (node.is_object() && !node.empty()) ShowRewardStatistics(ReadRewardNode(node));
        s->MoveToSelect();
    });
}

std::vector<SelectRewardData> UISelectSlot::ReadRewardNode(const platform::json::Json& node)
{
    std::vector<SelectRewardData> out;
    if (!node.is_object()) return out;
    // The keys are ignored and members that aren't objects are skipped: {"a": {...}, "b": 3} gives
    // one entry.
    for (const auto& [key, child] : node.items())
        if (child.is_object()) out.push_back(platform::json::ReadNew<SelectRewardData>(child));
    return out;
}

void UISelectSlot::ShowRewardStatistics(const std::vector<SelectRewardData>& list)
{
    UIFavorEffect::Open(list, nullptr);
    bool tendency = false;
    // The top bar is animated when at least one entry has type 2, and then for the entries with
    // code 205 or 206.
    for (const SelectRewardData& r : list) tendency = tendency || static_cast<int>(r.TYPE) == 2;
    if (!tendency) return;
    UITopBar* bar = GameManager::Instance()->GetObject<UITopBar>();
    if (!bar) return;
    for (const SelectRewardData& r : list)
        if (r.ITEM_CODE == 205 || r.ITEM_CODE == 206) bar->TempUpdateEffect(r.ITEM_CODE, r.QTY, true);
}

void UISelectSlot::AddOpenCall(int selectIdx)
{
    // These four choices send an extra request; other indices do nothing.
    if (selectIdx == 158 || selectIdx == 375 || selectIdx == 388 || selectIdx == 445)
        NetworkManager::Instance()->ReqOpenSelectCall(selectIdx, nullptr);
}

void UISelectSlot::MoveToSelect()
{
    StoryManager* story = Story();
    if (!m_Data || !story) return;
    const int button = m_Data->BUTTON_INDEX;
    const int failIndex = story->GetFailIndex(button);
    // The chance value is read from the row after the button's row, which is also where a success
    // leads: button row 40 uses row 41.
    const int chance = story->GetSelectTorFValue(button + 1);
    static std::mt19937 engine{std::random_device{}()};
    // A zero chance value means there is no test, so no number is drawn. The engine is static and
    // seeded once for all buttons.
    const float roll = chance != 0 ? std::uniform_real_distribution<float>(0.0f, 1.0f)(engine) : 0.0f;
    MoveToSelect(failIndex, chance, roll);
}

// Takes the numbers as arguments, so a given roll leads to a fixed result. The chance value
// selects the kind of test, while the roll is compared with successValue from the template.
void UISelectSlot::MoveToSelect(int failIndex, int chanceValue, float roll)
{
    StoryManager* story = Story();
    if (!m_Data || !story) return;
    const VNSelectData data = *m_Data;  // hiding the layer returns this button to its pool
    const int current = story->GetCurrentIndex();
    int target = data.BUTTON_INDEX + 1;
    auto stamp = [](UISCEffectPopUp::EFFECTTYPE type) {
        if (UISCEffectPopUp* p = PushIfAbsent<UISCEffectPopUp>(Constants::kPREFAB_UI_SCEFFECTPOPUP))
            p->Notify(type);
    };
    // With no fail row and a value of 1 the test can't be lost, so the roll is ignored and the
    // success stamp is shown.
    if (failIndex == 0 && chanceValue == 1)
    {
        RecordChoice(data.SELECT_INDEX);
        stamp(UISCEffectPopUp::EFFECTTYPE::SUCCESS);
    }
    else if (chanceValue != 0)
    {
        shell::PlaySfx("success");
        // A roll equal to the limit still succeeds: with successValue 0.5, a roll of 0.5 goes to
        // the row after the button and 0.75 goes to failIndex.
        if (roll > successValue)
        {
            target = failIndex;
            RecordChoice(data.SELECT_INDEX);
            stamp(UISCEffectPopUp::EFFECTTYPE::FAIL);
            // A replay shows the fail stamp and follows the fail row, but takes no loss.
            if (!story->m_IsReplay) StoryInfo::ApplyLoss(*story);
        }
        else
        {
            RecordChoice(data.SELECT_INDEX);
            stamp(UISCEffectPopUp::EFFECTTYPE::SUCCESS);
        }
    }
    else
        RecordChoice(data.SELECT_INDEX);
    AddOpenCall(data.SELECT_INDEX);
    // The layer closes before the story moves, so a choice layer opened by the next rows isn't the
    // one being hidden. From here on the code uses locals, not members.
    if (UIBaseSelect* layer = story->m_Select.Get()) layer->Hide();
    story->MoveToSelect(current, target);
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
    // Handles whose button is gone, or is of another type, are left out, so the result can be
    // shorter than m_List.
    for (const auto& h : m_List)
        if (auto* s = dynamic_cast<UISelectSlot*>(h.Get())) out.push_back(s);
    return out;
}

void UISelect::UpdateUI(std::vector<VNSelectData> list, float timeLimit)
{
    StoryManager* story = Story();
    // In a replay the first listed choice that the player has taken before is followed without
    // showing buttons: button row 12 continues at row 13.
    if (story && story->m_IsReplay && Data())
        for (const VNSelectData& d : list)
            if (Data()->IsSelectedIndex(d.SELECT_INDEX))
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
    // Moves the list away, so the group code and both flags have to be worked out before this
    // call.
    UIBaseSelect::UpdateUI(std::move(list), timeLimit);
    SetActive(m_RootOfWarning, warning);
    SetActive(m_RootOfHint, hint);
}

void UISelect::ShowTimeLimit(float timeLimit)
{
    // Zero means no time limit. A timer already on the stack is kept and its remaining time isn't
    // reset.
    if (timeLimit == 0) return;
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UISelectTimer>()) return;
    gm->Push<UISelectTimer>([timeLimit](UISelectTimer* t) { t->UpdateUI(timeLimit); },
                            Constants::kPREFAB_UI_STORY_SELECT_TIMER);
}

void UISelect::Hide()
{
    // The timer goes first, so it can't report a timeout to a layer that is closing.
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

// Picks the rewarded button whose first reward has the smallest quantity, the earlier one on a
// tie. If all those quantities are equal, or nothing is rewarded, the first button of the layer is
// taken. Quantities 3, 1, 1 pick the second button; 2, 2 pick the first.
UISelectSlot* UISelect::TimeOutPick() const
{
    std::vector<UISelectSlot*> slots = Slots();
    if (slots.empty()) return nullptr;
    std::vector<UISelectSlot*> rewarded;
    for (UISelectSlot* s : slots)
        if (s->GetData() && !s->GetData()->REWARD.empty()) rewarded.push_back(s);
    if (rewarded.empty()) return slots.front();
    auto first = [](UISelectSlot* s) { return s->GetData()->REWARD.front().QTY; };
    int least = first(rewarded.front());
    for (UISelectSlot* s : rewarded) least = std::min(least, first(s));
    bool allLeast = true;
    for (UISelectSlot* s : rewarded) allLeast = allLeast && first(s) == least;
    if (allLeast) return slots.front();
    for (UISelectSlot* s : rewarded)
        if (first(s) == least) return s;
    return slots.front();
}

// Uses the normal touch path, so a timed-out choice with a price or an ad still goes through that
// step. An empty layer gives null, which OnSelect ignores.
void UISelect::TimeOut() { OnSelect(TimeOutPick()); }

void UISelect::ShowHint()
{
    for (UISelectSlot* s : Slots())
        if (s->GetData() && !s->GetData()->REWARD.empty()) s->ShowHintEffect();
    shell::PlayBundleSfx(kSFX::HINT);
    // The hint button goes away once the hints are out, so a second item isn't spent on the same
    // choices.
    SetActive(m_RootOfHint, false);
}

void UISelect::OnTouchHint()
{
    shell::PlayBundleSfx(kSFX::CONFIRM2);
    platform::Handle<UISelect> self(this);
    if (Data() && Data()->HasItemQty(kHINT_ITEM, 1))
    {
        shell::PlayBundleSfx(kSFX::HINTCLICK);
        // Copied because the event is sent even if the layer no longer exists when the answer
        // arrives.
        const int group = m_GroupCode;
        NetworkManager::Instance()->ReqUseHint([self, group] {
            EventManager::Instance()->UseHintEvent(group);
            // A hidden layer can still have a live handle, so its active flag is checked too
            // before hints are revealed.
            if (UISelect* s = self.Get(); s && s->GetGameObject()->IsActiveSelf()) s->ShowHint();
        });
        return;
    }
    auto text = [](int id) { return shell::BundleText(id); };
    PopupManager::Instance()->ShowHintADPopup(
        text(1053), text(1055), text(1057), text(1123), text(1059), true, true,
        [self] {
            if (UISelect* s = self.Get()) s->WatchHintAd();
        },
        [] {
            GameManager* gm = GameManager::Instance();
            if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
            gm->Notify<UIShop>(UIShop::kNOTIFY::ShowPackage);
        });
}

void UISelect::WatchHintAd()
{
    const ::UserData* user = Data() ? Data()->UserData() : nullptr;
    // Missing user data is treated like having no hint ads left.
    if (!user || user->AD.HINT_AD_COUNT <= 0)
    {
        Toast(kTEXT_NO_HINT_AD);
        return;
    }
    shell::PlayBundleSfx(kSFX::CONFIRM);
    AdmobManager::Instance()->ShowRewardedVideo([](AdmobManager::kSTATE state) {
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
            Toast(kTEXT_AD_FAILED);
        else if (!AdmobManager::IsNotRewardState(state))
            // The ad grants a hint item; the hints wait for the player's next tap.
            NetworkManager::Instance()->ReqShowHintAD([] { SoundManager::Instance()->ResumeBGM(); });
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
    // Rearms the countdown completely, so a pause or timeout from an earlier use doesn't carry
    // over.
    m_Duration = m_RemainTime = time;
    m_IsPause = false;
    m_Fired = false;
}

void UISelectTimer::Notify(Enum code)
{
    if (!code.Is<kNOTIFY>()) return;
    // Pause is a flag and not a counter: one Resume ends it, however many Pause calls came before.
    if (code == kNOTIFY::Pause) m_IsPause = true;
    else if (code == kNOTIFY::Resume) m_IsPause = false;
}

bool UISelectTimer::IsCovered()
{
    GameManager* gm = GameManager::Instance();
    // These screens stop the countdown only while they are up, without touching m_IsPause, so no
    // matching Resume is needed.
    if (gm->IsActivePopup() || gm->HasKey<UILog>() || gm->HasKey<UIShop>()) return true;
    return AdmobManager::HasInstance() && AdmobManager::Instance()->IsBusy();
}

void UISelectTimer::FixedUpdate() { Step(static_cast<float>(platform::Clock::Get().FixedDeltaTime())); }

void UISelectTimer::Step(float dt)
{
    // A timer that hasn't been given a positive time doesn't run, and one that has fired stays
    // stopped until UpdateUI.
    if (m_IsPause || m_Fired || m_Duration <= 0 || IsCovered()) return;
    m_RemainTime -= dt;
    auto fill = [this](float value) {
        if (auto* bar = m_Bar.Get())
            if (auto* s = bar->GetComponent<platform::ui::UISprite>()) s->SetFillAmount(value);
    };
    if (m_RemainTime <= 0)
    {
        m_RemainTime = 0;
        // Set before the Notify below, so a step that happens during the timeout handling can't
        // fire a second time.
        m_Fired = true;
        fill(0);
        GameManager* gm = GameManager::Instance();
        platform::Handle<UISelectTimer> self(this);
        gm->Notify<UISelect>(UISelect::kNOTIFY::TimeOut);
        // Taking the choice may hide the layer, which pops this timer, so the handle is tested
        // first. If the timeout opened a popup or an ad instead, the timer is still there and is
        // removed here.
        if (self) gm->Pop<UISelectTimer>();
        return;
    }
    fill(Fill());
}
