/*
 * Walks a skeleton's slots in draw order and appends a textured, tinted quad for each visible one.
 * BuildDrawItems asks AttachmentCorners for the geometry and SkeletonTextures for the picture,
 * which in turn asks its resolver on first use. The resolver from DirectoryTextureResolver checks
 * the name and then loads from its folder. Corner order and texture coordinate order must stay in
 * step, since they are paired by index.
 */
#include "platform/skeleton/SkeletonRenderer.h"

#include "platform/runtime/Log.h"

namespace platform::skeleton
{
namespace
{
bool SafeRelativeName(const std::string& name)
{
    // The colon test also rejects drive prefixes such as "c:", which a check for a leading slash
    // would let through.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The test is <= so that a trailing slash yields a last, empty part: "a/" gives "a" and then
    // "", and is refused.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

TextureResolver DirectoryTextureResolver(std::string folder)
{
    // The cache is shared because std::function copies its callable; copies of the resolver then
    // keep using one map.
    auto cache = std::make_shared<std::map<std::string, render::TexturePtr>>();
    return [folder = std::move(folder), cache](const std::string& file) -> render::TexturePtr {
        if (!SafeRelativeName(file))
        {
            Log::Error("skeleton picture name refused: \"" + file + "\"");
            return nullptr;
        }
        auto it = cache->find(file);
        if (it != cache->end()) return it->second;
        if (!render::Renderer::Get().IsReady()) return nullptr;
        auto tex = render::Renderer::Get().LoadTexture(folder + "/" + file);
        (*cache)[file] = tex;
        return tex;
    };
}

void SkeletonTextures::SetResolver(TextureResolver resolver)
{
    m_Resolver = std::move(resolver);
    // Both records describe the old resolver's answers, so a picture it lacked gets a new chance
    // with the new one.
    m_Cache.clear();
    m_Missing.clear();
}

render::TexturePtr SkeletonTextures::Get(const std::string& file)
{
    auto it = m_Cache.find(file);
    if (it != m_Cache.end()) return it->second;
    if (m_Missing.count(file)) return nullptr;
    render::TexturePtr tex = m_Resolver ? m_Resolver(file) : nullptr;
    if (!tex)
    {
        m_Missing.insert(file);
        Log::Error("skeleton picture \"" + file + "\" is missing; its slots are not drawn");
        return nullptr;
    }
    m_Cache[file] = tex;
    return tex;
}

bool AttachmentCorners(const Slot& slot, Vec2 out[4])
{
    const Attachment* a = slot.GetAttachment();
    if (!a) return false;
    // The attachment's own offset, rotation and scale apply first, then the bone's world matrix.
    Affine2D m = slot.GetBone().WorldMatrix() * Affine2D::TRS({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
    float hw = a->width / 2, hh = a->height / 2;
    out[0] = m.Apply({-hw, hh});
    out[1] = m.Apply({hw, hh});
    out[2] = m.Apply({hw, -hh});
    out[3] = m.Apply({-hw, -hh});
    return true;
}

size_t BuildDrawItems(const Skeleton& skeleton, const Affine2D& skeletonToTarget, float depth,
                      SkeletonTextures* textures, std::vector<render::DrawItem>& out)
{
    const SkeletonData& data = *skeleton.Data();
    size_t added = 0;
    for (const Slot* slot : skeleton.DrawOrder())
    {
        if (!slot) continue;
        const Attachment* a = slot->GetAttachment();
        if (!a) continue;
        Color c = skeleton.color * slot->GetColor() * a->color;
        // Tested before the picture lookup, so a fully transparent slot never triggers a load.
        if (c.a <= 0) continue;
        Vec2 corners[4];
        AttachmentCorners(*slot, corners);

        render::DrawItem item;
        item.depth = depth;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (textures)
        {
            // A resolved region index takes precedence over a whole picture.
            if (a->regionIndex >= 0)
            {
                const AtlasRegion& r = data.Regions()[a->regionIndex];
                const AtlasPage& page = data.Pages()[r.page];
                item.texture = textures->Get(page.file);
                // Page pixels become 0..1 coordinates: x 0 and w 380 on a page 2048 wide give u0 =
                // 0 and u1 = 0.186.
                u0 = static_cast<float>(r.x) / page.width;
                v0 = static_cast<float>(r.y) / page.height;
                u1 = static_cast<float>(r.x + r.w) / page.width;
                v1 = static_cast<float>(r.y + r.h) / page.height;
            }
            else
            {
                item.texture = textures->Get(a->texture);
            }
            if (!item.texture) continue;
        }
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) item.quad[i] = {skeletonToTarget.Apply(corners[i]), uv[i], c};
        out.push_back(std::move(item));
        ++added;
    }
    return added;
}
}  // namespace platform::skeleton
