/*
 * Builds a scrolling list of random-box odds when the layer initializes and gives its rows back to
 * the pools when the layer is disposed. Build walks the shop table, pops a title and rows for a
 * product that holds a box, and appends them to m_List; Layout then stacks that list from top to
 * bottom, so the order of appending is the order on screen. m_List is also the record of which
 * rows are on loan, and ReturnRows relies on it to hand them back by type.
 */
#include "story_screens/UIViewChance.h"

#include <cstdio>

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"

namespace
{
// A null label is skipped, so a row that lacks one widget still shows its other texts.
void SetLabel(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Local(int id) { return TextManager::Instance()->GetLocalText(id); }
// Column captions of a box's header row. Local texts: the downloaded ids of this row already
// carry the choice popups' sentences.
constexpr int kTEXT_NAME_COLUMN = 20101;
constexpr int kTEXT_QTY_COLUMN = 20102;
constexpr int kTEXT_CHANCE_COLUMN = 20103;
}  // namespace

void UIViewChanceBaseSlot::Awake()
{
    m_BoxCollider = GetGameObject()->GetComponent<platform::ui::BoxCollider>();
}

// Without a collider the row counts as 0 high, and Layout puts the next row at the same position.
float UIViewChanceBaseSlot::Height() const { return m_BoxCollider ? m_BoxCollider->GetSize().y : 0.0f; }

void UIViewChanceTitle::Awake()
{
    // The base call fetches the collider that Height reads; without it this row would take up no
    // space.
    UIViewChanceBaseSlot::Awake();
    m_Label = platform::ui::FindWidget<platform::ui::UILabel>(GetGameObject(), "m_Label");
}

void UIViewChanceTitle::SetTitle(const std::string& text) { SetLabel(m_Label, text); }

void UIViewChanceElementSlot::Awake()
{
    UIViewChanceBaseSlot::Awake();
    using platform::ui::UILabel;
    m_LabelOfName = platform::ui::FindWidget<UILabel>(GetGameObject(), "m_LabelOfName");
    m_LabelOfQty = platform::ui::FindWidget<UILabel>(GetGameObject(), "m_LabelOfQty");
    m_LabelOfProb = platform::ui::FindWidget<UILabel>(GetGameObject(), "m_LabelOfProb");
}

void UIViewChanceElementSlot::SetRow(const std::string& name, const std::string& qty, const std::string& prob)
{
    SetLabel(m_LabelOfName, name);
    SetLabel(m_LabelOfQty, qty);
    SetLabel(m_LabelOfProb, prob);
}

std::string UIViewChance::FormatChance(int prob, long long sum)
{
    // A box whose weights add up to nothing has no usable chances: show 0 rather than divide by 0.
    const double percent = sum > 0 ? static_cast<double>(prob) / static_cast<double>(sum) * 100.0 : 0.0;
    char text[32];
    // Three decimals, rounded: 25 of 200 gives "12.500%", and 1 of 3 gives "33.333%", so the shown
    // shares of a box need not add up to exactly 100.
    std::snprintf(text, sizeof text, "%.3f%%", percent);
    return text;
}

void UIViewChance::Initialization()
{
    SLayer::Initialization();
    auto* pools = PoolManager::Instance();
    // Both pools are created before Build, which pops its rows from them.
    pools->Create<UIViewChanceTitle>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE_TITLE, 1);
    pools->Create<UIViewChanceElementSlot>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE_SLOT, 3);
    m_ScrollView = platform::ui::FindWidget<platform::ui::UIScrollView>(GetGameObject(), "m_ScrollView");
    platform::ui::RegisterHandler(this, "OnEscapeEvent", [this] { OnEscapeEvent(); });
    Build();
    Layout();
}

void UIViewChance::Build()
{
    auto* tables = TableManager::Instance();
    auto* pools = PoolManager::Instance();
    platform::Transform* parent = m_ScrollView ? &m_ScrollView->GetGameObject()->GetTransform() : nullptr;
    // Every product is listed, sold or not: the disclosure covers the whole table.
    for (const ShopData& row : tables->GetShopDatas())
    {
        // A first pass over the rewards decides whether the product is listed at all, so that no
        // title is popped for one without a random box.
        bool hasBox = false;
        for (const ItemQtyData& reward : row.REWARD) hasBox = hasBox || tables->IsRandomItem(reward.ITEM_CODE);
        if (!hasBox) continue;
        // Pooled rows come back hidden: each is shown as it is placed.
        if (auto* title = pools->Pop<UIViewChanceTitle>(parent))
        {
            title->Show();
            title->SetTitle(Bundle(row.INDEX));
            m_List.push_back(title);
        }
        // The second pass lists the boxes: a product with two of them gets one title, then a
        // header and contents per box.
        for (const ItemQtyData& reward : row.REWARD)
        {
            if (!tables->IsRandomItem(reward.ITEM_CODE)) continue;
            if (auto* header = pools->Pop<UIViewChanceElementSlot>(parent))
            {
                header->Show();
                header->SetRow(Local(kTEXT_NAME_COLUMN), Local(kTEXT_QTY_COLUMN), Local(kTEXT_CHANCE_COLUMN));
                m_List.push_back(header);
            }
            const std::vector<ItemProbData>* list = tables->GetRandomItemRewards(reward.ITEM_CODE);
            // A box without a reward list keeps its header but gets no content rows.
            if (!list) continue;
            // The total must be complete before the first row is formatted. Weights of 30, 50 and
            // 120 add up to 200 and show as 15.000%, 25.000% and 60.000%. The wide type keeps a
            // sum of many int weights from overflowing.
            long long sum = 0;
            for (const ItemProbData& e : *list) sum += e.PROB;
            for (const ItemProbData& e : *list)
            {
                auto* slot = pools->Pop<UIViewChanceElementSlot>(parent);
                // An entry without a row is left out, but its weight stays in the sum, so the
                // other chances remain correct.
                if (!slot) continue;
                slot->Show();
                slot->SetRow(Bundle(e.ITEM_CODE), std::to_string(e.QTY), FormatChance(e.PROB, sum));
                m_List.push_back(slot);
            }
        }
    }
}

void UIViewChance::Layout()
{
    float height = 0;
    for (UIViewChanceBaseSlot* row : m_List)
    {
        // Going down means a more negative y: rows 40, 30 and 30 high sit at 0, -40 and -70.
        row->GetGameObject()->GetTransform().SetLocalPosition({0, -height, 0});
        height += row->Height();
    }
    if (m_ScrollView) m_ScrollView->ResetPosition();
}

void UIViewChance::ReturnRows()
{
    if (!PoolManager::HasInstance())
    {
        // With the pool manager gone there is nowhere to return the rows to, so the pointers are
        // just dropped.
        m_List.clear();
        return;
    }
    auto* pools = PoolManager::Instance();
    for (UIViewChanceBaseSlot* row : m_List)
    {
        // Pools are chosen by row type at compile time, so the actual type is recovered from the
        // base pointer first.
        if (auto* title = dynamic_cast<UIViewChanceTitle*>(row))
            pools->Push<UIViewChanceTitle>(title);
        else if (auto* slot = dynamic_cast<UIViewChanceElementSlot*>(row))
            pools->Push<UIViewChanceElementSlot>(slot);
    }
    // Emptying the list keeps a second call from returning the same rows twice.
    m_List.clear();
}

void UIViewChance::OnEscapeEvent()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Pop<UIViewChance>();
}

void UIViewChance::DisposeObject()
{
    // Rows go back while the layer is still intact, before the base class disposes of it.
    ReturnRows();
    SLayer::DisposeObject();
}
