/*
 * Fills one action button with the lines of a single kind, decides whether it is locked, and on a
 * click plays a random line or offers the purchase. InitMyData copies the lines and runs
 * SetMyState before SetMyUI, because the drawing reads the state just worked out. A click on a
 * closed slot goes through a popup to ProceedPurchase, whose server callback repeats that same
 * pair. Callbacks hold the slot through a Handle and test it before use.
 */
#include "lobby/UIBullyingSlot.h"

#include <algorithm>
#include <random>

#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UIInterrogateLobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "story_screens/UISpineCharacter.h"

namespace
{
std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
// The name of a kind sits at 1115 plus its number, so type 3 reads text 1118.
std::string KindName(int type) { return Text(1115 + type); }

// A missing child gives an empty handle, so users of the result test Get() before drawing.
template <class T>
platform::Handle<T> Comp(platform::GameObject* root, const char* path)
{
    platform::GameObject* go = platform::ui::FindOptional(root, path);
    return platform::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}
}  // namespace

void UIBullyingSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_LockedObject = platform::ui::FindOptional(go, "m_LockedObject");
    m_IconSprite = Comp<platform::ui::UISprite>(go, "m_IconSprite");
    // This sprite lies under the cover, so hiding the cover hides it too.
    m_LockedSprite = Comp<platform::ui::UISprite>(go, "m_LockedObject/m_LockedSprite");
    m_PartsLabel = Comp<platform::ui::UILabel>(go, "m_PartsLabel");
    platform::Handle<UIBullyingSlot> self(this);
    platform::ui::RegisterHandler(this, "OnClickMyPart", [self] {
        if (auto* s = self.Get()) s->OnClickMyPart();
    });
}

void UIBullyingSlot::DisposeObject() { if (PoolManager::HasInstance()) PoolManager::Instance()->Push<UIBullyingSlot>(this); }

bool UIBullyingSlot::IsPaid(const std::vector<CharacterLineData>& lines)
{
    // The first line alone carries the price of the whole kind. An item code of 0 with a quantity
    // of 5 still counts as paid.
    return !lines.empty() && (lines.front().PAY.ITEM_CODE != 0 || lines.front().PAY.QTY != 0);
}

UIBullyingSlot::MyState UIBullyingSlot::StateOf(const std::vector<CharacterLineData>& lines, MyState current)
{
    // With no lines or a negative character there is nothing to look up, so the state passed in
    // stands; a new slot stays Closed.
    if (lines.empty() || lines.front().CHARACTER < 0) return current;
    if (!IsPaid(lines)) return MyState::Open;
    const CharacterLineData& first = lines.front();
    const UserData* user = DataManager::Instance()->UserData();
    // Both character and kind must match: kind 2 bought for character 3 does not open kind 2 for
    // character 4. Without a user record a paid kind stays closed.
    const bool bought = user && std::any_of(user->BULLYING_ITEM.begin(), user->BULLYING_ITEM.end(), [&](const BullyingItemData& b) {
                            return b.CHAR_IDX == first.CHARACTER && b.PART_IDX == first.TYPE;
                        });
    return bought ? MyState::Open : MyState::Closed;
}

// Null leaves the slot untouched and does not show it. The lines are copied, so the caller's
// vector need not outlive the call.
void UIBullyingSlot::InitMyData(const std::vector<CharacterLineData>* lines)
{
    if (!lines) return;
    m_MyData = *lines;
    UIInterrogateLobby* room = GameManager::Instance()->GetObject<UIInterrogateLobby>();
    // The view belongs to the room and is merely referred to here. Without a room the handle is
    // empty and a click skips the view.
    m_Character = room ? room->m_LobbyCharacter : platform::Handle<UICommonCharacter>();
    if (!m_Character.Get()) platform::Log::Info("UIBullyingSlot: the room holds no character view");
    SetMyState();
    SetMyUI();
    Show();
}

void UIBullyingSlot::SetMyState() { m_MyState = StateOf(m_MyData, m_MyState); }

void UIBullyingSlot::SetMyUI()
{
    if (m_MyData.empty()) return;
    const int type = m_MyData.front().TYPE;
    if (platform::GameObject* cover = m_LockedObject.Get()) cover->SetActive(m_MyState == MyState::Closed);
    // Type 2 gives "Icon_Room_Act_02". The zero is fixed text, so the name has two digits for
    // single-digit kinds.
    const std::string icon = "Icon_Room_Act_0" + std::to_string(type);
    if (auto* s = m_IconSprite.Get()) s->SetSpriteName(icon);
    if (auto* s = m_LockedSprite.Get()) s->SetSpriteName(icon);
    if (auto* l = m_PartsLabel.Get()) l->SetText(KindName(type));
}

void UIBullyingSlot::OnClickMyPart()
{
    if (m_MyData.empty()) return;
    if (m_MyState == MyState::Closed)
    {
        const CharacterLineData& first = m_MyData.front();
        const std::vector<CharacterLineData> rows = TableManager::Instance()->GetCharacterLineData(first.CHARACTER, first.TYPE);
        // The table's current price wins; the slot's own copy serves when the table returns no
        // rows.
        const ItemQtyData price = rows.empty() ? first.PAY : rows.front().PAY;
        platform::Handle<UIBullyingSlot> self(this);
        PopupManager::Instance()->TwoBtnStringBuyPopup(
            TextManager::FormatText(Text(1121), {KindName(first.TYPE)}), Text(1122), "", price.QTY, Text(1124), Text(1123), true,
            [self] {
                if (auto* s = self.Get()) s->ProceedPurchase();
            },
            nullptr);
        return;
    }
    // One generator serves all slots. The distribution includes its upper bound, hence size() - 1,
    // which would wrap on an empty list without the check at the top.
    static std::mt19937 rng{std::random_device{}()};
    const CharacterLineData line = m_MyData[std::uniform_int_distribution<size_t>(0, m_MyData.size() - 1)(rng)];
    UICommonCharacter* view = m_Character.Get();
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    // A click during a running dialogue or animation is dropped before the sound, so nothing
    // overlaps.
    if ((view && view->IsPlayBullyDialogue()) || (spine && spine->IsPlayBully(line.CHARACTER))) return;
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, kSFX::CONFIRM4);
    if (view) view->OnClickCharacter(line);
    if (spine) spine->UpdateInterroAnim(line.CHARACTER, line.FACE, line.TYPE);
}

void UIBullyingSlot::ProceedPurchase()
{
    if (m_MyData.empty()) return;
    const CharacterLineData first = m_MyData.front();
    const std::vector<CharacterLineData> rows = TableManager::Instance()->GetCharacterLineData(first.CHARACTER, first.TYPE);
    const ItemQtyData price = rows.empty() ? first.PAY : rows.front().PAY;
    // The balance is tested here, after the popup, so a price of 50 with 49 held ends in the lack
    // toast and no request.
    if (DataManager::Instance()->GetItemQty(price.ITEM_CODE) < price.QTY)
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetLackToast(Text(1015), UIToast::MoveType::SingleItem, 0);
        return;
    }
    platform::Handle<UIBullyingSlot> self(this);
    // The callback takes its own copy of the line, so event and toast name the kind that was
    // bought even if the slot has gone or been refilled.
    NetworkManager::Instance()->ReqBuyBullyingItem(first.CHARACTER, first.TYPE, price.ITEM_CODE, price.QTY, [self, first] {
        EventManager::Instance()->PurchaseBullyEvent(first.CHARACTER, first.TYPE);
        if (UIInterrogateNav* nav = GameManager::Instance()->GetObject<UIInterrogateNav>())
            nav->PrintToast(TextManager::FormatText(Text(1125), {KindName(first.TYPE)}), true);
        if (UIBullyingSlot* s = self.Get())
        {
            // The state is worked out again from the user record, not simply set to Open, and then
            // drawn.
            s->SetMyState();
            s->SetMyUI();
        }
    });
}
