#pragma once
// The cloud back end: analytics events, the remote-message topic of the player's language and
// the (unused) authentication handle.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"

class FirebaseManager : public SingletonGameObject<FirebaseManager>
{
public:
    GAME_NESTED_ENUM(kINIT_STATE, None = 0, Ing = 1, Complete = 2)
    GAME_NESTED_ENUM(kAUTH_STATE, Failure = 0, Success = 1, Cancel = 2, CallGameCenter = 3)

    // Raised true when a sign-in or link starts and false when it ends; nothing listens.
    static inline platform::Event<bool> OnConnect;

    void Initialization() {}
    // One analytics event; each value is sent as an integer, else a floating-point number, else
    // the text, read without the locale.
    void Event(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
    // Moves the topic subscription: off leaves every language's topic, on joins the current one.
    void SetPushable(bool isOn);
    bool IsPush() const { return m_IsPush; }
    // The cloud user's id; nullopt while there is no authentication handle (always here).
    std::optional<std::string> GetUUID() const;
    void SignOut() {}
    void DisposeObject() override;

    // The cloud back end's check-and-fix of its dependencies; `done(true)` when available.
    static void CheckDependencies(std::function<void(bool available)> done);

    // How a parameter text is sent.
    enum class ParamKind
    {
        Integer,
        Float,
        Text,
    };
    static ParamKind KindOf(const std::string& text, int64_t* asInt = nullptr, double* asFloat = nullptr);

private:
    bool m_IsPush = false;
    kINIT_STATE m_InitState = kINIT_STATE::None;
    bool m_HasAuth = false;
};
