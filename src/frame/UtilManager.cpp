/*
 * Gathers helpers that other screens call through the shared instance: touch lookups, time and
 * chance checks, layout sums, links and mail, and device services. Most of them keep no state. The
 * exceptions are the random engine, shared by both CheckRandom forms, and the pair
 * m_OpenURLCallback and m_FocusToken, which link OpenURL to the next time the application gains
 * focus.
 */
#include "frame/UtilManager.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "frame/GameManager.h"
#include "frame/TimeExtension.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/device/Launcher.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace
{
std::mt19937& Random()
{
    // Seeded once, on first use; later rolls continue the same sequence.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

bool IsInHierarchy(const platform::GameObject* go) { return go && go->IsActiveInHierarchy(); }
}  // namespace

// ---- scene lookups

std::vector<platform::GameObject*> UtilManager::TouchStack() const
{
    using platform::ui::BoxCollider;
    const platform::ui::UICamera* cam = platform::ui::UICamera::Main();
    platform::Vec2 world = platform::ui::ScreenToWorld(platform::Input::Get().LastTouchPosition(), cam);
    std::vector<platform::GameObject*> hits;
    for (BoxCollider* c : platform::GameObject::FindObjectsOfType<BoxCollider>())
        if (c->IsActiveAndEnabled() && c->ContainsWorldPoint(world)) hits.push_back(c->GetGameObject());
    // Later in the scene draws on top: nearest first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

platform::GameObject* UtilManager::GetTouchObject(const platform::ui::UICamera* cam)
{
    return GetTouchObject(cam, Enum());
}

// Finds the topmost object under the last touch, then applies the checks for visibility and tag. A
// camera that draws into a texture is searched by hand, because its colliders must be tested with
// that camera's own conversion from screen to world.
platform::GameObject* UtilManager::GetTouchObject(const platform::ui::UICamera* cam, const Enum& tag)
{
    platform::Vec2 screen = platform::Input::Get().LastTouchPosition();
    platform::GameObject* hit = nullptr;
    if (!cam || !cam->GetTargetTexture())
    {
        // A screen camera: the collider a touch there would reach.
        hit = platform::ui::UIEventSystem::Get().HitTest(screen);
    }
    else
    {
        platform::Vec2 world = cam->ScreenToWorldPoint(screen);
        auto colliders = platform::GameObject::FindObjectsOfType<platform::ui::BoxCollider>();
        // Runs from the end because later objects lie on top, and stops at the first match.
        // Colliders on layers this camera does not draw are passed over.
        for (auto it = colliders.rbegin(); it != colliders.rend() && !hit; ++it)
            if ((*it)->IsActiveAndEnabled() && cam->Draws((*it)->GetGameObject()->GetLayer()) &&
                (*it)->ContainsWorldPoint(world))
                hit = (*it)->GetGameObject();
    }
    if (!hit || !IsInHierarchy(hit)) return nullptr;
    std::string name = tag.Name();
    // The tag is tested on the topmost object alone: if it does not match, the result is null even
    // when a matching object lies beneath. An empty name switches the test off.
    if (!name.empty() && !hit->CompareTag(name)) return nullptr;
    return hit;
}

bool UtilManager::ParseArray(std::string_view json, platform::json::Json& out)
{
    std::string error;
    if (!platform::json::Parse(json, out, &error))
    {
        // Empty input fails without a log entry, while broken text is logged.
        if (!json.empty()) platform::Log::Error("ParseToJsonData: " + error);
        return false;
    }
    if (!out.is_array())
    {
        platform::Log::Error(std::string("ParseToJsonData: expected an array, got ") + platform::json::TypeName(out));
        return false;
    }
    return true;
}

// ---- time, random, layout

bool UtilManager::IsDifferentDay(int64_t curTime, int64_t compareDT) const
{
    // 0 stands for no earlier time and counts as another day. Otherwise the local calendar dates
    // decide, so 23:59 and 00:01 are different days although two minutes apart.
    if (compareDT == 0) return true;
    DateTime a = TimeExtension::ParseToLocalTime(curTime);
    DateTime b = TimeExtension::ParseToLocalTime(compareDT);
    return a.Year() != b.Year() || a.Month() != b.Month() || a.Day() != b.Day();
}

bool UtilManager::IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt) const
{
    // Only 0 for both ends means no limit. Otherwise both ends are included and 0 is an ordinary
    // value: stdt 100 with eddt 0 rejects a curTime of 150.
    if (stdt == 0 && eddt == 0) return true;
    return stdt <= curTime && curTime <= eddt;
}

// Gives seconds from curTime to compareDT: 90 when compareDT is a minute and a half ahead,
// negative once it has passed.
double UtilManager::GetRemainTime(int64_t curTime, int64_t compareDT) const
{
    DateTime a = TimeExtension::ParseToLocalTime(curTime);
    DateTime b = TimeExtension::ParseToLocalTime(compareDT);
    return static_cast<double>(b.Ticks - a.Ticks) / DateTime::kTicksPerSecond;
}

// Both ends can be rolled. With min 1, max 100 and rate 30, the rolls 1 to 30 succeed, a chance of
// 30 percent; with min 0 it would be 31 of 101. An empty range fails without a roll.
bool UtilManager::CheckRandom(int min, int max, int rate) const
{
    if (min >= max) return false;
    std::uniform_int_distribution<int> dist(min, max);
    return rate >= dist(Random());
}

bool UtilManager::CheckRandom(float min, float max, float rate) const
{
    if (min >= max) return false;
    // The distribution leaves out its upper bound, so nextafter moves it just beyond max + 1 to
    // make that value reachable. With min 0 and max 99 the rolls run from 0 to 100, and rate 25
    // succeeds about a quarter of the time.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max + 1.0f, max + 2.0f));
    return rate >= dist(Random());
}

platform::Vec3 UtilManager::GetObjectPosition(const platform::GameObject* obj) const
{
    platform::Vec3 sum{0, 0, 0};
    // Stops before the topmost object, whose own position is left out. Only local positions are
    // added, so scale and rotation of the parents have no effect; null gives zero.
    for (const platform::GameObject* g = obj; g && g->GetParent(); g = g->GetParent())
    {
        platform::Vec3 p = g->GetTransform().LocalPosition();
        sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    }
    return sum;
}

float UtilManager::GetFirstObjectPositionX(float cellWidth, int count) const
{
    // Centres a row on 0: three cells of width 100 start at -100 and four at -150.
    return -(static_cast<float>(count) - 1) * cellWidth / 2;
}

float UtilManager::GetFirstObjectPositionY(float cellHeight, int count) const
{
    // Same sum with the sign turned, so a column starts at the top and runs down: three cells of
    // height 100 start at 100.
    return (static_cast<float>(count) - 1) * cellHeight / 2;
}

platform::Vec2 UtilManager::FixedToMaxSize(int maxWidth, int maxHeight, int currentWidth, int currentHeight) const
{
    platform::Vec2 size{static_cast<float>(currentWidth), static_cast<float>(currentHeight)};
    if (currentWidth <= maxWidth && currentHeight <= maxHeight) return size;
    if (currentWidth <= 0 || currentHeight <= 0) return size;
    // The smaller ratio keeps the proportions and fits both sides: 400 by 200 within 100 by 100
    // takes 0.25 and becomes 100 by 50. Sizes that already fit returned above, so nothing is
    // enlarged.
    float scale = std::min(static_cast<float>(maxWidth) / currentWidth, static_cast<float>(maxHeight) / currentHeight);
    return {size.x * scale, size.y * scale};
}

const platform::ui::UIAnimationClip* UtilManager::GetAnimationState(const platform::ui::UIAnimation* animation,
                                                                    int findIndex) const
{
    // findIndex counts from 1, so 1 is the first clip, and 0 or a number past the end gives null.
    // The pointer leads into m_Clips and lasts only while that list is unchanged.
    if (!animation || findIndex <= 0 || findIndex > static_cast<int>(animation->m_Clips.size())) return nullptr;
    return &animation->m_Clips[findIndex - 1];
}

const platform::ui::UIAnimationClip* UtilManager::GetAnimationState(const platform::ui::UIAnimation* animation,
                                                                    const std::string& name) const
{
    if (!animation) return nullptr;
    return animation->GetClip(name);
}

// ---- device and application

bool UtilManager::OpenURL(const std::string& path, std::function<void()> resumeCallback)
{
    m_OpenURLCallback = std::move(resumeCallback);
    if (m_OpenURLCallback)
    {
        // Drops the earlier subscription so one focus change cannot run the handler twice.
        // Subscribing comes before opening, so a quick return to the game is not missed.
        if (m_FocusToken) GameManager::OnApplicationFocusEvent.Unsubscribe(m_FocusToken);
        m_FocusToken = GameManager::OnApplicationFocusEvent.Subscribe([this](bool focus) { OnApplicationFocusEvent(focus); });
    }
    // Only https pages and mail links leave the game; the device refuses (and logs) the rest.
    const bool opened = path.rfind("mailto:", 0) == 0 ? platform::device::OpenMail(path) : platform::device::OpenURL(path);
    // Nothing opened, so the wait is undone; otherwise the next unrelated focus change would run
    // the callback.
    if (!opened && m_OpenURLCallback)
    {
        if (m_FocusToken) GameManager::OnApplicationFocusEvent.Unsubscribe(m_FocusToken);
        m_FocusToken = 0;
        m_OpenURLCallback = nullptr;
    }
    return opened;
}

void UtilManager::OnApplicationFocusEvent(bool focus)
{
    if (!focus) return;
    if (m_FocusToken) GameManager::OnApplicationFocusEvent.Unsubscribe(m_FocusToken);
    m_FocusToken = 0;
    // Moved out and cleared before the call, because the callback may use OpenURL again and store
    // a new one, which clearing afterwards would wipe out.
    auto callback = std::move(m_OpenURLCallback);
    m_OpenURLCallback = nullptr;
    if (callback) callback();
}

std::string UtilManager::MailText(const std::string& body, const std::string& uuid, const std::string& loginType,
                                  int bundleVer)
{
    std::string text;
    text += "\n";
    text += "\nID : " + uuid;
    text += "\nDEVICE MODEL : " + platform::device::DeviceModel();
    text += "\nVERSION : " + AppVersion();
    text += "\nBUNDLE VERSION : " + std::to_string(bundleVer);
    text += "\nPLATFORM : " + platform::device::PlatformName();
    text += "\nLOGIN : " + loginType;
    text += "\n\n";
    text += body;
    return text;
}

std::string UtilManager::MailLink(const std::string& emailAddress, const std::string& subject,
                                  const std::string& mailText)
{
    const UtilManager& self = *Instance();
    // Subject and text are escaped separately, so the "?" and "&" that divide the link stay as
    // they are. The address is inserted as given.
    return "mailto:" + emailAddress + "?subject=" + self.EscapeURL(subject) + "&body=" + self.EscapeURL(mailText);
}

void UtilManager::SendToMail(const std::string& emailAddress, const std::string& subject, const std::string& body,
                             const std::string& uuid, const std::string& loginType, int bundleVer)
{
    platform::device::OpenMail(MailLink(emailAddress, subject, MailText(body, uuid, loginType, bundleVer)));
}

std::string UtilManager::EscapeURL(const std::string& url) const
{
    if (url.empty())
    {
        platform::Log::Warning("URL is empty");
        return {};
    }
    std::string escaped = platform::device::EscapeURL(url);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped)
    {
        // Form-style escaping writes a space as '+', which a mail link would show as a plus sign;
        // "a+b" therefore leaves as "a%20b".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string UtilManager::Clipboard() const { return platform::device::Clipboard(); }
void UtilManager::SetClipboard(const std::string& text) { platform::device::SetClipboard(text); }
void UtilManager::Vibrator() { platform::device::Vibrate(); }
void UtilManager::KillApp() { platform::Engine::Get().RequestQuit(); }

std::string UtilManager::ScreenShot()
{
    DateTime now = DateTime::UtcNow();
    // The file name is the number of milliseconds since midnight UTC: half a second past 01:00
    // gives 3600500. It carries no date, so the same moment on another day gives the same name.
    double msOfDay = static_cast<double>(now.Ticks % DateTime::kTicksPerDay) / DateTime::kTicksPerMillisecond;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, msOfDay);
    std::string name = ec == std::errc{} ? std::string(buf, end) : std::to_string(msOfDay);
    std::string folder = platform::device::DataFolder();
    std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name + ".png";
    // An empty result tells the caller that the capture failed.
    return platform::device::CaptureScreenshot(path) ? path : std::string();
}

std::string UtilManager::GetNewGuid() const
{
    auto bytes = platform::crypto::RandomBytes(16);
    if (!bytes)
    {
        // The device's UUID text carries the same 16 random bytes in hexadecimal.
        std::string hex = platform::device::NewUuid();
        // The dashes are removed so that only hexadecimal digits reach ParseHex. If that fails
        // too, the result is empty.
        hex.erase(std::remove(hex.begin(), hex.end(), '-'), hex.end());
        bytes = platform::crypto::ParseHex(hex);
        if (!bytes) return {};
    }
    std::string text = platform::crypto::Base64Encode(*bytes);
    // Slashes are taken out, so the length varies: 16 bytes encode to 22 characters plus any
    // padding, less one for each slash.
    text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
    return text;
}

std::string UtilManager::AppVersion() { return platform::Settings::Get().String("APP_VERSION", "2.5"); }

void UtilManager::CalculateScrollArea(platform::GameObject* scrollView)
{
    auto* panel = scrollView ? scrollView->GetComponent<platform::ui::UIPanel>() : nullptr;
    if (!panel) return;
    auto clip = panel->GetBaseClipRegion();
    // Scales the region's present height, so each call adds to the last: with a ratio of 1.25, 800
    // becomes 1000 and a second call makes it 1250. Call it once per panel layout.
    clip.height *= GameManager::Instance()->Ratio().y;
    panel->SetBaseClipRegion(clip);
}
