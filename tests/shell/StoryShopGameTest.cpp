// The shop that a lack toast opens inside a story, in the running game: episode 101 played from the
// map to its cash choice with no pins, the toast, the shop over the story with the currency bar over
// the shop, and back to the choice, which then takes the pins gained meanwhile.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "game/GameSession.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/UIAssetDirection.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryOption.h"

namespace
{
using gametest::Json;
using platform::GameObject;
using platform::ui::UIEventSystem;
using platform::ui::UIPanel;

constexpr int kCASH_CHOICE = 21;  // 5 pins, in the second choice of episode 101
constexpr int kPIN = 200;

struct DepthRange
{
    int low = INT_MAX, high = INT_MIN;
};
bool Inside(const GameObject* go, const GameObject* root);
// The layer's own panels: the change indicators flying from the bar's labels keep their own depth.
DepthRange PanelDepths(const GameObject* go)
{
    DepthRange r;
    for (UIPanel* p : go->GetComponentsInChildren<UIPanel>(true))
    {
        bool indicator = false;
        for (UIAssetDirection* d : go->GetComponentsInChildren<UIAssetDirection>(true))
            indicator = indicator || Inside(p->GetGameObject(), d->GetGameObject());
        if (indicator) continue;
        r.low = std::min(r.low, p->GetDepth());
        r.high = std::max(r.high, p->GetDepth());
    }
    return r;
}
bool Inside(const GameObject* go, const GameObject* root)
{
    for (; go; go = go->GetParent())
        if (go == root) return true;
    return false;
}

class StoryShop : public gametest::GameSession
{
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        StartOffscreenRenderer();
        SaveReturningGuest(gametest::kPAST_THE_PROLOGUE);
        StartIntoLobby();
        gm = GameManager::Instance();
        bar = gm->GetObject<UITopBar>();
        ASSERT_NE(bar, nullptr);
        m_BarDepths = PanelDepths(bar->GetGameObject());
    }
    void Shot(const std::string& name)
    {
        Frames(1);
        EXPECT_TRUE(platform::render::Renderer::Get().SaveScreenshot(GAME_TEST_BINARY_DIR "/story_shop_" + name + ".png"));
    }

    // Episode 101 from the map, read on (free choices taken) until the cash choice is offered.
    UISelectSlot* PlayToTheCashChoice()
    {
        if (!EnterEpisodeFromMap(101)) return nullptr;
        for (int step = 0; step < 300; ++step)
        {
            if (UISelect* select = gm->GetObject<UISelect>(); select && gm->IsActive<UISelect>())
            {
                for (UISelectSlot* slot : select->Slots())
                    if (slot->GetGameObject()->IsActiveInHierarchy() && slot->m_Data &&
                        slot->m_Data->SELECT_INDEX == kCASH_CHOICE)
                        return slot;
                TapFirstFreeChoice(*select);
                Frames(60);
                continue;
            }
            TapScreen(360, 1100);
            Frames(20);
        }
        return nullptr;
    }

    int SavedPins()
    {
        const Json user = SavedUser();
        for (const Json& i : user["ITEM"])
            if (i.value("ITEM_CODE", 0) == kPIN) return i.value("QTY", 0);
        return 0;
    }

    GameManager* gm = nullptr;
    UITopBar* bar = nullptr;
    DepthRange m_BarDepths;
};

TEST_F(StoryShop, LackToastOpensTheShopOverTheStoryAndClosingItGoesBackToTheChoice)
{
    UISelectSlot* cash = PlayToTheCashChoice();
    ASSERT_NE(cash, nullptr) << "episode 101 never offered its cash choice";
    ASSERT_EQ(cash->GetState(), UISelectSlot::kSTATE::NeedPurchase);
    const platform::Vec2 cashPoint = UIEventSystem::ScreenPointOf(cash->GetGameObject());
    platform::ui::TapObject(cash->GetGameObject());
    Frames(3);
    ASSERT_TRUE(gm->IsActive<UIShop>()) << "the lack toast did not open the shop";
    UIShop* shop = gm->GetObject<UIShop>();
    GameObject* shopGo = shop->GetGameObject();
    Shot("over_story");

    // Drawing order: the story's layers, then the shop, then the bar (its nested panels too).
    const DepthRange shopDepths = PanelDepths(shopGo);
    std::vector<GameObject*> storyLayers = {gm->GetObject<UISelect>()->GetGameObject(),
                                            gm->GetObject<UIStoryOption>()->GetGameObject(),
                                            StoryManager::Instance()->m_Script->GetGameObject()};
    if (gm->HasKey<UISelectTimer>()) storyLayers.push_back(gm->GetObject<UISelectTimer>()->GetGameObject());
    for (GameObject* layer : storyLayers)
        EXPECT_LT(PanelDepths(layer).high, shopDepths.low) << layer->GetName() << " is drawn over the shop";
    const DepthRange barDepths = PanelDepths(bar->GetGameObject());
    EXPECT_GT(barDepths.low, shopDepths.high) << "the currency bar is drawn under the shop";
    EXPECT_EQ(barDepths.high - barDepths.low, m_BarDepths.high - m_BarDepths.low) << "the bar's nested panels moved apart";
    EXPECT_EQ(gm->GetTopLayer(), shop) << "the back key would reach the story, not the shop";

    // Touches: where the choice was, the shop takes it; the bar's pins stay touchable over it.
    GameObject* underCash = UIEventSystem::Get().HitTest(cashPoint);
    EXPECT_TRUE(Inside(underCash, shopGo)) << (underCash ? underCash->GetName() : "nothing") << " takes the touch";
    GameObject* close = platform::ui::FindOptional(shopGo, "Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(UIEventSystem::Get().HitTest(UIEventSystem::ScreenPointOf(close)), close);
    GameObject* pins = platform::ui::FindOptional(bar->GetGameObject(), "Pin");
    ASSERT_NE(pins, nullptr);
    EXPECT_EQ(UIEventSystem::Get().HitTest(UIEventSystem::ScreenPointOf(pins)), pins);

    // Pins gained while the shop is open (the offerwall's payout), then the shop's close button.
    NetworkManager::Instance()->ReqOfferwall(UIShop::kOFFERWALL_NAME, 30);
    Frames(5);
    ASSERT_EQ(SavedPins(), 30);
    EXPECT_EQ(bar->m_LabelOfCash->GetText(), "30");
    platform::ui::TapObject(close);
    Frames(3);
    EXPECT_FALSE(gm->HasKey<UIShop>());
    const DepthRange barAfter = PanelDepths(bar->GetGameObject());
    EXPECT_EQ(barAfter.low, m_BarDepths.low) << "the bar was not put back after the shop";
    EXPECT_EQ(barAfter.high, m_BarDepths.high);
    ASSERT_TRUE(gm->IsActive<UISelect>()) << "the choice is gone after the shop";
    Shot("back_to_choice");

    // The same choice, now paid: 5 pins spent, bought and taken.
    ASSERT_EQ(UIEventSystem::Get().HitTest(cashPoint), cash->GetGameObject());
    platform::ui::TapObject(cash->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return !gm->IsActive<UISelect>(); }, 5));
    Frames(10);
    EXPECT_EQ(SavedPins(), 25);
    const Json story = SavedUser()["STORY"];
    std::vector<int> bought;
    for (const Json& p : story["PURCHASE_SELECT"]) bought.push_back(p.value("INDEX", 0));
    EXPECT_NE(std::find(bought.begin(), bought.end(), kCASH_CHOICE), bought.end()) << platform::json::Dump(story);
}

TEST_F(StoryShop, ShopFromTheLobbyKeepsItsOwnDepthUnderTheBar)
{
    bar->OnTouchCash();
    ASSERT_TRUE(gm->IsActive<UIShop>());
    UIShop* shop = gm->GetObject<UIShop>();
    EXPECT_EQ(shop->Depth(), 300);
    EXPECT_EQ(PanelDepths(bar->GetGameObject()).low, m_BarDepths.low);
    EXPECT_GT(m_BarDepths.low, PanelDepths(shop->GetGameObject()).high);
    shop->OnEscapeEvent();
    Frames(2);
    EXPECT_FALSE(gm->HasKey<UIShop>());
}
}  // namespace
