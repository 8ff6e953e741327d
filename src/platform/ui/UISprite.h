#pragma once
// Sprite and texture widgets.
//
//   auto* s = go->AddComponent<UISprite>();
//   s->SetAtlas(UIResources::LoadAtlas("UICommon")); s->SetSpriteName("btn_01"); s->MakePixelPerfect();
//   s->SetType(UISprite::Type::Filled); s->SetFillDirection(UISprite::FillDirection::Radial360);
//   s->SetFillAmount(0.25f);
//
//   auto* t = go->AddComponent<UITexture>();
//   t->SetMainTexture(UIResources::LoadTexture("Textures/BG/bg_01"));  // or a render target
//   t->MakePixelPerfect();
// A sprite name the atlas lacks draws nothing and logs one warning.
#include <string>

#include "platform/render/Atlas.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
enum class Flip
{
    Nothing,
    Horizontally,
    Vertically,
    Both,
};

class UISprite : public UIWidget
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    };
    enum class FillDirection
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };

    const render::AtlasPtr& GetAtlas() const { return m_Atlas; }
    void SetAtlas(render::AtlasPtr atlas);
    const std::string& GetSpriteName() const { return m_SpriteName; }
    void SetSpriteName(const std::string& name);
    // The atlas region for the current name, or null.
    const render::AtlasSprite* GetAtlasSprite() const;

    Type GetType() const { return m_Type; }
    void SetType(Type t);
    FillDirection GetFillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection d);
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f);
    bool GetInvert() const { return m_Invert; }
    void SetInvert(bool inv);
    Flip GetFlip() const { return m_Flip; }
    void SetFlip(Flip f);
    // Sliced and tiled: the centre drawn (false: only the border).
    void SetFillCenter(bool c);

    Vec2 NaturalSize() const override;

protected:
    void OnFill(std::vector<UIQuad>& out) override;

private:
    render::AtlasPtr m_Atlas;
    std::string m_SpriteName;
    Type m_Type = Type::Simple;
    FillDirection m_FillDirection = FillDirection::Radial360;
    float m_FillAmount = 1;
    bool m_Invert = false;
    bool m_FillCenter = true;
    Flip m_Flip = Flip::Nothing;
    std::string m_WarnedName;
    // A large sliced sprite is drawn once into a picture of its size and shown as one quad: the
    // software renderer stretches a small centre cell over a large box far slower than it copies.
    struct Baked
    {
        render::TexturePtr texture;
        render::TexturePtr from;
        std::string sprite;
        int w = 0, h = 0;
        bool center = true;
    } m_Baked;
    bool BakeSliced(const std::vector<UIQuad>& cells, Rect r);
};

class UITexture : public UIWidget
{
public:
    const render::TexturePtr& GetMainTexture() const { return m_Texture; }
    void SetMainTexture(render::TexturePtr tex);
    // The shown picture's name ("" without one).
    std::string GetTextureName() const;
    // Loads a PNG file (an absolute or working-folder path); false and no picture when missing.
    bool LoadFile(const std::string& path);
    // Loads PNG bytes; `name` becomes the picture's name.
    bool LoadMemory(const void* data, size_t size, const std::string& name);

    // Part of the picture shown, 0..1 with (x, y) its lower-left corner.
    Rect GetUVRect() const { return m_UV; }
    void SetUVRect(Rect r);
    Flip GetFlip() const { return m_Flip; }
    void SetFlip(Flip f);

    Vec2 NaturalSize() const override;

protected:
    void OnFill(std::vector<UIQuad>& out) override;

private:
    render::TexturePtr m_Texture;
    Rect m_UV{0, 0, 1, 1};
    Flip m_Flip = Flip::Nothing;
};
}  // namespace platform::ui
