/*
 * Checks the attendance, collection, merchant, visit and story-progress views against a live game
 * session, comparing what they show with the data tables and the saved record. The shared SetUp
 * brings a returning guest with a known record to the lobby, so the quantities and flags the tests
 * expect come from that one JSON text. A view is either pushed through GameManager or instantiated
 * from its template under the UI root, in which case the test destroys it. Touch handlers are
 * called directly instead of injecting touches, and screenshots are written along the way.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameSession.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "lobby/UIAttendance.h"
#include "lobby/UILobby.h"
#include "lobby/UIMemory.h"
#include "lobby/UIMerchantInfo.h"
#include "lobby/UIMerchantItem.h"
#include "lobby/UIMerchantSlot.h"
#include "lobby/UIStoryProgress.h"
#include "lobby/UIStoryProgressSpot.h"
#include "lobby/VisitCostumeSlot.h"
#include "lobby/VisitItemBoard.h"
#include "lobby/VisitVoice.h"
#include "lobby/VisitVoiceObj.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"

namespace
{
using namespace gametest;

// The meta screens no screen of the game opens, pushed into the running game from its lobby.
class MetaScreens : public GameSession
{
protected:
    // The order matters: the base SetUp points the preference store at the fresh data folder, the
    // record goes into that store, and the game then starts and loads it.
    void SetUp() override
    {
        GameSession::SetUp();
        StartOffscreenRenderer();
        // The tests lean on these values: 5 of item 201 pay for voice lines, 4022 is the one
        // costume held, and ending 1 and achievement 1 are both reached but differ in GETREWARD.
        // ATTENDANCE and EQUIP are left out on purpose, so the first attendance and the default
        // costume can be seen.
        SaveReturningGuest(R"({"NAME": "Mina", "CREATE_DT": 1, "ITEM": [{"ITEM_CODE": 201, "QTY": 5}, {"ITEM_CODE": 4022, "QTY": 1}],
                               "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]},
                               "MEMORY_ENDING": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": false}],
                               "MEMORY_ACHIEVE": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": true}]})");
        StartIntoLobby();
    }
    static GameManager* gm() { return GameManager::Instance(); }
    static void Shot(const std::string& name)
    {
        // Drawing happens in the Present hook, so frames must run before the capture shows what
        // the test has just changed. The image is not compared with anything; the check is that it
        // could be saved.
        platform::Engine::Get().RunFrames(2, testsupport::kStep);
        EXPECT_TRUE(platform::render::Renderer::Get().SaveScreenshot(std::string(GAME_TEST_BINARY_DIR) + "/" + name));
    }
    static platform::GameObject* UiRoot() { return gm()->GetUIRoot()->GetGameObject(); }
    // Reads the live quantity from DataManager, while SavedUser() parses what has been written to
    // the store.
    static int Held(int code) { return DataManager::Instance()->GetItemQty(code); }
};

TEST_F(MetaScreens, AttendanceTakesRowOneAndRaisesTheReviewFlagOnClose)
{
    gm()->Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE);
    auto* popup = gm()->GetObject<UIAttendance>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_Data);
    EXPECT_EQ(popup->m_Data->INDEX, 1) << "a player who never attended gets row 1";
    Shot("meta_attendance.png");
    // Copied by value, because the popup that m_Data is reached through is gone when the quantity
    // is compared below.
    const ItemQtyData reward = popup->m_Data->REWARD.front();
    const int before = Held(reward.ITEM_CODE);
    popup->OnTouchConfirm();
    // Closing may take some frames, up to 2 s of game time. The result is dropped because the next
    // line checks the same condition.
    RunUntil([] { return !gm()->HasKey<UIAttendance>(); }, 2);
    EXPECT_FALSE(gm()->HasKey<UIAttendance>());
    EXPECT_EQ(Held(reward.ITEM_CODE), before + reward.QTY);
    EXPECT_EQ(SavedUser()["ATTENDANCE"]["INDEX"], 1);
    EXPECT_TRUE(gm()->GetObject<UILobby>()->m_CheckReview) << "closing raises the lobby's review flag";

    // Afterwards a random other row, never row 1 again.
    gm()->Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE);
    ASSERT_TRUE(gm()->GetObject<UIAttendance>()->m_Data);
    EXPECT_NE(gm()->GetObject<UIAttendance>()->m_Data->INDEX, 1);
    // Popped without OnTouchConfirm, since this second visit is there for the row choice alone.
    gm()->Pop<UIAttendance>();
}

TEST_F(MetaScreens, CollectionCountsWhatWasReachedAndOpensReachedEndings)
{
    gm()->Push<UIMemory>(Constants::kPREFAB_UI_MEMORY);
    auto* memory = gm()->GetObject<UIMemory>();
    ASSERT_NE(memory, nullptr);
    memory->Show();
    memory->Show();
    // The expected sizes come from the tables, so adding an ending or an achievement does not
    // break the test.
    const size_t endings = TableManager::Instance()->GetEndingData().size();
    ASSERT_EQ(memory->endingObjList.size(), endings) << "a second show makes no new slots";
    ASSERT_EQ(memory->achieveObjList.size(), TableManager::Instance()->GetAchiveData().size());
    EXPECT_EQ(memory->memoryState, UIMemory::MemoryState::Illust);

    memory->TouchEndingButton();
    // The first digit in the label has to be a 1, for the one reached ending, whatever words
    // surround it. With "1 / 12" both searches give 0; with "0 / 12" they give 4 and 0 and the
    // check fails. A label without digits would pass here, but fails on the next line.
    EXPECT_EQ(memory->endingCountLabel->GetText().find("1"), memory->endingCountLabel->GetText().find_first_of("0123456789"));
    EXPECT_NE(memory->endingCountLabel->GetText().find(std::to_string(endings)), std::string::npos);
    EXPECT_TRUE(memory->endingObjList[0]->m_IsClear) << "reached endings are opened";
    Shot("meta_collection_endings.png");
    memory->TouchEndingButton();
    EXPECT_EQ(memory->memoryState, UIMemory::MemoryState::Ending) << "the selected tab again changes nothing";

    memory->TouchAchivementButton();
    // The record has GETREWARD true for achievement 1 and false for ending 1, so the two alarms
    // checked below must come out opposite.
    EXPECT_EQ(memory->achieveObjList[0]->m_ArchiveStatus, MemoryAchievement::ArchiveStatus::AfterReward);
    EXPECT_FALSE(memory->rewardAlarm[2]->IsActiveSelf()) << "the achievement's reward was taken";
    EXPECT_TRUE(memory->rewardAlarm[1]->IsActiveSelf()) << "the ending's reward waits";
    memory->TouchExitMemory();
    Frames(1);
    EXPECT_FALSE(gm()->HasKey<UIMemory>());
    EXPECT_TRUE(gm()->IsActive<UILobby>());
}

TEST_F(MetaScreens, MerchantFillsDistinctItemsPacksAfterABuyAndShowsDetails)
{
    // Instantiated by hand instead of pushed, so GameManager has no key for it and the test
    // destroys the root itself at the end.
    platform::GameObject* root = platform::ui::UITemplate::Instantiate(Constants::kPREFAB_UI_MERCHANT, UiRoot());
    ASSERT_NE(root, nullptr);
    auto* slot = platform::ui::FindOptional(root, "Slot")->GetComponent<UIMerchantSlot>();
    auto* info = platform::ui::FindOptional(root, "Info")->GetComponent<UIMerchantInfo>();
    auto button = platform::ui::UITemplate::Load("Prefabs/UI/Merchant/UIMerchantItem");
    ASSERT_TRUE(slot && info && button);
    slot->InitDefaultSlot(*button);
    slot->InitDefaultSlot(*button);
    ASSERT_EQ(slot->cloneList.size(), 12u) << "built once";
    const platform::Vec3 first = slot->cloneList[0]->GetTransform().LocalPosition();
    // Slots 0 to 5 span 525, five steps of 105, and slot 6 lies 106 lower as the start of the
    // second row: 12 slots in two rows of six.
    EXPECT_FLOAT_EQ(slot->cloneList[5]->GetTransform().LocalPosition().x - first.x, 525);
    EXPECT_FLOAT_EQ(slot->cloneList[6]->GetTransform().LocalPosition().y - first.y, -106);

    // Gifts and costumes of the demo, and a type without rows that is skipped.
    MerchantData merchant;
    merchant.STRING_NAME = 21618;
    const std::vector<MerchantItemData> types = {{2}, {4}, {99}};
    slot->InitMerchantItem(types, merchant, 12);
    // An itemIdx of 0 marks an empty slot. A repeated item would raise `filled` but not the size
    // of the set, so equal numbers prove that the items are distinct.
    std::set<int> codes;
    size_t filled = 0;
    for (auto* item : slot->cloneList)
        if (item->itemIdx)
        {
            ++filled;
            codes.insert(item->itemIdx);
            EXPECT_EQ(item->qtyLabel->GetText(), "") << "a quantity of 1 shows no number";
        }
    EXPECT_EQ(codes.size(), filled) << "no item twice";
    // The expected fill follows the tables: with 8 rows for types 2 and 4 together, 8 slots are
    // filled; with 20, the 12 slots are the limit.
    const size_t offered = TableManager::Instance()->GetItemDatas(2).size() + TableManager::Instance()->GetItemDatas(4).size();
    EXPECT_EQ(filled, std::min<size_t>(12, offered)) << "stops when full or when nothing is left";

    // Buying from slot 0 is the hardest case for packing, as the items behind it have to move up.
    // With 7 filled, slots 0 to 6 are in use before and 0 to 5 after, so index filled - 1 = 6
    // becomes empty.
    const int bought = slot->cloneList[0]->itemIdx;
    slot->UpdateMerchantItemList(bought);
    EXPECT_NE(slot->cloneList[0]->itemIdx, bought);
    EXPECT_EQ(slot->cloneList[filled - 1]->itemIdx, 0) << "packed to the front";

    info->UpdateInfo(UIMerchantItem::eItemPos::Merchant, slot->cloneList[0]->itemIdx);
    EXPECT_TRUE(info->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(info->MerchantGroup->IsActiveSelf());
    EXPECT_FALSE(info->inventoryGroup->IsActiveSelf());
    Shot("meta_merchant.png");
    info->UpdateInfo(UIMerchantItem::eItemPos::Merchant, 987654);
    EXPECT_FALSE(info->GetGameObject()->IsActiveSelf()) << "an item without a row hides the panel";
    platform::GameObject::Destroy(root);
}

TEST_F(MetaScreens, VisitBoardWearsTheFirstCostumeAndTheVoicePopupSellsItsLines)
{
    platform::GameObject* root = platform::ui::UITemplate::Instantiate(Constants::kPREFAB_UI_VISIT, UiRoot());
    ASSERT_NE(root, nullptr);
    auto* board = platform::ui::FindOptional(root, "Board")->GetComponent<VisitItemBoard>();
    ASSERT_NE(board, nullptr);
    board->InitClothSlot(2);
    ASSERT_EQ(board->costumeSlot.size(), 3u);
    EXPECT_EQ(board->costumeSlot[0]->clothNum, 4021);
    // Item 4021 is not in the saved record, yet it counts as worn because no costume is named as
    // equipped.
    EXPECT_FALSE(board->costumeSlot[0]->equipButton->IsActiveSelf()) << "no EQUIP entry: the first is worn";
    EXPECT_TRUE(board->costumeSlot[1]->equipButton->IsActiveSelf()) << "held: can be worn";
    EXPECT_FALSE(board->costumeSlot[1]->purchaseButton->IsActiveSelf());
    EXPECT_FALSE(board->costumeSlot[2]->GetGameObject()->IsActiveSelf()) << "a slot beyond the costumes is hidden";
    platform::GameObject::Destroy(root);

    gm()->Push<VisitVoice>(Constants::kPREFAB_UI_VISITVOICE);
    auto* voice = gm()->GetObject<VisitVoice>();
    ASSERT_NE(voice, nullptr);
    voice->ShowPopUp(2);
    // The two priced rows are found by INDEX, so their place in the list does not matter.
    VisitVoiceObj* paid = nullptr;
    VisitVoiceObj* dear = nullptr;
    for (auto* row : voice->cloneList)
    {
        if (row->data.INDEX == 6601) paid = row;
        if (row->data.INDEX == 6602) dear = row;
        if (row->data.PAY.ITEM_CODE == 0)
        {
            EXPECT_FALSE(row->IsLocked()) << "free lines play";
        }
    }
    ASSERT_TRUE(paid && dear);
    EXPECT_TRUE(paid->IsLocked());
    Shot("meta_visit_voice.png");

    // The refused purchase goes first: it has to leave all 5 in place, and the next one then takes
    // 3 of them, leaving 2.
    dear->PurchaseVoice();
    EXPECT_TRUE(dear->IsLocked()) << "40 of item 201 are not held";
    EXPECT_EQ(Held(201), 5);
    paid->PurchaseVoice();
    EXPECT_FALSE(paid->IsLocked());
    EXPECT_EQ(Held(201), 2);
    // Read from the store while the popup is still open, so the purchase must have been saved
    // without waiting for the popup to close.
    const Json bought = SavedUser()["PURCHASE_VOICE"];
    ASSERT_TRUE(bought.is_array());
    EXPECT_NE(std::find(bought.begin(), bought.end(), Json(6601)), bought.end());

    // One line plays at a time.
    paid->PlayVoice();
    EXPECT_TRUE(paid->IsPlaying());
    // The front row may be the paid row itself, which then rightly keeps playing; the first half
    // of the condition allows for that.
    voice->cloneList.front()->PlayVoice();
    EXPECT_TRUE(voice->cloneList.front() == paid || !paid->IsPlaying());
    voice->ExitPopUp();
    Frames(1);
    EXPECT_FALSE(gm()->HasKey<VisitVoice>());
}

TEST_F(MetaScreens, ProgressBarLightsMarkersUpToTheNextEpisode)
{
    gm()->Push<UIStoryProgress>(Constants::kPREFAB_UI_LOBBY_PROGRESS);
    auto* bar = gm()->GetObject<UIStoryProgress>();
    ASSERT_NE(bar, nullptr);
    // The markers are read after this notification, which brings the bar up to the player's
    // progress.
    bar->Notify(UIStoryProgress::kNOTIFY::UpdateProgress);
    const DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(bar->m_List.empty());
    // The next episode's own marker is lit too: if next is 101, markers 100 and 101 are on and 102
    // is off.
    for (UIStoryProgressSpot* spot : bar->m_List)
        EXPECT_EQ(spot->m_SpriteOfOn->IsActiveSelf(), spot->m_Index <= next->INDEX) << "episode " << spot->m_Index;
    // A single marker sits at the left end of the bar, -652 / 2 = -326. Spacing by count - 1 would
    // divide by 0 here.
    EXPECT_FLOAT_EQ(UIStoryProgress::SpotX(0, 1, 652), -326) << "one marker, no division by zero";
    Shot("meta_progress.png");
    bar->DisposeObject();
    EXPECT_TRUE(bar->m_List.empty());
}
}  // namespace
