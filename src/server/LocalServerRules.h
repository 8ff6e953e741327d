#pragma once
// The rules of each endpoint family, one source file each. A rule answers the operations it
// knows and gives none for the others, which then get the endpoint's other-number answer.
#include <optional>

#include "server/LocalServer.h"

namespace LocalServerRules
{
using Json = platform::json::Json;

std::optional<Json> ServerData(const LocalRequest& request);  // "onGetServerData"
std::optional<Json> User(const LocalRequest& request);        // "user"
std::optional<Json> Story(const LocalRequest& request);       // "story"
std::optional<Json> Mission(const LocalRequest& request);     // "mission"
std::optional<Json> Shop(const LocalRequest& request);        // "shop"
std::optional<Json> Purchase(const LocalRequest& request);    // "Purchase"
std::optional<Json> Coupon(const LocalRequest& request);      // "Coupon"
std::optional<Json> Visit(const LocalRequest& request);       // "Visit"
std::optional<Json> Interrogate(const LocalRequest& request); // "Interrogate"
std::optional<Json> Daily(const LocalRequest& request);       // "Daily"
std::optional<Json> Ad(const LocalRequest& request);          // "AD"
std::optional<Json> Strength(const LocalRequest& request);    // "strength"
std::optional<Json> Memory(const LocalRequest& request);      // "Memory"
std::optional<Json> ProgressReward(const LocalRequest& request);  // "ProgressReward"
std::optional<Json> Tutorial(const LocalRequest& request);    // "Tutorial"
std::optional<Json> LobbyCharacter(const LocalRequest& request);  // "LobbyCharacter"
std::optional<Json> Equip(const LocalRequest& request);       // "Equip"
std::optional<Json> Use(const LocalRequest& request);         // "Use"
std::optional<Json> Merchant(const LocalRequest& request);    // "Merchant"
std::optional<Json> Training(const LocalRequest& request);    // "Training"

// Parses a fixed or saved answer text; null (logged) when it does not parse.
Json ParseAnswerText(const std::string& text);
}  // namespace LocalServerRules
