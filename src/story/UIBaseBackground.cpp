/*
 * Plays story background rows: UpdateUI stores the row in m_Data, picks the coroutine for its
 * effect and starts it, or loads the picture at once when the effect has no coroutine. LoadTexture
 * puts the picture on the widget, sizes it, resets its transform and swaps the particles, so
 * effects set their starting alpha or scale after it. When a row is cut short, by FinishDirection
 * or by the next row, ApplyEndState jumps to the effect's final look; a change to how an effect
 * ends belongs in both places. Scale and vertical angle meet in SetScale, which draws them as one
 * local scale.
 */
#include "story/UIBaseBackground.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

using platform::Task;
using platform::Vec3;
using platform::ui::UITexture;

namespace
{
// Falls back to the design height while the game reports a height of zero or less, so the tilt
// distance taken from it does not shrink to nothing.
float ScreenHeight()
{
    float h = GameManager::Instance()->GameScreenSize().y;
    return h > 0 ? h : static_cast<float>(platform::ui::UIRoot::kDesignHeight);
}
}  // namespace

void UIBaseBackground::Awake() { BindWidgets(); }

// Reached from Awake, Initialization and UpdateUI, so it has to bear repeated calls. Once the
// texture is bound it returns at once, which also keeps the particle rows from being appended
// again.
void UIBaseBackground::BindWidgets()
{
    if (m_Texture) return;
    BindTexture();
    platform::GameObject* go = GetGameObject();
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
    {
        m_ListOfStretchTexture = values->GetStringList("m_ListOfStretchTexture");
        m_ListOfInferenceTexture = values->GetStringList("m_ListOfInferenceTexture");
        // A missing or non-array value adds nothing, and entries that are not objects or lack
        // either name are skipped.
        if (const auto* list = values->Raw("m_Particles"); list && list->is_array())
        {
            for (const auto& entry : *list)
            {
                if (!entry.is_object()) continue;
                VNBackgroundParticleData p;
                p.IMAGE_NAME = entry.value("IMAGE_NAME", "");
                p.PREFAB = entry.value("PREFAB", "");
                if (!p.IMAGE_NAME.empty() && !p.PREFAB.empty()) m_Particles.push_back(std::move(p));
            }
        }
    }
}

void UIBaseBackground::Initialization()
{
    UIBaseVNLayer::Initialization();
    BindWidgets();
    m_Camera = platform::ui::UICamera::FindWithTag(kCAMERA_TAG);
}

void UIBaseBackground::DisposeObject()
{
    ClearTexture();
    // The particle object is handed back to the manager, not destroyed; clearing the handle
    // afterwards keeps a second dispose from pushing it again.
    if (VNParticleObject* p = m_EnableParticle.Get()) VNParticleManager::Instance()->Push(p);
    m_EnableParticle = nullptr;
    DestroyDummy();
    UIBaseVNLayer::DisposeObject();
}

// None counts as defined. A new effect needs a case here, or FinishDirection will skip its end
// state.
bool UIBaseBackground::IsDefineEffect(const VNBackgroundData& data) const
{
    switch (data.EFFECT)
    {
        case kEFFECT::None: case kEFFECT::FadeOut: case kEFFECT::FadeIn: case kEFFECT::FadeInOut:
        case kEFFECT::FadeOutIn: case kEFFECT::Flicker: case kEFFECT::Tilt: case kEFFECT::ZoomIn:
        case kEFFECT::ZoomOut: case kEFFECT::ZoomIn3Step: case kEFFECT::ZoomOut3Step: case kEFFECT::ExtremeZoomIn:
        case kEFFECT::HorizontalRotate: case kEFFECT::VerticalRotate: case kEFFECT::Reset: case kEFFECT::LookLeft:
        case kEFFECT::LookRight: case kEFFECT::LookAround: return true;
    }
    return false;
}

void UIBaseBackground::DestroyDummy()
{
    if (UITexture* d = m_DummyTexture.Get()) platform::GameObject::Destroy(d->GetGameObject());
    m_DummyTexture = nullptr;
}

// The scale is remembered even without a texture. Only the width takes the squeeze: scale 2 at 60
// degrees gives x = 2 * 0.5 = 1 and y = 2. The absolute value makes 180 degrees look like 0, not
// mirrored.
void UIBaseBackground::SetScale(float s)
{
    m_BaseScale = s;
    if (UITexture* t = m_Texture.Get())
    {
        // Drawn as a squeeze, never to nothing: the renderer cannot draw a picture without width.
        float squeeze = std::max(0.01f, std::abs(std::cos(m_VerticalAngle * 3.14159265f / 180.0f)));
        t->GetTransform().SetLocalScale(Vec3{s * squeeze, s, 1});
    }
}

void UIBaseBackground::SetVerticalAngle(float deg)
{
    m_VerticalAngle = deg;
    // Redraws with the unchanged base scale, since the angle shows only as a factor on the width.
    SetScale(m_BaseScale);
}

void UIBaseBackground::ResetTransform()
{
    UITexture* t = m_Texture.Get();
    if (!t) return;
    t->SetColor(platform::Color::White());
    t->SetAlpha(1);
    t->GetTransform().SetLocalPosition(Vec3{0, 0, 0});
    t->GetTransform().SetLocalRotation(0);
    // Cleared before SetScale, which reads it; in the other order a picture left at 90 degrees
    // would stay squeezed to a hundredth of its width.
    m_VerticalAngle = 0;
    SetScale(1);
}

// The resource is fetched only when the widget is empty or shows another name, but size, transform
// and alpha are redone on each call that ends with a texture. Effects that start transparent must
// therefore set alpha after this call.
void UIBaseBackground::LoadTexture()
{
    UITexture* t = m_Texture.Get();
    if (!t || !m_Data) return;
    const std::string& name = m_Data->IMAGE_NAME;
    if (!t->GetMainTexture() || m_ShownImage != name)
    {
        platform::render::TexturePtr tex = GetResource("Textures/" + name);
        t->SetMainTexture(tex);
        t->SetEnabled(tex != nullptr);
        // Blank after a failed load, so ShownImage does not name a picture that is not on the
        // widget.
        m_ShownImage = tex ? name : "";
        if (!tex) platform::Log::Warning("background picture missing: " + name);
    }
    if (t->GetMainTexture())
    {
        t->SetEnabled(true);
        // An earlier picture may have left the ratio bound to the height; it is freed so that both
        // sides can be set below.
        t->SetKeepAspectRatio(UITexture::AspectRatioSource::Free);
        platform::Vec2 size = t->NaturalSize();
        int w = static_cast<int>(size.x + 0.5f), h = static_cast<int>(size.y + 0.5f);
        // Each side is raised to its minimum by itself, so proportions can change: 600 by 1800
        // becomes 720 by 1800.
        if (std::find(m_ListOfStretchTexture.begin(), m_ListOfStretchTexture.end(), name) != m_ListOfStretchTexture.end())
        {
            w = std::max(w, kIMAGE_MIN_WIDTH);
            h = std::max(h, kIMAGE_MIN_HEIGHT);
        }
        t->SetDimensions(w, h);
        // Scales to a fixed height at the picture's own ratio: 1000 by 2000 gives ratio 0.5 and
        // height 1560, hence a width of 780. The check on h prevents a division by zero.
        if (std::find(m_ListOfInferenceTexture.begin(), m_ListOfInferenceTexture.end(), name) !=
                m_ListOfInferenceTexture.end() && h > 0)
        {
            t->SetAspectRatio(static_cast<float>(w) / static_cast<float>(h));
            t->SetKeepAspectRatio(UITexture::AspectRatioSource::BasedOnHeight);
            t->SetHeight(kINFERENCE_IMAGE_HEIGHT);
        }
        ResetTransform();
    }
    // Runs even when the load failed, so that the particles of the previous picture are put away.
    UpdateParticle();
}

void UIBaseBackground::UpdateParticle()
{
    if (m_Particles.empty()) return;
    VNParticleManager* manager = VNParticleManager::Instance();
    UITexture* t = m_Texture.Get();
    const VNBackgroundParticleData* entry = nullptr;
    // The first row that matches the shown picture wins; without a texture no row matches and
    // running particles are returned.
    if (t && t->GetMainTexture())
        for (const VNBackgroundParticleData& p : m_Particles)
            if (p.IMAGE_NAME == m_ShownImage)
            {
                entry = &p;
                break;
            }
    VNParticleObject* shown = m_EnableParticle.Get();
    // The object's name tells which picture it belongs to, so loading the same picture again lets
    // its particles play on without a restart.
    if (entry && shown && shown->GetGameObject()->GetName() == entry->IMAGE_NAME) return;
    if (shown) manager->Push(shown);
    m_EnableParticle = nullptr;
    if (!entry) return;
    manager->Create(*entry, 1);
    // t cannot be null here, because entry is set only after t was checked.
    if (VNParticleObject* p = manager->Pop(entry->IMAGE_NAME, &t->GetTransform()))
    {
        m_EnableParticle = p;
        p->Show();
    }
}

// A nonzero VALUE wins for any zoom; zero means 5 for ExtremeZoomIn and 2 otherwise.
float UIBaseBackground::ZoomTarget() const
{
    float v = m_Data ? m_Data->VALUE : 0;
    if (v != 0) return v;
    return m_Data && m_Data->EFFECT == kEFFECT::ExtremeZoomIn ? kEXTREME_ZOOM_IN : 2.0f;
}

void UIBaseBackground::UpdateUI(VNBackgroundData data, std::function<void()> endCallback)
{
    // A row never starts over a running effect: that one lands on its end state first.
    if (m_IsEnableDirection && m_Data)
    {
        StopVNCoroutine();
        // Must run before m_Data is replaced: the end state, including the zoom target, belongs to
        // the old row.
        ApplyEndState(m_Data->EFFECT);
        SetEnableDirection(false);
    }
    UpdateEndCallback(std::move(endCallback));
    m_Data = data;
    // A row without a picture leaves the current one on screen, stops what is running and reports
    // completion at once.
    if (data.IMAGE_NAME.empty())
    {
        if (GetGameObject()->IsActiveInHierarchy()) StopAllCoroutines();
        m_Coroutine = {};
        ExecuteEndCallback();
        return;
    }
    m_ShownName = data.IMAGE_NAME;
    SetEnableDirection(true);
    // Removes a cross-fade copy that an earlier row may have left, before a new one can be made.
    DestroyDummy();
    Show();
    BindWidgets();
    Task task;
    bool started = true;
    // m_Data already holds the new row at this point, which ZoomTarget relies on for the zoom
    // arguments.
    switch (data.EFFECT)
    {
        case kEFFECT::FadeOut: task = UpdateFadeOut(); break;
        case kEFFECT::FadeIn: task = UpdateFadeIn(); break;
        case kEFFECT::FadeInOut: task = UpdateFadeInOut(); break;
        case kEFFECT::FadeOutIn: task = UpdateFadeOutIn(); break;
        case kEFFECT::Flicker: task = UpdateFlicker(); break;
        case kEFFECT::Tilt: task = UpdateTilt(); break;
        case kEFFECT::ZoomIn: task = UpdateZoom(1, ZoomTarget()); break;
        case kEFFECT::ZoomOut: task = UpdateZoom(ZoomTarget(), 1); break;
        case kEFFECT::ZoomIn3Step: task = UpdateZoom3Step(true); break;
        case kEFFECT::ZoomOut3Step: task = UpdateZoom3Step(false); break;
        case kEFFECT::ExtremeZoomIn: task = UpdateZoom(1, ZoomTarget()); break;
        case kEFFECT::HorizontalRotate: task = UpdateHorizontalRotate(); break;
        case kEFFECT::VerticalRotate: task = UpdateVerticalRotate(); break;
        case kEFFECT::Reset: task = UpdateReset(); break;
        case kEFFECT::LookLeft: task = UpdateLook(+1); break;
        case kEFFECT::LookRight: task = UpdateLook(-1); break;
        case kEFFECT::LookAround: task = UpdateLookAround(); break;
        default: started = false; break;
    }
    if (started)
    {
        StartVNCoroutine(std::move(task));
        return;
    }
    // None ends up here: the picture is swapped and the end callback runs before UpdateUI returns.
    LoadTexture();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

// Sets what the effect would have left had it run to its end. ZoomTarget and LoadTexture read
// m_Data, so it must still hold the row being finished.
void UIBaseBackground::ApplyEndState(kEFFECT effect)
{
    UITexture* t = m_Texture.Get();
    float w = t ? static_cast<float>(t->Width()) : 0;
    auto setX = [t](float x) {
        if (t) t->GetTransform().SetLocalPosition(Vec3{x, 0, 0});
    };
    switch (effect)
    {
        case kEFFECT::FadeOut:
        case kEFFECT::FadeInOut:
            if (t) t->SetAlpha(0);
            break;
        case kEFFECT::FadeIn:
            DestroyDummy();
            if (t) t->SetAlpha(1);
            break;
        case kEFFECT::FadeOutIn:
            // The row may be cut during the first half, before the coroutine has loaded the new
            // picture.
            LoadTexture();
            if (t) t->SetColor(platform::Color::White());
            break;
        case kEFFECT::Flicker:
            if (t) t->SetEnabled(true);
            break;
        case kEFFECT::Tilt: vnfx::EndTilt(m_Camera.Get()); break;
        case kEFFECT::ZoomIn:
        case kEFFECT::ExtremeZoomIn: SetScale(ZoomTarget()); break;
        case kEFFECT::ZoomOut:
        case kEFFECT::ZoomOut3Step: SetScale(1); break;
        case kEFFECT::ZoomIn3Step: SetScale(4); break;
        case kEFFECT::HorizontalRotate:
        case kEFFECT::VerticalRotate:
            if (t) t->GetTransform().SetLocalRotation(0);
            SetVerticalAngle(0);
            break;
        case kEFFECT::Reset:
            if (t && t->GetMainTexture()) t->MakePixelPerfect();
            ResetTransform();
            break;
        // Same quarter-width offset as UpdateLook: a width of 1080 ends at x = 270 for LookLeft
        // and -270 for LookRight.
        case kEFFECT::LookLeft: setX(w / 4); break;
        case kEFFECT::LookRight: setX(-w / 4); break;
        case kEFFECT::LookAround: setX(0); break;
        default: break;
    }
}

// Does nothing when no effect is running. The coroutine is stopped first so that it cannot move
// the picture after the end state is set.
void UIBaseBackground::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    StopVNCoroutine();
    if (m_Data && IsDefineEffect(*m_Data)) ApplyEndState(m_Data->EFFECT);
    SetEnableDirection(false);
    ExecuteEndCallback();
    m_Data.reset();
}

// ---- effects: each loads (where its row asks), animates, then ends the direction

Task UIBaseBackground::UpdateFadeOut()
{
    co_await Fade(Duration(), 1, 0);
    EndDirection();
}

Task UIBaseBackground::UpdateFadeIn()
{
    // Cross-fade: a copy of the old picture stays under the new one while it comes in.
    if (UITexture* t = m_Texture.Get(); t && t->GetMainTexture())
    {
        platform::GameObject* copy = platform::GameObject::Create("DummyTexture", GetGameObject());
        copy->SetSiblingIndex(t->GetGameObject()->GetSiblingIndex());
        auto* d = copy->AddComponent<UITexture>();
        d->SetMainTexture(t->GetMainTexture());
        d->SetDimensions(t->Width(), t->Height());
        // One depth lower than the live widget, so the incoming picture covers the copy.
        d->SetDepth(t->GetDepth() - 1);
        d->SetColor(t->GetColor());
        copy->GetTransform().SetLocalPosition(t->GetTransform().LocalPosition());
        copy->GetTransform().SetLocalScale(t->GetTransform().LocalScale());
        copy->GetTransform().SetLocalRotation(t->GetTransform().LocalRotation());
        m_DummyTexture = d;
    }
    // The copy has to be made before this, since loading replaces the texture and resets the
    // transform the copy takes over. Alpha is then dropped to 0 because loading left it at 1.
    LoadTexture();
    SetAlpha(0);
    co_await Fade(Duration(), 0, 1);
    DestroyDummy();
    EndDirection();
}

Task UIBaseBackground::UpdateFadeInOut()
{
    LoadTexture();
    float h = Duration() / 2;
    co_await Fade(h, 0, 1);
    co_await Fade(h, 1, 0);
    EndDirection();
}

Task UIBaseBackground::UpdateFadeOutIn()
{
    float h = Duration() / 2;
    co_await Fade(h, 1, 0);
    // The swap happens while the picture is invisible. Loading restores full alpha, so without the
    // next line the new picture would flash before fading in.
    LoadTexture();
    SetAlpha(0);
    co_await Fade(h, 0, 1);
    EndDirection();
}

Task UIBaseBackground::UpdateFlicker()
{
    LoadTexture();
    co_await Flicker();
    // Leaves the picture enabled whatever state the flicker stopped in.
    if (UITexture* w = m_Texture.Get()) w->SetEnabled(true);
    EndDirection();
}

Task UIBaseBackground::UpdateTilt()
{
    LoadTexture();
    // Initialization may have found no camera, and ApplyEndState needs the handle to end the tilt.
    if (!m_Camera) m_Camera = platform::ui::UICamera::FindWithTag(kCAMERA_TAG);
    co_await vnfx::Tilt(this, ScreenHeight() / 4, Duration() / 2);
    EndDirection();
}

Task UIBaseBackground::UpdateZoom(float from, float to)
{
    LoadTexture();
    // Goes through SetScale so that m_BaseScale follows the animation.
    co_await vnfx::Zoom(Duration(), from, to, [this](float s) { SetScale(s); });
    EndDirection();
}

Task UIBaseBackground::UpdateZoom3Step(bool in)
{
    LoadTexture();
    co_await vnfx::Zoom3Step(in, Duration(), kZOOM_DELAY, [this] { return m_BaseScale; }, [this](float s) { SetScale(s); });
    EndDirection();
}

// Turns once per second until stopped; its own limit, from -1000000000 up to -1, is about a
// billion seconds away. The callback is taken by value so that the coroutine keeps it alive across
// frames.
Task UIBaseBackground::EndlessTurn(std::function<void(float)> apply)
{
    // Double, because a float near a billion is too coarse to register a frame time of 0.016.
    double e = kLIMITED_TIME;
    double turn = 0;
    while (e < kLIMITED)
    {
        // Subtracting keeps the remainder, so the speed stays even: 1.01 becomes 0.01, not 0.
        if (turn >= kLIMITED_ROTATE_TIME) turn -= kLIMITED_ROTATE_TIME;
        double dt = platform::Clock::Get().DeltaTime();
        e += dt;
        turn += dt;
        apply(360.0f * vnfx::Clamp01(turn / kLIMITED_ROTATE_TIME));
        co_await platform::NextFrame{};
    }
}

Task UIBaseBackground::UpdateHorizontalRotate()
{
    LoadTexture();
    auto rotate = [this](float deg) {
        if (UITexture* w = m_Texture.Get()) w->GetTransform().SetLocalRotation(deg);
    };
    if (m_Data && m_Data->DURATION == kLIMITED)
        co_await EndlessTurn(rotate);
    else
        co_await vnfx::Step(Duration(), [rotate](float t) { rotate(360.0f * t); });
    EndDirection();
}

Task UIBaseBackground::UpdateVerticalRotate()
{
    LoadTexture();
    // The raw value is read because it selects the mode: positive is one timed full turn, kLIMITED
    // turns on and on, zero is a half-turn flip. Other negative values end the row at once.
    float raw = m_Data ? m_Data->DURATION : 0;
    auto turn = [this](float deg) { SetVerticalAngle(deg); };
    if (raw > 0)
        co_await vnfx::Step(raw, [turn](float t) { turn(360.0f * t); });
    else if (raw == kLIMITED)
        co_await EndlessTurn(turn);
    else if (raw == 0)
    {
        // The flip steps per frame, whatever the frame rate.
        float from = m_VerticalAngle == 0 ? 0.0f : -180.0f;
        float to = m_VerticalAngle == 0 ? 180.0f : 0.0f;
        float p = 0;
        while (p < 1)
        {
            // Progress of 0.03 per frame takes 34 frames, as 33 steps reach only 0.99; the last
            // step, 1.02, is capped at 1.
            p += 0.03f;
            turn(from + (to - from) * std::min(p, 1.0f));
            co_await platform::NextFrame{};
        }
    }
    EndDirection();
}

Task UIBaseBackground::UpdateReset()
{
    LoadTexture();
    float wait = m_Data ? m_Data->DURATION : 0;
    if (wait > 0) co_await platform::WaitSeconds{wait};
    // Shared with FinishDirection, so cutting the wait short gives the same picture.
    ApplyEndState(kEFFECT::Reset);
    EndDirection();
}

// Pans along x only and puts y and z at 0. The handle is read on each step, so a texture that goes
// away is skipped.
Task UIBaseBackground::Move(float fromX, float toX, float d)
{
    co_await vnfx::Step(d, [this, fromX, toX](float t) {
        if (UITexture* w = m_Texture.Get()) w->GetTransform().SetLocalPosition(Vec3{vnfx::Lerp(fromX, toX, t), 0, 0});
    });
}

// Zero without a texture, which turns a pan into a move that stays in place.
static float QuarterWidth(const platform::Handle<UITexture>& t) { return t ? t->Width() / 4.0f : 0; }

// These helpers read the width when called, so LoadTexture must have sized the picture first. A
// positive x shifts the picture right and brings its left part into view.
Task UIBaseBackground::UpdateCenterToLeftMove(float d) { return Move(0, QuarterWidth(m_Texture), d); }
Task UIBaseBackground::UpdateCenterToRightMove(float d) { return Move(0, -QuarterWidth(m_Texture), d); }
Task UIBaseBackground::UpdateLeftToRightMove(float d) { return Move(QuarterWidth(m_Texture), -QuarterWidth(m_Texture), d); }
Task UIBaseBackground::UpdateRightToLeftMove(float d) { return Move(-QuarterWidth(m_Texture), QuarterWidth(m_Texture), d); }
Task UIBaseBackground::UpdateLeftToCenterMove(float d) { return Move(QuarterWidth(m_Texture), 0, d); }
Task UIBaseBackground::UpdateRightToCenterMove(float d) { return Move(-QuarterWidth(m_Texture), 0, d); }

Task UIBaseBackground::UpdateLook(float side)
{
    LoadTexture();
    co_await Move(0, side * QuarterWidth(m_Texture), Duration());
    EndDirection();
}

// The five parts add up to the row's duration. For 4 seconds, q is 1: 0.45 + 1.2 + 0.7 + 1.2 +
// 0.45 = 4.
Task UIBaseBackground::UpdateLookAround()
{
    LoadTexture();
    float d = Duration();
    float q = d / 4;
    co_await UpdateCenterToLeftMove(kLOOK_CENTER_MOVE_SPEED * q);
    co_await platform::WaitSeconds{kLOOK_WAIT_TIME * d};
    co_await UpdateLeftToRightMove(kLOOK_LEFT_RIGHT_MOVE_SPEED * q);
    co_await platform::WaitSeconds{kLOOK_WAIT_TIME * d};
    co_await UpdateRightToCenterMove(kLOOK_CENTER_MOVE_SPEED * q);
    EndDirection();
}
