/*
 * Appends ids and events to in-memory lists and answers through Deliver, whose callbacks look up
 * the stored handler when they run rather than when they are queued.
 */
#include "platform/sdk/Attribution.h"

namespace platform::sdk
{
void LocalAttribution::SetUserId(const std::string& id)
{
    Record("user id");
    m_UserIds.push_back(id);
}

void LocalAttribution::TrackEvent(const std::string& category, const nlohmann::ordered_json& attributes)
{
    Record("event " + category);
    m_Events.push_back({category, attributes});
}

void LocalAttribution::SetDeeplinkHandler(std::function<void(const std::string&)> handler)
{
    m_Deeplink = std::move(handler);
}

void LocalAttribution::SetAttributionHandler(std::function<void(const std::map<std::string, std::string>&)> handler)
{
    m_Attribution = std::move(handler);
    // An install without a campaign: the service reports it once.
    Deliver(DelayOr(kDefaultDelay), [this] {
        if (m_Attribution) m_Attribution({{"source", "organic"}});
    });
}

void LocalAttribution::SimulateDeeplink(const std::string& url)
{
    Deliver(0, [this, url] {
        // A link simulated before a handler is set still arrives if one is set by delivery time;
        // with none, it is dropped.
        if (m_Deeplink) m_Deeplink(url);
    });
}
}  // namespace platform::sdk
