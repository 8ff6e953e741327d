#pragma once
// Utilities many subsystems share: scene lookups by tag, picking under a touch, JSON arrays to
// record lists, calendar-day and time-window tests, random tests, layout arithmetic, links and
// mail, the clipboard, vibration and quitting.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Enum.h"
#include "frame/ResourceManager.h"
#include "frame/Singleton.h"
#include "platform/json/Record.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UICamera;
class UIAnimation;
struct UIAnimationClip;
}  // namespace platform::ui

class UtilManager : public SingletonObject<UtilManager>
{
public:
    platform::Vec2 ScreenMaxSize{720, 1560};

    // Stretches a scroll view's clip height with the screen's vertical fit ratio, keeping its
    // centre and width (taller screens show more of the list).
    static void CalculateScrollArea(platform::GameObject* scrollView);
    std::function<void()> m_OpenURLCallback;

    // ---- scene lookups
    template <class T>
    T* FindObject(const Enum& tag)
    {
        return FindObject<T>(tag.Name());
    }
    template <class T>
    T* FindObject(const std::string& tag)
    {
        if (tag.empty()) return nullptr;
        platform::GameObject* go = platform::GameObject::FindWithTag(tag);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The object whose collider is hit first at the current pointer position through `cam`.
    platform::GameObject* GetTouchObject(const platform::ui::UICamera* cam);
    // The same; when the tag has a name, the hit counts only when its object carries that tag.
    platform::GameObject* GetTouchObject(const platform::ui::UICamera* cam, const Enum& tag);
    // Of every collider under the pointer (top first), the T of the first that has one.
    template <class T>
    T* GetTouchObject()
    {
        for (platform::GameObject* go : TouchStack())
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    // ---- JSON arrays to record lists (fields by name; unknown keys ignored)
    template <platform::json::Record T>
    std::vector<T> ParseToJsonData(std::string_view json)
    {
        std::vector<T> list;
        ParseToData<T>(json, list);
        return list;
    }
    template <platform::json::Record T>
    std::vector<T> ParseToBundleJson(const Enum& bundle, const std::string& path)
    {
        auto text = ResourceManager::Instance()->LoadBundleJson(bundle, path);
        if (!text || text->empty()) return {};
        return ParseToJsonData<T>(*text);
    }
    template <platform::json::Record T>
    std::vector<T> ParseToResourceJson(const std::string& path)
    {
        auto text = ResourceManager::Instance()->LoadResourceJson(path);
        if (!text || text->empty()) return {};
        return ParseToJsonData<T>(*text);
    }
    template <platform::json::Record T>
    std::vector<T> ParseToBundleData(const Enum& bundle, const std::string& path, const std::string& extension)
    {
        auto text = ResourceManager::Instance()->LoadBundleText(bundle.Name(), path, extension);
        return ParseToJsonData<T>(text ? *text : std::string());
    }
    // Appends one T per element of the array text to `list`; anything but an array adds nothing.
    template <platform::json::Record T>
    void ParseToData(std::string_view json, std::vector<T>& list)
    {
        platform::json::Json j;
        if (!ParseArray(json, j)) return;
        std::string firstError;
        for (const auto& element : j)
        {
            T row{};
            platform::json::ReadResult r = platform::json::Read(element, row);
            if (!r && firstError.empty()) firstError = r.Message();
            list.push_back(std::move(row));
        }
        if (!firstError.empty()) platform::Log::Warning("ParseToData: " + firstError);
    }

    // ---- time, random and layout (times are epoch milliseconds)
    bool IsDifferentDay(int64_t curTime, int64_t compareDT) const;
    bool IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt) const;
    double GetRemainTime(int64_t curTime, int64_t compareDT) const;
    bool CheckRandom(int min, int max, int rate) const;
    bool CheckRandom(float min, float max, float rate) const;
    platform::Vec3 GetObjectPosition(const platform::GameObject* obj) const;
    float GetFirstObjectPositionX(float cellWidth, int count) const;
    float GetFirstObjectPositionY(float cellHeight, int count) const;
    platform::Vec2 FixedToMaxSize(int maxWidth, int maxHeight, int currentWidth, int currentHeight) const;
    const platform::ui::UIAnimationClip* GetAnimationState(const platform::ui::UIAnimation* animation,
                                                           int findIndex) const;
    const platform::ui::UIAnimationClip* GetAnimationState(const platform::ui::UIAnimation* animation,
                                                           const std::string& name) const;

    // ---- device and application
    // Opens a https page or a mailto link outside the game (anything else is refused and
    // logged); with a callback, runs it once at the next focus gain.
    // False when the device refuses the link; the resume callback is then dropped.
    bool OpenURL(const std::string& path, std::function<void()> resumeCallback = nullptr);
    void OnApplicationFocusEvent(bool focus);
    void SendToMail(const std::string& emailAddress, const std::string& subject, const std::string& body,
                    const std::string& uuid, const std::string& loginType, int bundleVer);
    // The text of the mail SendToMail writes (exposed for tests).
    static std::string MailText(const std::string& body, const std::string& uuid, const std::string& loginType,
                                int bundleVer);
    static std::string MailLink(const std::string& emailAddress, const std::string& subject,
                                const std::string& mailText);
    // Form escaping with every "+" (an escaped space) turned into "%20"; "" logs a warning.
    std::string EscapeURL(const std::string& url) const;
    std::string Clipboard() const;
    void SetClipboard(const std::string& text);
    void Vibrator();
    void KillApp();
    // A PNG of the screen in the data folder, named by the UTC time of day in milliseconds.
    // Returns the file written ("" when it could not be).
    std::string ScreenShot();
    std::string GetNewGuid() const;

    // The app's version text (the "APP_VERSION" setting).
    static std::string AppVersion();

private:
    static bool ParseArray(std::string_view json, platform::json::Json& out);
    std::vector<platform::GameObject*> TouchStack() const;
    platform::Event<bool>::Token m_FocusToken = 0;
};
