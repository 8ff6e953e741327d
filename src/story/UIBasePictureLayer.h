#pragma once
// What the background and the screen-effect layers share: one full-screen picture of their
// bundle, the row being played, the main camera, and the fade and flicker of the picture.
#include <optional>
#include <string>

#include "frame/ResourceManager.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "story/UIBaseVNLayer.h"
#include "story/VNPictureEffects.h"

template <class Data>
class UIBasePictureLayer : public UIBaseVNLayer
{
public:
    static constexpr const char* kCAMERA_TAG = "MainCamera";
    static constexpr float kFLICKER_DELAY = 0.05f;

    platform::Handle<platform::ui::UITexture> m_Texture;
    platform::Handle<platform::ui::UICamera> m_Camera;
    std::optional<Data> m_Data;

    void Hide() override
    {
        UIBaseVNLayer::Hide();
        ClearTexture();
    }

    // The picture "<path>.png" of the layer's bundle; null when missing.
    virtual platform::render::TexturePtr GetResource(const std::string& path)
    {
        return ResourceManager::Instance()->LoadBundle<platform::render::Texture>(m_BundleName, path, ".png");
    }

    platform::ui::UICamera* MainCamera()
    {
        if (!m_Camera) m_Camera = platform::ui::UICamera::FindWithTag(kCAMERA_TAG);
        return m_Camera.Get();
    }

protected:
    explicit UIBasePictureLayer(const char* bundleName) : m_BundleName(bundleName) {}

    void BindTexture()
    {
        if (!m_Texture) m_Texture = vnfx::FindPicture(GetGameObject());
    }
    void ClearTexture()
    {
        if (platform::ui::UITexture* t = m_Texture.Get()) t->SetMainTexture(nullptr);
        m_ShownImage.clear();
    }
    float Duration() const { return m_Data ? ResolveDuration(m_Data->DURATION) : kDURATION; }
    void SetAlpha(float a)
    {
        if (platform::ui::UITexture* t = m_Texture.Get()) t->SetAlpha(a);
    }

    platform::Task Fade(double d, float from, float to)
    {
        co_await vnfx::Step(d, [this, from, to](float t) { SetAlpha(vnfx::Lerp(from, to, t)); });
    }

    // The picture turns off and on every kFLICKER_DELAY for the row's duration; an endless row
    // flickers until FinishDirection.
    platform::Task Flicker()
    {
        double d = Duration();
        double e = m_Data && m_Data->DURATION == kLIMITED ? kLIMITED_TIME : 0;
        double delay = 0;
        while (e < d)
        {
            double dt = platform::Clock::Get().DeltaTime();
            e += dt;
            delay += dt;
            if (delay >= kFLICKER_DELAY)
            {
                delay = 0;
                if (platform::ui::UITexture* t = m_Texture.Get()) t->SetEnabled(!t->IsEnabled());
            }
            co_await platform::NextFrame{};
        }
    }

    std::string m_ShownImage;

private:
    const char* m_BundleName;
};
