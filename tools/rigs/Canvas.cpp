/*
 * Builds shapes as distance functions with bounding boxes, paints them into a float RGBA pixel
 * array and exports that as PNG. The shape builders return closures that copy their inputs, so
 * shapes can be combined freely and outlive the pieces they were made from. Fill is where a shape
 * becomes pixels: it evaluates the distance at the pixel centres inside the bounds and blends the
 * colour over the canvas. FillOutlined builds on Fill and Offset, while SavePNG goes through RGBA8
 * for the 8-bit form.
 */
#include <cstdio>
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rigs
{
namespace
{
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Box BoundsOf(const std::vector<Vec2>& pts)
{
    // Starts inverted so the first point replaces all four sides. With no points it stays
    // inverted, and Fill's loops then do not run.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : pts) b = b.Union({p.x, p.y, p.x, p.y});
    return b;
}
}  // namespace

Box Box::Union(const Box& o) const
{
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Shape Circle(Vec2 c, float r)
{
    return {[c, r](Vec2 p) { return (p - c).Length() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vec2 c, float rx, float ry)
{
    // An approximate distance that is exactly 0 on the edge: k0 is the scaled radius and k1 turns
    // it back into pixels. With rx = ry = 10 and p 5 pixels from the centre, k0 = 0.5 and k1 =
    // 0.05, giving 0.5 * -0.5 / 0.05 = -5. At the centre k1 is 0, hence the early return.
    return {[c, rx, ry](Vec2 p) {
                Vec2 q = p - c;
                float k0 = Vec2{q.x / rx, q.y / ry}.Length();
                float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.Length();
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Capsule(Vec2 a, Vec2 b, float r)
{
    return {[a, b, r](Vec2 p) {
                Vec2 pa = p - a, ba = b - a;
                float len2 = Dot(ba, ba);
                // h is the nearest point's position along the segment; clamping it rounds the
                // ends. When a equals b the length is 0 and the shape becomes a circle.
                float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
                return (pa - ba * h).Length() - r;
            },
            BoundsOf({a, b}).Grow(r)};
}

Shape Polyline(const std::vector<Vec2>& points, float r)
{
    std::vector<Shape> parts;
    for (size_t i = 0; i + 1 < points.size(); ++i) parts.push_back(Capsule(points[i], points[i + 1], r));
    return {[parts](Vec2 p) {
                float d = 1e9f;
                for (auto& s : parts) d = std::min(d, s.sdf(p));
                return d;
            },
            BoundsOf(points).Grow(r)};
}

Shape Polygon(const std::vector<Vec2>& v)
{
    return {[v](Vec2 p) {
                // d holds the squared distance to the nearest edge, so one square root at the end
                // is enough. s flips at each edge crossing, so the winding direction does not
                // matter. The list must not be empty, and neighbouring points must differ because
                // Dot(e, e) is a divisor.
                float d = Dot(p - v[0], p - v[0]);
                float s = 1;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
                {
                    Vec2 e = v[j] - v[i], w = p - v[i];
                    float h = std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
                    Vec2 b = w - e * h;
                    d = std::min(d, Dot(b, b));
                    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            BoundsOf(v)};
}

Shape RoundBox(Vec2 c, Vec2 half, float radius)
{
    return {[c, half, radius](Vec2 p) {
                // half includes the rounded corners. With half {34, 14} and radius 12, the point
                // 34 pixels to the right of the centre gives q = {12, -2}, so 12 + 0 - 12 = 0: it
                // lies on the edge.
                Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
                Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
            },
            {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}};
}

std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps)
{
    std::vector<Vec2> pts;
    // Both ends are included, so `steps` segments give steps + 1 points; steps must be above 0.
    for (int i = 0; i <= steps; ++i)
    {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * 3.14159265f / 180.f;
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}

Shape Intersect(const Shape& a, const Shape& b)
{
    // The result cannot reach outside a, so a's bounds suffice. Passing the smaller shape first
    // keeps the area that Fill scans small.
    return {[a, b](Vec2 p) { return std::max(a.sdf(p), b.sdf(p)); }, a.bounds};
}

Shape Subtract(const Shape& a, const Shape& b)
{
    return {[a, b](Vec2 p) { return std::max(a.sdf(p), -b.sdf(p)); }, a.bounds};
}

Shape Union(const Shape& a, const Shape& b)
{
    return {[a, b](Vec2 p) { return std::min(a.sdf(p), b.sdf(p)); }, a.bounds.Union(b.bounds)};
}

Shape Offset(const Shape& s, float d)
{
    return {[s, d](Vec2 p) { return s.sdf(p) - d; }, s.bounds.Grow(std::max(d, 0.f))};
}

Color Hex(const char* hex, float alpha)
{
    auto v = [&](int i) {
        // Setting bit 0x20 folds upper case to lower, so "F6" and "f6" both give 15 * 16 + 6 =
        // 246. Six hex digits are expected; nothing checks them.
        auto h = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        return static_cast<uint8_t>(h(hex[i]) * 16 + h(hex[i + 1]));
    };
    Color c = Color::FromRGBA8(v(0), v(2), v(4));
    c.a = alpha;
    return c;
}

Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float f)
{
    auto k = [f](float v) { return std::clamp(v * f, 0.f, 1.f); };
    return {k(c.r), k(c.g), k(c.b), c.a};
}

Canvas::Canvas(int w, int h) : m_W(w), m_H(h), m_Px(static_cast<size_t>(w) * h, Color::Clear()) {}

void Canvas::Fill(const Shape& s, Color c)
{
    // The margin leaves room for the soft edge, which extends past the shape's own bounds.
    Box b = s.bounds.Grow(2);
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    int x1 = std::min(m_W - 1, static_cast<int>(std::ceil(b.x1))), y1 = std::min(m_H - 1, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            // Coverage is taken at the pixel centre: a centre on the edge gets 0.5, and half a
            // pixel in or out gives 1 or 0.
            float cov = std::clamp(0.5f - s.sdf({x + 0.5f, y + 0.5f}), 0.f, 1.f);
            if (cov <= 0) continue;
            float sa = c.a * cov;
            Color& d = m_Px[static_cast<size_t>(y) * m_W + x];
            float oa = sa + d.a * (1 - sa);
            if (oa <= 0) continue;
            // Colours are stored without alpha multiplied in, so the weighted sum is divided by
            // the new alpha. Painting at alpha 0.5 on a clear pixel gives oa = 0.5 and leaves the
            // colour as it was. The check above keeps oa from being 0 here.
            d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
            d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
            d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
            d.a = oa;
        }
}

void Canvas::FillOutlined(const Shape& s, Color fill, Color outline, float width)
{
    // The line is centred on the shape's edge, half outside and half inside. It is painted as a
    // larger solid shape that the shrunken fill then covers, so a translucent fill would let the
    // outline colour show through.
    Fill(Offset(s, width / 2), outline);
    Fill(Offset(s, -width / 2), fill);
}

void Canvas::Blit(const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.m_H; ++sy)
    {
        int dy = y + sy;
        if (dy < 0 || dy >= m_H) continue;
        for (int sx = 0; sx < src.m_W; ++sx)
        {
            int dx = x + sx;
            if (dx < 0 || dx >= m_W) continue;
            m_Px[static_cast<size_t>(dy) * m_W + dx] = src.m_Px[static_cast<size_t>(sy) * src.m_W + sx];
        }
    }
}

Color Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_W || y >= m_H) return Color::Clear();
    return m_Px[static_cast<size_t>(y) * m_W + x];
}

std::vector<uint32_t> Canvas::RGBA8() const
{
    std::vector<uint32_t> out(m_Px.size());
    for (size_t i = 0; i < m_Px.size(); ++i)
    {
        const Color& c = m_Px[i];
        auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        uint8_t px[4] = {q(c.r), q(c.g), q(c.b), q(c.a)};
        // Clears the colour of invisible pixels, so leftover RGB under zero alpha does not reach
        // the output.
        if (px[3] == 0) px[0] = px[1] = px[2] = 0;
        // Copying bytes keeps R, G, B, A in memory order on any byte order, which is what
        // SDL_PIXELFORMAT_RGBA32 in SavePNG expects.
        std::memcpy(&out[i], px, 4);
    }
    return out;
}

bool Canvas::SavePNG(const std::string& path) const
{
    auto px = RGBA8();
    // The surface borrows px's memory and does not copy it, so px must stay alive until
    // SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), m_W, m_H, 32, m_W * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Written beside and renamed into place, so a reader never sees half a picture.
    std::string tmp = path + ".tmp";
    int rc = IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    return rc == 0 && std::rename(tmp.c_str(), path.c_str()) == 0;
}
}  // namespace rigs
