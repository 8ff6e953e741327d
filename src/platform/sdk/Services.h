#pragma once
// The SDK each kind talks to: the local stand-in unless another implementation is installed.
// The game's wrappers call these; tests install a scripted stand-in of their own.
#include <memory>

#include "platform/sdk/Ads.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/Cloud.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Notifications.h"
#include "platform/sdk/Offerwall.h"
#include "platform/sdk/Store.h"

namespace platform::sdk
{
IAds& Ads();
IOfferwall& Offerwall();
ICloud& Cloud();
IGamesService& GamesService();
IStore& Store();
IAttribution& Attribution();
INotifications& Notifications();

void SetAds(std::shared_ptr<IAds> sdk);
void SetOfferwall(std::shared_ptr<IOfferwall> sdk);
void SetCloud(std::shared_ptr<ICloud> sdk);
void SetGamesService(std::shared_ptr<IGamesService> sdk);
void SetStore(std::shared_ptr<IStore> sdk);
void SetAttribution(std::shared_ptr<IAttribution> sdk);
void SetNotifications(std::shared_ptr<INotifications> sdk);

// Drops every installed SDK and every queued answer; fresh stand-ins are made on next use.
void ResetServices();
}  // namespace platform::sdk
