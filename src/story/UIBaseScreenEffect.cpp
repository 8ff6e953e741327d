/*
 * Shows a story row's picture over the screen and runs its fade, flicker, bounce, flash or camera
 * shake as one coroutine. UpdateUI lands the previous effect, stores the new row in m_Data,
 * prepares the texture and starts the matching task. A task that runs out turns the busy flag off
 * and drops its own handle; FinishDirection instead stops the task and writes the end state for
 * the stored EFFECT. Both ways out should leave the same look, so a new effect needs a case in
 * UpdateUI, FinishDirection and IsDefinefEffect.
 */
#include "story/UIBaseScreenEffect.h"

#include "frame/UtilManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

using platform::Task;
using platform::Vec3;
using platform::ui::UITexture;

void UIBaseScreenEffect::Awake() { BindWidgets(); }

void UIBaseScreenEffect::BindWidgets()
{
    platform::GameObject* go = GetGameObject();
    BindTexture();
    if (!m_Animation) m_Animation = go->GetComponentInChildren<platform::ui::UIAnimation>(true);
    // Template values are read again on each bind, with the current member passed as the fallback,
    // while the animation is looked up just when its handle is empty.
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
    {
        m_IsUseAnimation = values->GetBool("m_IsUseAnimation", m_IsUseAnimation);
        kFLASH_OUT_CLIP = values->GetString("kFLASH_OUT_CLIP", kFLASH_OUT_CLIP);
    }
}

void UIBaseScreenEffect::Initialization()
{
    UIBaseVNLayer::Initialization();
    BindWidgets();
}

void UIBaseScreenEffect::DisposeObject()
{
    m_Camera = nullptr;
    m_Data.reset();
    ClearTexture();
    UIBaseVNLayer::DisposeObject();
}

bool UIBaseScreenEffect::IsDefinefEffect(const VNScreenData& data) const
{
    // There is no default label, so a value outside the list drops out of the switch and gives
    // false. None counts as defined.
    switch (data.EFFECT)
    {
        case kEFFECT::None: case kEFFECT::FadeOut: case kEFFECT::FadeIn: case kEFFECT::FadeInOut:
        case kEFFECT::FadeOutIn: case kEFFECT::Flicker: case kEFFECT::FlashOut: case kEFFECT::Bounce:
        case kEFFECT::Shaking: return true;
    }
    return false;
}

void UIBaseScreenEffect::UpdateTexture()
{
    UITexture* t = m_Texture.Get();
    if (!t || !m_Data) return;
    t->SetColor(platform::Color::White());
    t->GetTransform().SetLocalPosition(Vec3{0, 0, 0});
    // Colour and position are reset above even for a repeated picture; this return spares a second
    // load of it.
    if (t->GetMainTexture() && m_ShownImage == m_Data->IMAGE_NAME) return;
    platform::render::TexturePtr tex =
        m_Data->IMAGE_NAME.empty() ? nullptr : GetResource("Textures/ScreenEffect/" + m_Data->IMAGE_NAME);
    t->SetMainTexture(tex);
    // A failed load stores an empty name, so m_ShownImage does not claim a picture that is not on
    // the texture.
    m_ShownImage = tex ? m_Data->IMAGE_NAME : "";
    t->SetEnabled(tex != nullptr);
}

void UIBaseScreenEffect::UpdateUI(VNScreenData data)
{
    // A new row first lands a running effect on its end state (the camera included).
    if (m_IsEnableDirection) FinishDirection();
    // Stored after the old effect is finished, because FinishDirection picks its end state from
    // the EFFECT in m_Data and then resets m_Data.
    m_Data = data;
    if (data.IMAGE_NAME.empty() && data.EFFECT == kEFFECT::None)
    {
        Hide();
        return;
    }
    // The flag goes on before the task starts: a task can end without waiting, as UpdateShaking
    // does with no camera, and setting the flag afterwards would leave the layer busy for good.
    SetEnableDirection(true);
    BindWidgets();
    UpdateTexture();
    Show();
    Task task;
    switch (data.EFFECT)
    {
        case kEFFECT::FadeOut: task = UpdateFadeOut(); break;
        case kEFFECT::FadeIn: task = UpdateFadeIn(); break;
        case kEFFECT::FadeInOut: task = UpdateFadeInOut(); break;
        case kEFFECT::FadeOutIn: task = UpdateFadeOutIn(); break;
        case kEFFECT::Flicker: task = UpdateFlicker(); break;
        case kEFFECT::FlashOut: task = UpdateFlashOut(); break;
        case kEFFECT::Bounce: task = UpdateBounce(); break;
        case kEFFECT::Shaking: task = UpdateShaking(); break;
        default:
            // A still picture: nothing to animate.
            SetEnableDirection(false);
            return;
    }
    StartVNCoroutine(std::move(task));
}

void UIBaseScreenEffect::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    // The task is stopped before the end state is written, so it cannot overwrite that state on a
    // later frame.
    StopVNCoroutine();
    UITexture* t = m_Texture.Get();
    if (m_Data)
    {
        switch (m_Data->EFFECT)
        {
            case kEFFECT::FadeOut:
            case kEFFECT::FadeInOut: SetAlpha(0); break;
            case kEFFECT::FadeIn: SetAlpha(1); break;
            case kEFFECT::FadeOutIn:
                if (t) t->SetColor(platform::Color::White());
                break;
            case kEFFECT::Flicker:
                if (t) t->SetEnabled(false);
                break;
            case kEFFECT::FlashOut:
                if (platform::ui::UIAnimation* a = m_Animation.Get()) a->SeekToEnd(false);
                break;
            case kEFFECT::Bounce:
                if (t) t->GetTransform().SetLocalScale(Vec3{1, 1, 1});
                break;
            case kEFFECT::Shaking:
                if (platform::ui::UICamera* cam = MainCamera()) cam->GetTransform().SetLocalPosition(Vec3{0, 0, 0});
                break;
            default: break;
        }
    }
    SetEnableDirection(false);
    m_Data.reset();
}

// The screen effect never runs the base's end callback: the pipeline did not wait for it.
Task UIBaseScreenEffect::UpdateFadeOut()
{
    co_await Fade(Duration(), 1, 0);
    // The same value FinishDirection writes for FadeOut, so a tapped fade and a completed one look
    // alike.
    SetAlpha(0);
    SetEnableDirection(false);
    // Cleared here by hand, since EndDirection would also run the end callback.
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateFadeIn()
{
    co_await Fade(Duration(), 0, 1);
    SetAlpha(1);
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateFadeInOut()
{
    // The whole duration covers both fades: 2 seconds give 1 second in and 1 second out.
    float h = Duration() / 2;
    co_await Fade(h, 0, 1);
    co_await Fade(h, 1, 0);
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateFadeOutIn()
{
    float h = Duration() / 2;
    co_await Fade(h, 1, 0);
    co_await Fade(h, 0, 1);
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateFlicker()
{
    co_await Flicker();
    if (UITexture* t = m_Texture.Get())
    {
        t->SetMainTexture(nullptr);
        t->SetEnabled(false);
    }
    m_ShownImage.clear();
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateFlashOut()
{
    platform::ui::UIAnimation* anim = m_Animation.Get();
    // A missing animation or clip, a switched-off m_IsUseAnimation or a refused Play ends the
    // effect at once. The handle is tested again on each frame because the animation can go away
    // while the task waits.
    if (anim && m_IsUseAnimation && anim->GetClip(kFLASH_OUT_CLIP) && anim->Play(kFLASH_OUT_CLIP))
    {
        while (m_Animation && m_Animation->IsPlaying()) co_await platform::NextFrame{};
    }
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateBounce()
{
    // VALUE is the peak scale, and 0 selects 1.5. With that default and a duration of 1, each half
    // lasts 0.5 seconds, so 0.25 seconds in, t is 0.5 and the scale is 1.25.
    float s = m_Data && m_Data->VALUE != 0 ? m_Data->VALUE : kBOUNCE_SCALE;
    float h = Duration() / 2;
    auto scale = [this](float v) {
        if (UITexture* t = m_Texture.Get()) t->GetTransform().SetLocalScale(Vec3{v, v, 1});
    };
    co_await vnfx::Step(h, [scale, s](float t) { scale(vnfx::Lerp(1, s, t)); });
    co_await vnfx::Step(h, [scale, s](float t) { scale(vnfx::Lerp(s, 1, t)); });
    // Step does not call its function at all for a non-positive duration, so the resting scale is
    // set here in any case.
    scale(1);
    SetEnableDirection(false);
    m_Coroutine = {};
}

Task UIBaseScreenEffect::UpdateShaking()
{
    platform::ui::UICamera* cam = MainCamera();
    if (cam)
    {
        double d = Duration();
        // A DURATION of -1 starts e at -1000000000, so in practice the shake goes on until
        // FinishDirection stops it.
        double e = m_Data && m_Data->DURATION == kLIMITED ? kLIMITED_TIME : 0;
        // Both bounds are included, so each axis jumps to a whole number from -5 to 5 every frame.
        std::uniform_int_distribution<int> offset(-kSHAKE_RANGE, kSHAKE_RANGE);
        while (d > e)
        {
            e += platform::Clock::Get().DeltaTime();
            if (platform::ui::UICamera* c = m_Camera.Get())
                c->GetTransform().SetLocalPosition(
                    Vec3{static_cast<float>(offset(m_Random)), static_cast<float>(offset(m_Random)), 0});
            co_await platform::NextFrame{};
        }
        // The shake writes absolute positions and saves no earlier one, so the camera's resting
        // place is taken to be the local origin.
        if (platform::ui::UICamera* c = m_Camera.Get()) c->GetTransform().SetLocalPosition(Vec3{0, 0, 0});
    }
    SetEnableDirection(false);
    m_Coroutine = {};
}
