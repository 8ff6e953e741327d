/*
 * Answers named requests inside the process by running a rule function chosen from a fixed table.
 * A request first goes to the observer, then its endpoint is looked up, an override may replace
 * the rule, and the endpoint's fallback fills in when the rule gives nothing. The result leaves as
 * a detached copy. Overrides, observer, clocks and random source are process-wide and last until
 * they are replaced or cleared. The remaining helpers convert loosely typed JSON values and build
 * the item and favour entries that rules put in their answers.
 */
#include "server/LocalServer.h"

#include <charconv>
#include <map>
#include <random>

#include "data/DataManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"
#include "server/NetworkManager.h"

namespace
{
using Json = platform::json::Json;

enum class OtherAnswer
{
    Null,
    Empty,
    EmptyText,
};

// One row of the dispatch table. `rule` may be null, in which case `other` is the answer unless an
// override supplies a rule.
struct Endpoint
{
    const char* name;
    LocalServer::Rule rule;
    OtherAnswer other;
};

// Names are matched exactly, including case, so "shop" and "Purchase" must be spelled as they
// stand here. The table is built on first use.
const std::vector<Endpoint>& Endpoints()
{
    namespace R = LocalServerRules;
    static const std::vector<Endpoint> table = {
        {"onGetServerData", R::ServerData, OtherAnswer::Null},
        {"user", R::User, OtherAnswer::Null},
        {"story", R::Story, OtherAnswer::Null},
        {"mission", R::Mission, OtherAnswer::Empty},
        {"shop", R::Shop, OtherAnswer::Empty},
        {"Purchase", R::Purchase, OtherAnswer::Empty},
        {"Coupon", R::Coupon, OtherAnswer::Null},
        {"Visit", R::Visit, OtherAnswer::Empty},
        {"Interrogate", R::Interrogate, OtherAnswer::Empty},
        {"Daily", R::Daily, OtherAnswer::Empty},
        {"AD", R::Ad, OtherAnswer::Empty},
        {"strength", R::Strength, OtherAnswer::Null},
        {"Memory", R::Memory, OtherAnswer::Empty},
        {"ProgressReward", R::ProgressReward, OtherAnswer::Empty},
        {"Tutorial", R::Tutorial, OtherAnswer::Empty},
        {"LobbyCharacter", R::LobbyCharacter, OtherAnswer::Empty},
        {"Equip", R::Equip, OtherAnswer::Empty},
        {"Use", R::Use, OtherAnswer::Empty},
        {"Merchant", R::Merchant, OtherAnswer::EmptyText},
        {"Training", R::Training, OtherAnswer::Empty},
        {"storyCheat", nullptr, OtherAnswer::Null},
    };
    return table;
}

std::map<std::string, LocalServer::Rule>& Overrides()
{
    static std::map<std::string, LocalServer::Rule> overrides;
    return overrides;
}

LocalServer::Observer& RequestObserver()
{
    static LocalServer::Observer observer;
    return observer;
}

// An empty function means the default source is used. Each source is checked at every call, so a
// change takes effect immediately.
struct Environment
{
    std::function<int64_t()> gameClock;
    std::function<int64_t()> calendarClock;
    std::function<double()> random;
};

Environment& Env()
{
    static Environment env;
    return env;
}

std::mt19937_64& Engine()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// A lasting null value, so that `LocalRequest::Value` can return a reference even when there is
// nothing to refer to.
const Json& NullJson()
{
    static const Json null;
    return null;
}

// "API_TYPE" compared as decimal text; -1 when it is not the text of a number.
int ReadApiType(const Json& node)
{
    // A missing object or a missing key counts as operation 0, which differs from the -1 given for
    // unusable text.
    if (!node.is_object()) return 0;
    auto it = node.find("API_TYPE");
    if (it == node.end()) return 0;
    std::string text = LocalServer::ToText(*it);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Printing the number back rejects other spellings of it: "7" gives 7, but "07" parses as 7,
    // prints as "7" and so gives -1. Trailing characters and values too large for an int also give
    // -1.
    if (ec != std::errc() || end != text.data() + text.size() || std::to_string(value) != text) return -1;
    return value;
}

}  // namespace

// ---- LocalRequest ----

bool LocalRequest::Has(const std::string& key) const { return m_Node.is_object() && m_Node.contains(key); }

const platform::json::Json& LocalRequest::Value(const std::string& key) const
{
    // The reference points into the request's node or to the shared null, so it must not outlive
    // the node.
    if (!m_Node.is_object()) return NullJson();
    auto it = m_Node.find(key);
    return it == m_Node.end() ? NullJson() : *it;
}

std::optional<int64_t> LocalRequest::TryInt(const std::string& key) const { return LocalServer::ToInt(Value(key)); }

int64_t LocalRequest::Int(const std::string& key, int64_t fallback) const
{
    auto v = TryInt(key);
    return v ? *v : fallback;
}

std::string LocalRequest::Text(const std::string& key) const { return LocalServer::ToText(Value(key)); }

// ---- dispatch ----

platform::json::Json LocalServer::Answer(const std::string& function, const Json& node)
{
    if (RequestObserver())
    {
        // Copied first: the observer may send requests of its own.
        Observer observer = RequestObserver();
        observer(function, node);
    }
    const Endpoint* endpoint = nullptr;
    for (const Endpoint& e : Endpoints())
        if (function == e.name) endpoint = &e;
    // An unknown name gets null before overrides are consulted, so an override takes effect only
    // for a name in the table.
    if (!endpoint) return Json();

    // The rule is held as a copy, so a rule that changes or clears the overrides while running
    // does not destroy the function being executed.
    Rule rule = endpoint->rule;
    if (auto it = Overrides().find(function); it != Overrides().end()) rule = it->second;

    LocalRequest request(node, ReadApiType(node));
    std::optional<Json> answer;
    if (rule) answer = rule(request);
    // Only an empty optional selects the fallback. A rule that returns a JSON null has answered,
    // and that null is kept.
    if (!answer)
    {
        switch (endpoint->other)
        {
        case OtherAnswer::Null: answer = Json(); break;
        case OtherAnswer::Empty: answer = Json::object(); break;
        case OtherAnswer::EmptyText: answer = Json(""); break;
        }
    }
    // The receiver gets its own document.
    Json copy;
    if (!platform::json::Parse(platform::json::Dump(*answer), copy)) return Json();
    return copy;
}

void LocalServer::OverrideEndpoint(const std::string& function, Rule rule)
{
    if (rule)
        Overrides()[function] = std::move(rule);
    else
        Overrides().erase(function);
}

void LocalServer::ClearOverrides() { Overrides().clear(); }

void LocalServer::SetObserver(Observer observer) { RequestObserver() = std::move(observer); }

// ---- environment ----

int64_t LocalServer::GameClockMs()
{
    return Env().gameClock ? Env().gameClock() : NetworkManager::GetCurrentTime();
}

int64_t LocalServer::CalendarTicks()
{
    return Env().calendarClock ? Env().calendarClock() : TimeExtension::GetLocalTicks();
}

double LocalServer::Random01()
{
    if (Env().random) return Env().random();
    // The default draw stays below 1, while an injected source is passed through as it is.
    return std::uniform_real_distribution<double>(0.0, 1.0)(Engine());
}

int LocalServer::RandomRange(int min, int max)
{
    // Reversed bounds are accepted: (6, 1) means the same as (1, 6).
    if (max < min) std::swap(min, max);
    if (Env().random)
    {
        double r = Env().random();
        int span = max - min + 1;
        // For 1 to 6 the span is 6, so 0.5 picks 1 + 3 = 4. A source returning exactly 1 would
        // pick 7, which the next line brings back to 6.
        int pick = min + static_cast<int>(r * span);
        return pick > max ? max : (pick < min ? min : pick);
    }
    return std::uniform_int_distribution<int>(min, max)(Engine());
}

void LocalServer::SetGameClock(std::function<int64_t()> source) { Env().gameClock = std::move(source); }
void LocalServer::SetCalendarClock(std::function<int64_t()> source) { Env().calendarClock = std::move(source); }
void LocalServer::SetRandom(std::function<double()> source) { Env().random = std::move(source); }
// Drops all three injected sources. The default random engine is not reseeded, and overrides and
// the observer stay.
void LocalServer::ResetEnvironment() { Env() = Environment{}; }

// ---- shapes ----

platform::json::Json LocalServer::ItemEntry(int64_t code, int64_t qty)
{
    Json entry = Json::object();
    entry["ITEM_CODE"] = code;
    entry["QTY"] = qty;
    return entry;
}

void LocalServer::AccumulateItem(Json& section, int64_t code, int64_t qty)
{
    // A section that is not an object yet, such as a fresh null, becomes an empty one, so callers
    // need not prepare it.
    if (!section.is_object()) section = Json::object();
    std::string key = std::to_string(code);
    auto it = section.find(key);
    if (it != section.end() && it->is_object())
    {
        // The old amount may be a number or decimal text: "5" plus 3 is stored as the number 8. An
        // absent or unreadable amount counts as 0. Only QTY is rewritten, so other fields of the
        // entry survive.
        auto old = ToInt(it->value("QTY", Json()));
        (*it)["QTY"] = (old ? *old : 0) + qty;
        return;
    }
    section[key] = ItemEntry(code, qty);
}

void LocalServer::PlaceItem(Json& section, int64_t code, int64_t qty)
{
    if (!section.is_object()) section = Json::object();
    section[std::to_string(code)] = ItemEntry(code, qty);
}

void LocalServer::AccumulateFavor(Json& favor, int64_t character, int64_t qty, bool allForOne)
{
    if (!favor.is_object()) favor = Json::object();
    if (allForOne && character == 1)
    {
        // Each of the four characters gets the full `qty`, not a share: 10 for character 1 adds 10
        // to each of 2, 3, 4 and 5, and no entry "1" is written. With `allForOne` false, 1 is an
        // ordinary key.
        for (int c = 2; c <= 5; ++c) AccumulateFavor(favor, c, qty, false);
        return;
    }
    std::string key = std::to_string(character);
    auto it = favor.find(key);
    if (it != favor.end() && it->is_object())
    {
        auto old = ToInt(it->value("QTY", Json()));
        (*it)["QTY"] = (old ? *old : 0) + qty;
        return;
    }
    // INDEX is written when the entry is created; later additions change only QTY.
    Json entry = Json::object();
    entry["QTY"] = qty;
    entry["INDEX"] = character;
    favor[key] = std::move(entry);
}

// Checks the balance without deducting anything; a price of 0 or less passes without reading the
// held amount.
bool LocalServer::CanPay(int64_t code, int64_t price)
{
    if (price <= 0) return true;
    const int64_t held = DataManager::Instance()->GetItemQty(static_cast<int>(code));
    if (held >= price) return true;
    platform::Log::Error("local server: item " + std::to_string(code) + " price of " + std::to_string(price) +
                         " exceeds the held " + std::to_string(held));
    return false;
}

std::optional<int64_t> LocalServer::ToInt(const Json& value)
{
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float())
    {
        double d = value.get<double>();
        // A float counts only when it is whole: 3.0 gives 3, 3.5 gives none.
        if (d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (value.is_string())
    {
        const std::string& s = value.get_ref<const std::string&>();
        int64_t v = 0;
        const char* first = s.data();
        const char* last = s.data() + s.size();
        // `std::from_chars` does not accept a leading plus sign, so it is skipped here and "+5"
        // reads as 5.
        if (first != last && *first == '+') ++first;
        auto [end, ec] = std::from_chars(first, last, v);
        // The whole text must be consumed, so "12a" and "12 " give none, as does a lone "+".
        if (ec == std::errc() && end == last && first != last) return v;
    }
    return std::nullopt;
}

std::string LocalServer::ToText(const Json& value)
{
    if (value.is_string()) return value.get<std::string>();
    // Booleans are converted as well, to "true" or "false"; null, arrays and objects give the
    // empty text.
    if (value.is_number() || value.is_boolean()) return platform::json::Dump(value);
    return "";
}

// ---- fixed answers ----

platform::json::Json LocalServerRules::ParseAnswerText(const std::string& text)
{
    Json answer;
    std::string error;
    if (!platform::json::Parse(text, answer, &error))
    {
        platform::Log::Error("local server: answer text does not parse: " + error);
        // A parse failure is logged and yields JSON null. That is still a value, so a rule
        // returning it has given an answer and the endpoint's fallback is not used.
        return Json();
    }
    return answer;
}
