/*
 * Plays one illustration at a time: UpdateUI stores the row in m_Data, then either gives a clip to
 * the video player or starts one effect coroutine on the picture widget. m_IsProgress is the
 * signal the layer polls: UpdateUI raises it, and it drops when the effect ends, the video ends or
 * fails, or FinishDirection cuts the effect short. Each effect task starts with LoadTexture and
 * finishes with EndEffect. ApplyEndState has a case per effect for the shortened path, so a new
 * effect needs an entry there as well as in UpdateUI.
 */
#include "story/UIBaseIllustSlot.h"

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/ResourceManager.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/VNPictureEffects.h"

using platform::Task;
using platform::Vec3;
using platform::ui::UITexture;

namespace
{
// Falls back to the design size when either side is zero or negative, so the effects that move by
// a share of the screen still have a distance to cover.
platform::Vec2 ScreenSize()
{
    platform::Vec2 s = GameManager::Instance()->GameScreenSize();
    if (s.x <= 0 || s.y <= 0) s = {platform::ui::UIRoot::kDesignWidth, platform::ui::UIRoot::kDesignHeight};
    return s;
}
}  // namespace

void UIBaseIllustSlot::Awake() { BindWidgets(); }

// Can run repeatedly, and does so from Awake and each UpdateUI: handles that are already filled
// are kept, and a nonzero m_EndId prevents a second subscription.
void UIBaseIllustSlot::BindWidgets()
{
    platform::GameObject* go = GetGameObject();
    if (!m_Texture) m_Texture = vnfx::FindPicture(go);
    if (!m_Panel) m_Panel = go->GetComponentInChildren<platform::ui::UIPanel>(true);
    if (!m_RootOfVideo) m_RootOfVideo = platform::ui::FindOptional(go, "Video");
    if (!m_VideoPlayer) m_VideoPlayer = go->GetComponentInChildren<platform::audio::VideoPlayer>(true);
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
        m_IsUseVideo = values->GetBool("m_IsUseVideo", m_IsUseVideo);
    // A template names only the video's view; the player goes with it.
    if (m_IsUseVideo && !m_VideoPlayer && m_RootOfVideo)
        m_VideoPlayer = m_RootOfVideo->AddComponent<platform::audio::VideoPlayer>();
    if (m_IsUseVideo && m_VideoPlayer && m_EndId == 0)
    {
        // Nothing else marks a playing video as finished: FinishDirection ignores videos, so the
        // layer's Watch waits for this handler or the error handler below.
        m_EndId = m_VideoPlayer->OnLoopPointReached.Subscribe([this](platform::audio::VideoPlayer*) { m_IsProgress = false; });
        m_ErrorId = m_VideoPlayer->OnErrorReceived.Subscribe([this](platform::audio::VideoPlayer*, const std::string& why) {
            platform::Log::Error("illustration video cannot play: " + why);
            m_IsProgress = false;
        });
    }
}

void UIBaseIllustSlot::Update()
{
    // The clip's current frame goes onto the video's own picture widget.
    platform::GameObject* root = m_RootOfVideo.Get();
    platform::audio::VideoPlayer* player = m_VideoPlayer.Get();
    // While the video's root is inactive the view keeps its last texture.
    if (!root || !player || !root->IsActiveInHierarchy()) return;
    if (auto* view = root->GetComponent<UITexture>()) view->SetMainTexture(player->CurrentTexture());
}

// Both handlers capture this, so they must be removed before the slot is gone, in case the player
// raises an event later.
void UIBaseIllustSlot::OnDestroy()
{
    if (platform::audio::VideoPlayer* p = m_VideoPlayer.Get())
    {
        p->OnLoopPointReached.Unsubscribe(m_EndId);
        p->OnErrorReceived.Unsubscribe(m_ErrorId);
    }
}

platform::ui::UICamera* UIBaseIllustSlot::MainCamera()
{
    if (!m_Camera) m_Camera = platform::ui::UICamera::FindWithTag(kCAMERA_TAG);
    return m_Camera.Get();
}

// Accepts None and the 15 effects that UpdateUI can play; other values fall out of the switch to
// false.
bool UIBaseIllustSlot::IsDefinefEffect(const VNIllustData& data) const
{
    switch (data.EFFECT)
    {
        case kEFFECT::None: case kEFFECT::FadeOut: case kEFFECT::FadeIn: case kEFFECT::FadeInOut:
        case kEFFECT::FadeOutIn: case kEFFECT::Tilt: case kEFFECT::ZoomIn: case kEFFECT::ZoomOut:
        case kEFFECT::ZoomIn3Step: case kEFFECT::ZoomOut3Step: case kEFFECT::ExtremeZoomIn: case kEFFECT::TurnOn:
        case kEFFECT::TurnOff: case kEFFECT::RotateBottomToRight: case kEFFECT::AppearLeft:
        case kEFFECT::AppearRight: return true;
    }
    return false;
}

platform::render::TexturePtr UIBaseIllustSlot::GetResource(const std::string& path)
{
    return ResourceManager::Instance()->LoadBundle<platform::render::Texture>(kBUNDLE_NAME, path, ".png");
}

// Loads the clip's bytes from the bundle and gives the decoder a callback for further files it
// asks for by name. The error pointer may be null for the missing-file case.
platform::audio::VideoClipPtr UIBaseIllustSlot::GetVideoResource(const std::string& path, std::string* error)
{
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleText(kBUNDLE_NAME, path, ".mp4");
    if (!text)
    {
        if (error) *error = "not in the bundle";
        return nullptr;
    }
    // Keeps the trailing slash: "Textures/ILLUST/a" gives "Textures/ILLUST/". Without a slash,
    // npos + 1 wraps to 0 and the folder is empty.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // The folder is captured by value, so the callback does not depend on this function's locals.
    return platform::audio::VideoClip::LoadMemory(
        *text, path,
        [folder](const std::string& frame) -> std::optional<std::vector<uint8_t>> {
            std::optional<std::string> bytes = ResourceManager::Instance()->LoadBundleText(kBUNDLE_NAME, folder + frame, "");
            if (!bytes) return std::nullopt;
            return std::vector<uint8_t>(bytes->begin(), bytes->end());
        },
        error);
}

// Starts with a region as large as the picture, so nothing is cut until SetClip narrows it. Call
// it after LoadTexture, which sets the widget to the new picture's size.
void UIBaseIllustSlot::EnableClipping()
{
    platform::ui::UIPanel* p = m_Panel.Get();
    UITexture* t = m_Texture.Get();
    if (!p) return;
    p->SetClipping(platform::ui::UIPanel::Clipping::SoftClip);
    p->SetClipSoftness({0, 0});
    SetClip(t ? static_cast<float>(t->Width()) : 0, t ? static_cast<float>(t->Height()) : 0);
}

void UIBaseIllustSlot::DisableClipping()
{
    if (platform::ui::UIPanel* p = m_Panel.Get()) p->SetClipping(platform::ui::UIPanel::Clipping::None);
}

void UIBaseIllustSlot::SetClip(float w, float h)
{
    if (platform::ui::UIPanel* p = m_Panel.Get()) p->SetBaseClipRegion({0, 0, w, h});
}

void UIBaseIllustSlot::GetTripleTexture()
{
    m_TripleTexture.clear();
    if (!m_Data) return;
    for (int i = 1; i <= 3; ++i)
        if (auto tex = GetResource("Textures/ILLUST/" + m_Data->IMAGE_NAME + "_" + std::to_string(i)))
            m_TripleTexture.push_back(tex);
}

void UIBaseIllustSlot::StopTasks()
{
    if (m_Coroutine) StopCoroutine(m_Coroutine);
    if (m_TripleCoroutine) StopCoroutine(m_TripleCoroutine);
    m_Coroutine = {};
    m_TripleCoroutine = {};
}

// Clearing m_Data makes IsSame and IsVideo false for a pooled slot. The push comes last, once the
// tasks are stopped and the state is reset, because the slot can then be handed out again.
void UIBaseIllustSlot::DisposeObject()
{
    StopTasks();
    m_Data.reset();
    m_IsProgress = false;
    PoolManager::Instance()->Push<UIBaseIllustSlot>(this);
}

// A DURATION of 0 means the default of 1; other values are used as they are.
float UIBaseIllustSlot::Duration() const { return m_Data && m_Data->DURATION != 0 ? m_Data->DURATION : kDURATION; }

// The row's VALUE wins unless it is 0. With VALUE 0, ExtremeZoomIn goes to 5 and the other zooms
// to 2; with VALUE 3 both use 3.
float UIBaseIllustSlot::ZoomTarget() const
{
    float v = m_Data ? m_Data->VALUE : 0;
    if (v != 0) return v;
    return m_Data && m_Data->EFFECT == kEFFECT::ExtremeZoomIn ? kEXTREME_ZOOM_IN : 2.0f;
}

void UIBaseIllustSlot::SetScale(float s)
{
    if (UITexture* t = m_Texture.Get()) t->GetTransform().SetLocalScale(Vec3{s, s, 1});
}

// Loads only when the widget has no texture or the name changed, so replaying the same picture
// skips the bundle. It then restores alpha, pivot and size, which an earlier effect may have
// altered.
void UIBaseIllustSlot::LoadTexture()
{
    UITexture* t = m_Texture.Get();
    if (!t || !m_Data) return;
    if (!t->GetMainTexture() || m_ShownImage != m_Data->IMAGE_NAME)
    {
        platform::render::TexturePtr tex = GetResource("Textures/ILLUST/" + m_Data->IMAGE_NAME);
        t->SetMainTexture(tex);
        t->SetEnabled(tex != nullptr);
        // A failed load leaves the name empty and the texture null, so the next call tries again.
        m_ShownImage = tex ? m_Data->IMAGE_NAME : "";
        if (!tex) platform::Log::Warning("illustration missing: " + m_Data->IMAGE_NAME);
    }
    if (t->GetMainTexture())
    {
        t->SetEnabled(true);
        t->SetAlpha(1);
        t->SetPivot(platform::ui::Pivot::Center);
        t->SetKeepAspectRatio(UITexture::AspectRatioSource::Free);
        t->MakePixelPerfect();
    }
}

// Restarts the slot for a row, whatever it was doing before. Old tasks are stopped before m_Data
// changes, because running effects read their duration and target from it.
void UIBaseIllustSlot::UpdateUI(VNIllustData data)
{
    BindWidgets();
    StopTasks();
    m_IsProgress = true;
    m_Data = data;
    // A TurnOn or TurnOff that was stopped midway never reached its own DisableClipping, so its
    // narrow clip region would cut the new picture.
    DisableClipping();
    Show();
    GetTransform().SetLocalPosition(Vec3{static_cast<float>(data.POS_X), static_cast<float>(data.POS_Y), 0});
    if (m_IsUseVideo && data.TYPE == VNIllustData::kTYPE::Video)
    {
        std::string error;
        platform::audio::VideoClipPtr clip = GetVideoResource("Textures/ILLUST/" + data.IMAGE_NAME, &error);
        if (UITexture* t = m_Texture.Get()) t->SetEnabled(false);
        platform::audio::VideoPlayer* player = m_VideoPlayer.Get();
        if (!clip || !player)
        {
            // Nothing would ever report its end: the slot ends now instead of holding the story.
            platform::Log::Error("illustration video " + data.IMAGE_NAME + " cannot play: " +
                                 (player ? error : std::string("no video player")));
            // m_Data still says Video, so the layer's CheckVideo clears this slot just as it does
            // after a clip that played to its end.
            m_IsProgress = false;
            if (platform::GameObject* root = m_RootOfVideo.Get()) root->SetActive(false);
            return;
        }
        player->SetClip(clip);
        if (platform::GameObject* root = m_RootOfVideo.Get())
        {
            // Switching off first makes the activation a real change even if the root was already
            // on from an earlier clip. Play is called directly only when there is no root.
            root->SetActive(false);
            root->SetActive(true);
        }
        else
            player->Play();
        return;
    }
    if (platform::GameObject* root = m_RootOfVideo.Get()) root->SetActive(false);
    if (UITexture* t = m_Texture.Get()) t->SetEnabled(true);
    Task task;
    switch (data.EFFECT)
    {
        case kEFFECT::FadeOut: task = UpdateFade(1, 0); break;
        case kEFFECT::FadeIn: task = UpdateFade(0, 1); break;
        case kEFFECT::FadeInOut: task = UpdateColorFade(0, 1, 0); break;
        case kEFFECT::FadeOutIn: task = UpdateColorFade(1, 0, 1); break;
        case kEFFECT::Tilt: task = UpdateTilt(); break;
        case kEFFECT::ZoomIn: task = UpdateZoom(1, ZoomTarget()); break;
        case kEFFECT::ZoomOut: task = UpdateZoom(ZoomTarget(), 1); break;
        case kEFFECT::ZoomIn3Step: task = UpdateZoom3Step(true); break;
        case kEFFECT::ZoomOut3Step: task = UpdateZoom3Step(false); break;
        case kEFFECT::ExtremeZoomIn: task = UpdateZoom(1, ZoomTarget()); break;
        case kEFFECT::TurnOn: task = UpdateTurnOn(); break;
        case kEFFECT::TurnOff: task = UpdateTurnOff(); break;
        case kEFFECT::RotateBottomToRight: task = UpdateRotateBottomToRight(); break;
        case kEFFECT::AppearLeft: task = UpdateAppear(-1); break;
        case kEFFECT::AppearRight: task = UpdateAppear(+1); break;
        default:
            // None, or a value without a case, shows the picture and is done at once, with no
            // coroutine.
            LoadTexture();
            m_IsProgress = false;
            return;
    }
    m_Coroutine = StartCoroutine(std::move(task));
    // A task that finishes inside StartCoroutine has already run EndEffect, and the assignment
    // above then stores an id that is no longer running. It is dropped here.
    if (m_Coroutine && !IsCoroutineRunning(m_Coroutine)) m_Coroutine = {};
}

// Puts the widget where a skipped effect should leave it, without waiting for the remaining
// frames. Zooms in end at ZoomTarget, except the three-step one, which ends at 4; zooms out end at
// 1.
void UIBaseIllustSlot::ApplyEndState()
{
    UITexture* t = m_Texture.Get();
    if (!m_Data || !t) return;
    switch (m_Data->EFFECT)
    {
        case kEFFECT::FadeOut:
        case kEFFECT::FadeInOut: t->SetAlpha(0); break;
        case kEFFECT::FadeIn: t->SetAlpha(1); break;
        case kEFFECT::FadeOutIn: t->SetColor(platform::Color::White()); break;
        case kEFFECT::Tilt: vnfx::EndTilt(MainCamera()); break;
        case kEFFECT::ZoomIn:
        case kEFFECT::ExtremeZoomIn: SetScale(ZoomTarget()); break;
        case kEFFECT::ZoomOut:
        case kEFFECT::ZoomOut3Step: SetScale(1); break;
        case kEFFECT::ZoomIn3Step: SetScale(4); break;
        case kEFFECT::TurnOn: DisableClipping(); break;
        case kEFFECT::TurnOff:
            DisableClipping();
            t->SetAlpha(0);
            break;
        case kEFFECT::RotateBottomToRight: t->GetTransform().SetLocalRotation(0); break;
        case kEFFECT::AppearLeft:
        case kEFFECT::AppearRight:
            t->GetTransform().SetLocalPosition(
                Vec3{static_cast<float>(m_Data->POS_X), static_cast<float>(m_Data->POS_Y), 0});
            break;
        default: break;
    }
}

// Tasks stop before the end state is applied, otherwise a later step could overwrite it. A video
// is left playing and keeps its progress flag.
void UIBaseIllustSlot::FinishDirection()
{
    if (IsVideo()) return;
    StopTasks();
    ApplyEndState();
    m_IsProgress = false;
}

// Called by an effect task as its last act; clearing the id keeps StopTasks from stopping a task
// that is already over.
void UIBaseIllustSlot::EndEffect()
{
    m_IsProgress = false;
    m_Coroutine = {};
}

Task UIBaseIllustSlot::UpdateFade(float from, float to)
{
    LoadTexture();
    // The widget is fetched through its handle on each step, since it may disappear while the task
    // is suspended.
    co_await vnfx::Step(Duration(), [this, from, to](float t) {
        if (UITexture* w = m_Texture.Get()) w->SetAlpha(vnfx::Lerp(from, to, t));
    });
    EndEffect();
}

// Fades brightness, not alpha: the grey value tints the picture from black at 0 to its own colours
// at 1. Each leg takes half the duration, so FadeInOut with duration 2 brightens for 1 and darkens
// for 1.
Task UIBaseIllustSlot::UpdateColorFade(float from, float mid, float to)
{
    LoadTexture();
    float h = Duration() / 2;
    auto grey = [this](float v) {
        if (UITexture* w = m_Texture.Get()) w->SetColor(platform::Color{v, v, v, 1});
    };
    co_await vnfx::Step(h, [grey, from, mid](float t) { grey(vnfx::Lerp(from, mid, t)); });
    co_await vnfx::Step(h, [grey, mid, to](float t) { grey(vnfx::Lerp(mid, to, t)); });
    EndEffect();
}

// The tilt distance is a quarter of the screen height, so 720 gives 180, and half the duration is
// passed as its time. MainCamera is called first to fill m_Camera before the slot is handed to
// vnfx::Tilt.
Task UIBaseIllustSlot::UpdateTilt()
{
    LoadTexture();
    float q = ScreenSize().y / 4;
    float h = Duration() / 2;
    MainCamera();
    co_await vnfx::Tilt(this, q, h);
    EndEffect();
}

Task UIBaseIllustSlot::UpdateZoom(float from, float to)
{
    LoadTexture();
    co_await vnfx::Zoom(Duration(), from, to, [this](float s) { SetScale(s); });
    EndEffect();
}

// The current scale is read back from the widget through a callback; without a widget it counts as
// 1.
Task UIBaseIllustSlot::UpdateZoom3Step(bool in)
{
    LoadTexture();
    co_await vnfx::Zoom3Step(
        in, Duration(), kZOOM_DELAY, [this] { return m_Texture ? m_Texture->GetTransform().LocalScale().y : 1.0f; },
        [this](float s) { SetScale(s); });
    EndEffect();
}

Task UIBaseIllustSlot::UpdateTurnOn()
{
    LoadTexture();
    EnableClipping();
    float w = m_Texture ? static_cast<float>(m_Texture->Width()) : 0;
    float hgt = m_Texture ? static_cast<float>(m_Texture->Height()) : 0;
    float h = Duration() / 2;
    co_await vnfx::Step(h, [this, w](float t) { SetClip(vnfx::Lerp(1, w, t), 10); });
    co_await vnfx::Step(h, [this, w, hgt](float t) { SetClip(w, vnfx::Lerp(4, hgt, t)); });
    DisableClipping();
    EndEffect();
}

// Runs the TurnOn legs backwards, height first and then width.
Task UIBaseIllustSlot::UpdateTurnOff()
{
    LoadTexture();
    EnableClipping();
    float w = m_Texture ? static_cast<float>(m_Texture->Width()) : 0;
    float hgt = m_Texture ? static_cast<float>(m_Texture->Height()) : 0;
    float h = Duration() / 2;
    co_await vnfx::Step(h, [this, w, hgt](float t) { SetClip(w, vnfx::Lerp(hgt, 4, t)); });
    co_await vnfx::Step(h, [this, w](float t) { SetClip(vnfx::Lerp(w, 1, t), 10); });
    DisableClipping();
    // Removing the clip would show the whole picture again, so alpha goes to 0 in the same frame.
    if (UITexture* t = m_Texture.Get()) t->SetAlpha(0);
    EndEffect();
}

Task UIBaseIllustSlot::UpdateRotateBottomToRight()
{
    LoadTexture();
    // Must follow LoadTexture, which resets the pivot to the centre. With the left pivot the
    // picture swings about its left side from -90 to 0 degrees.
    if (UITexture* t = m_Texture.Get()) t->SetPivot(platform::ui::Pivot::Left);
    co_await vnfx::Step(Duration(), [this](float t) {
        if (UITexture* w = m_Texture.Get()) w->GetTransform().SetLocalRotation(vnfx::Lerp(-90, 0, t));
    });
    EndEffect();
}

// Slides in from half a screen away to the position the widget already has. With side -1 and a
// 1280 wide screen the shift is -640, so it starts 640 to the left; +1 starts it on the right.
Task UIBaseIllustSlot::UpdateAppear(float side)
{
    LoadTexture();
    Vec3 p = m_Texture ? m_Texture->GetTransform().LocalPosition() : Vec3{};
    float shift = side * ScreenSize().x / 2;
    co_await vnfx::Step(Duration(), [this, p, shift](float t) {
        if (UITexture* w = m_Texture.Get()) w->GetTransform().SetLocalPosition(Vec3{p.x + vnfx::Lerp(shift, 0, t), p.y, p.z});
    });
    EndEffect();
}
