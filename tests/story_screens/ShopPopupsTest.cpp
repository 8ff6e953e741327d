// The shop's odds view (rows, order, chances, layout, the optional table) and the story object
// popup (price, refusal, purchase through the local server).
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"

#include "data/TableManager.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIControls.h"
#include "story_screens/UIStoryObjectPopup.h"
#include "story_screens/UIViewChance.h"

namespace
{
std::string Text(platform::ui::UILabel* l) { return l ? l->GetText() : "<none>"; }

TEST(OddsFormat, PercentOfTheBoxWeightsWithThreeDecimals)
{
    // The chance is prob / sum as a percentage, rounded to the nearest thousandth: 1 of 3 goes
    // down to 33.333% and 2 of 3 goes up to 66.667%.
    struct Case
    {
        int prob;
        long long sum;
        const char* shown;
    } cases[] = {
        {1, 4, "25.000%"}, {2, 4, "50.000%"}, {1, 3, "33.333%"}, {2, 3, "66.667%"},
        {5, 5, "100.000%"}, {0, 4, "0.000%"},
        // Weights that add up to nothing give no chance rather than a division by zero.
        {0, 0, "0.000%"}, {3, 0, "0.000%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIViewChance::FormatChance(c.prob, c.sum), c.shown) << c.prob << "/" << c.sum;
}

// Two products: one holding two random boxes beside a plain item (and not on sale), one without
// any box; box 301's weights sum to 0.
constexpr const char* kSHOP = R"([
 {"INDEX": 270, "ACTIVE": false, "TYPE": 0, "PAYMENT": {"ITEM_CODE": 200, "QTY": 30},
  "REWARD": [{"ITEM_CODE": 300, "QTY": 1}, {"ITEM_CODE": 202, "QTY": 5}, {"ITEM_CODE": 301, "QTY": 1}]},
 {"INDEX": 271, "ACTIVE": true, "TYPE": 0, "PAYMENT": {"ITEM_CODE": 200, "QTY": 10},
  "REWARD": [{"ITEM_CODE": 204, "QTY": 1}]},
 {"INDEX": 272, "ACTIVE": true, "TYPE": 0, "PAYMENT": {"ITEM_CODE": 0, "QTY": 0},
  "REWARD": [{"ITEM_CODE": 204, "QTY": 1}]}
])";
// Box 300 weighs 1 + 1 + 2 = 4, which gives the 25%, 25% and 50% expected below.
constexpr const char* kRANDOM = R"([
 {"INDEX": 300, "REWARD_LIST": [{"ITEM_CODE": 200, "QTY": 10, "PROB": 1}, {"ITEM_CODE": 201, "QTY": 1, "PROB": 1},
                                {"ITEM_CODE": 202, "QTY": 5, "PROB": 2}]},
 {"INDEX": 301, "REWARD_LIST": [{"ITEM_CODE": 200, "QTY": 1, "PROB": 0}]}
])";
// Only item 204 names a text index, 1204. The rows expected for 200 and its neighbours carry the
// texts stored under the item codes themselves.
constexpr const char* kITEMS = R"([
 {"ITEM_TYPE": 1, "ITEM_CODE": 200}, {"ITEM_TYPE": 1, "ITEM_CODE": 201}, {"ITEM_TYPE": 1, "ITEM_CODE": 202},
 {"ITEM_TYPE": 3, "ITEM_CODE": 204, "ITEM_NAME": 1204}
])";
// Text 270 has the same number as the first product, and its English form is the title the odds
// view must show for that product.
constexpr const char* kTEXTS = R"([
 {"INDEX": 270, "SCRIPT": {"ENGLISH": "Mystery Box", "KOREAN": "상자"}},
 {"INDEX": 200, "SCRIPT": {"ENGLISH": "Pin", "KOREAN": "핀"}},
 {"INDEX": 201, "SCRIPT": {"ENGLISH": "Hint", "KOREAN": "힌트"}},
 {"INDEX": 202, "SCRIPT": {"ENGLISH": "Strength", "KOREAN": "체력"}},
 {"INDEX": 1204, "SCRIPT": {"ENGLISH": "Brass Key", "KOREAN": "열쇠"}}
])";

class ShopPopups : public flowtest::StoryFlowTest
{
protected:
    void SetUp() override
    {
        // The tables are only collected by the Set calls; nothing reads them until ReloadTables
        // installs the bundle, so all three must be set before it.
        StoryFlowTest::SetUp();
        m_Scripts.Set("Scripts/SHOP", kSHOP);
        m_Scripts.Set("Scripts/RANDOM_ITEM", kRANDOM);
        m_Scripts.Set("Scripts/ITEM", kITEMS);
        ReloadTables();
        TextManager::Instance()->LoadJson(kTEXTS, false, true);
        auto local = flowtest::ReadText(std::string(GAME_SOURCE_DIR) + "/resources/Scripts/STRING_LOCAL.json");
        // A fatal failure here leaves SetUp early and GoogleTest then skips the test body, so no
        // test runs with half of the texts or an uninitialised pool.
        ASSERT_TRUE(local);
        TextManager::Instance()->LoadJson(*local, true, true);
        PoolManager::Instance()->Initialization(kTAG::UIRoot);
    }
    // The old tables are cleared before loading. A test that changes m_Scripts afterwards must
    // call this again for the change to reach TableManager.
    void ReloadTables()
    {
        m_Scripts.Install();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
    }
    // Flat copy of one listed row. The defaulted equality lets a whole list be compared at once,
    // the y positions exactly, which works because the heights are whole numbers.
    struct Row
    {
        std::string kind, name, qty, prob;
        float y;
        bool operator==(const Row&) const = default;
    };
    // Reads the rows in list order, so the comparison covers order as well as content. The casts
    // tell titles from element rows; a row of another type would add nothing to the result.
    std::vector<Row> Rows(UIViewChance* view)
    {
        std::vector<Row> out;
        for (UIViewChanceBaseSlot* r : view->m_List)
        {
            // A row left hidden leaves the popup an empty box.
            EXPECT_TRUE(r->GetGameObject()->IsActiveInHierarchy()) << "a listed row is hidden";
            const float y = r->GetGameObject()->GetTransform().LocalPosition().y;
            if (auto* t = dynamic_cast<UIViewChanceTitle*>(r))
                out.push_back({"title", Text(t->m_Label), "", "", y});
            else if (auto* e = dynamic_cast<UIViewChanceElementSlot*>(r))
                out.push_back({"row", Text(e->m_LabelOfName), Text(e->m_LabelOfQty), Text(e->m_LabelOfProb), y});
        }
        return out;
    }
    // Overwrites the held amount, or appends an entry if the code is not there yet. Only the user
    // data in memory changes; a test that checks the saved record calls SaveRecord afterwards.
    void SetHeld(int code, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == code)
            {
                i.QTY = qty;
                return;
            }
        User().ITEM.push_back(ItemQtyData(code, qty));
    }
    // Opens the popup and feeds it the shop index and quantity as a story choice would carry them.
    // Returns null if the popup did not open, which callers assert on before use.
    UIStoryObjectPopup* OpenObject(int index, int qty)
    {
        GM()->Push<UIStoryObjectPopup>(Constants::kPREFAB_UI_POPUP_STORY_OBJECT);
        auto* popup = GM()->GetObject<UIStoryObjectPopup>();
        if (!popup) return nullptr;
        VNSelectPayData pay;
        pay.NEED_INDEX = index;
        pay.NEED_QTY = qty;
        popup->UpdateUI(pay);
        return popup;
    }
};

// Each y is the sum of the heights above it: 0, then -76 after the title, then 56 less per row.
// Product 270 is listed although it is not active.
TEST_F(ShopPopups, OddsListEveryBoxOfEveryProductWithItsOwnHeaderAndStackTheRows)
{
    GM()->Push<UIViewChance>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE);
    auto* view = GM()->GetObject<UIViewChance>();
    ASSERT_NE(view, nullptr);
    // Title 76 high, rows 56 high (the templates' colliders); the plain item and product 271 add nothing.
    const std::vector<Row> expected = {
        {"title", "Mystery Box", "", "", 0},
        {"row", "Item", "Qty", "Chance", -76},
        {"row", "Pin", "10", "25.000%", -132},
        {"row", "Hint", "1", "25.000%", -188},
        {"row", "Strength", "5", "50.000%", -244},
        {"row", "Item", "Qty", "Chance", -300},
        {"row", "Pin", "1", "0.000%", -356},
    };
    EXPECT_EQ(Rows(view), expected);

    // Closing returns every row to its pool; opening again builds the same list from them.
    const size_t waiting = PoolManager::Instance()->Get(typeid(UIViewChanceElementSlot))->WaitingCount();
    view->OnEscapeEvent();
    Frames(1);
    EXPECT_FALSE(GM()->HasKey<UIViewChance>());
    // Six element rows go back: two headers, three rows of box 300 and one of box 301. The title
    // is of another type and is not in this count.
    EXPECT_EQ(PoolManager::Instance()->Get(typeid(UIViewChanceElementSlot))->WaitingCount(), waiting + 6);
    GM()->Push<UIViewChance>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE);
    ASSERT_NE(GM()->GetObject<UIViewChance>(), nullptr);
    EXPECT_EQ(Rows(GM()->GetObject<UIViewChance>()), expected);
}

// With no random box table, code 300 is no longer a box, so the view must still open but list
// nothing, not even a title.
TEST_F(ShopPopups, OddsAreEmptyWithoutTheRandomBoxTable)
{
    m_Scripts.Remove("Scripts/RANDOM_ITEM");
    ReloadTables();
    EXPECT_FALSE(TableManager::Instance()->IsRandomItem(300));
    GM()->Push<UIViewChance>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE);
    ASSERT_NE(GM()->GetObject<UIViewChance>(), nullptr);
    EXPECT_TRUE(GM()->GetObject<UIViewChance>()->m_List.empty());
}

TEST_F(ShopPopups, ObjectPopupShowsWhatThePurchaseGrantsAndItsPrice)
{
    auto* popup = OpenObject(271, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->m_LabelOfQty), "1");
    EXPECT_EQ(Text(popup->m_LabelOfPrice), "10");
    // The item's own name, not a placeholder.
    EXPECT_EQ(Text(popup->m_LabelOfObjectName), "Brass Key");
}

TEST_F(ShopPopups, ObjectPopupWithoutAnInGamePriceKeepsItsLabelsAndBuysNothing)
{
    struct Case
    {
        int index;
        const char* why;
    } cases[] = {{999, "no shop row"}, {272, "sold for money"}};
    for (const Case& c : cases)
    {
        // Far more currency than any price here, so a refusal cannot come from a lack of it.
        SetHeld(200, 500);
        auto* popup = OpenObject(c.index, 1);
        ASSERT_NE(popup, nullptr) << c.why;
        EXPECT_EQ(Text(popup->m_LabelOfPrice), "0") << c.why;  // the template's value
        // Counting requests of all types shows that the refused purchase sends nothing at all.
        const size_t before = m_ApiTypes.size();
        popup->OnTouchPurchase();
        Frames(2);
        EXPECT_EQ(m_ApiTypes.size(), before) << c.why;
        EXPECT_TRUE(GM()->HasKey<UIStoryObjectPopup>()) << c.why;
        GM()->Pop<UIStoryObjectPopup>();
    }
}

TEST_F(ShopPopups, ObjectBoughtOnceClosesAfterTheReplyAndLackingCurrencyKeepsThePopup)
{
    // Five held against a price of 10: the purchase must stop before any request is sent.
    SetHeld(200, 5);
    SaveRecord();
    auto* popup = OpenObject(271, 1);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchPurchase();
    Frames(2);
    EXPECT_EQ(Requests(Constants::kAPI_TYPE_STORY_BUY_OBJECT), 0);
    EXPECT_TRUE(GM()->HasKey<UIStoryObjectPopup>());

    // The same popup is used again, so the refusal must not have blocked it. 25 - 10 leaves the 15
    // checked below.
    SetHeld(200, 25);
    SaveRecord();
    // Read before the purchase because the saved record may already hold some; the check is on the
    // gain of one.
    const int keys = SavedItem(Saved(), 204);
    popup->OnTouchPurchase();
    Frames(3);
    EXPECT_EQ(Requests(Constants::kAPI_TYPE_STORY_BUY_OBJECT), 1);
    EXPECT_FALSE(GM()->HasKey<UIStoryObjectPopup>());
    const auto saved = Saved();
    EXPECT_EQ(SavedItem(saved, 200), 15);
    EXPECT_EQ(SavedItem(saved, 204), keys + 1);
}
}  // namespace
