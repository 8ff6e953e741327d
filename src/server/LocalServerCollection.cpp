// "Memory", "ProgressReward", "Tutorial" and "LobbyCharacter": collections and progress.
// An operation without a rule here gets its endpoint's other-number answer.
#include "data/Constants.h"
#include "server/LocalServerRules.h"

namespace
{
using Json = platform::json::Json;

// ISCLEAR is true in both uses, so claiming a reward also reports the entry as cleared. Only
// GETREWARD differs: false when something is first cleared, true once its reward is taken.
Json Mark(int64_t index, bool rewarded)
{
    return Json{{"INDEX", index}, {"ISCLEAR", true}, {"GETREWARD", rewarded}};
}

// Code and amount both come from the request and no table is read. Memory and ProgressReward use
// the result as their ITEM section.
Json GrantAsSent(const LocalRequest& request)
{
    Json items = Json::object();
    LocalServer::PlaceItem(items, request.Int("ITEM_CODE"), request.Int("QTY"));
    return items;
}
}  // namespace

// The switch settles two things, the answer section to fill and whether a reward is being taken,
// and the code below it builds the matching shape. An unknown operation leaves here with nullopt
// before any answer is built.
std::optional<platform::json::Json> LocalServerRules::Memory(const LocalRequest& request)
{
    const char* section = nullptr;
    bool rewarded = false;
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_MEMORY_CLEARILLUST: section = "MEMORY_ILLUST"; break;
    case Constants::kAPI_TYPE_MEMORY_CLEARENDING: section = "MEMORY_ENDING"; break;
    case Constants::kAPI_TYPE_MEMORY_CLEARACHIEVE: section = "MEMORY_ACHIEVE"; break;
    // The comma joins two assignments in one case, so both run before the break. The flag then
    // decides which request key is read and whether an ITEM section is added.
    case Constants::kAPI_TYPE_MEMORY_ILLUSTREWARD: section = "MEMORY_ILLUST", rewarded = true; break;
    case Constants::kAPI_TYPE_MEMORY_ACHIEVEREWARD: section = "MEMORY_ACHIEVE", rewarded = true; break;
    case Constants::kAPI_TYPE_MEMORY_ENDINGREWARD: section = "MEMORY_ENDING", rewarded = true; break;
    default: return std::nullopt;
    }
    Json answer = Json::object();
    if (!rewarded)
    {
        // Clearing names its entry with INDEX, while the reward branch below reads MISSION_INDEX.
        // Mixing up the two keys would mark the wrong entry.
        answer[section] = Mark(request.Int("INDEX"), false);
        return answer;
    }
    answer[section] = Mark(request.Int("MISSION_INDEX"), true);
    answer["ITEM"] = GrantAsSent(request);
    return answer;
}

std::optional<platform::json::Json> LocalServerRules::ProgressReward(const LocalRequest& request)
{
    if (request.ApiType() != Constants::kAPI_TYPE_PROGRESS_REWARD) return std::nullopt;
    Json answer = Json::object();
    answer["ITEM"] = GrantAsSent(request);
    // The index sent becomes the new reward mark: INDEX 3 gives {"STORY": {"PROGRESS_REWARD": 3}}
    // beside the granted item.
    answer["STORY"] = Json{{"PROGRESS_REWARD", request.Int("INDEX")}};
    return answer;
}

// Each operation stamps one key with the current time. The answer holds that key alone, so the
// other tutorial steps do not appear in it.
std::optional<platform::json::Json> LocalServerRules::Tutorial(const LocalRequest& request)
{
    const char* stamp = nullptr;
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_TUTORIAL_LOBBY: stamp = "LOBBY_DT"; break;
    case Constants::kAPI_TYPE_TUTORIAL_INTERROGATE_LOBBY: stamp = "INTERROGATE_LOBBY_DT"; break;
    case Constants::kAPI_TYPE_TUTORIAL_INTERROGATE_SELECT: stamp = "INTERROGATE_SELECT_DT"; break;
    case Constants::kAPI_TYPE_TUTORIAL_STORYMODE: stamp = "STORYMODE_DT"; break;
    default: return std::nullopt;
    }
    Json clear = Json::object();
    clear[stamp] = LocalServer::CalendarTicks();
    return Json{{"TUTORIAL_CLEAR", std::move(clear)}};
}

// Both flags are true whatever the request holds; only the index and the character are taken from
// it.
std::optional<platform::json::Json> LocalServerRules::LobbyCharacter(const LocalRequest& request)
{
    if (request.ApiType() != Constants::kAPI_TYPE_LOBBYCHARACTER_SEEN) return std::nullopt;
    return Json{{"LOBBYCHARACTER", Json{{"INDEX", request.Int("INDEX")},
                                        {"CHARACTER", request.Int("CHARACTER")},
                                        {"IS_NOWON", true},
                                        {"IS_CHECKED", true}}}};
}
