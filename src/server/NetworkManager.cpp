/*
 * Sends game requests to the local server and merges the replies into the player's record.
 * SendApply and SendRewards both go through Request, which gets its answer in the same call, and
 * then through ResUpdateUserData, which merges, saves and calls back. GetDefaultNode starts the
 * envelope of a request and the child node helpers fill objects in place. The game clock adds the
 * running tick to the server time kept by DataManager.
 */
#include "server/NetworkManager.h"

#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "server/LocalServer.h"
#include "frame/UtilManager.h"
#include "shell/PopupManager.h"

using Json = platform::json::Json;


// ---- game clock ----

namespace
{
// The tick is in seconds and is rounded to whole milliseconds, so 12.3456 moves the base time on
// by 12346 ms.
DateTime ClockInstant()
{
    const int64_t base = DataManager::Instance()->ServerDT();
    const double tick = static_cast<double>(GameManager::Instance()->GetTick());
    return TimeExtension::ParseToLocalTime(base).AddMilliseconds(std::round(tick * 1000.0));
}
}  // namespace

int64_t NetworkManager::GetCurrentTime() { return TimeExtension::ParseToEpoch(ClockInstant()); }

int64_t NetworkManager::GetLocalCurrentTime() { return TimeExtension::ParseToLocalEpoch(ClockInstant()); }

// ---- envelope ----

Json NetworkManager::GetDefaultNode(int apiType)
{
    DataManager* dm = DataManager::Instance();
    Json node = Json::object();
    node["UUID"] = kUUID;
    node["LOCAL_DT"] = std::to_string(GetLocalCurrentTime());
    node["API_TYPE"] = apiType;
    node["SERVER_VERSION"] = dm->ServerData().VERSION.SERVER_VERSION;
    // DT is left out while no user record exists.
    if (const ::UserData* user = dm->UserData()) node["DT"] = std::to_string(user->DT);
    return node;
}

// A node that is not an object is replaced by an empty one and loses its old value. An existing
// key is overwritten, and a key that is not a string is dumped to text, so 7 becomes "7".
Json& NetworkManager::AddChildNode(Json& node, const Json& key, Json value)
{
    if (!node.is_object()) node = Json::object();
    node[key.is_string() ? key.get<std::string>() : platform::json::Dump(key)] = std::move(value);
    return node;
}

Json NetworkManager::MakeChildNode(const Json& key, Json value)
{
    Json node = Json::object();
    AddChildNode(node, key, std::move(value));
    return node;
}

Json& NetworkManager::AddChildNodeTicks(Json& node, const Json& key, double value)
{
    // The cast drops the fraction, so 1500.9 is stored as 1500.
    return AddChildNode(node, key, Json(static_cast<int64_t>(value)));
}

// ---- local server and reply application ----

void NetworkManager::Request(const std::string& function, Json node, ReplyCallback callback)
{
    // The callback runs before Request returns, with the error flag false; a missing answer shows
    // as a reply that is not an object.
    Json answer = LocalServer::Answer(function, node);
    if (callback) callback(std::move(answer), false);
}

void NetworkManager::ResUpdateUserData(Json node, bool isError, Action callback, bool isDirection)
{
    // Anything but an object (no answer, the parse of an empty text) carries no sections.
    if (isError || !node.is_object()) return;

    if (auto it = node.find("ERROR"); it != node.end())
    {
        // Copied because the erase below invalidates the iterator.
        const Json error = *it;
        node.erase(it);
        const auto code = LocalServer::ToInt(error.is_object() ? error.value("CODE", Json()) : Json());
        if (code && *code == Constants::kERROR_DUPLICATE_ACCESS)
        {
            PopupManager::Instance()->OneBtnLocalPopup(0, 10039, 0, true, [] { UtilManager::Instance()->KillApp(); });
        }
        // An ERROR section ends the call before merge, save and callback, whatever its code.
        return;
    }

    // A merge may make a nested request whose reply is applied inside this one. Only the outermost
    // reply writes the record, so a crash never leaves a half-applied outer reply on disk.
    static int s_ApplyDepth = 0;
    DataManager* dm = DataManager::Instance();
    ++s_ApplyDepth;
    dm->ApplyReplySections(node, isDirection);
    --s_ApplyDepth;
    // A nested reply finds the depth at 1 here and skips the save, though its callback still runs,
    // before the outer merge ends. The outer reply brings it to 0 and saves.
    if (s_ApplyDepth == 0)
    {
        dm->SaveUserDataLocal();
        dm->SaveGPGS();
    }
    if (callback) callback();
}

void NetworkManager::SendApply(const std::string& function, Json node, Action callback, bool isDirection)
{
    Request(function, std::move(node), [callback = std::move(callback), isDirection](Json reply, bool isError) {
        NetworkManager::Instance()->ResUpdateUserData(std::move(reply), isError, callback, isDirection);
    });
}

void NetworkManager::SendRewards(const std::string& function, Json node, RewardCallback callback)
{
    Request(function, std::move(node), [callback = std::move(callback)](Json reply, bool isError) {
        if (!reply.is_object()) return;
        // What this reply reports as obtained, read before the merges take it apart.
        std::deque<ItemQtyData> queue;
        auto obtained = reply.find("OBTAIN_ITEM");
        // Without OBTAIN_ITEM, or when it does not parse, the queue stays empty and the callback
        // still runs after a successful merge.
        if (obtained != reply.end())
            if (auto parsed = DataManager::Instance()->ParseToObtainItem(*obtained)) queue = std::move(*parsed);
        NetworkManager::Instance()->ResUpdateUserData(
            std::move(reply), isError,
            [callback, queue = std::move(queue)] {
                if (callback) callback(queue);
            },
            true);
    });
}
