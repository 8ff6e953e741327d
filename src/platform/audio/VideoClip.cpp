/*
 * Turns a JSON clip description into a clip held in memory and picks the picture for a moment in
 * time. The file loader only reads the text and supplies a callback that finds frames beside it;
 * the checks on the description happen in the memory loader. PNG bytes are kept encoded, and a
 * texture is made the first time its frame is asked for.
 */
#include "platform/audio/VideoClip.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/Log.h"

namespace platform::audio
{
namespace
{
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Judges the text of the name alone, without touching the disk: "sub/a.png" passes, while
// "sub/../a.png" is refused even though it would stay in the folder.
bool SafeFrameName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    std::filesystem::path p(name);
    // Joining a rooted name to the clip's folder would replace the folder instead of extending it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// Looks at the signature only, so a picture damaged further on still loads here and shows up when
// it is decoded.
bool IsPng(const std::vector<uint8_t>& b)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

std::shared_ptr<VideoClip> Failed(const std::string& name, const std::string& why, std::string* error)
{
    Log::Error("cannot load the video clip " + name + ": " + why);
    if (error) *error = why;
    return nullptr;
}
}  // namespace

std::shared_ptr<VideoClip> VideoClip::LoadFile(const std::string& path, std::string* error)
{
    std::filesystem::path p(path);
    auto text = ReadFile(p);
    if (!text) return Failed(path, "the file is missing", error);
    auto folder = p.parent_path();
    // The folder is captured by value, so the callback does not depend on this function's locals.
    FrameSource frames = [folder](const std::string& frame) { return ReadFile(folder / frame); };
    return LoadMemory(std::string(text->begin(), text->end()), p.stem().string(), frames, error);
}

std::shared_ptr<VideoClip> VideoClip::LoadMemory(const std::string& json, const std::string& name,
                                                 const FrameSource& frames, std::string* error)
{
    // With exceptions turned off, bad text gives a discarded value, which the next line reports.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Failed(name, "not a JSON object", error);
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->m_Name = name;
    std::vector<std::string> names;
    auto length = doc.find("length");
    // Checked before the branches because both read it as a number.
    if (length != doc.end() && !length->is_number()) return Failed(name, "\"length\" is not a number", error);
    // "still" wins when both keys are present. The frame rate then stays 0, which makes FrameAt
    // always answer 0.
    if (auto still = doc.find("still"); still != doc.end())
    {
        if (!still->is_string()) return Failed(name, "\"still\" is not a text", error);
        if (length == doc.end()) return Failed(name, "a still needs a \"length\"", error);
        names.push_back(still->get<std::string>());
        clip->m_Length = length->get<double>();
    }
    else if (auto list = doc.find("frames"); list != doc.end())
    {
        if (!list->is_array() || list->empty()) return Failed(name, "\"frames\" is not a list of pictures", error);
        auto fps = doc.find("fps");
        if (fps == doc.end() || !fps->is_number() || !(fps->get<double>() > 0))
            return Failed(name, "\"fps\" must be a positive number", error);
        clip->m_FrameRate = fps->get<double>();
        for (auto& f : *list)
        {
            if (!f.is_string()) return Failed(name, "a frame name is not a text", error);
            names.push_back(f.get<std::string>());
        }
        // 30 frames at 12 per second give 2.5 seconds. A longer explicit length holds the last
        // frame.
        clip->m_Length = length != doc.end() ? length->get<double>() : names.size() / clip->m_FrameRate;
    }
    else
        return Failed(name, "neither \"frames\" nor \"still\"", error);
    // VideoPlayer subtracts the length repeatedly when looping, which would never end with a
    // length of zero.
    if (!std::isfinite(clip->m_Length) || clip->m_Length <= 0)
        return Failed(name, "the length must be a positive number", error);
    for (auto& n : names)
    {
        if (!SafeFrameName(n)) return Failed(name, "unsafe frame name \"" + n + "\"", error);
        // An empty callback counts as a missing frame.
        auto bytes = frames ? frames(n) : std::nullopt;
        if (!bytes) return Failed(name, "the frame " + n + " is missing", error);
        if (!IsPng(*bytes)) return Failed(name, "the frame " + n + " is not a PNG picture", error);
        clip->m_Frames.push_back(Frame{n, std::move(*bytes), nullptr});
    }
    return clip;
}

size_t VideoClip::FrameAt(double seconds) const
{
    if (m_Frames.size() <= 1 || m_FrameRate <= 0 || seconds <= 0) return 0;
    // The small nudge makes up for rounding: 0.29 s at 100 frames per second multiplies to just
    // under 29, and would otherwise show frame 28.
    auto index = static_cast<size_t>(std::floor(seconds * m_FrameRate + 1e-9));
    return std::min(index, m_Frames.size() - 1);
}

// The texture cache is mutable, so this const method does write to the clip. Until a texture is
// stored, each call tries again, so asking before the renderer is ready does no lasting harm.
render::TexturePtr VideoClip::FrameTexture(size_t index) const
{
    if (index >= m_Frames.size()) return nullptr;
    const Frame& f = m_Frames[index];
    auto& renderer = render::Renderer::Get();
    if (!f.texture && renderer.IsReady())
        f.texture = renderer.LoadTextureFromMemory(f.bytes.data(), f.bytes.size(), m_Name + "/" + f.name);
    return f.texture;
}
}  // namespace platform::audio
