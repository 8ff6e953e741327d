#pragma once
// Turns a posed skeleton into textured quads: each slot's region in draw order, placed by its
// bone's world transform and tinted by skeleton colour x slot colour x attachment colour.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Math.h"
#include "platform/skeleton/Skeleton.h"

namespace platform::skeleton
{
// Picture name of an atlas page or texture attachment -> texture (null when absent).
using TextureResolver = std::function<render::TexturePtr(const std::string& file)>;

// Pictures in one folder on disk, loaded once each. Names that would leave the folder
// (absolute, "..", backslashes) are refused.
TextureResolver DirectoryTextureResolver(std::string folder);

// A per-rig cache in front of a resolver; a missing picture is logged once.
class SkeletonTextures
{
public:
    explicit SkeletonTextures(TextureResolver resolver = {}) : m_Resolver(std::move(resolver)) {}
    void SetResolver(TextureResolver resolver);
    bool HasResolver() const { return static_cast<bool>(m_Resolver); }
    render::TexturePtr Get(const std::string& file);

private:
    TextureResolver m_Resolver;
    std::map<std::string, render::TexturePtr> m_Cache;
    std::set<std::string> m_Missing;
};

// The four corners of a slot's attachment in skeleton space: top-left, top-right, bottom-right,
// bottom-left of the picture. False when the slot shows nothing.
bool AttachmentCorners(const Slot& slot, Vec2 out[4]);

// Appends one quad per visible slot, in draw order, mapped by `skeletonToTarget` (skeleton space
// to target pixels, y down). With `textures` null the quads are flat colours (for inspection);
// otherwise a slot whose picture cannot be resolved is skipped. Returns the number appended.
size_t BuildDrawItems(const Skeleton& skeleton, const Affine2D& skeletonToTarget, float depth,
                      SkeletonTextures* textures, std::vector<render::DrawItem>& out);
}  // namespace platform::skeleton
