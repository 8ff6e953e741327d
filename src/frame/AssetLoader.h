#pragma once
// How each kind of asset is made from the built-in resources or from the bytes a bundle holds.
// A kind the game loads gets a specialisation; any other kind does not compile.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Atlas.h"
#include "platform/render/Renderer.h"

// A text asset (JSON tables, text tables, scripts).
struct TextAsset
{
    std::string name;
    std::string text;
};

template <class T>
struct AssetLoader;

template <>
struct AssetLoader<TextAsset>
{
    static std::shared_ptr<TextAsset> FromResources(std::string_view path);
    static std::shared_ptr<TextAsset> FromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
};

template <>
struct AssetLoader<platform::audio::AudioClip>
{
    static platform::audio::AudioClipPtr FromResources(std::string_view path);
    static platform::audio::AudioClipPtr FromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
};

template <>
struct AssetLoader<platform::render::Texture>
{
    static platform::render::TexturePtr FromResources(std::string_view path);
    static platform::render::TexturePtr FromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
};

// The file name of `path` without folder and extension ("Sounds/SFX/CONFIRM.wav" -> "CONFIRM").
std::string AssetBaseName(std::string_view path);
