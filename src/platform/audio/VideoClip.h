#pragma once
// The game's own video clip format: a small JSON file naming PNG frames shown at a frame rate,
// or one still picture held for a length.
//   {"fps": 12, "length": 2.5, "frames": ["intro_000.png", "intro_001.png", ...]}
//   {"still": "intro.png", "length": 3}
// "length" may be left out for frames: it is then the frame count over the frame rate. Frame names
// are relative to the clip (no absolute paths, no "..").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::audio
{
class VideoClip
{
public:
    // Gives the bytes of a frame by its name, or nothing when it is missing.
    using FrameSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& frameName)>;

    // Null with the reason for a missing or broken clip (also logged).
    static std::shared_ptr<VideoClip> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<VideoClip> LoadMemory(const std::string& json, const std::string& name,
                                                 const FrameSource& frames, std::string* error = nullptr);

    const std::string& Name() const { return m_Name; }
    double Length() const { return m_Length; }
    double FrameRate() const { return m_FrameRate; }  // 0 for a still
    size_t FrameCount() const { return m_Frames.size(); }
    const std::string& FrameName(size_t index) const { return m_Frames[index].name; }
    // The frame shown at `seconds` (clamped to the clip).
    size_t FrameAt(double seconds) const;
    // The frame's picture, decoded on first use; null until the renderer is up.
    render::TexturePtr FrameTexture(size_t index) const;

private:
    VideoClip() = default;
    struct Frame
    {
        std::string name;
        std::vector<uint8_t> bytes;
        mutable render::TexturePtr texture;
    };
    std::string m_Name;
    double m_Length = 0;
    double m_FrameRate = 0;
    std::vector<Frame> m_Frames;
};
using VideoClipPtr = std::shared_ptr<VideoClip>;
}  // namespace platform::audio
