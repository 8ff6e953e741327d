/*
 * Offers the game one method per server operation, with callback types that show what a caller
 * gets back: a bare signal, the obtained items, a node or an error flag. The private SendApply and
 * SendRewards join Request to ResUpdateUserData. Callbacks signal success: after a refused request
 * the plain Action and the reward callback stay silent. The clock and envelope helpers are static
 * and work without an instance of this class.
 */
#pragma once
// The request side of the game server: one builder per operation, sign-in, the store
// purchase hook, the game clock and the cloud callable functions. Every request is answered
// by the local server inside the builder's own call; the reply is applied to the player's
// record and saved before the caller's callback runs, still inside that call.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/SettingData.h"
#include "data/TableData.h"
#include "data/UserData.h"
#include "frame/Singleton.h"
#include "platform/json/Json.h"
#include "platform/runtime/Task.h"

enum class kSNS : int
{
    // The values are written out, so reordering the names does not change the numbers.
    Instagram = 0,
    Twitter = 1,
};

// Reached through Instance(), which the reply lambdas in SendApply and SendRewards also use
// instead of capturing this.
class NetworkManager : public SingletonGameObject<NetworkManager>
{
public:
    using Json = platform::json::Json;
    using Action = std::function<void()>;
    using RewardCallback = std::function<void(std::deque<ItemQtyData>)>;
    using NodeCallback = std::function<void(Json)>;
    using FlagCallback = std::function<void(bool isError)>;
    // Receives the answer (null for none) and the error flag.
    using ReplyCallback = std::function<void(Json reply, bool isError)>;
    using FunctionCallback = std::function<void(Json result, bool isError)>;

    // Result of a sign-in step, as the games service reports it.
    enum class kAUTH_STATE : int
    {
        Failure = 0,
        Success = 1,
        Cancel = 2,
        CallGameCenter = 3,
    };

    // Same value in every request.
    static constexpr const char* kUUID = "3c9e07b1a4f26d85e1c03b7f92a6d4e18b5c0f37";
    // A cloud function that has not answered by then ends with an error.
    static constexpr double kFUNCTION_TIMEOUT_SECONDS = 30.0;

    // ---- game clock ----
    static int64_t GetCurrentTime();
    // The same instant as GetCurrentTime, converted with the local epoch instead. GetDefaultNode
    // sends this one as LOCAL_DT.
    static int64_t GetLocalCurrentTime();

    // ---- envelope ----
    static Json GetDefaultNode(int apiType);
    // Changes node itself and returns the same reference, so calls can be chained; the result must
    // not outlive node.
    static Json& AddChildNode(Json& node, const Json& key, Json value);
    // Builds a new object with one entry and follows the key rules of AddChildNode.
    static Json MakeChildNode(const Json& key, Json value);
    // Takes a double but stores an integer in the node. The value must fit into 64 bits, since
    // converting a larger one is undefined.
    static Json& AddChildNodeTicks(Json& node, const Json& key, double value);

    // ---- the local server and the reply application ----
    void Request(const std::string& function, Json node, ReplyCallback callback);
    // The callback may be empty. It does not run when isError is set, when the reply is not an
    // object or when it holds an ERROR section. isDirection is handed on to DataManager's merge.
    void ResUpdateUserData(Json node, bool isError, Action callback, bool isDirection);

    // ---- sign-in ----
    void ReqSignIn(SettingData::kLOGIN_TYPE type);
    void ResSignIn(kAUTH_STATE state);
    SettingData::kLOGIN_TYPE m_LoginType = SettingData::kLOGIN_TYPE::None;

    // ---- store purchase hook ----
    void OnPurchaseReady(bool error, int reason);
    void OnPurchase(const ShopData& shopData, const std::string& transactionId, int64_t dt,
                    Action confirmPendingPurchase);
    // Whether a store transaction was already granted to this record.
    static bool IsGrantedTransaction(const std::string& transactionId);

    // ---- cloud callable functions ----
    platform::Task RequestFunction(std::string function, Json node, FunctionCallback callback);
    void RequestUpdate(Json node, std::function<void(Json, bool, Action)> callback, Action endCallback);

    // ---- "onGetServerData" ----
    void ReqGetServerData(FlagCallback callback);

    // ---- "user" ----
    void ReqAttendanceV2(int index, int isAd, RewardCallback callback);
    // Both values travel as text, but a_LastTick must hold an integer: the local server gives no
    // answer to other text, and then nothing is merged.
    void ReqSaveUserTick(const std::string& a_LastTick, const std::string& a_RemainSec);
    void ReqUpdateBestRecord(int a_type, int a_Index, int a_Qty, Action callback);
    // Has no callback; since requests are answered inside the call, the caller can look at the
    // record as soon as it returns.
    void ReqFirstPlay();
    void ReqPuzzleReward(Action callback);
    void ReqEquipCostume(int index, Action callback);
    void ReqShareSNS(kSNS snsType, UserShareData::kTYPE shareType, int index, Action callback);
    void ReqReview(Action callback);
    void ReqExchangePuzzlePiece(Action callback);
    void ReqTutorialClear(Action callback);

    // ---- "story" ----
    void ReqClearStory(const DirectionData& data, RewardCallback callback = nullptr);
    // The story rules answer a start with TEMP_FAVOR and TEMP_REWARD set to null.
    void ReqStartStory(int index, Action callback);
    // Takes no price, because the local server looks it up itself and falls back to 100 PIN.
    void ReqBuyObject(int needIndex, Action callback);
    // When the balance is too low the answer is null and the callback stays silent, so a caller
    // that must tell the player has to check the balance beforehand.
    void ReqBuySelect(int index, Action callback);
    // Hands the caller a node because the answer is a preview to read, not a change to items or
    // favor.
    void ReqRewardSelect(int index, NodeCallback callback);
    void ReqInputName(const std::string& name, Action callback);
    // Uses up one HINT item. With none left the record is unchanged and the callback does not run.
    void ReqUseHint(Action callback);
    // An ad claim doubles the PIN amount. The callback can be left out, as ResUpdateUserData tests
    // it before the call.
    void ReqObtainEpisodeReward(int index, bool isAd, Action callback = nullptr);
    // Takes the index without a price, although the local server expects the price inside the
    // request, as a negative amount.
    void ReqBuySubStory(int index, Action callback);
    void ReqSaveRound();
    void ReqOpenSelectCall(int selectindex, Action callback);
    void ReqCheckPhonePopup(int index, Action callback);
    void ReqSendGift(int itemCode, int characterIndex, Action callback);
    void ReqResetStory(Action callback);
    void ReqSkipStory(const DirectionData& data, Action callback);

    // ---- "mission" ----
    void ReqStartDutyMission(int _missionIdx, double _finishTicks, Action callback);
    void ReqOpenMission(int missionIdx, Action callback);
    void ReqReductionMission(int missionIdx, Action callback);
    // Overload that also names an item and a quantity; the shorter form takes the mission index
    // alone.
    void ReqReductionMission(int missionIdx, int _itemCode, int _useQty, Action callback);
#ifdef GAME_DEV_TOOLS
    // Declared just in builds that define GAME_DEV_TOOLS, so calling code needs the same guard or
    // it will not compile.
    void ReqDebugMission(int missionIdx, int min, Action callback);
#endif
    void ReqFinishMission(int missionIdx, Action callback);
    void ReqGetMissionReward(int _missionIdx, bool isDouble, Action callback);

    // ---- "mail" ----
    void ReqOpenMail(const MailData* data, Action callback);
    // Takes a reward callback, unlike its two neighbours, so the caller receives the obtained
    // items. Mail ids are 64-bit and must not be narrowed to int on the way here.
    void ReqObtainMail(int64_t mailId, RewardCallback callback);
    void ReqDeleteMail(int64_t mailId, Action callback);

    // ---- "shop" ----
    void ReqPurchase(int index, const std::string& transactionId, Action callback);
    void ReqPurchaseByPin(int index, const std::string& transactionId, int useIdx, int useQty, Action callback);
    void ReqOfferwall(const std::string& name, int reward);
    void ReqShopRewardedAd(Action callback);
    void ReqSellClothes(int itemCode, Action callback);
    void ReqRestore(const Json& restoreNode, Action callback);

    // ---- "Daily" ----
    void ReqUpdateDaily();
    void ReqShowShopAD(Action callback);
    void ReqShowHintAD(Action callback);
    // The price is given by the caller, here and in ReqBowPurchase, whereas ReqBuyObject leaves it
    // to the local server.
    void ReqSwordPurchase(int itemCode, int priceValue, Action callback);
    void ReqBowPurchase(int itemCode, int priceValue, Action callback);

    // ---- "AD" ----
    void ReqADNonReward(Action callback);
    void ReqADReward(Action callback);
    void ReqSetPackageCool(bool isDone, Action callback);

    // ---- "strength" ----
    void ReqChargeStrength(int a_QTY, Action callback);
    void ReqUseStrength(int a_QTY, Action callback);
#ifdef GAME_DEV_TOOLS
    // These three share the guard of ReqDebugMission and are absent from builds without it.
    void ReqCheatStrength(int a_QTY, Action callback);
    void ReqCheatPin(int a_QTY, Action callback);
    void ReqCheatHint(int a_QTY, Action callback);
#endif

    // ---- "Purchase" ----
    void ReqPurchaseCostume(int _clothIdx, int _useItemCode, int _useQty, Action callback);
    void ReqUpgradeInventoryLevel(int _useItemCode, int _useQty, Action callback);
    void ReqPurchaseVoice(int voiceIdx, int itemCode, int qty, Action callback);

    // ---- "Memory" ----
    void ReqMemoryCutSceneClear(int missionIdx);
    // Like the two clears beside it, this takes no callback, while the three reward requests below
    // do.
    void ReqMemoryEndingClear(int missionIdx);
    void ReqMemoryAchieveClear(int missionIdx);
    // Three plain ints in a row: the compiler will not notice a swapped memory index, item or
    // quantity. The two requests below use the same order.
    void ReqMemoryIllustReward(int memoryIdx, int itemIdx, int rewardQty, Action callback);
    void ReqMemoryAchieveReward(int memoryIdx, int itemIdx, int rewardQty, Action callback);
    void ReqMemoryEndingReward(int memoryIdx, int itemIdx, int rewardQty, Action callback);

    // ---- "ProgressReward", "Tutorial", "LobbyCharacter", "Visit", "Coupon" ----
    void ReqProgressReward(int progressIdx, int itemIdx, int rewardQty, Action callback);
    void ReqTutorialClearLobby(Action callback);
    void ReqTutorialClearInterrogateLobby(Action callback);
    void ReqTutorialClearInterrogateSelect(Action callback);
    void ReqTutorialClearStoryMode(Action callback);
    void ReqSeenLobbyCharacter(int charIdx, Action callback);
    void ReqUsingVisitGift(int giftIdx, int giftCount, Action callback);
    void ReqUseCoupon(const std::vector<int>& itemIdx, const std::vector<int>& itemCount, Action callback);

    // ---- "Interrogate", "Equip", "Use", "Merchant", "Training", "LevelUp", "storyCheat" ----
    void ReqBuyBullyingItem(int characterindex, int partindex, int itemCode, int qty, Action callback);
    void ReqInterroSelectRewards(int index, Action callback);
    void ReqEquipCloth(int _characterIdx, int _itemIdx, Action callback);
    void ReqEquipWeapon(int itemIdx, Action callback);
    void ReqEquipArmor(int itemIdx, Action callback);
    void ReqEquipShield(int itemIdx, Action callback);
    void ReqUnEquipWeapon(int itemIdx, Action callback);
    void ReqUnEquipArmor(int itemIdx, Action callback);
    void ReqUnEquipShield(int itemIdx, Action callback);
    // The slot comes first, then the character, then the item, while ReqEquipCloth starts with the
    // character. All are ints, so a wrong order still compiles.
    void ReqEquipRelic(int _itemSlot, int _charIdx, int _itemIdx, Action callback);
    void ReqUseStatItem(int _itemIdx, int _itemQty, Action callback);
    void ReqUseCureItem(int _itemIdx, int _itemQty, Action callback);
    void ReqUseResetStatItem(int _itemIdx, Action callback);
    void ReqMerchantPurchase(int ITEM_CODE, Action callback);
    void ReqMerchantSell(int ITEM_CODE, Action callback);
    void ReqClickerFinish(int riceCount, Action callback);
    void ReqMinusSwordTraining(Action callback);
    void ReqBowFinish(int riceCount, Action callback);
    void ReqResetTrainingCount();
    void ReqLevelUp(Action callback);
    // Takes several stats in one request; an element carries its code together with its quantity.
    void ReqUsingStatPoint(const std::vector<ItemQtyData>& statList, Action callback);
    void ReqDropAccount(Action callback);

private:
    // Sends `node` to `function` and applies the reply with `callback` after the save.
    void SendApply(const std::string& function, Json node, Action callback, bool isDirection = true);
    // As SendApply, with the "OBTAIN_ITEM" queue handed to `callback` after the save.
    void SendRewards(const std::string& function, Json node, RewardCallback callback);
    void SendRecordRequest(Json node, bool viaGamesService);

};
