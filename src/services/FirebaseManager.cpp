/*
 * Sends analytics events with typed values and manages the remote-message topic subscription, both
 * through the SDK's cloud object. Event asks KindOf how to send each parameter text. SetPushable
 * keeps the subscription in step with m_IsPush, while GetUUID depends on m_HasAuth, which disposal
 * clears.
 */
#include "services/FirebaseManager.h"

#include <charconv>
#include <cmath>

#include "frame/LocalizationSettings.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

// The whole text must parse, and integer is tried first: "12" is Integer, "1.5" stops at the point
// and becomes Float, "12abc" is Text. An integer too large for 64 bits falls through to Float.
// "inf" and "nan" do parse as doubles, but the finite check turns them into Text.
FirebaseManager::ParamKind FirebaseManager::KindOf(const std::string& text, int64_t* asInt, double* asFloat)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    int64_t i = 0;
    if (auto [p, ec] = std::from_chars(begin, end, i); ec == std::errc() && p == end && !text.empty())
    {
        if (asInt) *asInt = i;
        return ParamKind::Integer;
    }
    double d = 0;
    if (auto [p, ec] = std::from_chars(begin, end, d); ec == std::errc() && p == end && !text.empty() &&
                                                       std::isfinite(d))
    {
        if (asFloat) *asFloat = d;
        return ParamKind::Float;
    }
    return ParamKind::Text;
}

void FirebaseManager::Event(const std::string& eventName,
                            const std::vector<std::pair<std::string, std::string>>& parameters)
{
    std::vector<platform::sdk::EventParameter> out;
    for (const auto& [name, text] : parameters)
    {
        // The value starts as the text, so the Text case has nothing to assign.
        platform::sdk::EventParameter p{name, text};
        int64_t i = 0;
        double d = 0;
        switch (KindOf(text, &i, &d))
        {
            case ParamKind::Integer: p.value = i; break;
            case ParamKind::Float: p.value = d; break;
            case ParamKind::Text: break;
        }
        out.push_back(std::move(p));
    }
    platform::sdk::Cloud().LogEvent(eventName, out);
}

void FirebaseManager::SetPushable(bool isOn)
{
    // A repeated call with the same state does nothing, so after a language change the topic moves
    // only when this is switched off and on again.
    if (isOn == m_IsPush) return;
    auto& cloud = platform::sdk::Cloud();
    const LocalizationSettings* languages = LocalizationSettings::Instance();
    // Leaves every topic, since the one joined earlier may belong to a language that is no longer
    // current.
    for (const LocalizationData& language : languages->GetLanguageDataList()) cloud.UnsubscribeTopic(language.m_Language);
    cloud.OnTokenReceived.Clear();
    cloud.OnMessageReceived.Clear();
    m_IsPush = isOn;
    if (!isOn) return;
    cloud.SubscribeTopic(languages->GetCurrentLanguage());
    // Remote messages are shown by the system; the game itself does nothing with them.
    cloud.OnTokenReceived.Subscribe([](const std::string&) {});
    cloud.OnMessageReceived.Subscribe([](const std::string&) {});
}

std::optional<std::string> FirebaseManager::GetUUID() const
{
    if (!m_HasAuth)
    {
        platform::Log::Info("FirebaseManager: no authentication handle; no cloud user id");
        return std::nullopt;
    }
    return platform::sdk::Cloud().CurrentUserId();
}

void FirebaseManager::DisposeObject()
{
    // The event is static, so its listeners would otherwise outlive this instance.
    OnConnect.Clear();
    m_HasAuth = false;
    SingletonGameObject<FirebaseManager>::DisposeObject();
}

void FirebaseManager::CheckDependencies(std::function<void(bool)> done)
{
    platform::sdk::Cloud().CheckAndFixDependencies([done = std::move(done)](platform::sdk::DependencyStatus s) {
        if (done) done(s == platform::sdk::DependencyStatus::Available);
    });
}
