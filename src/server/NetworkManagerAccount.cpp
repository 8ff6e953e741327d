// Sign-in, the store purchase hook and the cloud callable functions.
#include <algorithm>
#include <atomic>
#include <memory>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/sdk/Cloud.h"
#include "platform/sdk/Services.h"
#include "services/ServiceManagers.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIShop.h"
#include "shell/UITitle.h"

using Json = platform::json::Json;
using Login = SettingData::kLOGIN_TYPE;

namespace
{
void ShowLoading() { GameManager::Instance()->Show<UINetworkLoading>(); }

void HideLoading() { GameManager::Instance()->Hide<UINetworkLoading>(); }

void NotifyTitle(UITitle::kNOTIFY code) { GameManager::Instance()->Notify<UITitle>(Enum(code)); }

void NotifyShop(UIShop::kNOTIFY code) { GameManager::Instance()->Notify<UIShop>(Enum(code)); }

// Google and Apple sign in through GPGSManager before the record is requested. Every other type
// skips that step and counts as authenticated at once.
bool IsGamesServiceLogin(Login type) { return type == Login::Google || type == Login::Apple; }

// The store transactions already granted live in the record, so the grant and its id are
// saved in one write.
template <class U>
auto* GrantedTransactions(U& user)
{
    // The requires test is settled at compile time, so callers build whether or not the record has
    // the field. It must sit in a template: there a missing field makes the test false, while in
    // ordinary code it would be a compile error. The null pointer keeps the vector type, so
    // callers handle both cases alike.
    if constexpr (requires { user.GRANTED_TRANSACTION; })
        return &user.GRANTED_TRANSACTION;
    else
        return static_cast<std::vector<std::string>*>(nullptr);
}
}  // namespace

// ---- sign-in ----

void NetworkManager::ReqSignIn(SettingData::kLOGIN_TYPE type)
{
    // Stored first, because ResSignIn and the record reply read m_LoginType instead of taking the
    // type as an argument. For a type other than Google or Apple, ResSignIn runs inside this call.
    m_LoginType = type;
    ShowLoading();
    if (!IsGamesServiceLogin(type))
    {
        ResSignIn(kAUTH_STATE::Success);
        return;
    }
    // A failed sign-in is reported to the title by the games service itself.
    GPGSManager::Instance()->Login([] { NetworkManager::Instance()->ResSignIn(kAUTH_STATE::Success); });
}

// Three routes lead to SendRecordRequest. Other login types send at once with viaGamesService
// false. Google and Apple send at once when NEED_SERVER_DATA is off; when it is on, the request
// waits in the LoadGPGS callback so that it follows the cloud load.
void NetworkManager::ResSignIn(kAUTH_STATE state)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_USER_GET_ALL);
    if (state != kAUTH_STATE::Success)
    {
        HideLoading();
        NotifyTitle(UITitle::kNOTIFY::SignInFailure);
        return;
    }
    DataManager* dm = DataManager::Instance();
    // The name is sent while one is pending. SendRecordRequest clears it after a good reply, so a
    // failed sign-in sends it again on the next try.
    if (!dm->PrologueName.empty()) AddChildNode(node, Json("NAME"), dm->PrologueName);
    platform::Log::Info(std::string("Request User Get All calling: ") + LoginTypeName(m_LoginType));

    if (!IsGamesServiceLogin(m_LoginType))
    {
        SendRecordRequest(std::move(node), false);
        return;
    }
    if (!dm->SettingData().NEED_SERVER_DATA)
    {
        platform::Log::Info("Loading local data.");
        SendRecordRequest(std::move(node), true);
        return;
    }
    // The node moves into the lambda, and mutable lets it be moved out again without a copy.
    dm->LoadGPGS([node = std::move(node)](bool loaded) mutable {
        DataManager* data = DataManager::Instance();
        data->SettingData().NEED_SERVER_DATA = false;
        data->SaveSettingData();
        platform::Log::Info(loaded ? "cloud save loaded" : "cloud save not loaded; using the local save");
        NetworkManager::Instance()->SendRecordRequest(std::move(node), true);
    });
}

// viaGamesService changes just the order of the closing steps: true notifies the title before
// hiding the loading view, false hides it first. SetUserData runs before both, so the new record
// is handed over before the title hears of success.
void NetworkManager::SendRecordRequest(Json node, bool viaGamesService)
{
    Request("user", std::move(node), [viaGamesService](Json reply, bool isError) {
        // A reply without the error flag still fails if it is not an object or carries an ERROR
        // key; those two cases are the ones logged below.
        const bool failed = isError || !reply.is_object() || reply.contains("ERROR");
        DataManager* dm = DataManager::Instance();
        const Login type = NetworkManager::Instance()->m_LoginType;
        if (failed)
        {
            if (!isError) platform::Log::Error("sign-in: the record reply is unusable");
            NotifyTitle(UITitle::kNOTIFY::SignInFailure);
            HideLoading();
            return;
        }
        dm->SetUserData(std::move(reply), type);
        if (viaGamesService)
        {
            NotifyTitle(UITitle::kNOTIFY::SignInSuccess);
            dm->PrologueName.clear();
            HideLoading();
        }
        else
        {
            HideLoading();
            NotifyTitle(UITitle::kNOTIFY::SignInSuccess);
            dm->PrologueName.clear();
        }
    });
}

// ---- store purchases ----

bool NetworkManager::IsGrantedTransaction(const std::string& transactionId)
{
    // False means more than "not in the list": an empty id, no loaded record and a record type
    // without the list give it too. OnPurchase then takes the normal grant path.
    if (transactionId.empty()) return false;
    ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return false;
    auto* granted = GrantedTransactions(*user);
    if (!granted) return false;
    return std::find(granted->begin(), granted->end(), transactionId) != granted->end();
}

void NetworkManager::ReqPurchase(int index, const std::string& transactionId, Action callback)
{
    Json node = GetDefaultNode(Constants::kAPI_TYPE_SHOP_PURCHASE);
    AddChildNode(node, Json("INDEX"), index);
    if (!transactionId.empty()) AddChildNode(node, Json("TRANSACTION_ID"), transactionId);
    Request("shop", std::move(node),
            [index, transactionId, callback = std::move(callback)](Json reply, bool isError) {
                const bool grants = !isError && reply.is_object() && !reply.contains("ERROR");
                if (grants && !transactionId.empty())
                {
                    if (::UserData* user = DataManager::Instance()->UserData())
                    {
                        // Kept in the grant's own write, so a crash before the store confirm
                        // cannot grant it twice or lose the receipt.
                        const ShopData* row = TableManager::Instance()->GetShopData(index);
                        // A product's AOS_ID enters RECEIPT once, while its transaction id is
                        // added per grant. Two purchases of one product leave one receipt and two
                        // ids.
                        if (row && !row->AOS_ID.empty() &&
                            std::find(user->RECEIPT.begin(), user->RECEIPT.end(), row->AOS_ID) == user->RECEIPT.end())
                            user->RECEIPT.push_back(row->AOS_ID);
                        if (auto* granted = GrantedTransactions(*user))
                            granted->push_back(transactionId);
                        else
                            platform::Log::Warning("the record keeps no granted store transactions");
                    }
                }
                NetworkManager::Instance()->ResUpdateUserData(std::move(reply), isError, callback, true);
            });
}

void NetworkManager::OnPurchaseReady(bool error, int /*reason*/)
{
    if (error)
    {
        IAPManager::Instance()->InitializeUGSAndIAP();
        return;
    }
    NotifyShop(UIShop::kNOTIFY::RefreshPrice);
}

void NetworkManager::OnPurchase(const ShopData& shopData, const std::string& transactionId, int64_t /*dt*/,
                                Action confirmPendingPurchase)
{
    if (IsGrantedTransaction(transactionId))
    {
        // Delivered again (the app stopped before the store heard the confirmation).
        platform::Log::Notice("a store purchase of " + shopData.AOS_ID + " was granted before; confirming only");
        if (confirmPendingPurchase) confirmPendingPurchase();
        return;
    }
    // The store confirmation travels as the grant's completion callback, so sending the request
    // does not confirm anything yet. Inside the callback it runs first, ahead of the sound and the
    // screen updates.
    ReqPurchase(shopData.INDEX, transactionId, [confirm = std::move(confirmPendingPurchase)] {
        if (confirm) confirm();
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::PURCHASE));
        if (GameManager::Instance()->HasKey<UIPackagePopup>()) GameManager::Instance()->Pop<UIPackagePopup>();
        NotifyShop(UIShop::kNOTIFY::UpdateSoldOut);
    });
}

// ---- cloud callable functions ----


platform::Task NetworkManager::RequestFunction(std::string function, Json node, FunctionCallback callback)
{
    // Filled by the completion, possibly on another thread; read once `done` is seen.
    struct Slots
    {
        Json result;
        bool isError = false;
        std::atomic<bool> done{false};
    };
    // The completion holds its own share of the slots, so an answer that arrives after the timeout
    // still writes to live memory.
    auto slots = std::make_shared<Slots>();

    ShowLoading();
    // A null node is sent as an empty string, not as the JSON text "null".
    const std::string argument = node.is_null() ? std::string() : platform::json::Dump(node);
    platform::sdk::Cloud().CallFunction(function, argument, [slots](const platform::sdk::FunctionResult& r) {
        const bool ok = !r.error && !r.cancelled;
        const std::string& data = r.data;
        Json parsed;
        bool isError = !ok;
        // A call that succeeded but returned text that does not parse is reported as an error,
        // with a null result.
        if (ok && !platform::json::Parse(data, parsed)) isError = true;
        slots->result = isError ? Json() : std::move(parsed);
        slots->isError = isError;
        // Written last. The release store pairs with the acquire load in the wait loop, so a
        // coroutine that sees done also sees the result and isError.
        slots->done.store(true, std::memory_order_release);
    });

    const double start = platform::Clock::Get().RealtimeSinceStartup();
    bool timedOut = false;
    // The answer is checked before the clock, so one that is already in wins even if the deadline
    // has passed on the same frame.
    while (!slots->done.load(std::memory_order_acquire))
    {
        if (platform::Clock::Get().RealtimeSinceStartup() - start >= kFUNCTION_TIMEOUT_SECONDS)
        {
            timedOut = true;
            break;
        }
        co_await platform::NextFrame{};
    }
    // Hidden before the callback runs, so a loading view opened by the callback is not closed from
    // here.
    HideLoading();
    if (timedOut)
    {
        platform::Log::Error("cloud function " + function + " did not answer in time");
        if (callback) callback(Json(), true);
        co_return;
    }
    if (callback) callback(slots->result, slots->isError);
}

void NetworkManager::RequestUpdate(Json node, std::function<void(Json, bool, Action)> callback, Action endCallback)
{
    StartCoroutine(RequestFunction("onUpdateUserData", std::move(node),
                                   [callback = std::move(callback), endCallback](Json result, bool isError) {
                                       if (callback) callback(std::move(result), isError, endCallback);
                                   }));
}
