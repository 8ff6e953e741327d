#include "platform/sdk/Services.h"

namespace platform::sdk
{
namespace
{
struct Registry
{
    std::shared_ptr<IAds> ads;
    std::shared_ptr<IOfferwall> offerwall;
    std::shared_ptr<ICloud> cloud;
    std::shared_ptr<IGamesService> games;
    std::shared_ptr<IStore> store;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<INotifications> notifications;
};

Registry& R()
{
    static auto* r = new Registry();
    return *r;
}

template <class Local, class I>
I& Get(std::shared_ptr<I>& slot)
{
    if (!slot) slot = std::make_shared<Local>();
    return *slot;
}
}  // namespace

IAds& Ads() { return Get<LocalAds>(R().ads); }
IOfferwall& Offerwall() { return Get<LocalOfferwall>(R().offerwall); }
ICloud& Cloud() { return Get<LocalCloud>(R().cloud); }
IGamesService& GamesService() { return Get<LocalGamesService>(R().games); }
IStore& Store() { return Get<LocalStore>(R().store); }
IAttribution& Attribution() { return Get<LocalAttribution>(R().attribution); }
INotifications& Notifications() { return Get<LocalNotifications>(R().notifications); }

void SetAds(std::shared_ptr<IAds> sdk) { R().ads = std::move(sdk); }
void SetOfferwall(std::shared_ptr<IOfferwall> sdk) { R().offerwall = std::move(sdk); }
void SetCloud(std::shared_ptr<ICloud> sdk) { R().cloud = std::move(sdk); }
void SetGamesService(std::shared_ptr<IGamesService> sdk) { R().games = std::move(sdk); }
void SetStore(std::shared_ptr<IStore> sdk) { R().store = std::move(sdk); }
void SetAttribution(std::shared_ptr<IAttribution> sdk) { R().attribution = std::move(sdk); }
void SetNotifications(std::shared_ptr<INotifications> sdk) { R().notifications = std::move(sdk); }

void ResetServices()
{
    Dispatcher::Get().Clear();
    R() = Registry{};
}
}  // namespace platform::sdk
