#pragma once
// Where the toolkit reads templates, pictures and atlases: the built-in resources folder (default
// GAME_SOURCE_DIR "/resources"), unless a source function is set (the resources module and the
// bundles hand over text and bytes through them).
//
//   UIResources::SetRoot("/path/to/resources");
//   UIResources::SetTextSource([](const std::string& path) -> std::optional<std::string> { ... });
//   auto atlas = UIResources::LoadAtlas("UICommon");   // registered, source, or "Atlas/UICommon.json"
//   auto tex = UIResources::LoadTexture("Textures/BG/bg_01");  // ".png" added
#include <functional>
#include <optional>
#include <string>

#include "platform/render/Atlas.h"
#include "platform/render/Renderer.h"

namespace platform::ui
{
class UIResources
{
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // path with its extension ("Prefabs/UI/X.json") -> text, or nullopt.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    // path without extension ("Textures/BG/bg_01") -> texture, or null.
    using TextureSource = std::function<render::TexturePtr(const std::string& path)>;
    // atlas name -> atlas, or null.
    using AtlasSource = std::function<render::AtlasPtr(const std::string& name)>;
    static void SetTextSource(TextSource fn);
    static void SetTextureSource(TextureSource fn);
    static void SetAtlasSource(AtlasSource fn);

    static std::optional<std::string> ReadText(const std::string& pathWithExtension);
    static render::TexturePtr LoadTexture(const std::string& pathWithoutExtension);
    // Registered atlases first, then the source, then "<root>/Atlas/<name>.json". Loaded ones are
    // kept by name. Null (logged) when none is found.
    static render::AtlasPtr LoadAtlas(const std::string& name);
    static void RegisterAtlas(const std::string& name, render::AtlasPtr atlas);
    static void UnregisterAtlas(const std::string& name);
    // Forgets sources, atlases and the template cache, and restores the default root.
    static void Reset();
};
}  // namespace platform::ui
