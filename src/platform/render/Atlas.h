#pragma once
// A sprite atlas: one picture plus a JSON index of named regions.
//
//   {"texture": "UICommon.png",
//    "sprites": [{"name": "btn_01", "x": 0, "y": 0, "w": 120, "h": 60, "border": [20, 20, 20, 20]}]}
//
// x and y are the region's top-left corner in picture pixels; "border" (left, bottom, right, top,
// optional) are the sliced-sprite insets. The picture name is relative to the index file.
//
//   auto atlas = platform::render::Atlas::LoadFile("resources/Atlas/UICommon.json");
//   const auto* s = atlas->Find("btn_01");
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::render
{
struct AtlasSprite
{
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;              // picture pixels, top-left origin
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

class Atlas
{
public:
    // The index at `path` and the picture it names. Null (with a logged error) when either is
    // missing or broken. Without a renderer the regions load and the texture stays null.
    static std::shared_ptr<Atlas> LoadFile(const std::string& path);
    // An index given as text with its picture already loaded (bundles hand over bytes).
    static std::shared_ptr<Atlas> FromJson(const std::string& name, const std::string& indexJson,
                                           TexturePtr texture, int textureWidth = 0, int textureHeight = 0);
    // An index given as text plus the PNG bytes of its picture.
    static std::shared_ptr<Atlas> FromMemory(const std::string& name, const std::string& indexJson,
                                             const void* png, size_t pngSize);

    const std::string& Name() const { return m_Name; }
    const TexturePtr& GetTexture() const { return m_Texture; }
    int TextureWidth() const { return m_TexW; }
    int TextureHeight() const { return m_TexH; }
    // Null when absent (callers warn).
    const AtlasSprite* Find(const std::string& sprite) const;
    std::vector<std::string> SpriteNames() const;
    // The texture name the index asked for (as written in "texture").
    const std::string& TextureFile() const { return m_TextureFile; }

private:
    bool ParseIndex(const std::string& json, const std::string& where);
    std::string m_Name;
    std::string m_TextureFile;
    TexturePtr m_Texture;
    int m_TexW = 0, m_TexH = 0;
    std::unordered_map<std::string, AtlasSprite> m_Sprites;
    std::vector<std::string> m_Order;
};
using AtlasPtr = std::shared_ptr<Atlas>;
}  // namespace platform::render
