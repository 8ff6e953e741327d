/*
 * Turns atlas sprites and single textures into textured quads in the widget's local space, where y
 * points up while texture v points down. Setters only record state and raise m_Changed; the
 * geometry is worked out in OnFill from the local rectangle, the texture range and the chosen
 * type. Large sliced sprites can be drawn once into a texture of their own and reused. The readers
 * at the end build both widgets from template data.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UITemplateReader.h"

namespace platform::ui
{
namespace
{
constexpr float kPi = 3.14159265358979f;

struct UVRect
{
    float u0, v0, u1, v1;  // v0 top, v1 bottom (texture space, y down)
};

// Corners run top left, top right, bottom right, bottom left. The top edge t is paired with v0
// because v grows downwards.
UIQuad MakeQuad(float l, float b, float r, float t, UVRect uv, const render::TexturePtr& tex)
{
    UIQuad q;
    q.pos[0] = {l, t};
    q.pos[1] = {r, t};
    q.pos[2] = {r, b};
    q.pos[3] = {l, b};
    q.uv[0] = {uv.u0, uv.v0};
    q.uv[1] = {uv.u1, uv.v0};
    q.uv[2] = {uv.u1, uv.v1};
    q.uv[3] = {uv.u0, uv.v1};
    q.texture = tex;
    return q;
}

UVRect ApplyFlip(UVRect uv, Flip f)
{
    // Only the texture range is mirrored; the corner positions stay. A flipped range therefore has
    // u0 > u1 or v0 > v1, and code that cuts it must use signed differences.
    if (f == Flip::Horizontally || f == Flip::Both) std::swap(uv.u0, uv.u1);
    if (f == Flip::Vertically || f == Flip::Both) std::swap(uv.v0, uv.v1);
    return uv;
}

// Where a ray from c at `angle` (radians, clockwise from up) leaves the rectangle.
Vec2 RayToRect(Vec2 c, float angle, const Rect& r)
{
    // Sine for x and cosine for y make angle 0 point up and pi / 2 point right.
    float dx = std::sin(angle), dy = std::cos(angle);
    float best = 1e30f;
    // Keeps the nearest hit that lies ahead of c and on the rectangle. The 1e-3 slack stops rays
    // aimed at a corner from missing both edges through rounding, and the 1e-6 limit skips an edge
    // that c itself lies on, as in the 90 and 180 degree fills.
    auto consider = [&](float t) {
        if (t > 1e-6f && t < best)
        {
            Vec2 p{c.x + dx * t, c.y + dy * t};
            if (p.x >= r.x - 1e-3f && p.x <= r.x + r.w + 1e-3f && p.y >= r.y - 1e-3f && p.y <= r.y + r.h + 1e-3f)
                best = t;
        }
    };
    if (std::fabs(dx) > 1e-7f)
    {
        consider((r.x - c.x) / dx);
        consider((r.x + r.w - c.x) / dx);
    }
    if (std::fabs(dy) > 1e-7f)
    {
        consider((r.y - c.y) / dy);
        consider((r.y + r.h - c.y) / dy);
    }
    // No edge was hit; returning c collapses the piece to zero area.
    if (best > 1e29f) return c;
    return {c.x + dx * best, c.y + dy * best};
}

// A radial fill from centre c, starting at `start` (clockwise from up) over `range` * fill.
void RadialFill(Vec2 c, float start, float range, float fill, bool invert, const Rect& r, UVRect uv,
                const render::TexturePtr& tex, std::vector<UIQuad>& out)
{
    float sweep = range * std::clamp(fill, 0.f, 1.f);
    if (sweep <= 0) return;
    float dir = invert ? -1.f : 1.f;
    // Split at the corners so every piece lies on one edge.
    std::vector<float> cuts{0, sweep};
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    for (Vec2 k : corners)
    {
        Vec2 d = k - c;
        // With the centre on a corner, as in the 90 degree fill, that corner gives no direction.
        if (d.Length() < 1e-4f) continue;
        float a = std::atan2(d.x, d.y);  // clockwise from up
        // Angle travelled from the start to this corner, brought into 0 to 2 pi below. For a
        // square filled to 0.25 around its middle the sweep is 90 degrees; only the top right
        // corner, at 45, falls inside, so two triangles are made.
        float rel = (a - start) * dir;
        while (rel < 0) rel += 2 * kPi;
        while (rel >= 2 * kPi) rel -= 2 * kPi;
        if (rel > 0 && rel < sweep) cuts.push_back(rel);
    }
    std::sort(cuts.begin(), cuts.end());
    auto uvAt = [&](Vec2 p) {
        // fy runs upwards, so fy = 0 takes v1, the bottom. A side without length gives 0 instead
        // of a division by zero.
        float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
        return Vec2{uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        Vec2 a = RayToRect(c, start + dir * cuts[i], r);
        Vec2 b = RayToRect(c, start + dir * cuts[i + 1], r);
        UIQuad q;
        q.pos[0] = c;
        q.pos[1] = a;
        q.pos[2] = b;
        // A triangle stored as a quad: the last two corners coincide.
        q.pos[3] = b;
        q.uv[0] = uvAt(c);
        q.uv[1] = uvAt(a);
        q.uv[2] = uvAt(b);
        q.uv[3] = uvAt(b);
        q.texture = tex;
        out.push_back(q);
    }
}
}  // namespace

void UISprite::SetAtlas(render::AtlasPtr atlas)
{
    // Like the other setters, returns early on an equal value so that m_Changed marks real changes
    // only.
    if (atlas == m_Atlas) return;
    m_Atlas = std::move(atlas);
    // Lets a missing sprite name be reported again for the new atlas.
    m_WarnedName.clear();
    m_Changed = true;
}

void UISprite::SetSpriteName(const std::string& name)
{
    if (name == m_SpriteName) return;
    m_SpriteName = name;
    m_Changed = true;
}

const render::AtlasSprite* UISprite::GetAtlasSprite() const
{
    return m_Atlas && !m_SpriteName.empty() ? m_Atlas->Find(m_SpriteName) : nullptr;
}

void UISprite::SetType(Type t)
{
    if (t == m_Type) return;
    m_Type = t;
    m_Changed = true;
}

void UISprite::SetFillDirection(FillDirection d)
{
    if (d == m_FillDirection) return;
    m_FillDirection = d;
    m_Changed = true;
}

void UISprite::SetFillAmount(float f)
{
    // Clamped before comparing, so setting 1.5 on a full sprite counts as no change.
    f = std::clamp(f, 0.f, 1.f);
    if (f == m_FillAmount) return;
    m_FillAmount = f;
    m_Changed = true;
}

void UISprite::SetInvert(bool inv)
{
    if (inv == m_Invert) return;
    m_Invert = inv;
    m_Changed = true;
}

void UISprite::SetFlip(Flip f)
{
    if (f == m_Flip) return;
    m_Flip = f;
    m_Changed = true;
}

void UISprite::SetFillCenter(bool c)
{
    if (c == m_FillCenter) return;
    m_FillCenter = c;
    m_Changed = true;
}

Vec2 UISprite::NaturalSize() const
{
    const render::AtlasSprite* s = GetAtlasSprite();
    return s ? Vec2{static_cast<float>(s->width), static_cast<float>(s->height)} : Vec2{};
}

// Draws the cells once into a texture of the widget's size and keeps it in m_Baked, so OnFill can
// put out one quad instead of up to nine. On false the caller must draw the cells itself.
bool UISprite::BakeSliced(const std::vector<UIQuad>& cells, Rect r)
{
    constexpr float kMinArea = 256.f * 128.f;  // small boxes draw fast enough in cells
    auto& renderer = render::Renderer::Get();
    if (!renderer.IsReady() || !renderer.IsSoftware() || r.w * r.h < kMinArea || !m_Atlas) return false;
    int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
    const render::TexturePtr& from = m_Atlas->GetTexture();
    if (!from) return false;
    // The picture is reused while atlas texture, sprite name, rounded size and centre setting
    // match. Anything else that alters the cells has to join this key or be kept out by the
    // caller, as flipping is.
    if (m_Baked.texture && m_Baked.from == from && m_Baked.sprite == m_SpriteName && m_Baked.w == w &&
        m_Baked.h == h && m_Baked.center == m_FillCenter)
        return true;
    render::TexturePtr target = renderer.CreateTarget(w, h, m_SpriteName + " (sliced)");
    if (!target) return false;
    // Cells in the picture's pixels: origin top left, y down.
    std::vector<render::DrawItem> items;
    for (const UIQuad& q : cells)
    {
        render::DrawItem item;
        item.texture = q.texture;
        item.replace = true;  // cells do not overlap: copy them, alpha included
        // Measures y from the top edge: with r.y = -50 and r.h = 100, y = 50 becomes 0 and y = -50
        // becomes 100.
        for (int i = 0; i < 4; ++i) item.quad[i] = {{q.pos[i].x - r.x, r.y + r.h - q.pos[i].y}, q.uv[i], Color::White()};
        items.push_back(std::move(item));
    }
    renderer.DrawIntoTarget(target, items, Color::Clear());
    m_Baked = {std::move(target), from, m_SpriteName, w, h, m_FillCenter};
    return true;
}

// Finds the sprite, converts its pixel area to texture fractions, then builds quads for the type.
// Only a Filled sprite may go on without an atlas sprite, so s is not null in the Simple, Sliced
// and Tiled cases.
void UISprite::OnFill(std::vector<UIQuad>& out)
{
    // A filled sprite without a picture (bars, gauges) fills its rectangle with its colour.
    bool plain = m_Type == Type::Filled && (!m_Atlas || m_SpriteName.empty());
    if (!plain && (!m_Atlas || m_SpriteName.empty())) return;
    const render::AtlasSprite* s = plain ? nullptr : m_Atlas->Find(m_SpriteName);
    if (!plain && !s)
    {
        // Remembers the last name reported, so repeated fills do not repeat the same warning.
        if (m_WarnedName != m_SpriteName)
        {
            m_WarnedName = m_SpriteName;
            Log::Warning("the atlas " + m_Atlas->Name() + " has no sprite " + m_SpriteName + " (" +
                         GetGameObject()->GetPath() + ")");
        }
        return;
    }
    static const render::TexturePtr kNoTexture;
    UVRect uv{0, 0, 1, 1};
    float tw = 1, th = 1;
    if (s)
    {
        // The lower limit of 1 avoids dividing by zero. A 32 x 32 sprite at (64, 0) in a 256 x 128
        // atlas gets u from 0.25 to 0.375 and v from 0 to 0.25.
        tw = static_cast<float>(std::max(1, m_Atlas->TextureWidth()));
        th = static_cast<float>(std::max(1, m_Atlas->TextureHeight()));
        uv = {s->x / tw, s->y / th, (s->x + s->width) / tw, (s->y + s->height) / th};
    }
    const render::TexturePtr& tex = s ? m_Atlas->GetTexture() : kNoTexture;
    Rect r = LocalRect();
    if (r.w <= 0 || r.h <= 0) return;
    float l = r.x, b = r.y, rt = r.x + r.w, t = r.y + r.h;

    switch (m_Type)
    {
        case Type::Simple: out.push_back(MakeQuad(l, b, rt, t, ApplyFlip(uv, m_Flip), tex)); break;
        case Type::Sliced:
        {
            float bl = static_cast<float>(s->borderLeft), br = static_cast<float>(s->borderRight);
            float bb = static_cast<float>(s->borderBottom), bt = static_cast<float>(s->borderTop);
            // Borders shrink together when the widget is smaller than they are.
            float sx = (bl + br) > r.w ? r.w / (bl + br) : 1.f, sy = (bb + bt) > r.h ? r.h / (bb + bt) : 1.f;
            // With borders of 20 and 40 in a widget 30 wide, sx is 0.5: the columns become 10, 0
            // and 20, and the empty middle is skipped. The texture cuts keep the full borders, so
            // they are squeezed, not cropped.
            float xs[4] = {l, l + bl * sx, rt - br * sx, rt};
            float ys[4] = {b, b + bb * sy, t - bt * sy, t};
            float us[4] = {uv.u0, (s->x + bl) / tw, (s->x + s->width - br) / tw, uv.u1};
            float vs[4] = {uv.v1, (s->y + s->height - bb) / th, (s->y + bt) / th, uv.v0};  // bottom..top
            std::vector<UIQuad> cells;
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi)
                {
                    if (xi == 1 && yi == 1 && !m_FillCenter) continue;
                    if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
                    // Rows climb from the bottom, so the upper edge of row yi is vs[yi + 1], which
                    // goes into v0.
                    UVRect cell{us[xi], vs[yi + 1], us[xi + 1], vs[yi]};
                    cells.push_back(MakeQuad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], ApplyFlip(cell, m_Flip), tex));
                }
            // The key of the baked picture does not hold the flip, so flipped sprites draw their
            // cells directly.
            if (m_Flip == Flip::Nothing && BakeSliced(cells, r))
                out.push_back(MakeQuad(l, b, rt, t, UVRect{0, 0, 1, 1}, m_Baked.texture));
            else
                out.insert(out.end(), cells.begin(), cells.end());
            break;
        }
        case Type::Tiled:
        {
            float tileW = static_cast<float>(s->width), tileH = static_cast<float>(s->height);
            for (float y = b; y < t - 0.01f; y += tileH)
                for (float x = l; x < rt - 0.01f; x += tileW)
                {
                    // Tiles start at the bottom left and are cut at the right and top. A width of
                    // 100 with tiles of 40 gives starts at 0, 40 and 80; the last has fx = 20 / 40
                    // = 0.5 and shows the left half of the picture.
                    float x1 = std::min(x + tileW, rt), y1 = std::min(y + tileH, t);
                    float fx = (x1 - x) / tileW, fy = (y1 - y) / tileH;
                    UVRect cell{uv.u0, uv.v1 - (uv.v1 - uv.v0) * fy, uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1};
                    out.push_back(MakeQuad(x, y, x1, y1, ApplyFlip(cell, m_Flip), tex));
                }
            break;
        }
        case Type::Filled:
        {
            // Flipped first, so the cuts below work on the mirrored range; their signed
            // differences hold for a reversed range too.
            UVRect fuv = ApplyFlip(uv, m_Flip);
            float f = m_FillAmount;
            if (f <= 0) break;
            if (m_FillDirection == FillDirection::Horizontal)
            {
                float w = r.w * f;
                UVRect c = fuv;
                if (!m_Invert)
                {
                    // The picture is cut, not squeezed: at f = 0.25 a width of 200 shows 50, and u
                    // from 0.2 to 0.6 ends at 0.2 + 0.4 * 0.25 = 0.3.
                    c.u1 = fuv.u0 + (fuv.u1 - fuv.u0) * f;
                    out.push_back(MakeQuad(l, b, l + w, t, c, tex));
                }
                else
                {
                    c.u0 = fuv.u1 - (fuv.u1 - fuv.u0) * f;
                    out.push_back(MakeQuad(rt - w, b, rt, t, c, tex));
                }
            }
            else if (m_FillDirection == FillDirection::Vertical)
            {
                float h = r.h * f;
                UVRect c = fuv;
                if (!m_Invert)
                {
                    // Grows from the bottom, so v1 stays fixed: v from 0.1 to 0.5 at f = 0.25 now
                    // starts at 0.5 - 0.1 = 0.4.
                    c.v0 = fuv.v1 + (fuv.v0 - fuv.v1) * f;
                    out.push_back(MakeQuad(l, b, rt, b + h, c, tex));
                }
                else
                {
                    c.v1 = fuv.v0 + (fuv.v1 - fuv.v0) * f;
                    out.push_back(MakeQuad(l, t - h, rt, t, c, tex));
                }
            }
            else if (m_FillDirection == FillDirection::Radial360)
            {
                RadialFill({l + r.w / 2, b + r.h / 2}, 0, 2 * kPi, f, m_Invert, r, fuv, tex, out);
            }
            else if (m_FillDirection == FillDirection::Radial180)
            {
                // The pivot is the middle of the bottom edge; without inversion the half turn
                // starts pointing left and passes over the top to the right.
                RadialFill({l + r.w / 2, b}, -kPi / 2, kPi, f, m_Invert, r, fuv, tex, out);
            }
            else
            {
                RadialFill({l, b}, 0, kPi / 2, f, m_Invert, r, fuv, tex, out);
            }
            break;
        }
    }
}

void UITexture::SetMainTexture(render::TexturePtr tex)
{
    if (tex == m_Texture) return;
    m_Texture = std::move(tex);
    m_Changed = true;
}

std::string UITexture::GetTextureName() const { return m_Texture ? m_Texture->Name() : std::string(); }

bool UITexture::LoadFile(const std::string& path)
{
    auto tex = render::Renderer::Get().IsReady() ? render::Renderer::Get().LoadTexture(path) : nullptr;
    // A failed load also clears the previous picture, as in LoadMemory.
    SetMainTexture(tex);
    return tex != nullptr;
}

bool UITexture::LoadMemory(const void* data, size_t size, const std::string& name)
{
    auto tex = render::Renderer::Get().IsReady() ? render::Renderer::Get().LoadTextureFromMemory(data, size, name)
                                                 : nullptr;
    SetMainTexture(tex);
    return tex != nullptr;
}

void UITexture::SetUVRect(Rect r)
{
    if (r == m_UV) return;
    m_UV = r;
    m_Changed = true;
}

void UITexture::SetFlip(Flip f)
{
    if (f == m_Flip) return;
    m_Flip = f;
    m_Changed = true;
}

Vec2 UITexture::NaturalSize() const
{
    return m_Texture ? Vec2{static_cast<float>(m_Texture->Width()), static_cast<float>(m_Texture->Height())} : Vec2{};
}

void UITexture::OnFill(std::vector<UIQuad>& out)
{
    if (!m_Texture) return;
    Rect r = LocalRect();
    if (r.w <= 0 || r.h <= 0) return;
    // m_UV has its origin at the bottom left, so y is turned over: {0, 0.5, 1, 0.5} gives v from 0
    // to 0.5, the upper half.
    UVRect uv{m_UV.x, 1 - (m_UV.y + m_UV.h), m_UV.x + m_UV.w, 1 - m_UV.y};
    out.push_back(MakeQuad(r.x, r.y, r.x + r.w, r.y + r.h, ApplyFlip(uv, m_Flip), m_Texture));
}

// ---- template readers

namespace
{
const std::pair<const char*, Flip> kFlips[] = {
    {"Nothing", Flip::Nothing}, {"Horizontally", Flip::Horizontally}, {"Vertically", Flip::Vertically}, {"Both", Flip::Both}};
}  // namespace

void RegisterSpriteReaders()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("Sprite", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* s = go->AddComponent<UISprite>();
        ReadWidget(r, s, p);
        if (p.contains("atlas")) s->SetAtlas(UIResources::LoadAtlas(S(p, "atlas")));
        s->SetSpriteName(S(p, "sprite"));
        s->SetType(Enum(p, "spriteType", UISprite::Type::Simple,
                        {{"Simple", UISprite::Type::Simple},
                         {"Sliced", UISprite::Type::Sliced},
                         {"Tiled", UISprite::Type::Tiled},
                         {"Filled", UISprite::Type::Filled}},
                        where));
        s->SetFillDirection(Enum(p, "fillDirection", UISprite::FillDirection::Radial360,
                                 {{"Horizontal", UISprite::FillDirection::Horizontal},
                                  {"Vertical", UISprite::FillDirection::Vertical},
                                  {"Radial90", UISprite::FillDirection::Radial90},
                                  {"Radial180", UISprite::FillDirection::Radial180},
                                  {"Radial360", UISprite::FillDirection::Radial360}},
                                 where));
        s->SetFillAmount(F(p, "fillAmount", 1));
        s->SetInvert(B(p, "invert", false));
        s->SetFlip(Enum(p, "flip", Flip::Nothing, kFlips, where));
        s->SetFillCenter(B(p, "fillCenter", true));
        // Comes last, once atlas, sprite name and type are set.
        if (B(p, "pixelPerfect", false)) s->MakePixelPerfect();
    });
    UITemplate::RegisterComponentType("Texture", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* t = go->AddComponent<UITexture>();
        ReadWidget(r, t, p);
        if (p.contains("texture")) t->SetMainTexture(UIResources::LoadTexture(S(p, "texture")));
        // Anything but an array of four leaves the UV rectangle as it was.
        if (auto it = p.find("uvRect"); it != p.end() && it->is_array() && it->size() == 4)
            t->SetUVRect({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        t->SetFlip(Enum(p, "flip", Flip::Nothing, kFlips, where));
        if (B(p, "pixelPerfect", false)) t->MakePixelPerfect();
    });
}
}  // namespace platform::ui
