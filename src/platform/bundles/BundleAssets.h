#pragma once
// Typed loads from a bundle. Header-only so that the bundle library itself needs neither the
// renderer nor the audio layer; a user of these links them.
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/render/Renderer.h"

namespace platform::bundles
{
// A PNG asset as a texture; null when absent or broken.
inline render::TexturePtr LoadBundleTexture(const AssetBundle& bundle, std::string_view assetName)
{
    auto bytes = bundle.LoadBytes(assetName);
    if (!bytes) return nullptr;
    return render::Renderer::Get().LoadTextureFromMemory(bytes->data(), bytes->size(), std::string(assetName));
}

// A WAV or Ogg asset as a clip; null when absent or broken.
inline audio::AudioClipPtr LoadBundleAudioClip(const AssetBundle& bundle, std::string_view assetName)
{
    auto bytes = bundle.LoadBytes(assetName);
    if (!bytes) return nullptr;
    return audio::AudioClip::LoadMemory(std::move(*bytes), std::string(assetName));
}
}  // namespace platform::bundles
