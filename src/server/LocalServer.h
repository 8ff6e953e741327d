#pragma once
// The game server, inside the game: answers a request by endpoint name and operation number
// from the request, the tables and the held record. It keeps no state between requests, so a
// rule may make further requests through its reply and be entered again.
//
// Answer forms: an object of reply sections, {} (nothing changes), null (no answer), or for
// "Merchant"'s unknown operations the empty text. The caller owns the answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/RewardData.h"
#include "platform/json/Json.h"

// A request as a rule reads it.
class LocalRequest
{
public:
    using Json = platform::json::Json;

    LocalRequest(const Json& node, int apiType) : m_Node(node), m_ApiType(apiType) {}

    const Json& Node() const { return m_Node; }
    // The operation number; -1 when "API_TYPE" is not a plain decimal number.
    int ApiType() const { return m_ApiType; }

    bool Has(const std::string& key) const;
    // The value under `key`; null when absent.
    const Json& Value(const std::string& key) const;
    // The integer value (JSON integer or decimal text); none when absent or not an integer.
    std::optional<int64_t> TryInt(const std::string& key) const;
    // The integer value, or `fallback` when absent or not an integer.
    int64_t Int(const std::string& key, int64_t fallback = 0) const;
    // The text value: a string as it is, a number as its decimal text; "" when absent.
    std::string Text(const std::string& key) const;

private:
    const Json& m_Node;
    int m_ApiType;
};

class LocalServer
{
public:
    using Json = platform::json::Json;
    // A rule's answer; none when the endpoint has no rule for the operation (the endpoint's
    // other-number answer is given instead).
    using Rule = std::function<std::optional<Json>(const LocalRequest&)>;

    // Answers `node` (null: no request object) sent to `function`.
    static Json Answer(const std::string& function, const Json& node);

    // Replaces one endpoint's rules (tests and tools); an empty rule removes the override.
    static void OverrideEndpoint(const std::string& function, Rule rule);
    static void ClearOverrides();
    // Sees every request as it arrives (tests and diagnostics); empty to stop.
    using Observer = std::function<void(const std::string& function, const Json& node)>;
    static void SetObserver(Observer observer);

    // ---- time and chance; injectable so tests fix them ----
    // Game-clock milliseconds (default NetworkManager::GetCurrentTime).
    static int64_t GameClockMs();
    // Calendar ticks of the local wall clock (default TimeExtension::GetLocalTicks).
    static int64_t CalendarTicks();
    // Uniform in [0, 1].
    static double Random01();
    // Uniform integer in [min, max].
    static int RandomRange(int min, int max);
    static void SetGameClock(std::function<int64_t()> source);
    static void SetCalendarClock(std::function<int64_t()> source);
    static void SetRandom(std::function<double()> source);
    static void ResetEnvironment();

    // ---- shapes shared by the rules ----
    // {"ITEM_CODE": code, "QTY": qty}
    static Json ItemEntry(int64_t code, int64_t qty);
    // Adds `qty` to the entry under `code` (creating it).
    static void AccumulateItem(Json& section, int64_t code, int64_t qty);
    // Puts the entry under `code`, replacing one that is there.
    static void PlaceItem(Json& section, int64_t code, int64_t qty);
    // Adds `qty` to the favour entry {"QTY", "INDEX"} of `character`; code 1 means the four
    // main characters 2 to 5.
    static void AccumulateFavor(Json& favor, int64_t character, int64_t qty, bool allForOne = true);
    // A price a rule charges: true when the player holds `price` of `code` (a price of 0 or less
    // always passes); otherwise logged, and the rule gives no answer. Rewards are never tested,
    // so a grant that lowers an amount (a negative tendency) always applies.
    static bool CanPay(int64_t code, int64_t price);
    // Integer value of a JSON number or decimal text.
    static std::optional<int64_t> ToInt(const Json& value);
    // Text value of a JSON string or number; "" for anything else.
    static std::string ToText(const Json& value);
    // The price of a choice object: the SHOP row's payment, else 100 pins. The purchase popup,
    // the balance check and the purchase itself all take it from here, so they cannot disagree.
    // The in-game price of a story object: its shop row, or 100 cash without a row; none for a
    // row that has no in-game price.
    static std::optional<ItemQtyData> ObjectPrice(int needIndex);
};
