/*
 * Builds sprite atlases from a JSON index and a picture. LoadFile, FromMemory and FromJson each
 * create an Atlas, let ParseIndex fill the sprite table, and then add the texture and its size; a
 * rejected index gives null instead of a half-filled atlas. ParseIndex skips a sprite with no name
 * or no size and keeps the rest. Find and SpriteNames read the table, which stays unchanged once
 * the atlas is handed out.
 */
#include "platform/render/Atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace platform::render
{
bool Atlas::ParseIndex(const std::string& text, const std::string& where)
{
    // The false argument turns off parse exceptions: broken text gives a discarded value, tested
    // on the next line.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        Log::Error("the atlas index " + where + " is not a JSON object");
        return false;
    }
    m_TextureFile = j.value("texture", std::string());
    // A missing list becomes a JSON null, which fails the array test below and is reported there.
    const auto& list = j.contains("sprites") ? j["sprites"] : nlohmann::json();
    if (!list.is_array())
    {
        Log::Error("the atlas index " + where + " has no \"sprites\" list");
        return false;
    }
    for (const auto& s : list)
    {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        {
            Log::Warning("the atlas index " + where + " has a sprite without a name; skipped");
            continue;
        }
        AtlasSprite sp;
        sp.name = s["name"].get<std::string>();
        // A field that is absent or not a number counts as 0, so a sprite without "w" or "h" is
        // dropped by the size check further down.
        auto num = [&](const char* k) { return s.contains(k) && s[k].is_number() ? s[k].get<int>() : 0; };
        sp.x = num("x");
        sp.y = num("y");
        sp.width = num("w");
        sp.height = num("h");
        // Insets are taken as a set of four numbers or not at all; otherwise all four stay 0.
        if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4)
        {
            const auto& b = s["border"];
            if (b[0].is_number() && b[1].is_number() && b[2].is_number() && b[3].is_number())
            {
                sp.borderLeft = b[0].get<int>();
                sp.borderBottom = b[1].get<int>();
                sp.borderRight = b[2].get<int>();
                sp.borderTop = b[3].get<int>();
            }
        }
        if (sp.width <= 0 || sp.height <= 0)
        {
            Log::Warning("the atlas index " + where + " gives the sprite " + sp.name + " no size; skipped");
            continue;
        }
        // A repeated name keeps its first place in the order while the later region replaces the
        // earlier one. The test must precede the insertion, which would make the name known.
        if (!m_Sprites.count(sp.name)) m_Order.push_back(sp.name);
        m_Sprites[sp.name] = sp;
    }
    return true;
}

std::shared_ptr<Atlas> Atlas::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error("cannot open the atlas index " + path);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto atlas = std::make_shared<Atlas>();
    atlas->m_Name = std::filesystem::path(path).stem().string();
    if (!atlas->ParseIndex(ss.str(), path)) return nullptr;
    if (atlas->m_TextureFile.empty())
    {
        Log::Error("the atlas index " + path + " names no picture");
        return nullptr;
    }
    std::string pic = (std::filesystem::path(path).parent_path() / atlas->m_TextureFile).string();
    SDL_Surface* s = IMG_Load(pic.c_str());
    if (!s)
    {
        Log::Error("cannot load the atlas picture " + pic + ": " + IMG_GetError());
        return nullptr;
    }
    // The size comes from the surface, so it is known even when no texture is made.
    atlas->m_TexW = s->w;
    atlas->m_TexH = s->h;
    if (Renderer::Get().IsReady()) atlas->m_Texture = Renderer::Get().CreateTextureFromSurface(s, atlas->m_Name);
    SDL_FreeSurface(s);
    return atlas;
}

std::shared_ptr<Atlas> Atlas::FromJson(const std::string& name, const std::string& indexJson, TexturePtr texture,
                                       int textureWidth, int textureHeight)
{
    auto atlas = std::make_shared<Atlas>();
    atlas->m_Name = name;
    if (!atlas->ParseIndex(indexJson, name)) return nullptr;
    // A given texture overrides the size arguments. It must be read here, before the move below
    // empties the pointer.
    atlas->m_TexW = texture ? texture->Width() : textureWidth;
    atlas->m_TexH = texture ? texture->Height() : textureHeight;
    atlas->m_Texture = std::move(texture);
    return atlas;
}

std::shared_ptr<Atlas> Atlas::FromMemory(const std::string& name, const std::string& indexJson, const void* png,
                                         size_t pngSize)
{
    SDL_RWops* rw = SDL_RWFromConstMem(png, static_cast<int>(pngSize));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s)
    {
        Log::Error("cannot decode the atlas picture of " + name + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr tex;
    if (Renderer::Get().IsReady()) tex = Renderer::Get().CreateTextureFromSurface(s, name);
    // Read before the surface is freed; FromJson uses them when there is no texture.
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    return FromJson(name, indexJson, tex, w, h);
}

// The pointer leads into the atlas's own table, so the caller must keep the atlas alive while
// using it.
const AtlasSprite* Atlas::Find(const std::string& sprite) const
{
    auto it = m_Sprites.find(sprite);
    return it == m_Sprites.end() ? nullptr : &it->second;
}

// Gives the names in index order, which the hash map does not keep.
std::vector<std::string> Atlas::SpriteNames() const { return m_Order; }
}  // namespace platform::render
