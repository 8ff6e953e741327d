/*
 * Turns built-in resources or raw bundle bytes into text, audio and texture assets. Text is
 * wrapped here, while sound and image data are passed to the platform's own loaders. Assets made
 * from bytes are named by AssetBaseName, so a bundle entry's folder and extension do not show in
 * the name.
 */
#include "frame/AssetLoader.h"

#include "platform/resources/ResourceAssets.h"
#include "platform/resources/Resources.h"

std::string AssetBaseName(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The dot is sought after the folder is cut off, so "v1.2/readme" gives "readme" and not "v1".
    size_t dot = file.find_last_of('.');
    // Only the last extension goes: "a.b.wav" gives "a.b". A leading dot is no extension, so
    // ".cfg" stays whole.
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::FromResources(std::string_view path)
{
    auto text = platform::Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{AssetBaseName(path), std::move(*text)});
}

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::FromBytes(const std::vector<uint8_t>& bytes,
                                                             const std::string& name)
{
    // The length is passed along, so zero bytes inside the data do not end the text early.
    return std::make_shared<TextAsset>(
        TextAsset{AssetBaseName(name), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
}

platform::audio::AudioClipPtr AssetLoader<platform::audio::AudioClip>::FromResources(std::string_view path)
{
    return platform::LoadResourceAudioClip(path);
}

platform::audio::AudioClipPtr AssetLoader<platform::audio::AudioClip>::FromBytes(const std::vector<uint8_t>& bytes,
                                                                                 const std::string& name)
{
    return platform::audio::AudioClip::LoadMemory(bytes, AssetBaseName(name));
}

platform::render::TexturePtr AssetLoader<platform::render::Texture>::FromResources(std::string_view path)
{
    return platform::LoadResourceTexture(path);
}

platform::render::TexturePtr AssetLoader<platform::render::Texture>::FromBytes(const std::vector<uint8_t>& bytes,
                                                                               const std::string& name)
{
    auto& renderer = platform::render::Renderer::Get();
    // Textures need a ready renderer; before that the result is null, and callers must expect it.
    if (!renderer.IsReady()) return nullptr;
    return renderer.LoadTextureFromMemory(bytes.data(), bytes.size(), AssetBaseName(name));
}
