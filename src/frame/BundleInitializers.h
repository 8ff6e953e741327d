#pragma once
// Fill a sprite or a texture widget from a downloaded bundle when their object is created,
// then go away. Without a widget to fill they do nothing and stay.
#include <string>

#include "frame/SObject.h"

namespace platform::ui
{
class UISprite;
class UITexture;
}  // namespace platform::ui

class BundleSpriteInitializer : public SObject
{
public:
    BundleSpriteInitializer() = default;
    BundleSpriteInitializer(platform::ui::UISprite* sprite, std::string bundleName, std::string path,
                            std::string atlasName, std::string spriteName)
        : m_Sprite(sprite), m_BundleName(std::move(bundleName)), m_Path(std::move(path)),
          m_AtlasName(std::move(atlasName)), m_SpriteName(std::move(spriteName))
    {
    }
    void DisposeObject() override;

    platform::ui::UISprite* m_Sprite = nullptr;
    std::string m_BundleName;
    std::string m_Path;
    std::string m_AtlasName;
    std::string m_SpriteName;

protected:
    void Awake() override;
};

class BundleTextureInitializer : public SObject
{
public:
    BundleTextureInitializer() = default;
    BundleTextureInitializer(platform::ui::UITexture* texture, std::string bundleName, std::string textureName,
                             std::string texturePath)
        : m_Texture(texture), m_BundleName(std::move(bundleName)), m_TextureName(std::move(textureName)),
          m_TexturePath(std::move(texturePath))
    {
    }
    void DisposeObject() override;

    platform::ui::UITexture* m_Texture = nullptr;
    std::string m_BundleName;
    std::string m_TextureName;
    std::string m_TexturePath;

protected:
    void Awake() override;
};
