/*
 * Separates an abstract interface, which callers use, from a local implementation that keeps what
 * it is given in memory for inspection.
 */
#pragma once
// Install attribution: a user id, custom and standard events with attributes, and the deep-link
// and attribution callbacks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
// Names of the standard events.
constexpr const char* kAttributionOrderCompleted = "order_completed";
constexpr const char* kAttributionAdImpression = "ad_impression";

class IAttribution
{
public:
    virtual ~IAttribution() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void TrackEvent(const std::string& category, const nlohmann::ordered_json& attributes) = 0;
    virtual void SetDeeplinkHandler(std::function<void(const std::string& url)> handler) = 0;
    virtual void SetAttributionHandler(std::function<void(const std::map<std::string, std::string>&)> handler) = 0;
};

class LocalAttribution : public IAttribution, public StandIn
{
public:
    void SetUserId(const std::string& id) override;
    void TrackEvent(const std::string& category, const nlohmann::ordered_json& attributes) override;
    void SetDeeplinkHandler(std::function<void(const std::string& url)> handler) override;
    void SetAttributionHandler(std::function<void(const std::map<std::string, std::string>&)> handler) override;

    void SimulateDeeplink(const std::string& url);

    struct TrackedEvent
    {
        std::string category;
        // The ordered JSON type keeps keys in insertion order, so attributes read back in the
        // order the caller added them.
        nlohmann::ordered_json attributes;
    };
    // Refers to the live list: a later TrackEvent may reallocate it, so iterators and element
    // references must not be held across one.
    const std::vector<TrackedEvent>& Events() const { return m_Events; }
    const std::vector<std::string>& UserIds() const { return m_UserIds; }

private:
    std::vector<TrackedEvent> m_Events;
    // Each SetUserId appends, repeats included, so the last entry is the current id.
    std::vector<std::string> m_UserIds;
    // Both handlers start empty and are tested before each call; setting an empty one turns its
    // callback off.
    std::function<void(const std::string&)> m_Deeplink;
    std::function<void(const std::map<std::string, std::string>&)> m_Attribution;
};
}  // namespace platform::sdk
