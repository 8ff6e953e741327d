/*
 * Checks what NetworkManager's request calls send to the local server: the endpoint, the API
 * number and the keys that follow the common envelope. One large table covers the plain calls, and
 * smaller tests cover requests that are refused, values that depend on the saved record or the
 * date, and what a reply does to callers, screens and the cloud slot. The tests read the requests
 * from m_Seen, which keeps growing until it is cleared, so a case clears it before its call and
 * then looks at the front entry. Both clocks are fixed, which lets time stamps be compared as
 * exact numbers. Replies arrive within the call itself, so most checks follow it directly; the
 * second cloud write is the exception and needs frames to run.
 */
#include <functional>

#include "frame/TimeExtension.h"
#include "server/ServerFixture.h"
#include "shell/UITopBar.h"

namespace servertest
{
namespace
{
// The calendar time for these tests, in ticks of 100 nanoseconds. It falls at 21:20 of its day,
// since 638400000000000000 is 768000000000 ticks, or 76800 seconds, past midnight; the daily test
// depends on that day boundary.
constexpr int64_t kNowTicks = 638400000000000000;

class Builders : public ServerTest
{
protected:
    // Signing in comes before the mission edit, because the edit is made on the signed-in record.
    // The clocks are set after the base fixture's own SetUp, so these values are the ones in force
    // when a request is built.
    void SetUp() override
    {
        ServerTest::SetUp();
        LocalServer::SetCalendarClock([] { return kNowTicks; });
        // Differs plainly from the calendar time, so an expected 4242 shows that a stamp came from
        // the game clock. ClearStorySceneNumberAndChoiceStamps relies on it.
        LocalServer::SetGameClock([] { return 4242; });
        SignInGuest();
        // A recognisable ad time for mission 1. The rows that pass on the stored time, such as
        // "ReqReductionMission item", expect it back as 1234.0.
        for (UserMissionData& m : User().MISSION)
            if (m.INDEX == 1) m.AD_EDDT = 1234;
    }

    // The keys a request carries after its envelope.
    static Json OwnKeys(const Json& node)
    {
        // Starts as an object and not as null, so a request with nothing beyond its envelope dumps
        // as {} and matches the rows that expect "{}".
        Json own = Json::object();
        // Drops the envelope names at the top level only; a DT nested inside another value, as in
        // SELECT, is kept. A new envelope key has to be added to this list, or the rows of the
        // table will report it as an unexpected key.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "UUID" && it.key() != "LOCAL_DT" && it.key() != "API_TYPE" && it.key() != "SERVER_VERSION" &&
                it.key() != "DT")
                own[it.key()] = it.value();
        return own;
    }
};

// One row of the table: a call with fixed arguments and the first request it must produce.
// SCOPED_TRACE prints the name when a row fails, so rows that use the same call differently carry
// a suffix, as in "ReqBuySubStory priced" and "ReqBuySubStory free".
struct BuilderCase
{
    const char* name;
    // Gets the manager as an argument, so a row needs no capture for it. The "ReqOpenMail" row
    // does capture a local by reference, which is why the table must not outlive the test body.
    std::function<void(NetworkManager*)> call;
    const char* endpoint;
    // Compared with API_TYPE. The number means something only together with the endpoint: 3 is
    // ReqPuzzleReward under "user" and ReqBuySelect under "story". Within "strength", the charge
    // and the cheat calls even share the number 1 and differ just in their keys.
    int api;
    const char* keys;  // JSON of the keys after the envelope, in order
};

// Builds an episode from the three fields these tests vary; the others keep their defaults. `next`
// is the scene that follows, which ReqSkipStory sends as NEXT_SCENE_NUMBER and ReqClearStory sends
// for some types only.
DirectionData Episode(int index, DirectionData::kTYPE type, int next)
{
    DirectionData d;
    d.INDEX = index;
    d.TYPE = type;
    d.SCENE_NUMBER.NEXT = next;
    return d;
}

// The rows run in order on one signed-in record, so a reply to one row can change what a later row
// sends. A new row whose keys come from the record should set that state again in the loop, as is
// done for the mission's ad time. Rows that name a tool call exist only in builds with
// GAME_DEV_TOOLS, so no other row may depend on them.
TEST_F(Builders, EveryOperationReachesItsEndpointWithItsKeys)
{
    using T = DirectionData::kTYPE;
    // OPEN_DT is left as constructed, so this mail counts as unopened and its request goes out;
    // RequestsThatAreNotSent has the opened counterpart.
    MailData unopened;
    unopened.MAIL_ID = 55;
    // Several expected values are derived, not passed through. The ad reduction ends at the fixed
    // time plus 3000000000 ticks, which is 300 seconds, and the package cooldown at the fixed time
    // plus 864000000000, one day. Using 2 strength sends QTY -2. Select 7 is looked up and sends
    // INDEX 42. The unequip calls are given 9 but send 0. ReqUsingStatPoint gets item 300 twice,
    // with 2 and then 5, and sends 5: the later entry replaces the earlier one, and they are not
    // summed to 7.
    const BuilderCase cases[] = {
        // "user"
        {"ReqAttendanceV2", [](NetworkManager* n) { n->ReqAttendanceV2(3, 1, [](auto) {}); }, "user", 12, R"({"INDEX":3,"AD":1})"},
        {"ReqSaveUserTick", [](NetworkManager* n) { n->ReqSaveUserTick("638000000000000000", "12.5"); }, "user", 13,
         R"({"LAST_TICK":"638000000000000000","REMAIN_SEC":"12.5"})"},
        {"ReqUpdateBestRecord", [](NetworkManager* n) { n->ReqUpdateBestRecord(2, 205, 40, nullptr); }, "user", 14,
         R"({"TYPE":"2","ITEM_CODE":205,"QTY":"40"})"},
        {"ReqFirstPlay", [](NetworkManager* n) { n->ReqFirstPlay(); }, "user", 15, "{}"},
        {"ReqPuzzleReward", [](NetworkManager* n) { n->ReqPuzzleReward(nullptr); }, "user", 3, "{}"},
        {"ReqEquipCostume", [](NetworkManager* n) { n->ReqEquipCostume(4, nullptr); }, "user", 4, R"({"INDEX":4})"},
        {"ReqShareSNS", [](NetworkManager* n) { n->ReqShareSNS(kSNS::Twitter, UserShareData::kTYPE::Illust, 6, nullptr); },
         "user", 5, R"({"TYPE":"Illust","INDEX":6,"SNS_TYPE":"Twitter"})"},
        {"ReqReview", [](NetworkManager* n) { n->ReqReview(nullptr); }, "user", 6, "{}"},
        {"ReqExchangePuzzlePiece", [](NetworkManager* n) { n->ReqExchangePuzzlePiece(nullptr); }, "user", 7, "{}"},
        {"ReqTutorialClear", [](NetworkManager* n) { n->ReqTutorialClear(nullptr); }, "user", 8, "{}"},
        // "story"
        {"ReqClearStory first clear", [](NetworkManager* n) { n->ReqClearStory(Episode(10, T::Main_Normal, 3)); }, "story", 11,
         R"({"INDEX":10,"SCENE_NUMBER":1,"SELECT":""})"},
        {"ReqStartStory", [](NetworkManager* n) { n->ReqStartStory(10, nullptr); }, "story", 12, R"({"INDEX":10})"},
        {"ReqBuyObject", [](NetworkManager* n) { n->ReqBuyObject(500, nullptr); }, "story", 13, R"({"INDEX":500})"},
        {"ReqBuySelect", [](NetworkManager* n) { n->ReqBuySelect(5, nullptr); }, "story", 3, R"({"INDEX":5})"},
        {"ReqRewardSelect", [](NetworkManager* n) { n->ReqRewardSelect(9, nullptr); }, "story", 4, R"({"INDEX":9})"},
        {"ReqInputName", [](NetworkManager* n) { n->ReqInputName("A \"B\"", nullptr); }, "story", 6, R"({"NAME":"A \"B\""})"},
        {"ReqUseHint", [](NetworkManager* n) { n->ReqUseHint(nullptr); }, "story", 8, "{}"},
        {"ReqObtainEpisodeReward", [](NetworkManager* n) { n->ReqObtainEpisodeReward(10, true); }, "story", 10,
         R"({"AD":1,"INDEX":10})"},
        {"ReqBuySubStory priced", [](NetworkManager* n) { n->ReqBuySubStory(30, nullptr); }, "story", 14,
         R"({"INDEX":30,"ITEM_CODE":200,"QTY":-30})"},
        {"ReqBuySubStory free", [](NetworkManager* n) { n->ReqBuySubStory(10, nullptr); }, "story", 14, R"({"INDEX":10})"},
        {"ReqSaveRound", [](NetworkManager* n) { n->ReqSaveRound(); }, "story", 15, R"({"ROUND":1})"},
        {"ReqOpenSelectCall", [](NetworkManager* n) { n->ReqOpenSelectCall(7, nullptr); }, "story", 16, R"({"INDEX":42})"},
        {"ReqCheckPhonePopup", [](NetworkManager* n) { n->ReqCheckPhonePopup(41, nullptr); }, "story", 17, R"({"INDEX":41})"},
        {"ReqSendGift", [](NetworkManager* n) { n->ReqSendGift(300, 2, nullptr); }, "story", 2,
         R"({"ITEM_CODE":300,"CHARACTER_INDEX":2})"},
        {"ReqResetStory", [](NetworkManager* n) { n->ReqResetStory(nullptr); }, "story", 7, "{}"},
        {"ReqSkipStory", [](NetworkManager* n) { n->ReqSkipStory(Episode(11, T::Main_Tendency, 4), nullptr); }, "story", 9,
         R"({"NEXT_SCENE_NUMBER":4})"},
        // "mission"
        {"ReqStartDutyMission", [](NetworkManager* n) { n->ReqStartDutyMission(1, 6.5e17, nullptr); }, "mission", 7,
         R"({"INDEX":1,"FINISH_TICKS":6.5e17})"},
        {"ReqOpenMission", [](NetworkManager* n) { n->ReqOpenMission(2, nullptr); }, "mission", 9, R"({"INDEX":2})"},
        {"ReqReductionMission ad", [](NetworkManager* n) { n->ReqReductionMission(1, nullptr); }, "mission", 3,
         R"({"INDEX":1,"AD_EDDT":638400003000000000,"OPEN":true})"},
        {"ReqReductionMission item", [](NetworkManager* n) { n->ReqReductionMission(1, 202, 2, nullptr); }, "mission", 3,
         R"({"ITEM_CODE":202,"AD_EDDT":1234.0,"QTY":2,"INDEX":1,"OPEN":true})"},
#ifdef GAME_DEV_TOOLS
        {"ReqDebugMission", [](NetworkManager* n) { n->ReqDebugMission(1, 10, nullptr); }, "mission", 10,
         R"({"INDEX":1,"MIN":10,"AD_EDDT":1234.0,"OPEN":true})"},
#endif
        {"ReqFinishMission", [](NetworkManager* n) { n->ReqFinishMission(1, nullptr); }, "mission", 4, R"({"INDEX":1})"},
        {"ReqGetMissionReward", [](NetworkManager* n) { n->ReqGetMissionReward(1, true, nullptr); }, "mission", 8,
         R"({"INDEX":1,"DOUBLE":true,"OPEN":true})"},
        // "mail"
        {"ReqOpenMail none", [](NetworkManager* n) { n->ReqOpenMail(nullptr, nullptr); }, "mail", 1, "{}"},
        {"ReqOpenMail", [&](NetworkManager* n) { n->ReqOpenMail(&unopened, nullptr); }, "mail", 1, R"({"MAIL_ID":"55"})"},
        {"ReqObtainMail", [](NetworkManager* n) { n->ReqObtainMail(55, nullptr); }, "mail", 2, R"({"MAIL_ID":"55"})"},
        {"ReqObtainMail none", [](NetworkManager* n) { n->ReqObtainMail(0, nullptr); }, "mail", 2, "{}"},
        {"ReqDeleteMail", [](NetworkManager* n) { n->ReqDeleteMail(55, nullptr); }, "mail", 3, R"({"MAIL_ID":"55"})"},
        // "shop"
        {"ReqPurchase", [](NetworkManager* n) { n->ReqPurchase(600, "tx-1", nullptr); }, "shop", 1,
         R"({"INDEX":600,"TRANSACTION_ID":"tx-1"})"},
        {"ReqPurchase no transaction", [](NetworkManager* n) { n->ReqPurchase(600, "", nullptr); }, "shop", 1, R"({"INDEX":600})"},
        {"ReqPurchaseByPin", [](NetworkManager* n) { n->ReqPurchaseByPin(501, "", 200, 10, nullptr); }, "shop", 6,
         R"({"INDEX":501,"USE_IDX":200,"USE_QTY":10})"},
        {"ReqOfferwall", [](NetworkManager* n) { n->ReqOfferwall("tap", 30); }, "shop", 4, R"({"NAME":"tap","REWARD":30})"},
        {"ReqShopRewardedAd", [](NetworkManager* n) { n->ReqShopRewardedAd(nullptr); }, "shop", 3, "{}"},
        {"ReqSellClothes", [](NetworkManager* n) { n->ReqSellClothes(700, nullptr); }, "shop", 2, R"({"ITEM_CODE":700})"},
        {"ReqRestore", [](NetworkManager* n) { n->ReqRestore(J(R"({"600":1})"), nullptr); }, "shop", 5,
         R"({"RESTORE":"{\"600\":1}"})"},
        // "Daily"
        {"ReqUpdateDaily", [](NetworkManager* n) { n->ReqUpdateDaily(); }, "Daily", 1, R"({"ATTENDANCE_COUNT":1})"},
        {"ReqShowShopAD", [](NetworkManager* n) { n->ReqShowShopAD(nullptr); }, "Daily", 2, "{}"},
        {"ReqShowHintAD", [](NetworkManager* n) { n->ReqShowHintAD(nullptr); }, "Daily", 5, "{}"},
        {"ReqSwordPurchase", [](NetworkManager* n) { n->ReqSwordPurchase(300, 20, nullptr); }, "Daily", 3,
         R"({"ITEM_CODE":300,"QTY":20})"},
        {"ReqBowPurchase", [](NetworkManager* n) { n->ReqBowPurchase(301, 25, nullptr); }, "Daily", 4,
         R"({"ITEM_CODE":301,"QTY":25})"},
        // "AD"
        {"ReqADNonReward", [](NetworkManager* n) { n->ReqADNonReward(nullptr); }, "AD", 1, "{}"},
        {"ReqADReward", [](NetworkManager* n) { n->ReqADReward(nullptr); }, "AD", 2, "{}"},
        {"ReqSetPackageCool done", [](NetworkManager* n) { n->ReqSetPackageCool(true, nullptr); }, "AD", 3, R"({"EDDT":0})"},
        {"ReqSetPackageCool", [](NetworkManager* n) { n->ReqSetPackageCool(false, nullptr); }, "AD", 3,
         R"({"EDDT":638400864000000000})"},
        // "strength"
        {"ReqChargeStrength", [](NetworkManager* n) { n->ReqChargeStrength(3, nullptr); }, "strength", 1,
         R"({"ITEM_CODE":202,"QTY":3})"},
        {"ReqUseStrength", [](NetworkManager* n) { n->ReqUseStrength(2, nullptr); }, "strength", 2,
         R"({"ITEM_CODE":202,"QTY":-2})"},
#ifdef GAME_DEV_TOOLS
        {"ReqCheatStrength", [](NetworkManager* n) { n->ReqCheatStrength(9, nullptr); }, "strength", 1,
         R"({"ITEM_CODE":202,"QTY":9})"},
        {"ReqCheatPin", [](NetworkManager* n) { n->ReqCheatPin(9, nullptr); }, "strength", 1, R"({"ITEM_CODE":200,"QTY":9})"},
        {"ReqCheatHint", [](NetworkManager* n) { n->ReqCheatHint(9, nullptr); }, "strength", 1, R"({"ITEM_CODE":201,"QTY":9})"},
#endif
        // "Purchase"
        {"ReqPurchaseCostume", [](NetworkManager* n) { n->ReqPurchaseCostume(700, 200, 40, nullptr); }, "Purchase", 1,
         R"({"USED_INDEX":200,"USED_QTY":40,"PURCHASE_INDEX":700})"},
        {"ReqUpgradeInventoryLevel", [](NetworkManager* n) { n->ReqUpgradeInventoryLevel(200, 10, nullptr); }, "Purchase", 2,
         R"({"USED_INDEX":200,"USED_QTY":10})"},
        {"ReqPurchaseVoice", [](NetworkManager* n) { n->ReqPurchaseVoice(3, 200, 15, nullptr); }, "Purchase", 3,
         R"({"INDEX":3,"ITEM_CODE":200,"QTY":15})"},
        // "Memory"
        {"ReqMemoryCutSceneClear", [](NetworkManager* n) { n->ReqMemoryCutSceneClear(4); }, "Memory", 1, R"({"INDEX":4})"},
        {"ReqMemoryEndingClear", [](NetworkManager* n) { n->ReqMemoryEndingClear(4); }, "Memory", 2, R"({"INDEX":4})"},
        {"ReqMemoryAchieveClear", [](NetworkManager* n) { n->ReqMemoryAchieveClear(4); }, "Memory", 3, R"({"INDEX":4})"},
        {"ReqMemoryIllustReward", [](NetworkManager* n) { n->ReqMemoryIllustReward(4, 200, 10, nullptr); }, "Memory", 4,
         R"({"MISSION_INDEX":4,"ITEM_CODE":200,"QTY":10})"},
        {"ReqMemoryAchieveReward", [](NetworkManager* n) { n->ReqMemoryAchieveReward(4, 200, 10, nullptr); }, "Memory", 5,
         R"({"MISSION_INDEX":4,"ITEM_CODE":200,"QTY":10})"},
        {"ReqMemoryEndingReward", [](NetworkManager* n) { n->ReqMemoryEndingReward(4, 200, 10, nullptr); }, "Memory", 6,
         R"({"MISSION_INDEX":4,"ITEM_CODE":200,"QTY":10})"},
        // "ProgressReward", "Tutorial", "LobbyCharacter", "Visit", "Coupon"
        {"ReqProgressReward", [](NetworkManager* n) { n->ReqProgressReward(2, 200, 10, nullptr); }, "ProgressReward", 1,
         R"({"INDEX":2,"ITEM_CODE":200,"QTY":10})"},
        {"ReqTutorialClearLobby", [](NetworkManager* n) { n->ReqTutorialClearLobby(nullptr); }, "Tutorial", 1, "{}"},
        {"ReqTutorialClearInterrogateLobby", [](NetworkManager* n) { n->ReqTutorialClearInterrogateLobby(nullptr); },
         "Tutorial", 2, "{}"},
        {"ReqTutorialClearInterrogateSelect", [](NetworkManager* n) { n->ReqTutorialClearInterrogateSelect(nullptr); },
         "Tutorial", 3, "{}"},
        {"ReqTutorialClearStoryMode", [](NetworkManager* n) { n->ReqTutorialClearStoryMode(nullptr); }, "Tutorial", 4, "{}"},
        {"ReqSeenLobbyCharacter", [](NetworkManager* n) { n->ReqSeenLobbyCharacter(3, nullptr); }, "LobbyCharacter", 2,
         R"({"INDEX":2,"CHARACTER":3})"},
        {"ReqUsingVisitGift", [](NetworkManager* n) { n->ReqUsingVisitGift(300, 1, nullptr); }, "Visit", 1,
         R"({"ITEM_CODE":300,"QTY":1})"},
        {"ReqUseCoupon", [](NetworkManager* n) { n->ReqUseCoupon({200, 700}, {5, 1}, nullptr); }, "Coupon", 1,
         R"({"itemList":[200,700],"itemCount":[5,1]})"},
        // "Interrogate", "Equip", "Use", "Merchant", "Training", "LevelUp", "storyCheat"
        {"ReqBuyBullyingItem", [](NetworkManager* n) { n->ReqBuyBullyingItem(2, 3, 200, 15, nullptr); }, "Interrogate", 1,
         R"({"CHAR_IDX":2,"PART_IDX":3,"ITEM_CODE":200,"QTY":15})"},
        {"ReqInterroSelectRewards", [](NetworkManager* n) { n->ReqInterroSelectRewards(13, nullptr); }, "Interrogate", 2,
         R"({"SELECT_INDEX":13})"},
        {"ReqEquipCloth", [](NetworkManager* n) { n->ReqEquipCloth(2, 700, nullptr); }, "Equip", 5,
         R"({"ITEM_CODE":700,"CHARACTER_INDEX":2})"},
        {"ReqEquipWeapon", [](NetworkManager* n) { n->ReqEquipWeapon(9, nullptr); }, "Equip", 1, R"({"ITEM_CODE":9})"},
        {"ReqEquipArmor", [](NetworkManager* n) { n->ReqEquipArmor(9, nullptr); }, "Equip", 2, R"({"ITEM_CODE":9})"},
        {"ReqEquipShield", [](NetworkManager* n) { n->ReqEquipShield(9, nullptr); }, "Equip", 3, R"({"ITEM_CODE":9})"},
        {"ReqUnEquipWeapon", [](NetworkManager* n) { n->ReqUnEquipWeapon(9, nullptr); }, "Equip", 11, R"({"ITEM_CODE":0})"},
        {"ReqUnEquipArmor", [](NetworkManager* n) { n->ReqUnEquipArmor(9, nullptr); }, "Equip", 12, R"({"ITEM_CODE":0})"},
        {"ReqUnEquipShield", [](NetworkManager* n) { n->ReqUnEquipShield(9, nullptr); }, "Equip", 13, R"({"ITEM_CODE":0})"},
        {"ReqEquipRelic", [](NetworkManager* n) { n->ReqEquipRelic(1, 2, 9, nullptr); }, "Equip", 4,
         R"({"ITEM_CODE":9,"CHARACTER_INDEX":2,"SLOT_NUM":1})"},
        {"ReqUseStatItem", [](NetworkManager* n) { n->ReqUseStatItem(900, 1, nullptr); }, "Use", 1,
         R"({"ITEM_CODE":900,"QTY":1})"},
        {"ReqUseCureItem", [](NetworkManager* n) { n->ReqUseCureItem(900, 1, nullptr); }, "Use", 2,
         R"({"ITEM_CODE":900,"QTY":1,"TARGET_CODE":205,"TARGET_QTY":6})"},
        {"ReqUseResetStatItem", [](NetworkManager* n) { n->ReqUseResetStatItem(900, nullptr); }, "Use", 3,
         R"({"ITEM_CODE":900,"QTY":-1})"},
        {"ReqMerchantPurchase", [](NetworkManager* n) { n->ReqMerchantPurchase(900, nullptr); }, "Merchant", 1,
         R"({"ITEM_CODE":900})"},
        {"ReqMerchantSell", [](NetworkManager* n) { n->ReqMerchantSell(900, nullptr); }, "Merchant", 2, R"({"ITEM_CODE":900})"},
        {"ReqClickerFinish", [](NetworkManager* n) { n->ReqClickerFinish(12, nullptr); }, "Training", 1,
         R"({"ITEM_CODE":212,"QTY":12})"},
        {"ReqMinusSwordTraining", [](NetworkManager* n) { n->ReqMinusSwordTraining(nullptr); }, "Training", 2,
         R"({"SWORD_TRAINING_COUNT":-1})"},
        {"ReqBowFinish", [](NetworkManager* n) { n->ReqBowFinish(5, nullptr); }, "Training", 3, R"({"ITEM_CODE":212,"QTY":5})"},
        {"ReqResetTrainingCount", [](NetworkManager* n) { n->ReqResetTrainingCount(); }, "Training", 4,
         R"({"SWORD_TRAINING_COUNT":3,"BOW_TRAINING_COUNT":1})"},
        {"ReqLevelUp", [](NetworkManager* n) { n->ReqLevelUp(nullptr); }, "LevelUp", 1, "{}"},
        {"ReqUsingStatPoint",
         [](NetworkManager* n) { n->ReqUsingStatPoint({ItemQtyData(300, 2), ItemQtyData(301, 1), ItemQtyData(300, 5)}, nullptr); },
         "LevelUp", 2, R"({"ITEM":{"300":{"ITEM_CODE":300,"QTY":5},"301":{"ITEM_CODE":301,"QTY":1}}})"},
        {"ReqDropAccount", [](NetworkManager* n) { n->ReqDropAccount(nullptr); }, "storyCheat", 0, "{}"},
    };
    for (const BuilderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, front() below would still be the request of the first row.
        m_Seen.clear();
        // An earlier case's answer may have moved the mission's ad time.
        for (UserMissionData& m : User().MISSION)
            if (m.INDEX == 1) m.AD_EDDT = 1234;
        c.call(Net());
        // Stops the whole test, and not just this row, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(m_Seen.empty()) << "no request was sent";
        // Just the first request is checked; the row passes even if the reply leads to further
        // ones. The reference is good until m_Seen changes, so no call may be added between here
        // and the checks.
        const SeenRequest& first = m_Seen.front();
        EXPECT_EQ(first.function, c.endpoint);
        EXPECT_EQ(first.node["API_TYPE"], c.api);
        EXPECT_EQ(first.node["UUID"], NetworkManager::kUUID);
        // Compared as text, so a missing or extra key fails the row, and so does a number sent
        // where a string is expected: ReqUpdateBestRecord must send QTY as "40", not 40. The
        // expected text is parsed and dumped again, so its spacing does not matter.
        EXPECT_EQ(OwnKeys(first.node).dump(), J(c.keys).dump());
    }

    // Kept out of the table because this request has no envelope at all: its node is null, so
    // there is no API_TYPE or UUID to compare. The size check also shows that nothing else is sent
    // along with it.
    m_Seen.clear();
    Net()->ReqGetServerData(nullptr);
    ASSERT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(m_Seen[0].function, "onGetServerData");
    EXPECT_TRUE(m_Seen[0].node.is_null());
}

// Three calls that must end before a request is built. The first two log their reason and the
// third runs its action straight away; the single check of m_Seen at the end covers all of them.
TEST_F(Builders, RequestsThatAreNotSent)
{
    testsupport::LogCapture log;
    int calls = 0;
    // The tick arrives as a string and must be a whole number: "12ab" is refused, while the
    // table's "638000000000000000" is sent unchanged.
    Net()->ReqSaveUserTick("12ab", "3");
    EXPECT_TRUE(log.Contains("Error!: incorrect [a_LastTick] value"));
    // No direction opens on select 99, so the call logs that none was found, and its callback must
    // not run. The later check that `calls` is exactly 1 proves this too, as that one call belongs
    // to the mail.
    Net()->ReqOpenSelectCall(99, [&] { ++calls; });
    EXPECT_TRUE(log.Contains("Select타입의 오픈 조건을 가진 디렉션 데이터 발견되지 않음"));
    MailData opened;
    opened.MAIL_ID = 5;
    // A nonzero open time marks the mail as opened already, so there is nothing to ask the server
    // for.
    opened.OPEN_DT = 1;
    Net()->ReqOpenMail(&opened, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "an opened mail runs its action at once";
    EXPECT_TRUE(m_Seen.empty());
}

// Which scene number a cleared episode reports depends on its type, and the choices taken travel
// along as time stamps. The first part changes the type while the record stays the same; the
// second part looks at the choices alone.
TEST_F(Builders, ClearStorySceneNumberAndChoiceStamps)
{
    using T = DirectionData::kTYPE;
    // Different from every NEXT used below, so an expected 6 can only be the stored scene.
    User().STORY.SCENE_NUMBER = 6;
    // Gives the record an episode that is already cleared. The table test adds no such entry and
    // expects scene 1 for episode 10, where this test expects that episode's NEXT, 3.
    UserClearData done;
    done.INDEX = 1;
    done.ROUND = 1;
    User().STORY.CLEAR.push_back(done);
    struct Case
    {
        DirectionData data;
        int scene;
    };
    // The prologue sends 1 although its NEXT is 2. Main_Normal and Main_Tendency send their NEXT,
    // 3 and 4. The remaining types send the stored 6, even the ending, whose NEXT is 9.
    for (const Case& c : {Case{Episode(1, T::Prologue, 2), 1}, Case{Episode(10, T::Main_Normal, 3), 3},
                          Case{Episode(11, T::Main_Tendency, 4), 4}, Case{Episode(20, T::Ending, 9), 6},
                          Case{Episode(30, T::Interrogate, 0), 6}, Case{Episode(40, T::Phone, 0), 6}})
    {
        SCOPED_TRACE(c.data.INDEX);
        m_Seen.clear();
        SetChoices({});
        // Answers with null in place of the server's own handling, so that clearing one episode
        // does not move the stored scene on and the next case still starts from 6. It stays in
        // place for the choice check after the loop.
        LocalServer::OverrideEndpoint("story", [](const LocalRequest&) -> std::optional<Json> { return Json(); });
        Net()->ReqClearStory(c.data);
        EXPECT_EQ(m_Seen.front().node["SCENE_NUMBER"], c.scene);
    }
    m_Seen.clear();
    // Choice 3 is given twice and must appear once. The choices become keys, each holding the game
    // clock's 4242 as a string, and DT holds the same time. With no choices SELECT is an empty
    // string, as the table's first story row expects.
    SetChoices({3, 7, 3});
    Net()->ReqClearStory(Episode(10, T::Main_Normal, 3));
    EXPECT_EQ(m_Seen.front().node["SELECT"].dump(), R"({"3":"4242","7":"4242","DT":"4242"})");
}

// The reply to a reward request is handed to the callback as a preview and must not be merged into
// the saved record, or it would be stored along with the player's own data.
TEST_F(Builders, ChoiceRewardPreviewGoesToTheCallerOnly)
{
    Json preview;
    int calls = 0;
    Net()->ReqRewardSelect(9, [&](Json node) {
        ++calls;
        preview = std::move(node);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(preview["1"]["ITEM_CODE"], 3);
    EXPECT_FALSE(Saved()["STORY"].contains("SELECT_REWARD"));

    // The same variable is used again on purpose: it still holds the first preview, so finding
    // null afterwards means that the callback was really handed null. The count of 2 shows that it
    // runs even for such a reply.
    Net()->ReqRewardSelect(12, [&](Json node) {
        ++calls;
        preview = std::move(node);
    });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(preview.is_null()) << "a reply without STORY hands null";
}

// The attendance count goes up by one when the last visit was on the day before, and otherwise
// starts again at 1. The count that is sent also decides which retention event follows the daily
// one.
TEST_F(Builders, DailyCountAndItsEvents)
{
    struct Case
    {
        const char* name;
        int daysAgo;
        int stored;
        int sent;
        std::vector<std::string> events;
    };
    // A stored 6 from the day before sends 7 and adds retention_d7; a stored 4 sends 5, which has
    // no event of its own. The same 6 sends 1 when the last visit was today, and a gap of two days
    // sends 1 as well.
    const Case cases[] = {
        {"next day after six", 1, 6, 7, {"daily_first_app_open", "retention_d7"}},
        {"next day after two", 1, 2, 3, {"daily_first_app_open", "retention_d3"}},
        {"next day after one", 1, 1, 2, {"daily_first_app_open", "retention_d2"}},
        {"next day after four", 1, 4, 5, {"daily_first_app_open"}},
        {"same day", 0, 6, 1, {"daily_first_app_open"}},
        {"two days later", 2, 3, 1, {"daily_first_app_open"}},
    };
    // Midnight of the fixed day, 638399232000000000, so the cases count in calendar days.
    const int64_t today = DateTime(kNowTicks).Date().Ticks;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The events add up over the cases, so only those from this position on belong to the
        // current one.
        const size_t before = m_Attribution->Events().size();
        // Puts the last visit at 05:00, some days back. For one day ago that is 40 hours and 20
        // minutes before the fixed 21:20, and it must still count as the next day: the dates
        // decide, not a span of 24 hours. Both fields are set again for each case, so whatever an
        // earlier reply stored has no effect.
        User().ATTENDANCE_DT = today - c.daysAgo * DateTime::kTicksPerDay + 5 * DateTime::kTicksPerHour;
        User().ATTENDANCE_COUNT = c.stored;
        m_Seen.clear();
        Net()->ReqUpdateDaily();
        EXPECT_EQ(m_Seen.front().node["ATTENDANCE_COUNT"], c.sent);
        std::vector<std::string> events;
        for (size_t i = before; i < m_Attribution->Events().size(); ++i)
            events.push_back(m_Attribution->Events()[i].category);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(Builders, StrengthChargeRefreshesQuietly)
{
    // Replies with just the item that was asked for. A use is sent with a negative QTY, so the
    // same handler serves both calls.
    LocalServer::OverrideEndpoint("strength", [](const LocalRequest& r) -> std::optional<Json> {
        Json items = Json::object();
        LocalServer::AccumulateItem(items, r.Int("ITEM_CODE"), r.Int("QTY"));
        return Json{{"ITEM", items}};
    });
    PushProbe<UITopBar>("top bar");
    Net()->ReqChargeStrength(2, nullptr);
    Net()->ReqUseStrength(1, nullptr);
    // The order matters: the charge comes first and must refresh the top bar without sound, the
    // use after it with sound. The exact list also rules out a second refresh by either call.
    EXPECT_EQ(Screens(), (std::vector<std::string>{"top bar UpdateAssetsNoSfx", "top bar UpdateAssetsWithSfx"}));
    // Charging 2 and then using 1 must leave 1.
    EXPECT_EQ(Held(202), 1);
}

// Two calls whose action has a timing of its own: dropping the account runs it without waiting for
// a reply, and the pin purchase runs it between two cloud writes.
TEST_F(Builders, DropAccountRunsWithoutAReplyAndPurchaseByPinSavesToTheCloud)
{
    int dropped = 0;
    Net()->ReqDropAccount([&] { ++dropped; });
    EXPECT_EQ(dropped, 1);

    m_Games->SetSignedIn(true);
    // Loads the saved record again under a Google login, since SetUpapplies a guest login; the
    // cloud writes counted below are made in this state.
    Data()->SetUserData(J(Data()->GetSavedUserData()), SettingData::kLOGIN_TYPE::Google);
    // Taken after the sign-in, so slot opens caused by that are not counted.
    const size_t before = CloudSlotOpens();
    int calls = 0;
    Net()->ReqPurchaseByPin(501, "", 200, 0, [&] {
        ++calls;
        // Saved by the reply and once more before the action; the second write waits for the first.
        EXPECT_EQ(CloudSlotOpens() - before, 1u);
    });
    // Checked before any frame runs, so the action must have been called within the request
    // itself.
    EXPECT_EQ(calls, 1);
    // The queued write needs frames to start: the count was 1 inside the action and has to reach 2
    // here.
    Frames(4);
    EXPECT_EQ(CloudSlotOpens() - before, 2u);
    EXPECT_EQ(SavedItem(J(CloudSlot()), 200), Held(200)) << "the cloud slot holds the record";
}
}  // namespace
}  // namespace servertest
