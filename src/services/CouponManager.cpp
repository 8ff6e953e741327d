/*
 * Talks to a coupon service in encrypted requests: it registers the player, redeems codes, fetches
 * and confirms rewards and logs purchases. SendPost seals and sends each request, and PostCallback
 * handles the answer by the type kept in its context. Rewards take two steps: GetRewardList fills
 * the coupon, item and count lists through ReadyParsing, then ConfirmReward notes them as pending
 * in the player's record and asks the service to confirm. Success turns them into a grant, and
 * coupons left pending by an interruption are settled against a later answer.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "data/DataManager.h"
#include "data/RewardData.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"
#include "services/CouponManager.h"
#include "services/UICoupon.h"
#include "shell/PopupManager.h"

namespace
{
using Json = platform::json::Json;
namespace crypto = platform::crypto;

void HideLoading()
{
    if (GameManager::Instance()->HasKey<UINetworkLoading>()) GameManager::Instance()->Hide<UINetworkLoading>();
}

// The key file: owner-only, the Base64 text of 32 bytes (surrounding white space allowed).
std::vector<uint8_t> ReadKeyFile(const std::string& path)
{
    // Each failure in this function logs its own reason and returns an empty vector, which the
    // caller stores as the key.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
    {
        platform::Log::Error("coupon service: the key file cannot be read; the service is off");
        return {};
    }
    // The mask keeps the permission bits of group and others: mode 0640 leaves 040 and is refused,
    // while 0600 and 0400 leave 0 and pass.
    if ((st.st_mode & 077) != 0)
    {
        platform::Log::Error("coupon service: the key file may be read by others (it must be mode 0600); the "
                             "service is off");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto begin = text.find_first_not_of(" \t\r\n");
    const auto end = text.find_last_not_of(" \t\r\n");
    // A text of white space only has no first character to keep and becomes empty. Otherwise end
    // is the index of the last character kept, hence the + 1.
    text = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
    auto key = crypto::Base64Decode(text);
    if (!key || key->size() != 32)
    {
        platform::Log::Error("coupon service: the key file does not hold a 32-byte key; the service is off");
        return {};
    }
    return *key;
}

// Gives the time in the device's own zone, with no offset in the text. The result has 19
// characters, which fits the buffer.
std::string LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string UserBody(const std::string& userId, const std::string& userType, const std::string& nickname, int server)
{
    Json body = Json::object();
    body["userid"] = userId;
    body["userType"] = userType;
    body["server"] = server;
    // An empty nickname is sent as a JSON null; the key itself stays in the body.
    body["nickname"] = nickname.empty() ? Json(nullptr) : Json(nickname);
    return body.dump();
}

// Accepts decimal digits only, so an empty text, "-1", "+5" and " 7" give nothing, while "007"
// gives 7.
std::optional<int> ParseInt(const std::string& text)
{
    // At most ten digits keeps the running value below 10000000000, far inside a long long. The
    // int range can therefore wait for the check at the end, where "2147483648" is refused.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long v = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}
}  // namespace

// ---------------------------------------------------------------- set-up and envelope

void CouponManager::Initialization()
{
    auto& s = platform::Settings::Get();
    std::string host = s.String("COUPON.SERVICE_HOST");
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are gone by now, so a host set with or without them gives the same base
    // address.
    m_Url = host.empty() ? "" : host + kAPI_PATH;
    // Cleared first, so a repeated call that finds no usable key file does not go on with the key
    // from before.
    m_Key.clear();
    // A refused host ends up like no host at all: the notice below is logged as well, and
    // registration and reward lists answer locally.
    if (!m_Url.empty() && m_Url.rfind("https://", 0) != 0)
    {
        platform::Log::Error("coupon service: the host must be an https address; the service is off");
        m_Url.clear();
    }
    const std::string keyFile = s.String("COUPON.KEY_FILE");
    if (m_Url.empty())
        platform::Log::Notice("coupon service: no host set; registration and rewards answer locally");
    else if (keyFile.empty())
        platform::Log::Error("coupon service: no key file set (COUPON.KEY_FILE); no request is sent");
    else
        m_Key = ReadKeyFile(keyFile);
    // Set even when the service stays off. The request methods call Initialization on first use,
    // and without this they would read settings and key file again on each call.
    m_Initialized = true;
}

// Encrypts the text and packs it for sending: iv and cipher text are each Base64 inside a JSON
// object, and the whole object is Base64 once more. A sealed text is never empty, so an empty
// result stands for failure.
std::string CouponManager::Seal(const std::string& plain) const
{
    if (!HasKey()) return "";
    std::string error;
    // A new random iv for each call makes two equal bodies come out as different text. It travels
    // in the envelope because the receiver needs it to decrypt.
    auto iv = crypto::RandomBytes(16, &error);
    if (!iv) return "";
    auto cipher = crypto::AesCbcEncrypt(m_Key, *iv, crypto::AsBytes(plain), &error);
    if (!cipher) return "";
    Json envelope = Json::object();
    envelope["iv"] = crypto::Base64Encode(*iv);
    envelope["value"] = crypto::Base64Encode(*cipher);
    return crypto::Base64Encode(crypto::AsBytes(envelope.dump()));
}

// Undoes Seal layer by layer and stops at the first layer that does not fit. The reason goes to
// error, which may be null.
std::optional<std::string> CouponManager::Open(const std::string& envelope, std::string* error) const
{
    auto fail = [error](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "Error in Base64DecodeAndDecrypt: " + why;
        return std::nullopt;
    };
    if (!HasKey()) return fail("no key");
    auto outer = crypto::Base64Decode(envelope);
    if (!outer) return fail("the envelope is not Base64");
    // With exceptions turned off, a text that is not JSON gives a discarded value, which fails the
    // is_object test below.
    Json parsed = Json::parse(crypto::ToText(*outer), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("iv") || !parsed["iv"].is_string() || !parsed.contains("value") ||
        !parsed["value"].is_string())
        return fail("the envelope is not {\"iv\",\"value\"}");
    auto iv = crypto::Base64Decode(parsed["iv"].get<std::string>());
    auto cipher = crypto::Base64Decode(parsed["value"].get<std::string>());
    // AES works in blocks of 16 bytes, and in CBC mode the iv has to be exactly one block.
    if (!iv || iv->size() != 16 || !cipher) return fail("bad iv or value");
    std::string inner;
    auto plain = crypto::AesCbcDecrypt(m_Key, *iv, *cipher, &inner);
    if (!plain) return fail("Error in DecryptAES256CBC: " + inner);
    return crypto::ToText(*plain);
}

// ---------------------------------------------------------------- requests

void CouponManager::Regist(const std::string& userId, const std::string& userType, const std::string& nickname,
                           int server, std::function<void()> success, std::function<void()> failure)
{
    if (!m_Initialized) Initialization();
    if (!HasHost())
    {
        // Without a host the caller continues as if registered, before Regist even returns. With a
        // host but no key, SendPost calls failure instead.
        if (success) success();
        return;
    }
    SendPost("/user/regist", UserBody(userId, userType, nickname, server),
             {APITYPE::REGIST, std::move(success), std::move(failure)});
}

void CouponManager::Modify(const std::string& userId, const std::string& userType, const std::string& nickname,
                           int server, std::function<void()> callback)
{
    if (!m_Initialized) Initialization();
    if (!HasHost()) return;
    // Sent under the REGIST type because the answer is handled the same way. No failure function
    // is given, so the callback runs only after an accepted request.
    SendPost("/user/modify", UserBody(userId, userType, nickname, server), {APITYPE::REGIST, std::move(callback), nullptr});
}

void CouponManager::Use(const std::string& coupon, const std::string& /*userType*/, const std::string& /*nickname*/,
                        int /*server*/)
{
    if (!m_Initialized) Initialization();
    Json body = Json::object();
    body["userid"] = platform::device::DeviceUniqueIdentifier();
    body["coupon"] = coupon;
    // No callbacks go along: the answer is passed to the UICoupon screen, if there is one when it
    // arrives.
    SendPost("/coupon/use", body.dump(), {APITYPE::COUPON, nullptr, nullptr});
}

void CouponManager::GetRewardList(const std::string& userId, std::function<void()> success,
                                  std::function<void()> failure)
{
    if (!m_Initialized) Initialization();
    if (!HasHost())
    {
        // Without a host the lists are left as they are, and the caller continues as after a
        // fetch.
        if (success) success();
        return;
    }
    Json body = Json::object();
    body["userid"] = userId;
    SendPost("/coupon/get_reward_list", body.dump(), {APITYPE::GETREWARD, std::move(success), std::move(failure)});
}

void CouponManager::ConfirmReward(std::function<void()> callback)
{
    if (!m_Initialized) Initialization();
    // Kept in the record before the service hears of it: a game stopped after the service took
    // the confirmation but before the grant was saved gives it at the next start.
    ::UserData* user = DataManager::Instance()->UserData();
    // Nothing is noted as pending when no request could be sent, since no later answer would
    // settle it.
    if (user && HasHost() && HasKey() && !m_CouponRewards.empty())
    {
        // Older entries for the same coupons go first. Confirming twice would otherwise leave two
        // entries for one coupon, and settling adds up the items of every matching entry.
        DropPendingCoupons(couponList);
        for (const PendingCouponData& c : m_CouponRewards) user->PENDING_COUPON.push_back(c);
        DataManager::Instance()->SaveUserDataLocal();
    }
    Json body = Json::object();
    body["userid"] = platform::device::DeviceUniqueIdentifier();
    // The list is sent as a string that holds JSON, not as a JSON array: coupons 12 and 34 travel
    // as the text "[12,34]".
    body["couponList"] = Json(couponList).dump();
    SendPost("/coupon/confirm_reward", body.dump(), {APITYPE::CONFIRMREWARD, std::move(callback), nullptr});
}

void CouponManager::SendPurchase(const std::string& productId, double localizedPrice, bool isSuccess,
                                 const std::string& transactionId, const std::string& failText)
{
    if (!m_Initialized) Initialization();
    const ShopData* shop = TableManager::Instance()->GetShopData(productId);
    // Only products found in the shop table are logged.
    if (!shop) return;
    Json body = Json::object();
    body["uid"] = platform::device::DeviceUniqueIdentifier();
    body["country"] = GetCountryCode(platform::device::DeviceLanguage());
    body["itemcode"] = productId;
    // The fraction is cut off, not rounded: 4.99 is sent as 4.
    body["cashAmount"] = static_cast<int64_t>(std::trunc(localizedPrice));
    body["market"] = platform::device::PlatformName() == "Android" ? 1 : 2;
    body["insertDate"] = LocalNow();
    if (isSuccess)
    {
        body["receiptNo"] = transactionId;
        body["state"] = 1;
    }
    else
    {
        // A failed purchase has no receipt, so the field holds the number 0 where a success holds
        // the transaction id as text.
        body["receiptNo"] = 0;
        body["state"] = 2;
        body["stateText"] = failText;
    }
    // The device id and the receipt number stay out of the log.
    Json shown = body;
    shown.erase("uid");
    shown["receiptNo"] = isSuccess ? Json("(kept out of the log)") : Json(0);
    platform::Log::Info("[Send Purchase Log]: " + shown.dump());
    Context context{APITYPE::PURCHASELOG, nullptr, nullptr};
    context.isSuccess = isSuccess;
    SendPost("/log/billing", body.dump(), std::move(context));
}

void CouponManager::SendPost(const std::string& path, const std::string& body, Context context)
{
    // Both paths that send nothing still hide the loading screen and call failure, so a caller
    // that waits for an answer gets one.
    if (!HasHost() || !HasKey())
    {
        platform::Log::Warning(std::string("coupon service is off; ") + EnumName(context.type) + " not sent");
        HideLoading();
        if (context.failure) context.failure();
        return;
    }
    const std::string sealed = Seal(body);
    if (sealed.empty())
    {
        platform::Log::Error(std::string("coupon service: the request could not be sealed; ") + EnumName(context.type) +
                             " not sent");
        HideLoading();
        if (context.failure) context.failure();
        return;
    }
    platform::http::Request request;
    request.url = m_Url + path;
    request.method = platform::http::Method::Post;
    request.multipart.push_back({"data", sealed, "", ""});
    // The handler takes its own copy of the context, because the parameter ends with this call and
    // the callbacks in it are needed when the answer comes.
    platform::http::HttpClient::Get().Send(std::move(request), [context](const platform::http::Response& r) {
        CouponManager::Instance()->PostCallback(context, r.status, r.error, r.body);
    });
}

void CouponManager::PostCallback(const Context& context, long status, const std::string& error, const std::string& body)
{
    HideLoading();
    // For a confirmation this path settles nothing: whether the service took it is unknown, so its
    // coupons stay pending until a later reward list tells.
    if (!error.empty() || status < 200 || status >= 300)
    {
        platform::Log::Warning(std::string("HTTP requesst failed!!: ") + EnumName(context.type));
        if (context.failure) context.failure();
        return;
    }
    Json reply = Json::parse(body, nullptr, false);
    // A body that is not JSON, or has no whole number as result, raises no exception here; result
    // then reads as 0.
    const bool hasResult = reply.is_object() && reply.contains("result") && reply["result"].is_number_integer();
    const int result = hasResult ? reply["result"].get<int>() : 0;
    switch (static_cast<int>(context.type))
    {
        case static_cast<int>(APITYPE::COUPON):
            platform::Log::Info("coupon use answered " + std::to_string(result));
            if (UICoupon* screen = GameManager::Instance()->GetObject<UICoupon>()) screen->CallbackEvent(result);
            return;
        case static_cast<int>(APITYPE::REGIST):
            // The result code is not looked at: any reply with a status from 200 to 299 counts as
            // registered.
            if (context.success) context.success();
            return;
        case static_cast<int>(APITYPE::GETREWARD):
        {
            // An answer without a list to read is no error for the caller: success runs, and
            // earlier lists and pending coupons stay as they are.
            if (!hasResult || result != kRESULT_SUCCESS)
            {
                if (context.success) context.success();
                return;
            }
            std::string why;
            std::optional<std::string> list;
            if (reply.contains("value") && reply["value"].is_string()) list = Open(reply["value"].get<std::string>(), &why);
            else why = "Error in Base64DecodeAndDecrypt: no value";
            // Opening comes first and parsing runs only on an opened list. If either fails, the
            // pending coupons are not settled, because there is no reliable list to compare them
            // with.
            if (!list || !ReadyParsing(*list))
            {
                platform::Log::Error("coupon reward list unusable: " + (list ? std::string("bad list") : why));
                if (context.failure) context.failure();
                return;
            }
            {
                // Still listed: not taken, confirmed again from this list. No longer listed: taken.
                auto listed = [this](int c) { return std::find(couponList.begin(), couponList.end(), c) != couponList.end(); };
                // With 5 and 8 pending and only 8 still listed, 5 is given now. The pending entry
                // for 8 is dropped, and the next ConfirmReward notes it again from the new list.
                SettlePendingCoupons([&](int c) { return !listed(c); }, listed);
            }
            if (context.success) context.success();
            return;
        }
        case static_cast<int>(APITYPE::CONFIRMREWARD):
        {
            platform::Log::Info("CONFIRM REWARD.");
            if (result != kRESULT_SUCCESS)
            {
                // Not confirmed: nothing is granted, and the next lobby visit asks again.
                platform::Log::Warning("coupon reward confirmation refused (" + std::to_string(result) + ")");
                // "Already received": an earlier confirmation whose answer was lost took them.
                const bool taken = result == static_cast<int>(UICoupon::kNOTIFY::RECEIVEDITEMCOODE);
                const std::vector<int> sent = couponList;
                auto listed = [&sent](int c) { return std::find(sent.begin(), sent.end(), c) != sent.end(); };
                // Both tests look only at the coupons in this request. If 5 was sent while 5 and 9
                // are pending, "already received" gives 5 and any other refusal drops it; 9 stays
                // pending either way.
                SettlePendingCoupons([&](int c) { return taken && listed(c); }, [&](int c) { return !taken && listed(c); });
                return;
            }
            needConfirm = false;
            // Given in the grant's own write.
            DropPendingCoupons(couponList);
            // Copies, because the members are cleared below while the grant's callback may still
            // need the values.
            const std::vector<int> codes = itemCode, counts = itemCount;
            auto done = context.success;
            NetworkManager::Instance()->ReqUseCoupon(codes, counts, [codes, counts, done](auto&&...) {
                // When there is something to show, the popup receives the caller's continuation;
                // with no items there is no popup and it is called directly.
                if (auto rewards = MakeRewardList(codes, counts))
                    PopupManager::Instance()->RewardPopup(*rewards, PopupManager::RewardType::CouponReward, done, nullptr);
                else if (done)
                    done();
                DataManager::Instance()->SaveGPGS();
            });
            // Emptied together, since the four lists describe the same rewards. A further
            // ConfirmReward then has nothing left to note as pending.
            couponList.clear();
            itemCode.clear();
            itemCount.clear();
            m_CouponRewards.clear();
            return;
        }
        case static_cast<int>(APITYPE::PURCHASELOG):
            platform::Log::Info(std::string("SEND LOG TO MANAGEMENT TOOL. ISSUCCESS: ") +
                                (context.isSuccess ? "True" : "False"));
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- reward lists

bool CouponManager::ReadyParsing(const std::string& text)
{
    // Reads an object that maps coupon numbers to objects of item code and quantity. It takes the
    // list whole or not at all: results gather in locals and reach the members only at the end, so
    // a refused list leaves the earlier one in place.
    Json list = Json::parse(text, nullptr, false);
    if (text.empty() || !list.is_object())
    {
        HideLoading();
        return false;
    }
    std::vector<int> coupons, codes, counts;
    std::vector<PendingCouponData> rewards;
    for (auto& [couponKey, items] : list.items())
    {
        auto coupon = ParseInt(couponKey);
        if (!coupon || !items.is_object())
        {
            platform::Log::Error("coupon reward list: a coupon entry is malformed; the list is refused");
            return false;
        }
        coupons.push_back(*coupon);
        // The reference holds until the next emplace_back on rewards, which comes only with the
        // next coupon.
        PendingCouponData& reward = rewards.emplace_back();
        reward.COUPON = *coupon;
        for (auto& [codeKey, qty] : items.items())
        {
            auto code = ParseInt(codeKey);
            // The order of the tests matters: the code must have parsed before it is looked up,
            // and the value must be a whole number before it is read. Reading 64 bits keeps a huge
            // quantity from being cut down to one that seems in range.
            if (!code || !TableManager::Instance()->GetItemData(*code) || !qty.is_number_integer() ||
                qty.get<int64_t>() <= 0 || qty.get<int64_t>() > kMAX_REWARD_QTY)
            {
                platform::Log::Error("coupon reward list: an unknown item or a quantity out of range; the list is "
                                     "refused");
                return false;
            }
            const int q = static_cast<int>(qty.get<int64_t>());
            ItemQtyData& own = reward.ITEM.emplace_back();
            own.ITEM_CODE = *code;
            own.QTY = q;
            // Merges equal items over all coupons, with codes and counts kept in step. If coupon
            // 12 holds 5 of an item and coupon 13 holds 3, one entry of 8 results, while rewards
            // keeps the 5 and the 3 apart. The limit is tested as max - q because adding first
            // could overflow.
            auto at = std::find(codes.begin(), codes.end(), *code);
            if (at == codes.end())
            {
                codes.push_back(*code);
                counts.push_back(q);
            }
            else if (int& sum = counts[at - codes.begin()]; sum > std::numeric_limits<int>::max() - q)
            {
                platform::Log::Error("coupon reward list: the grants of one item add up past what a count holds; "
                                     "the list is refused");
                return false;
            }
            else
                sum += q;
        }
    }
    couponList = std::move(coupons);
    itemCode = std::move(codes);
    itemCount = std::move(counts);
    m_CouponRewards = std::move(rewards);
    // An empty object is a valid list: it clears the earlier one and leaves nothing to confirm.
    needConfirm = !couponList.empty();
    return true;
}

// Changes the record in memory only; the caller has to see that it is written.
void CouponManager::DropPendingCoupons(const std::vector<int>& coupons)
{
    ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return;
    std::erase_if(user->PENDING_COUPON, [&](const PendingCouponData& p) {
        return std::find(coupons.begin(), coupons.end(), p.COUPON) != coupons.end();
    });
}

// Goes through the pending coupons with two tests: those that match give are granted and
// forgotten, those that match only drop are just forgotten, and the rest stay pending. The items
// are added up before anything is erased, because the entries hold the only copy of what is owed.
void CouponManager::SettlePendingCoupons(const std::function<bool(int)>& give, const std::function<bool(int)>& drop)
{
    ::UserData* user = DataManager::Instance()->UserData();
    if (!user || user->PENDING_COUPON.empty()) return;
    std::vector<int> codes, counts;
    size_t given = 0, before = user->PENDING_COUPON.size();
    for (const PendingCouponData& p : user->PENDING_COUPON)
    {
        if (!give(p.COUPON)) continue;
        ++given;
        for (const ItemQtyData& e : p.ITEM)
        {
            auto at = std::find(codes.begin(), codes.end(), e.ITEM_CODE);
            if (at == codes.end())
            {
                codes.push_back(e.ITEM_CODE);
                counts.push_back(e.QTY);
            }
            else
                counts[at - codes.begin()] += e.QTY;
        }
    }
    std::erase_if(user->PENDING_COUPON, [&](const PendingCouponData& p) { return give(p.COUPON) || drop(p.COUPON); });
    // No entry matched either test, so there is nothing to save.
    if (user->PENDING_COUPON.size() == before) return;
    // Coupons were forgotten but no items are due, so no grant will write the record and it is
    // saved here.
    if (codes.empty())
    {
        DataManager::Instance()->SaveUserDataLocal();
        return;
    }
    // Given in the same write that forgets them.
    platform::Log::Notice("coupon: " + std::to_string(given) + " coupon(s) confirmed before the game stopped are given now");
    NetworkManager::Instance()->ReqUseCoupon(codes, counts, [] { DataManager::Instance()->SaveGPGS(); });
}

// Pairs the two lists by position: code i goes with quantity i. Empty lists or lists of different
// length give nothing and are logged. Repeated codes are not merged, which ReadyParsing has
// already done for its own lists.
std::optional<std::vector<ItemQtyData>> CouponManager::MakeRewardList(const std::vector<int>& itemCodes,
                                                                      const std::vector<int>& quantities)
{
    if (itemCodes.empty() || quantities.empty())
    {
        platform::Log::Error("INPUTS ARE EMPTY");
        return std::nullopt;
    }
    if (itemCodes.size() != quantities.size())
    {
        platform::Log::Error("UNEVEN INPUTS_ INDEX COUNT: " + std::to_string(itemCodes.size()) +
                             ", QTY COUNT: " + std::to_string(quantities.size()));
        return std::nullopt;
    }
    std::vector<ItemQtyData> out;
    for (size_t i = 0; i < itemCodes.size(); ++i)
    {
        ItemQtyData d;
        d.ITEM_CODE = itemCodes[i];
        d.QTY = quantities[i];
        out.push_back(d);
    }
    return out;
}

// Derives the country from the language alone, so a device set to English counts as US wherever it
// is. A language not in the table counts as KR.
std::string CouponManager::GetCountryCode(const std::string& systemLanguage)
{
    static const std::map<std::string, std::string> kCodes = {
        {"English", "US"},    {"Spanish", "ES"},           {"Portuguese", "BR"},         {"Korean", "KR"},
        {"Japanese", "JP"},   {"German", "DE"},            {"French", "FR"},             {"Russian", "RU"},
        {"Italian", "IT"},    {"ChineseSimplified", "CN"}, {"ChineseTraditional", "TW"}, {"Indonesian", "ID"},
        {"Arabic", "SA"},     {"Dutch", "NL"},             {"Turkish", "TR"},            {"Vietnamese", "VN"},
        {"Hindi", "IN"},      {"Polish", "PL"},            {"Thai", "TH"},               {"Swedish", "SE"},
    };
    auto it = kCodes.find(systemLanguage);
    return it == kCodes.end() ? "KR" : it->second;
}
