/*
 * Draws one character picture and runs its fade or zoom. UpdateUI stops the previous effect,
 * stores the entry and sets m_IsProgress, then UpdateEffect either starts a coroutine or clears
 * the flag at once. The flag is what an owner polls to learn that the effect is over, so each way
 * out of an effect has to clear it. CombineTextures stands apart and works on plain pixel buffers.
 */
#include "story/UIBaseCharacterSlot.h"

#include "frame/GameManager.h"
#include "story_screens/UISpineCharacter.h"
#include "story_screens/UIStorySpineCharacter.h"
#include "frame/ResourceManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/VNEffectStep.h"

using platform::Task;
using platform::ui::UITexture;

void UIBaseCharacterSlot::Awake() { BindWidgets(); }

void UIBaseCharacterSlot::BindWidgets()
{
    platform::GameObject* go = GetGameObject();
    if (!m_TextureOfBody)
    {
        // A child named Picture is preferred; failing that, the first texture found below the
        // object is used, inactive ones included.
        if (platform::GameObject* t = platform::ui::FindOptional(go, "Picture")) m_TextureOfBody = t->GetComponent<UITexture>();
        if (!m_TextureOfBody) m_TextureOfBody = go->GetComponentInChildren<UITexture>(true);
    }
    if (auto* values = go->GetComponent<platform::ui::UITemplateValues>())
    {
        // The scales are variables in spite of their k prefix. The default is read only until it
        // is positive, while the zoomed scale is read on each bind and keeps its old value if the
        // template has none.
        if (kDEFAULT_SCALE <= 0) kDEFAULT_SCALE = values->GetFloat("m_StoryDefaultSize", 0);
        kZOOM_IN_SCALE = values->GetFloat("m_StoryZoomSize", kZOOM_IN_SCALE);
    }
}

bool UIBaseCharacterSlot::IsDefinefEffect(const VNCharacterData& data) const
{
    switch (data.EFFECT)
    {
        case kEFFECT::None: case kEFFECT::FadeOut: case kEFFECT::FadeIn: case kEFFECT::ZoomIn:
        case kEFFECT::ZoomOut: case kEFFECT::ZoomStay: return true;
    }
    return false;
}

std::string UIBaseCharacterSlot::GetImageFileName(kIMAGE_TYPE, const std::string& prefix, int code)
{
    return prefix + std::to_string(code);
}

std::string UIBaseCharacterSlot::GetBundleName(kIMAGE_TYPE, int) { return kBUNDLE_NAME; }

platform::render::TexturePtr UIBaseCharacterSlot::GetResource(kIMAGE_TYPE type, const std::string& path, int code)
{
    return ResourceManager::Instance()->LoadBundle<platform::render::Texture>(GetBundleName(type, code), path, ".png");
}

void UIBaseCharacterSlot::SetBodyAlpha(float a)
{
    if (UITexture* t = m_TextureOfBody.Get()) t->SetAlpha(a);
}

void UIBaseCharacterSlot::SetBodyScale(float s)
{
    if (UITexture* t = m_TextureOfBody.Get()) t->GetTransform().SetLocalScale(platform::Vec3{s, s, 1});
}

// Zero in the row, or no row, means the default duration.
float UIBaseCharacterSlot::Duration() const { return m_Data && m_Data->DURATION != 0 ? m_Data->DURATION : kDURATION; }

void UIBaseCharacterSlot::UpdateUI(VNCharacterData data, int depth)
{
    (void)depth;
    BindWidgets();
    if (m_Coroutine) StopCoroutine(m_Coroutine);
    m_Coroutine = {};
    m_Data = data;
    m_IsProgress = true;
    // The slot zooms to the story rig's zoomed size.
    if (UISpineCharacter* spine = GameManager::Instance()->spineController())
        if (UIStorySpineCharacter* story = spine->m_StoryCharacter.Get()) kZOOM_IN_SCALE = story->m_Zoomed_Size;
    // Removes the zoom of the previous entry, which would otherwise carry over to a fade or an
    // entry without effect.
    SetBodyScale(kDEFAULT_SCALE);
    UpdateEffect();
}

void UIBaseCharacterSlot::UpdateEffect()
{
    Task task;
    switch (m_Data ? m_Data->EFFECT : kEFFECT::None)
    {
        case kEFFECT::FadeOut: task = UpdateFade(1, 0); break;
        case kEFFECT::FadeIn: task = UpdateFade(0, 1); break;
        case kEFFECT::ZoomIn: task = UpdateZoom(kDEFAULT_SCALE, kZOOM_IN_SCALE); break;
        case kEFFECT::ZoomOut: task = UpdateZoom(kZOOM_IN_SCALE, kDEFAULT_SCALE); break;
        case kEFFECT::ZoomStay:
            // Jumps to the zoomed size without animating, so there is no coroutine to wait for.
            SetBodyScale(kZOOM_IN_SCALE);
            m_IsProgress = false;
            return;
        default: m_IsProgress = false; return;
    }
    m_Coroutine = StartCoroutine(std::move(task));
    // A task that completes inside StartCoroutine clears m_Coroutine before the assignment above
    // stores the handle again, so a finished handle is dropped here.
    if (m_Coroutine && !IsCoroutineRunning(m_Coroutine)) m_Coroutine = {};
}

// Puts the body at the effect's final alpha or scale. The entry is then dropped, so a repeated
// call leaves the picture alone.
void UIBaseCharacterSlot::FinishDirection()
{
    if (m_Coroutine) StopCoroutine(m_Coroutine);
    m_Coroutine = {};
    if (m_Data)
    {
        switch (m_Data->EFFECT)
        {
            case kEFFECT::FadeOut: SetBodyAlpha(0); break;
            case kEFFECT::FadeIn: SetBodyAlpha(1); break;
            case kEFFECT::ZoomIn:
            case kEFFECT::ZoomStay: SetBodyScale(kZOOM_IN_SCALE); break;
            case kEFFECT::ZoomOut: SetBodyScale(kDEFAULT_SCALE); break;
            default: break;
        }
    }
    m_IsProgress = false;
    m_Data.reset();
}

void UIBaseCharacterSlot::DisposeObject()
{
    if (m_Coroutine) StopCoroutine(m_Coroutine);
    m_Coroutine = {};
    if (UITexture* t = m_TextureOfBody.Get()) t->SetMainTexture(nullptr);
    m_Data.reset();
}

Task UIBaseCharacterSlot::UpdateFade(float from, float to)
{
    // Applied before the first step so that the starting alpha does not depend on when that step
    // runs.
    SetBodyAlpha(from);
    co_await vnfx::Step(Duration(), [this, from, to](float t) { SetBodyAlpha(vnfx::Lerp(from, to, t)); });
    m_IsProgress = false;
    m_Coroutine = {};
}

Task UIBaseCharacterSlot::UpdateZoom(float from, float to)
{
    co_await vnfx::Step(Duration(), [this, from, to](float t) { SetBodyScale(vnfx::Lerp(from, to, t)); });
    m_IsProgress = false;
    m_Coroutine = {};
}

// Lays the face over a copy of the body at the given offset; both inputs stay unchanged. Face
// pixel (3, 2) at offset (10, 20) lands on (13, 22), which in a body 100 wide is index 2213.
UIBaseCharacterSlot::Picture UIBaseCharacterSlot::CombineTextures(const Picture& body, const Picture& face,
                                                                  int facePosX, int facePosY)
{
    auto valid = [](const Picture& p) {
        // The buffer must hold exactly width times height pixels, which the indexing below depends
        // on. If either picture fails this, the result is an empty Picture.
        return p.width > 0 && p.height > 0 && p.pixels.size() == static_cast<size_t>(p.width) * p.height;
    };
    if (!valid(body) || !valid(face)) return {};
    Picture out = body;
    for (int y = 0; y < face.height; ++y)
        for (int x = 1; x < face.width; ++x)
        {
            uint32_t px = face.pixels[static_cast<size_t>(y) * face.width + x];
            const auto* b = reinterpret_cast<const uint8_t*>(&px);
            // Nothing is blended: a pixel is copied only when its fourth byte in memory is 255,
            // and even 254 leaves the body showing.
            if (b[3] != 255) continue;
            int tx = x + facePosX, ty = y + facePosY;
            // The face may hang over any edge: with offset -5, column 3 falls on -2 and is
            // dropped.
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
            out.pixels[static_cast<size_t>(ty) * out.width + tx] = px;
        }
    return out;
}
