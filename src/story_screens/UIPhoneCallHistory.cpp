/*
 * Lists calls as pooled buttons and takes a tap through checking, buying and entering one.
 * InitMyRecord pops a button per call, and InitMySlot works out its condition, then its state,
 * then its look, each step reading the one before. Server replies come back through handles,
 * recompute the state from the user record and redraw. ClearHistory must hand the buttons back
 * before the list is filled again.
 */
#include "story_screens/UIPhoneCallHistory.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/PriceCheck.h"
#include "story_screens/UIPhoneCallLobby.h"

namespace
{
// Null when the object is absent or lacks the component, so each widget is tested before use.
template <class T>
T* Find(platform::GameObject* root, const char* name)
{
    platform::GameObject* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

bool Holds(const std::vector<IndexTimeData>& list, int index)
{
    return std::any_of(list.begin(), list.end(), [index](const IndexTimeData& e) { return e.INDEX == index; });
}

// The number after "_EPISODE_" in a script file name; 0 without one.
int EpisodeNumber(const std::string& file)
{
    static const std::string kMARK = "_EPISODE_";
    const size_t at = file.find(kMARK);
    if (at == std::string::npos) return 0;
    int n = 0;
    // Stops at the first character that is not a digit: "A_EPISODE_203_B" builds 2, 20, 203. The
    // cast keeps isdigit defined for characters with negative values.
    for (size_t i = at + kMARK.size(); i < file.size() && std::isdigit(static_cast<unsigned char>(file[i])); ++i)
        n = n * 10 + (file[i] - '0');
    return n;
}

void SetText(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
}  // namespace

// ---- call button

void UIPhoneCallSlot::Awake() { Bind(); }

void UIPhoneCallSlot::Bind()
{
    // Pooled buttons are filled many times, but lookup and handler registration happen once per
    // object.
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    m_NameLabel = Find<platform::ui::UILabel>(root, "m_NameLabel");
    m_ContentLabel = Find<platform::ui::UILabel>(root, "m_ContentLabel");
    m_ConditionLabel = Find<platform::ui::UILabel>(root, "m_ConditionLabel");
    m_InactiveObj = platform::ui::FindOptional(root, "m_InactiveObj");
    m_NotiObj = platform::ui::FindOptional(root, "m_NotiObj");
    m_ButtonSprite = Find<platform::ui::UISprite>(root, "m_ButtonSprite");
    platform::ui::RegisterHandler(this, "OnClickButton", [this] { OnClickButton(); });
}

void UIPhoneCallSlot::InitMySlot(const DirectionData& data, platform::Vec3 position)
{
    Bind();
    m_MyDirData = data;
    // Integer division takes the hundreds: episode 203 gives 203 / 100 + 1 = 3, and a file without
    // a number gives 1. The code doubles as the text id of the name and is later passed to
    // StoryManager with the call.
    a_CharCode = EpisodeNumber(data.DIRECTION_FILE) / 100 + 1;
    SetText(m_NameLabel, shell::BundleText(a_CharCode));
    SetText(m_ContentLabel, shell::BundleText(data.STRING_INDEX));
    // Keep this order: the state depends on the condition, and the look depends on both.
    CheckMyCondition();
    CheckMyState();
    UpdateMyBtn();
    GetTransform().SetLocalPosition(position);
    Show();
}

void UIPhoneCallSlot::CheckMyCondition()
{
    m_MyCondition = MyCondition::None;
    if (!m_MyDirData || m_MyDirData->IF.empty()) return;
    const int kind = static_cast<int>(m_MyDirData->IF.front().NEED_TYPE);
    // NEED_TYPE is cast by number, so the values of MyCondition must stay in step with those of
    // IfData. A type outside 1 to 5 leaves None.
    if (kind >= 1 && kind <= 5) m_MyCondition = MyCondition(kind);
}

void UIPhoneCallSlot::CheckMyState()
{
    const UserData* user = DataManager::Instance()->UserData();
    // Without data or a user record the button keeps its earlier state.
    if (!m_MyDirData || !user) return;
    const StoryData& story = user->STORY;
    const int index = m_MyDirData->INDEX;
    // A call without a condition never becomes NeedBuy: it counts as new until it is bought,
    // whatever CHECKED_CALL holds.
    if (m_MyCondition == MyCondition::None)
        m_MyState = Holds(story.PURCHASE_STORY, index) ? ButtonState::Playable : ButtonState::NeedCheck;
    else if (!IsCallConditionMet(*user, *m_MyDirData))
        m_MyState = ButtonState::Locked;
    else if (Holds(story.PURCHASE_STORY, index))
        m_MyState = ButtonState::Playable;
    else
        m_MyState = Holds(story.CHECKED_CALL, index) ? ButtonState::NeedBuy : ButtonState::NeedCheck;
}

void UIPhoneCallSlot::UpdateMyBtn()
{
    // Sets all three parts on each redraw, so nothing is left over from the former state.
    // NeedCheck and NeedBuy differ only by the new mark.
    auto look = [this](bool locked, bool isNew, const std::string& sprite) {
        if (m_InactiveObj) m_InactiveObj->SetActive(locked);
        if (m_NotiObj) m_NotiObj->SetActive(isNew);
        // A call not yet bought and one bought to replay differ by their panel.
        if (m_ButtonSprite) SpriteManager::Instance()->UpdateCommon(m_ButtonSprite, sprite, false, 0);
    };
    switch (m_MyState)
    {
        case ButtonState::Playable: look(false, false, m_PlayedCall); break;
        case ButtonState::NeedBuy: look(false, false, m_NewCall); break;
        case ButtonState::NeedCheck: look(false, true, m_NewCall); break;
        case ButtonState::Locked: look(true, false, m_NewCall); break;
        default: break;
    }
    PrintMyNeedData();
}

void UIPhoneCallSlot::PrintMyNeedData()
{
    if (!m_MyDirData || m_MyDirData->IF.empty() || !m_ConditionLabel) return;
    const IfData& c = m_MyDirData->IF.front();
    auto text = [](int id, const std::string& arg) { return TextManager::FormatText(shell::BundleText(id), {arg}); };
    switch (m_MyCondition)
    {
        case MyCondition::Obedience:
        {
            const int max = TableManager::Instance()->GetMaxFavor(c.NEED_INDEX);
            // A need of 300 with a maximum of 400 shows 75. The cast makes this a floating-point
            // division, the result is cut rather than rounded, and a maximum of 0 shows 0 instead
            // of dividing by it.
            const int percent = max == 0 ? 0 : static_cast<int>(c.NEED_QTY / static_cast<double>(max) * 100.0);
            m_ConditionLabel->SetText(text(1233, std::to_string(percent)));
            break;
        }
        case MyCondition::Tendency:
            m_ConditionLabel->SetText(text(c.NEED_INDEX == 206 ? 1235 : 1236, std::to_string(c.NEED_QTY)));
            break;
        case MyCondition::SceneNum:
            // Above 1000 only the last digit is shown, so 1003 reads as 3 with text 1229; 1000 and
            // below are shown whole with text 1237.
            if (c.NEED_INDEX > 1000)
                m_ConditionLabel->SetText(text(1229, std::to_string(c.NEED_INDEX % 10)));
            else
                m_ConditionLabel->SetText(text(1237, std::to_string(c.NEED_INDEX)));
            break;
        case MyCondition::Item:
        {
            const ItemData* item = TableManager::Instance()->GetItemData(c.NEED_INDEX);
            // An unknown item leaves the name blank instead of reading through null.
            m_ConditionLabel->SetText(text(1234, item ? shell::BundleText(item->ITEM_NAME) : std::string()));
            break;
        }
        case MyCondition::Select:
        {
            // These four indices have a fixed text each; for another index the label keeps what it
            // had.
            const int id = c.NEED_INDEX == 158 ? 1245 : c.NEED_INDEX == 375 ? 1247 : c.NEED_INDEX == 388 ? 1246
                         : c.NEED_INDEX == 445 ? 1248 : 0;
            if (id) m_ConditionLabel->SetText(shell::BundleText(id));
            break;
        }
        default: break;
    }
}

void UIPhoneCallSlot::OnClickButton()
{
    if (!m_MyDirData) return;
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    // Replies may arrive after the button is gone, so they hold a handle and test it instead of
    // capturing this.
    platform::Handle<UIPhoneCallSlot> self(this);
    switch (m_MyState)
    {
        case ButtonState::Locked: return;
        case ButtonState::Playable: EnterCallStory(m_MyDirData->INDEX, nullptr); return;
        case ButtonState::NeedCheck:
            // One tap on a new call does both steps: the check is sent, and Buy follows without
            // waiting for the reply. The reply redraws the button, which loses its new mark once
            // CHECKED_CALL holds the call.
            NetworkManager::Instance()->ReqCheckPhonePopup(m_MyDirData->INDEX, [self] {
                if (UIPhoneCallSlot* s = self.Get())
                {
                    s->CheckMyCondition();
                    s->CheckMyState();
                    s->UpdateMyBtn();
                }
            });
            Buy();
            return;
        case ButtonState::NeedBuy:
        case ButtonState::FreeOfCharge: Buy(); return;
        default: return;
    }
}

void UIPhoneCallSlot::Buy()
{
    if (!m_MyDirData) return;
    platform::Handle<UIPhoneCallSlot> self(this);
    // Copied because ResetSlot may empty m_MyDirData while the popup or the request is still open.
    const int index = m_MyDirData->INDEX;
    auto request = [self, index] {
        NetworkManager::Instance()->ReqBuySubStory(index, [self] {
            if (UIPhoneCallSlot* s = self.Get()) s->AfterPurchase();
        });
    };
    const PayData pay = m_MyDirData->PAY.value_or(PayData{});
    // A missing PAY counts as price 0, and a free call is requested with no popup.
    if (pay.NEED_QTY == 0)
    {
        request();
        return;
    }
    PopupManager::Instance()->PhoneBuyPopup(
        m_MyDirData->STRING_INDEX, pay.NEED_INDEX, pay.NEED_QTY,
        [pay, request] {
            // The price is checked against the item it is paid in.
            if (price_check::HoldsOrToast(pay)) request();
        },
        nullptr);
}

void UIPhoneCallSlot::AfterPurchase()
{
    // ClearHistory may have reset the button between request and reply; it then has no call to
    // enter.
    if (!m_MyDirData) return;
    EventManager::Instance()->StartStoryEvent(m_MyDirData->DIRECTION_FILE);
    // Has to precede EnterCallStory, which refuses a call that is not Playable; the state turns
    // Playable once PURCHASE_STORY holds the index.
    CheckMyState();
    UpdateMyBtn();
    GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateAssetsWithSfx);
    EnterCallStory(m_MyDirData->INDEX, nullptr);
}

void UIPhoneCallSlot::EnterCallStory(int index, std::function<void()> callback)
{
    if (m_MyState != ButtonState::Playable) return;
    GameManager* gm = GameManager::Instance();
    // Hidden and not popped, so the list and its buttons stay in place during the call.
    gm->Hide<UIPhoneCallHistory>();
    gm->Hide<UITopBar>();
    // Wrapped because the callback may be empty, as it is for both calls made from this class, and
    // calling an empty function would throw.
    StoryManager::Instance()->EnterCallStory(index, a_CharCode, [callback] {
        if (callback) callback();
    });
}

void UIPhoneCallSlot::ResetSlot()
{
    SetText(m_NameLabel, "");
    SetText(m_ContentLabel, "");
    if (m_InactiveObj) m_InactiveObj->SetActive(true);
    if (m_ButtonSprite) m_ButtonSprite->SetSpriteName("strength");
    // With no data a tap returns at once, so a pooled button can't start its former call.
    m_MyDirData.reset();
    m_MyState = ButtonState::Locked;
}

// ---- call list

void UIPhoneCallHistory::Initialization()
{
    SLayer::Initialization();
    m_GridObj = platform::ui::FindOptional(GetGameObject(), "m_GridObj");
    platform::ui::RegisterHandler(this, "OnClickBack", [this] { OnClickBack(); });
}

void UIPhoneCallHistory::Show()
{
    SLayer::Show();
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("PHONE"));
}

void UIPhoneCallHistory::InitMyRecord(const std::vector<DirectionData>* list)
{
    if (!list)
    {
        platform::Log::Error("[ERROR!] UIPhoneCallHistory: no calls to list");
        return;
    }
    // Without a grid object the buttons hang directly under the layer.
    platform::Transform* parent = m_GridObj ? &m_GridObj->GetTransform() : &GetTransform();
    for (size_t i = 0; i < list->size(); ++i)
    {
        auto* slot = PoolManager::Instance()->Pop<UIPhoneCallSlot>(parent);
        if (!slot) break;
        const float x = i % 2 == 0 ? -170.f : 170.f;
        // Two columns, with i / 2 as the row: button 0 sits at (-170, 0), 1 at (170, 0), 2 at
        // (-170, -200) and 5 at (170, -400).
        slot->InitMySlot((*list)[i], {x, -200.f * static_cast<float>(i / 2), 0.f});
        // Appends without clearing. A second fill without ClearHistory would lay new buttons over
        // the old ones, since positions start again from the first row.
        m_MySlotList.push_back(slot);
    }
    if (m_GridObj)
        if (auto* scroll = m_GridObj->GetComponentInParent<platform::ui::UIScrollView>()) scroll->ResetPosition();
}

void UIPhoneCallHistory::ClearHistory()
{
    for (UIPhoneCallSlot* slot : m_MySlotList)
    {
        // Reset while the button is still ours; after Push the pool may give it to someone else.
        slot->ResetSlot();
        PoolManager::Instance()->Push<UIPhoneCallSlot>(slot);
    }
    m_MySlotList.clear();
}

void UIPhoneCallHistory::OnClickBack()
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::BACK));
    // The buttons go back to the pool before the layer that holds them and their list is popped.
    ClearHistory();
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIPhoneCallHistory>();
    if (!gm->HasKey<UIPhoneCallLobby>()) gm->Push<UIPhoneCallLobby>(Constants::kPREFAB_UI_PHONE_CALL_LOBBY);
    gm->Show<UIPhoneCallLobby>();
    // Purchases and checks made here change the counts and new marks of the lobby entries, so they
    // are redrawn on return.
    gm->Notify<UIPhoneCallLobby>(UIPhoneCallLobby::NotifyType::UpdateBtns);
}
