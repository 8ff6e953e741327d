/*
 * Fills one reward slot with an item's icon and, depending on the item type, its quantity and a
 * character face. Awake finds the widgets, SetMySlot looks the item up and chooses what is shown,
 * and ShowADReward can then double the number on screen. That last step works on the label's text
 * and not on stored data, so it has to follow SetMySlot.
 */
#include "story_screens/UIRewardSlot.h"

#include <charconv>
#include <string>

#include "data/TableManager.h"
#include "frame/SpriteNames.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

void UIRewardSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_Qty_Label = FindWidget<UILabel>(go, "m_Qty_Label");
    m_Item_Sprite = FindWidget<UISprite>(go, "m_Item_Sprite");
    m_SD_Sprite = FindWidget<UISprite>(go, "m_SD_Sprite");
}

void UIRewardSlot::SetMySlot(const ItemQtyData& a_Data)
{
    const ItemData* row = TableManager::Instance()->GetItemData(a_Data.ITEM_CODE);
    // An unknown code leaves the slot as it was, with its earlier content and active state.
    if (!row)
    {
        platform::Log::Error("UIRewardSlot: no ITEM row for " + std::to_string(a_Data.ITEM_CODE));
        return;
    }
    m_MyData = *row;
    auto show = [](platform::ui::UIWidget* w, bool on) {
        if (w) w->GetGameObject()->SetActive(on);
    };
    const std::string qty = std::to_string(a_Data.QTY);
    switch (row->ITEM_TYPE)
    {
    case ItemData::kTYPE::Gift:
        if (m_Qty_Label) m_Qty_Label->SetText(qty);
        show(m_Qty_Label, true);
        show(m_SD_Sprite, true);
        if (row->CHAR_CODE >= 2 && row->CHAR_CODE <= 5)
            SpriteManager::Instance()->UpdateRoomFace(m_SD_Sprite, row->CHAR_CODE);
        break;
    case ItemData::kTYPE::Object:
        show(m_SD_Sprite, false);
        show(m_Qty_Label, false);
        break;
    default:
        if (m_Qty_Label) m_Qty_Label->SetText(qty);
        show(m_Qty_Label, true);
        show(m_SD_Sprite, false);
        break;
    }
    // The icon keeps the template's size; the atlas cell is only the source.
    SpriteManager::Instance()->UpdateItem(m_Item_Sprite, a_Data.ITEM_CODE, false);
    GetGameObject()->SetActive(true);
}

void UIRewardSlot::ShowADReward()
{
    if (!m_Qty_Label) return;
    const std::string& text = m_Qty_Label->GetText();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: 12 is accepted, while x12, an empty label or a value too
    // large for int leaves the label alone.
    if (ec != std::errc{} || end != text.data() + text.size() || value == 0) return;
    // The label is the only store, so a second call doubles again: 5 becomes 10, then 20.
    m_Qty_Label->SetText(std::to_string(value * 2));
}
