/*
 * Finds text, textures and atlases by name, asking an installed source function before falling
 * back to files under the root folder. All settings share one state behind S(). A new root or
 * source affects later lookups only: atlases already kept by name are still returned first, until
 * they are unregistered or Reset runs.
 */
#include "platform/ui/UIResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/runtime/Log.h"
#include "platform/ui/UITemplate.h"

namespace platform::ui
{
namespace
{
struct State
{
    std::string root = GAME_SOURCE_DIR "/resources";
    UIResources::TextSource text;
    UIResources::TextureSource texture;
    UIResources::AtlasSource atlas;
    std::unordered_map<std::string, render::AtlasPtr> atlases;
};

State& S()
{
    // Never deleted, so the state stays usable while other statics are destroyed at exit.
    static State* s = new State();
    return *s;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    // Binary mode keeps picture bytes unaltered. An empty file gives an empty string; nullopt
    // means it could not be opened.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void UIResources::SetRoot(const std::string& folder) { S().root = folder; }
const std::string& UIResources::Root() { return S().root; }
void UIResources::SetTextSource(TextSource fn) { S().text = std::move(fn); }
void UIResources::SetTextureSource(TextureSource fn) { S().texture = std::move(fn); }
void UIResources::SetAtlasSource(AtlasSource fn) { S().atlas = std::move(fn); }

std::optional<std::string> UIResources::ReadText(const std::string& path)
{
    // Only nullopt falls through to the disk; an empty string from the source counts as the
    // answer.
    if (S().text)
        if (auto t = S().text(path)) return t;
    return ReadFile(S().root + "/" + path);
}

render::TexturePtr UIResources::LoadTexture(const std::string& path)
{
    if (S().texture)
        if (auto t = S().texture(path)) return t;
    auto bytes = ReadFile(S().root + "/" + path + ".png");
    if (!bytes)
    {
        Log::Warning("no picture " + path + " among the built-in resources");
        return nullptr;
    }
    if (!render::Renderer::Get().IsReady()) return nullptr;
    // Pictures are known by their file name, as the story data names them.
    std::string name = std::filesystem::path(path).filename().string();
    return render::Renderer::Get().LoadTextureFromMemory(bytes->data(), bytes->size(), name);
}

render::AtlasPtr UIResources::LoadAtlas(const std::string& name)
{
    auto& s = S();
    if (auto it = s.atlases.find(name); it != s.atlases.end()) return it->second;
    render::AtlasPtr a;
    if (s.atlas) a = s.atlas(name);
    if (!a)
    {
        std::string file = s.root + "/Atlas/" + name + ".json";
        if (std::filesystem::exists(file))
            a = render::Atlas::LoadFile(file);
        else
            Log::Error("no atlas " + name);
    }
    // A failed lookup is not kept, so the next call tries the source and the file again.
    if (a) s.atlases[name] = a;
    return a;
}

void UIResources::RegisterAtlas(const std::string& name, render::AtlasPtr atlas) { S().atlases[name] = std::move(atlas); }

void UIResources::UnregisterAtlas(const std::string& name) { S().atlases.erase(name); }

void UIResources::Reset()
{
    auto& s = S();
    s.root = GAME_SOURCE_DIR "/resources";
    s.text = nullptr;
    s.texture = nullptr;
    s.atlas = nullptr;
    s.atlases.clear();
    // Cached templates may stem from the old source or root, so they go too.
    UITemplate::ClearCache();
}
}  // namespace platform::ui
