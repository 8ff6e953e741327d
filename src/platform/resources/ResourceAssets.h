#pragma once
// Typed loads of built-in resources. Header-only so that the resources library itself needs
// neither the renderer nor the audio layer; a user of these links them.
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace platform
{
// .png (also .jpg); null when absent or broken.
inline render::TexturePtr LoadResourceTexture(std::string_view path)
{
    std::string file = Resources::Find(path, Resources::TextureExtensions());
    return file.empty() ? nullptr : render::Renderer::Get().LoadTexture(file);
}

// .wav, .ogg; null when absent or broken.
inline audio::AudioClipPtr LoadResourceAudioClip(std::string_view path)
{
    std::string file = Resources::Find(path, Resources::AudioExtensions());
    return file.empty() ? nullptr : audio::AudioClip::LoadFile(file);
}
}  // namespace platform
