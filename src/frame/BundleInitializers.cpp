/*
 * Loads the named atlas or texture from a bundle when the component wakes, puts it on the widget
 * and then removes the component.
 */
#include "frame/BundleInitializers.h"

#include "frame/ResourceManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UISprite.h"

void BundleSpriteInitializer::Awake()
{
    if (!m_Sprite) return;
    // The parts are joined without a separator, so m_Path must bring its own slash: "Atlas/" and
    // "UICommon" make "Atlas/UICommon".
    auto atlas = ResourceManager::Instance()->LoadBundleAtlas(m_BundleName, m_Path + m_AtlasName, ".asset");
    m_Sprite->SetAtlas(atlas);
    m_Sprite->SetSpriteName(m_SpriteName);
    DisposeObject();
}

void BundleSpriteInitializer::DisposeObject()
{
    m_Sprite = nullptr;
    platform::GameObject::Destroy(this);
}

void BundleTextureInitializer::Awake()
{
    if (!m_Texture) return;
    m_Texture->SetMainTexture(ResourceManager::Instance()->LoadBundle<platform::render::Texture>(
        m_BundleName, m_TexturePath + m_TextureName, ".png"));
    DisposeObject();
}

void BundleTextureInitializer::DisposeObject()
{
    m_Texture = nullptr;
    platform::GameObject::Destroy(this);
}
