// One builder per game-server operation: the envelope, the operation's keys in their order,
// and how the operation completes.
#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "services/ServiceManagers.h"
#include "story/StoryManager.h"

using Json = platform::json::Json;
namespace C = Constants;

namespace
{
Json Node(int apiType) { return NetworkManager::GetDefaultNode(apiType); }

// Sets one key on the node and returns what AddChildNode returns. The builders rely on the
// sequence of these calls for the order of an operation's keys.
Json& Add(Json& node, const char* key, Json value) { return NetworkManager::AddChildNode(node, Json(key), std::move(value)); }

// Some keys carry numbers as text. Which ones do is part of each operation's format, so switching
// a key between Text and a plain number changes what is sent.
std::string Text(int64_t value) { return std::to_string(value); }

// Returns the recorded AD_EDDT of a mission. The first entry with the index wins; a missing list
// or an unknown index gives 0, so callers can send the result without a check.
double MissionAdEnd(int missionIdx)
{
    if (auto* missions = DataManager::Instance()->UserMissionData())
        for (const UserMissionData& m : *missions)
            if (m.INDEX == missionIdx) return m.AD_EDDT;
    return 0;
}
}  // namespace

// ---- "onGetServerData" ----

void NetworkManager::ReqGetServerData(FlagCallback callback)
{
    // Ticks are cleared before the request goes out, not when its reply arrives.
    GameManager::Instance()->ClearTick();
    Request("onGetServerData", Json(), [callback = std::move(callback)](Json reply, bool isError) {
        // On an error the server data held so far stays as it is. The callback runs in both cases
        // and gets the error flag, so true means failure.
        if (!isError) DataManager::Instance()->SetServerData(std::move(reply));
        if (callback) callback(isError);
    });
}

// ---- "user" ----

void NetworkManager::ReqAttendanceV2(int index, int isAd, RewardCallback callback)
{
    // Operations whose caller takes a RewardCallback end in SendRewards; those with a plain Action
    // end in SendApply. Builders that must look at the reply themselves call Request.
    Json node = Node(C::kAPI_TYPE_USER_ATTENDANCE_V2);
    Add(node, "INDEX", index);
    Add(node, "AD", isAd);
    SendRewards("user", std::move(node), std::move(callback));
}

void NetworkManager::ReqSaveUserTick(const std::string& a_LastTick, const std::string& a_RemainSec)
{
    // The conversion is just a check: a tick that LocalServer::ToInt rejects is logged and nothing
    // is sent. A tick that passes goes out as the original string, and a_RemainSec is passed on
    // unchecked.
    if (!LocalServer::ToInt(Json(a_LastTick)))
    {
        platform::Log::Error("Error!: incorrect [a_LastTick] value");
        return;
    }
    Json node = Node(C::kAPI_TYPE_USER_LOGOUT);
    Add(node, "LAST_TICK", a_LastTick);
    Add(node, "REMAIN_SEC", a_RemainSec);
    SendApply("user", std::move(node), nullptr);
}

void NetworkManager::ReqUpdateBestRecord(int a_type, int a_Index, int a_Qty, Action callback)
{
    // TYPE and QTY go as text but ITEM_CODE as a number: type 2, index 10 and quantity 30 send
    // "2", 10 and "30".
    Json node = Node(C::kAPI_TYPE_USER_BEST_RECORD);
    Add(node, "TYPE", Text(a_type));
    Add(node, "ITEM_CODE", a_Index);
    Add(node, "QTY", Text(a_Qty));
    SendApply("user", std::move(node), std::move(callback));
}

void NetworkManager::ReqFirstPlay() { SendApply("user", Node(C::kAPI_TYPE_USER_FIRSTPLAY), nullptr); }

void NetworkManager::ReqPuzzleReward(Action callback)
{
    SendApply("user", Node(C::kAPI_TYPE_USER_PUZZLE_REWARD), std::move(callback));
}

void NetworkManager::ReqEquipCostume(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_USER_EQUIP_CLOTHES);
    Add(node, "INDEX", index);
    SendApply("user", std::move(node), std::move(callback));
}

void NetworkManager::ReqShareSNS(kSNS snsType, UserShareData::kTYPE shareType, int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_USER_SHARE_SNS);
    // Both choices have a fallback: a share type other than Illust is sent as "Clothes", and a
    // network other than Twitter as "Instagram". A new enum value would need its own case here.
    Add(node, "TYPE", shareType == UserShareData::kTYPE::Illust ? "Illust" : "Clothes");
    Add(node, "INDEX", index);
    Add(node, "SNS_TYPE", snsType == kSNS::Twitter ? "Twitter" : "Instagram");
    SendApply("user", std::move(node), std::move(callback));
}

void NetworkManager::ReqReview(Action callback) { SendApply("user", Node(C::kAPI_TYPE_USER_REVIEW), std::move(callback)); }

void NetworkManager::ReqExchangePuzzlePiece(Action callback)
{
    SendApply("user", Node(C::kAPI_TYPE_USER_EXCHANGE_PUZZLE_PIECE), std::move(callback));
}

void NetworkManager::ReqTutorialClear(Action callback)
{
    SendApply("user", Node(C::kAPI_TYPE_USER_TUTORIAL_CLEAR), std::move(callback));
}

// ---- "story" ----

void NetworkManager::ReqClearStory(const DirectionData& data, RewardCallback callback)
{
    using T = DirectionData::kTYPE;
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // A missing story record counts as having no clears, so scene becomes 1 below and the 0 from
    // the next line is never sent.
    const bool noClears = !story || story->CLEAR.empty();
    int scene = story ? story->SCENE_NUMBER : 0;
    // The prologue and a first clear send scene 1, main episodes send their NEXT scene, and other
    // types keep the recorded one. With clears on record and scene 7 stored, a Main_Normal episode
    // with NEXT 8 sends 8, and a Phone episode sends 7.
    if (data.TYPE == T::Prologue || noClears)
        scene = 1;
    else if (data.TYPE == T::Main_Normal || data.TYPE == T::Main_Tendency)
        scene = data.SCENE_NUMBER.NEXT;

    Json node = Node(C::kAPI_TYPE_STORY_CLEAR_V2);
    Add(node, "INDEX", data.INDEX);
    Add(node, "SCENE_NUMBER", scene);

    // SELECT is an empty string when no choice was made and an object otherwise, so its type
    // depends on the play-through.
    const std::vector<int>& choices = StoryManager::Instance()->GetSelectIndexs();
    if (choices.empty())
        Add(node, "SELECT", "");
    else
    {
        // The clock is read once, so the choices and DT share one time. Choices 3 and 5 at 1000
        // give {"3":"1000","5":"1000","DT":"1000"}. A choice listed twice ends up as one key.
        const std::string now = Text(LocalServer::GameClockMs());
        Json select = Json::object();
        for (int c : choices) select[Text(c)] = now;
        select["DT"] = now;
        Add(node, "SELECT", std::move(select));
    }
    SendRewards("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqStartStory(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_START_V2);
    Add(node, "INDEX", index);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqBuyObject(int needIndex, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_BUY_OBJECT);
    Add(node, "INDEX", needIndex);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqBuySelect(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_SELECT_BUY);
    Add(node, "INDEX", index);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqRewardSelect(int index, NodeCallback callback)
{
    // Splits the reply in two: STORY.SELECT_REWARD goes to the caller as a preview, and the rest
    // goes to ResUpdateUserData.
    Json node = Node(C::kAPI_TYPE_STORY_SELECT_REWARD);
    Add(node, "INDEX", index);
    Request("story", std::move(node), [callback = std::move(callback)](Json reply, bool isError) {
        if (!reply.is_object()) return;
        // The preview is for the caller only; the record never sees it.
        Json preview;
        // The preview stays null when STORY is absent, is not an object or has no SELECT_REWARD,
        // so the callback must accept a null node.
        if (auto story = reply.find("STORY"); story != reply.end() && story->is_object())
        {
            if (auto it = story->find("SELECT_REWARD"); it != story->end())
            {
                // The value is moved out before the erase, which destroys the entry and
                // invalidates the iterator.
                preview = std::move(*it);
                story->erase(it);
            }
        }
        NetworkManager::Instance()->ResUpdateUserData(
            std::move(reply), isError,
            [callback, preview = std::move(preview)] {
                if (callback) callback(preview);
            },
            true);
    });
}

void NetworkManager::ReqInputName(const std::string& name, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_INPUT_NAME);
    Add(node, "NAME", name);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqUseHint(Action callback)
{
    SendApply("story", Node(C::kAPI_TYPE_STORY_USE_HINT), std::move(callback));
}

void NetworkManager::ReqObtainEpisodeReward(int index, bool isAd, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD);
    // AD is sent here as 1 or 0, while the mission operations below send true or false for DOUBLE
    // and OPEN.
    Add(node, "AD", isAd ? 1 : 0);
    Add(node, "INDEX", index);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqBuySubStory(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_SUB_STORY_BUY);
    Add(node, "INDEX", index);
    // The price comes from the episode's own data. An unknown index, or an episode without PAY,
    // sends INDEX alone.
    if (const DirectionData* data = StoryManager::Instance()->GetDirectionData(index); data && data->PAY)
    {
        Add(node, "ITEM_CODE", data->PAY->NEED_INDEX);
        // Negated because the quantity is a cost: a NEED_QTY of 30 is sent as -30.
        Add(node, "QTY", -data->PAY->NEED_QTY);
    }
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqSaveRound()
{
    const StoryData* story = DataManager::Instance()->UserStoryData();
    Json node = Node(C::kAPI_TYPE_STORY_REACH_RNDING);
    // Sends the round being reached, one above the recorded one: 2 on record sends 3, and no story
    // record sends 1. The record itself is not changed here.
    Add(node, "ROUND", (story ? story->ROUND : 0) + 1);
    Request("story", std::move(node), [](Json reply, bool isError) {
        // Dumped before the next line, which moves the reply away.
        platform::Log::Info(platform::json::Dump(reply));
        NetworkManager::Instance()->ResUpdateUserData(std::move(reply), isError, nullptr, true);
    });
}

void NetworkManager::ReqOpenSelectCall(int selectindex, Action callback)
{
    // The list must be held in this local, because found points into it and is read again when the
    // node is built.
    const std::vector<DirectionData> phones = StoryManager::Instance()->GetAllPhoneDirection();
    const DirectionData* found = nullptr;
    for (const DirectionData& d : phones)
    {
        // The empty test has to come before IF[0] is read.
        if (d.TYPE != DirectionData::kTYPE::Phone || d.IF.empty()) continue;
        // Only the first condition of an episode is compared, so a Select condition further down
        // its list does not match. The first matching phone episode wins.
        if (d.IF[0].NEED_TYPE == IfData::kTYPE::Select && d.IF[0].NEED_INDEX == selectindex)
        {
            found = &d;
            break;
        }
    }
    // Without a match there is no episode index to send, so the call ends here: no request goes
    // out and the callback does not run.
    if (!found)
    {
        platform::Log::Error("Select타입의 오픈 조건을 가진 디렉션 데이터 발견되지 않음");
        return;
    }
    platform::Log::Info("choice " + Text(selectindex) + " opens phone episode " + Text(found->INDEX));
    Json node = Node(C::kAPI_TYPE_STORY_SELECT_OPEN_CALL);
    Add(node, "INDEX", found->INDEX);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqCheckPhonePopup(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_CHECK_PHONE_CALL);
    Add(node, "INDEX", index);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqSendGift(int itemCode, int characterIndex, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_SEND_GIFT);
    Add(node, "ITEM_CODE", itemCode);
    Add(node, "CHARACTER_INDEX", characterIndex);
    SendApply("story", std::move(node), std::move(callback));
}

void NetworkManager::ReqResetStory(Action callback)
{
    SendApply("story", Node(C::kAPI_TYPE_STORY_RESET), std::move(callback));
}

void NetworkManager::ReqSkipStory(const DirectionData& data, Action callback)
{
    Json node = Node(C::kAPI_TYPE_STORY_SKIP);
    // What is sent is the scene to continue at, not the index of the skipped episode.
    Add(node, "NEXT_SCENE_NUMBER", data.SCENE_NUMBER.NEXT);
    SendApply("story", std::move(node), std::move(callback));
}

// ---- "mission" ----

void NetworkManager::ReqStartDutyMission(int _missionIdx, double _finishTicks, Action callback)
{
    Json node = Node(C::kAPI_TYPE_DUTYMISSION_START);
    Add(node, "INDEX", _missionIdx);
    // The finish time is chosen by the caller and sent as a floating-point number, unlike the
    // ticks that ReqReductionMission works out from the calendar clock.
    Add(node, "FINISH_TICKS", _finishTicks);
    SendApply("mission", std::move(node), std::move(callback));
}

void NetworkManager::ReqOpenMission(int missionIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MISSION_MISSION_OPEN);
    Add(node, "INDEX", missionIdx);
    SendApply("mission", std::move(node), std::move(callback));
}

void NetworkManager::ReqReductionMission(int missionIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MISSION_REDUCTION);
    Add(node, "INDEX", missionIdx);
    // The new ad end is five minutes after the present calendar time, in ticks: at 12:00 it is
    // 12:05. It starts from now, not from an ad end already on record.
    Add(node, "AD_EDDT", LocalServer::CalendarTicks() + 5 * DateTime::kTicksPerMinute);
    Add(node, "OPEN", true);
    SendApply("mission", std::move(node), std::move(callback));
}

void NetworkManager::ReqReductionMission(int missionIdx, int _itemCode, int _useQty, Action callback)
{
    // The item variant of the reduction. It has the same API type as the ad variant, and differs
    // by carrying ITEM_CODE and QTY.
    Json node = Node(C::kAPI_TYPE_MISSION_REDUCTION);
    Add(node, "ITEM_CODE", _itemCode);
    // Using an item sends back the ad end already on record, or 0 if the mission has none, where
    // the ad variant sends a new one.
    Add(node, "AD_EDDT", MissionAdEnd(missionIdx));
    Add(node, "QTY", _useQty);
    Add(node, "INDEX", missionIdx);
    Add(node, "OPEN", true);
    SendApply("mission", std::move(node), std::move(callback));
}

#ifdef GAME_DEV_TOOLS
void NetworkManager::ReqDebugMission(int missionIdx, int min, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MISSION_DEBUG_REDUCTION);
    Add(node, "INDEX", missionIdx);
    Add(node, "MIN", min);
    // Like the item variant, this repeats the recorded ad end and does not set a new one.
    Add(node, "AD_EDDT", MissionAdEnd(missionIdx));
    Add(node, "OPEN", true);
    SendApply("mission", std::move(node), std::move(callback));
}
#endif

void NetworkManager::ReqFinishMission(int missionIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MISSION_COMPLETE);
    Add(node, "INDEX", missionIdx);
    SendApply("mission", std::move(node), std::move(callback));
}

void NetworkManager::ReqGetMissionReward(int _missionIdx, bool isDouble, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MISSION_GETREWARD);
    Add(node, "INDEX", _missionIdx);
    Add(node, "DOUBLE", isDouble);
    Add(node, "OPEN", true);
    SendApply("mission", std::move(node), std::move(callback));
}

// ---- "mail" ----

void NetworkManager::ReqOpenMail(const MailData* data, Action callback)
{
    // A mail that was opened before needs no request, so the callback runs at once, inside this
    // call. A null mail does not stop here: it goes on to a request without MAIL_ID.
    if (data && data->OPEN_DT != 0)
    {
        if (callback) callback();
        return;
    }
    Json node = Node(C::kAPI_TYPE_MAIL_OPEN);
    if (data) Add(node, "MAIL_ID", Text(data->MAIL_ID));
    SendApply("mail", std::move(node), std::move(callback));
}

void NetworkManager::ReqObtainMail(int64_t mailId, RewardCallback callback)
{
    Json node = Node(C::kAPI_TYPE_MAIL_OBTAIN);
    // An id of 0 means no particular mail, and the key is then left out instead of being sent as
    // "0". ReqDeleteMail follows the same rule.
    if (mailId != 0) Add(node, "MAIL_ID", Text(mailId));
    SendRewards("mail", std::move(node), std::move(callback));
}

void NetworkManager::ReqDeleteMail(int64_t mailId, Action callback)
{
    Json node = Node(C::kAPI_TYPE_MAIL_DELETE);
    // Check the id before calling: 0 drops MAIL_ID from the request, so the operation no longer
    // names a single mail.
    if (mailId != 0) Add(node, "MAIL_ID", Text(mailId));
    SendApply("mail", std::move(node), std::move(callback));
}

// ---- "shop" ----

void NetworkManager::ReqPurchaseByPin(int index, const std::string& transactionId, int useIdx, int useQty,
                                      Action callback)
{
    Json node = Node(C::kAPI_TYPE_SHOP_PURCHASEBYPIN);
    Add(node, "INDEX", index);
    // An empty transaction id is left out, as in ReqPurchase, so the key is present only when
    // there is a real value.
    if (!transactionId.empty()) Add(node, "TRANSACTION_ID", transactionId);
    Add(node, "USE_IDX", useIdx);
    Add(node, "USE_QTY", useQty);
    SendApply("shop", std::move(node), [callback = std::move(callback)] {
        // The cloud save is started before the caller's callback, so it does not depend on what
        // the callback does or on there being one.
        DataManager::Instance()->SaveGPGS();
        if (callback) callback();
    });
}

void NetworkManager::ReqOfferwall(const std::string& name, int reward)
{
    Json node = Node(C::kAPI_TYPE_SHOP_OFFERWALL);
    Add(node, "NAME", name);
    Add(node, "REWARD", reward);
    Request("shop", std::move(node), [](Json reply, bool isError) {
        GameManager* gm = GameManager::Instance();
        // The loading view may or may not be up when this reply arrives, so it is hidden only if
        // active, before the reply is applied.
        if (gm->IsActive<UINetworkLoading>()) gm->Hide<UINetworkLoading>();
        NetworkManager::Instance()->ResUpdateUserData(std::move(reply), isError, nullptr, true);
    });
}

void NetworkManager::ReqShopRewardedAd(Action callback)
{
    SendApply("shop", Node(C::kAPI_TYPE_SHOP_REWARDED_AD), std::move(callback));
}

void NetworkManager::ReqSellClothes(int itemCode, Action callback)
{
    Json node = Node(C::kAPI_TYPE_SHOP_SELL_CLOTHES);
    Add(node, "ITEM_CODE", itemCode);
    SendApply("shop", std::move(node), std::move(callback));
}

void NetworkManager::ReqRestore(const Json& restoreNode, Action callback)
{
    Json node = Node(C::kAPI_TYPE_SHOP_RESTORE);
    // The restore data goes as one string of JSON text, not as a nested object, so the receiver
    // has to parse it a second time.
    Add(node, "RESTORE", platform::json::Dump(restoreNode));
    SendApply("shop", std::move(node), std::move(callback));
}

// ---- "Daily" ----

void NetworkManager::ReqUpdateDaily()
{
    // Works out the attendance streak from the recorded date and count, logs the matching events
    // and sends the new count. Without a record both values are 0, which makes the gap far more
    // than one day and gives a count of 1.
    const ::UserData* user = DataManager::Instance()->UserData();
    const int64_t stored = user ? user->ATTENDANCE_DT : 0;
    const int64_t today = DateTime(LocalServer::CalendarTicks()).Date().Ticks;
    // Both times are cut to their date first, so this counts calendar days and not spans of 24
    // hours: from 23:50 to 00:10 the next morning is 1.
    const int64_t days = (today - DateTime(stored).Date().Ticks) / DateTime::kTicksPerDay;
    int count = user ? user->ATTENDANCE_COUNT : 0;

    using Event = AirBridgeManager::EventTrackingType;
    auto event = [](Event type) { AirBridgeManager::Instance()->EventLog(type); };
    if (days == 1)
    {
        event(Event::Daily_First_AppOpen);
        // Every branch raises the count by one; the named cases exist for their retention event. A
        // count of 2 logs Retention_D3 and becomes 3, while 3 becomes 4 with no retention event.
        if (count == 6)
        {
            event(Event::Retention_D7);
            count = 7;
        }
        else if (count == 2)
        {
            event(Event::Retention_D3);
            count = 3;
        }
        else if (count == 1)
        {
            event(Event::Retention_D2);
            count = 2;
        }
        else
            ++count;
    }
    else
    {
        event(Event::Daily_First_AppOpen);
        // A gap other than exactly one day starts the streak over. After a count of 5 and a missed
        // day, 1 is sent.
        count = 1;
    }
    Json node = Node(C::kAPI_TYPE_DAILY_COUNT);
    Add(node, "ATTENDANCE_COUNT", count);
    SendApply("Daily", std::move(node), nullptr);
}

void NetworkManager::ReqShowShopAD(Action callback)
{
    SendApply("Daily", Node(C::kAPI_TYPE_SHOW_SHOP_AD), std::move(callback));
}

void NetworkManager::ReqShowHintAD(Action callback)
{
    SendApply("Daily", Node(C::kAPI_TYPE_SHOW_HINT_AD), std::move(callback));
}

void NetworkManager::ReqSwordPurchase(int itemCode, int priceValue, Action callback)
{
    Json node = Node(C::kAPI_TYPE_PURCHASE_SWORD);
    Add(node, "ITEM_CODE", itemCode);
    // The price is sent with the sign the caller gave it. ReqBowPurchase does the same, unlike
    // ReqBuySubStory, which negates its cost.
    Add(node, "QTY", priceValue);
    SendApply("Daily", std::move(node), std::move(callback));
}

void NetworkManager::ReqBowPurchase(int itemCode, int priceValue, Action callback)
{
    Json node = Node(C::kAPI_TYPE_PURCHASE_BOW);
    Add(node, "ITEM_CODE", itemCode);
    Add(node, "QTY", priceValue);
    SendApply("Daily", std::move(node), std::move(callback));
}

// ---- "AD" ----

void NetworkManager::ReqADNonReward(Action callback)
{
    SendApply("AD", Node(C::kAPI_TYPE_AD_NONVIEW_STORY), std::move(callback));
}

void NetworkManager::ReqADReward(Action callback) { SendApply("AD", Node(C::kAPI_TYPE_AD_VIEW_STORY), std::move(callback)); }

void NetworkManager::ReqSetPackageCool(bool isDone, Action callback)
{
    Json node = Node(C::kAPI_TYPE_PACKAGE_COOL_TIME);
    // Done sends an end of 0, so no cool time is left running. Otherwise the cool time ends one
    // full day after the present calendar time, not at midnight.
    Add(node, "EDDT", isDone ? int64_t{0} : LocalServer::CalendarTicks() + DateTime::kTicksPerDay);
    SendApply("AD", std::move(node), std::move(callback));
}

// ---- "strength" ----

namespace
{
// Shared by the operations that change a counted item. The sign of qty gives the direction:
// charges pass it as it is, and ReqUseStrength negates it.
Json StrengthNode(int apiType, int itemCode, int qty)
{
    Json node = Node(apiType);
    Add(node, "ITEM_CODE", itemCode);
    Add(node, "QTY", qty);
    return node;
}
}  // namespace

void NetworkManager::ReqChargeStrength(int a_QTY, Action callback)
{
    // The timer's refill is quiet: no gain sound on the currency bar.
    SendApply("strength", StrengthNode(C::kAPI_TYPE_STRENGTH_CHARGE, static_cast<int>(kITEM::STRENGTH), a_QTY),
              std::move(callback), false);
}

void NetworkManager::ReqUseStrength(int a_QTY, Action callback)
{
    // Callers pass a positive amount and the minus is added here: using 5 sends -5. A negative
    // argument would turn the use into a gain.
    SendApply("strength", StrengthNode(C::kAPI_TYPE_STRENGTH_USE, static_cast<int>(kITEM::STRENGTH), -a_QTY),
              std::move(callback));
}

#ifdef GAME_DEV_TOOLS
void NetworkManager::ReqCheatStrength(int a_QTY, Action callback)
{
    // The same request as ReqChargeStrength, but without the final false, so the default of
    // SendApply applies and the gain is not made quiet.
    SendApply("strength", StrengthNode(C::kAPI_TYPE_STRENGTH_CHARGE, static_cast<int>(kITEM::STRENGTH), a_QTY),
              std::move(callback));
}

void NetworkManager::ReqCheatPin(int a_QTY, Action callback)
{
    // The pin and hint cheats reuse the strength charge operation; the item code alone decides
    // what is added.
    SendApply("strength", StrengthNode(C::kAPI_TYPE_STRENGTH_CHARGE, static_cast<int>(kITEM::PIN), a_QTY),
              std::move(callback));
}

void NetworkManager::ReqCheatHint(int a_QTY, Action callback)
{
    SendApply("strength", StrengthNode(C::kAPI_TYPE_STRENGTH_CHARGE, static_cast<int>(kITEM::HINT), a_QTY),
              std::move(callback));
}
#endif

// ---- "Purchase" ----

void NetworkManager::ReqPurchaseCostume(int _clothIdx, int _useItemCode, int _useQty, Action callback)
{
    // These operations have their own key names: USED_INDEX and USED_QTY describe the payment, and
    // PURCHASE_INDEX the costume.
    Json node = Node(C::kAPI_TYPE_PURCHASE_COSTUME);
    Add(node, "USED_INDEX", _useItemCode);
    Add(node, "USED_QTY", _useQty);
    Add(node, "PURCHASE_INDEX", _clothIdx);
    Request("Purchase", std::move(node), [callback = std::move(callback)](Json reply, bool isError) {
        // Calls Request directly so that a reply that is not an object can be dropped before it
        // reaches ResUpdateUserData. In that case the callback does not run.
        if (!reply.is_object())
        {
            platform::Log::Info("costume purchase: no reply");
            return;
        }
        NetworkManager::Instance()->ResUpdateUserData(std::move(reply), isError, callback, true);
    });
}

void NetworkManager::ReqUpgradeInventoryLevel(int _useItemCode, int _useQty, Action callback)
{
    Json node = Node(C::kAPI_TYPE_PURCHASE_INVENTORY_LEVEL);
    Add(node, "USED_INDEX", _useItemCode);
    Add(node, "USED_QTY", _useQty);
    SendApply("Purchase", std::move(node), std::move(callback));
}

void NetworkManager::ReqPurchaseVoice(int voiceIdx, int itemCode, int qty, Action callback)
{
    Json node = Node(C::kAPI_TYPE_PURCHASE_VOICE);
    Add(node, "INDEX", voiceIdx);
    Add(node, "ITEM_CODE", itemCode);
    Add(node, "QTY", qty);
    SendApply("Purchase", std::move(node), std::move(callback));
}

// ---- "Memory" ----

namespace
{
// Shared by the three clear operations below, whose requests differ in nothing but the API type.
Json IndexNode(int apiType, int index)
{
    Json node = Node(apiType);
    Add(node, "INDEX", index);
    return node;
}

// Shared by the three reward operations. The memory index travels as MISSION_INDEX here, whereas
// the clear operations send theirs as INDEX.
Json MemoryRewardNode(int apiType, int memoryIdx, int itemIdx, int rewardQty)
{
    Json node = Node(apiType);
    Add(node, "MISSION_INDEX", memoryIdx);
    Add(node, "ITEM_CODE", itemIdx);
    Add(node, "QTY", rewardQty);
    return node;
}
}  // namespace

void NetworkManager::ReqMemoryCutSceneClear(int missionIdx)
{
    // The clear operations pass no callback, so their callers get no sign of completion.
    SendApply("Memory", IndexNode(C::kAPI_TYPE_MEMORY_CLEARILLUST, missionIdx), nullptr);
}

void NetworkManager::ReqMemoryEndingClear(int missionIdx)
{
    SendApply("Memory", IndexNode(C::kAPI_TYPE_MEMORY_CLEARENDING, missionIdx), nullptr);
}

void NetworkManager::ReqMemoryAchieveClear(int missionIdx)
{
    SendApply("Memory", IndexNode(C::kAPI_TYPE_MEMORY_CLEARACHIEVE, missionIdx), nullptr);
}

void NetworkManager::ReqMemoryIllustReward(int memoryIdx, int itemIdx, int rewardQty, Action callback)
{
    SendApply("Memory", MemoryRewardNode(C::kAPI_TYPE_MEMORY_ILLUSTREWARD, memoryIdx, itemIdx, rewardQty),
              std::move(callback));
}

void NetworkManager::ReqMemoryAchieveReward(int memoryIdx, int itemIdx, int rewardQty, Action callback)
{
    SendApply("Memory", MemoryRewardNode(C::kAPI_TYPE_MEMORY_ACHIEVEREWARD, memoryIdx, itemIdx, rewardQty),
              std::move(callback));
}

void NetworkManager::ReqMemoryEndingReward(int memoryIdx, int itemIdx, int rewardQty, Action callback)
{
    SendApply("Memory", MemoryRewardNode(C::kAPI_TYPE_MEMORY_ENDINGREWARD, memoryIdx, itemIdx, rewardQty),
              std::move(callback));
}

// ---- "ProgressReward", "Tutorial", "LobbyCharacter", "Visit", "Coupon" ----

void NetworkManager::ReqProgressReward(int progressIdx, int itemIdx, int rewardQty, Action callback)
{
    // The caller supplies the reward's item and quantity as well as the step, so all three must
    // come from the same progress entry.
    Json node = Node(C::kAPI_TYPE_PROGRESS_REWARD);
    Add(node, "INDEX", progressIdx);
    Add(node, "ITEM_CODE", itemIdx);
    Add(node, "QTY", rewardQty);
    SendApply("ProgressReward", std::move(node), std::move(callback));
}

void NetworkManager::ReqTutorialClearLobby(Action callback)
{
    SendApply("Tutorial", Node(C::kAPI_TYPE_TUTORIAL_LOBBY), std::move(callback));
}

void NetworkManager::ReqTutorialClearInterrogateLobby(Action callback)
{
    SendApply("Tutorial", Node(C::kAPI_TYPE_TUTORIAL_INTERROGATE_LOBBY), std::move(callback));
}

void NetworkManager::ReqTutorialClearInterrogateSelect(Action callback)
{
    SendApply("Tutorial", Node(C::kAPI_TYPE_TUTORIAL_INTERROGATE_SELECT), std::move(callback));
}

void NetworkManager::ReqTutorialClearStoryMode(Action callback)
{
    SendApply("Tutorial", Node(C::kAPI_TYPE_TUTORIAL_STORYMODE), std::move(callback));
}

void NetworkManager::ReqSeenLobbyCharacter(int charIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_LOBBYCHARACTER_SEEN);
    // INDEX counts from 0 and CHARACTER from 1, so character 3 sends INDEX 2 and CHARACTER 3. A
    // charIdx of 0 would send -1.
    Add(node, "INDEX", charIdx - 1);
    Add(node, "CHARACTER", charIdx);
    SendApply("LobbyCharacter", std::move(node), std::move(callback));
}

void NetworkManager::ReqUsingVisitGift(int giftIdx, int giftCount, Action callback)
{
    Json node = Node(C::kAPI_TYPE_VISIT_GIFT);
    Add(node, "ITEM_CODE", giftIdx);
    Add(node, "QTY", giftCount);
    SendApply("Visit", std::move(node), std::move(callback));
}

void NetworkManager::ReqUseCoupon(const std::vector<int>& itemIdx, const std::vector<int>& itemCount, Action callback)
{
    Json node = Node(C::kAPI_TYPE_COUPON_GETREWARD);
    // The two lists go out as separate arrays, so an item and its count are linked by position
    // alone: {10, 20} with {1, 5} pairs item 20 with 5. Callers must keep them the same length and
    // in the same order. The lower-case key names are part of the format too.
    Add(node, "itemList", Json(itemIdx));
    Add(node, "itemCount", Json(itemCount));
    SendApply("Coupon", std::move(node), std::move(callback));
}

// ---- "Interrogate", "Equip", "Use", "Merchant", "Training", "LevelUp", "storyCheat" ----

void NetworkManager::ReqBuyBullyingItem(int characterindex, int partindex, int itemCode, int qty, Action callback)
{
    Json node = Node(C::kAPI_TYPE_BULLYING_ITEM_BUY);
    // The target is given by character and part together, ahead of the item and quantity that the
    // other purchases also send.
    Add(node, "CHAR_IDX", characterindex);
    Add(node, "PART_IDX", partindex);
    Add(node, "ITEM_CODE", itemCode);
    Add(node, "QTY", qty);
    SendApply("Interrogate", std::move(node), std::move(callback));
}

void NetworkManager::ReqInterroSelectRewards(int index, Action callback)
{
    Json node = Node(C::kAPI_TYPE_INTERROGATE_SELECT);
    Add(node, "SELECT_INDEX", index);
    SendApply("Interrogate", std::move(node), std::move(callback));
}

void NetworkManager::ReqEquipCloth(int _characterIdx, int _itemIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_EQUIP_CLOTH);
    // Equipping names both the item and the character. The weapon, armor and shield operations
    // below send an item code alone.
    Add(node, "ITEM_CODE", _itemIdx);
    Add(node, "CHARACTER_INDEX", _characterIdx);
    SendApply("Equip", std::move(node), std::move(callback));
}

namespace
{
// Shared by operations whose one argument is an item code.
Json ItemCodeNode(int apiType, int itemCode)
{
    Json node = Node(apiType);
    Add(node, "ITEM_CODE", itemCode);
    return node;
}
}  // namespace

void NetworkManager::ReqEquipWeapon(int itemIdx, Action callback)
{
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_EQUIP_WEAPON, itemIdx), std::move(callback));
}

void NetworkManager::ReqEquipArmor(int itemIdx, Action callback)
{
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_EQUIP_ARMOR, itemIdx), std::move(callback));
}

void NetworkManager::ReqEquipShield(int itemIdx, Action callback)
{
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_EQUIP_SHIELD, itemIdx), std::move(callback));
}

void NetworkManager::ReqUnEquipWeapon(int /*itemIdx*/, Action callback)
{
    // The item argument is ignored and 0 is sent: the API type already tells which slot to empty.
    // The armor and shield versions work the same way.
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_UNEQUIP_WEAPON, 0), std::move(callback));
}

void NetworkManager::ReqUnEquipArmor(int /*itemIdx*/, Action callback)
{
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_UNEQUIP_ARMOR, 0), std::move(callback));
}

void NetworkManager::ReqUnEquipShield(int /*itemIdx*/, Action callback)
{
    SendApply("Equip", ItemCodeNode(C::kAPI_TYPE_UNEQUIP_SHIELD, 0), std::move(callback));
}

void NetworkManager::ReqEquipRelic(int _itemSlot, int _charIdx, int _itemIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_EQUIP_RELIC);
    Add(node, "ITEM_CODE", _itemIdx);
    Add(node, "CHARACTER_INDEX", _charIdx);
    // A relic needs its slot as well, so this node holds three keys. The parameters come in the
    // order slot, character, item, but are sent as item, character, slot; as all are plain ints, a
    // swap would compile unnoticed.
    Add(node, "SLOT_NUM", _itemSlot);
    SendApply("Equip", std::move(node), std::move(callback));
}

void NetworkManager::ReqUseStatItem(int _itemIdx, int _itemQty, Action callback)
{
    Json node = Node(C::kAPI_TYPE_USE_STATITEM);
    Add(node, "ITEM_CODE", _itemIdx);
    Add(node, "QTY", _itemQty);
    SendApply("Use", std::move(node), std::move(callback));
}

void NetworkManager::ReqUseCureItem(int _itemIdx, int _itemQty, Action callback)
{
    // The effect of the item is looked up in the item table here and sent along with it. An item
    // without a table row is still sent, with both target values 0.
    const ItemData* item = TableManager::Instance()->GetItemData(_itemIdx);
    const int stCode = item ? item->ST_CODE : 0;
    Json node = Node(C::kAPI_TYPE_USE_CUREITEM);
    Add(node, "ITEM_CODE", _itemIdx);
    Add(node, "QTY", _itemQty);
    // Maps the table's ST_CODE to the item code that receives the effect: 1 gives 204, 2 gives
    // 205, and anything else gives 0.
    Add(node, "TARGET_CODE", stCode == 1 ? 204 : stCode == 2 ? 205 : 0);
    Add(node, "TARGET_QTY", item ? item->ST_QTY : 0);
    SendApply("Use", std::move(node), std::move(callback));
}

void NetworkManager::ReqUseResetStatItem(int _itemIdx, Action callback)
{
    Json node = Node(C::kAPI_TYPE_USE_RESETSTATITEM);
    Add(node, "ITEM_CODE", _itemIdx);
    // One reset item is used per call, so the quantity is fixed at -1 and the caller has no amount
    // to pass.
    Add(node, "QTY", -1);
    SendApply("Use", std::move(node), std::move(callback));
}

void NetworkManager::ReqMerchantPurchase(int ITEM_CODE, Action callback)
{
    SendApply("Merchant", ItemCodeNode(C::kAPI_TYPE_MERCHANT_BUYITEM, ITEM_CODE), std::move(callback));
}

void NetworkManager::ReqMerchantSell(int ITEM_CODE, Action callback)
{
    SendApply("Merchant", ItemCodeNode(C::kAPI_TYPE_MERCHANT_SELLITEM, ITEM_CODE), std::move(callback));
}

void NetworkManager::ReqClickerFinish(int riceCount, Action callback)
{
    Json node = Node(C::kAPI_TYPE_TRAINING_FINISHCLICKER);
    // The item code is fixed and matches the one in ReqBowFinish, so both trainings pay out the
    // same item and the caller chooses just the quantity.
    Add(node, "ITEM_CODE", 212);
    Add(node, "QTY", riceCount);
    SendApply("Training", std::move(node), std::move(callback));
}

void NetworkManager::ReqMinusSwordTraining(Action callback)
{
    Json node = Node(C::kAPI_TYPE_TRAINING_ENTER_SWORD);
    // The key carries a step of -1 here, while ReqResetTrainingCount sends 3 under the same name.
    // The API type is what tells the two uses apart.
    Add(node, "SWORD_TRAINING_COUNT", -1);
    SendApply("Training", std::move(node), std::move(callback));
}

void NetworkManager::ReqBowFinish(int riceCount, Action callback)
{
    Json node = Node(C::kAPI_TYPE_TRAINING_FINISHBOW);
    Add(node, "ITEM_CODE", 212);
    Add(node, "QTY", riceCount);
    SendApply("Training", std::move(node), std::move(callback));
}

void NetworkManager::ReqResetTrainingCount()
{
    Json node = Node(C::kAPI_TYPE_RESET_TRAINING_COUNT);
    // These are the full counts to go back to, not amounts to add: 3 for sword and 1 for bow.
    Add(node, "SWORD_TRAINING_COUNT", 3);
    Add(node, "BOW_TRAINING_COUNT", 1);
    SendApply("Training", std::move(node), nullptr);
}

void NetworkManager::ReqLevelUp(Action callback) { SendApply("LevelUp", Node(C::kAPI_TYPE_LEVELUP), std::move(callback)); }

void NetworkManager::ReqUsingStatPoint(const std::vector<ItemQtyData>& statList, Action callback)
{
    // Starts as an object so that an empty list is sent as {} and not as null.
    Json items = Json::object();
    // Entries are keyed by item code and repeat it inside: code 201 with quantity 3 gives "201":
    // {"ITEM_CODE": 201, "QTY": 3}. If a code occurs twice, the later entry replaces the earlier
    // one and the quantities are not added up.
    for (const ItemQtyData& stat : statList)
        items[Text(stat.ITEM_CODE)] = Json{{"ITEM_CODE", stat.ITEM_CODE}, {"QTY", stat.QTY}};
    Json node = Node(C::kAPI_TYPE_USESTATPOINT);
    Add(node, "ITEM", std::move(items));
    SendApply("LevelUp", std::move(node), std::move(callback));
}

void NetworkManager::ReqDropAccount(Action callback)
{
    // Uses Request directly because the reply is ignored: nothing is passed to ResUpdateUserData.
    // The callback runs on success alone, so a caller that waits for it hears nothing after an
    // error.
    Request("storyCheat", Node(0), [callback = std::move(callback)](Json /*reply*/, bool isError) {
        if (!isError && callback) callback();
    });
}
