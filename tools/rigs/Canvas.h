#pragma once
// A small RGBA canvas for generated art: shapes are signed distance functions (pixels, y down),
// filled with one pixel of anti-aliasing and composited "over" what is already there.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace rigs
{
using platform::Color;
using platform::Vec2;

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(Vec2)>;

struct Box
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box Union(const Box& o) const;
};

struct Shape
{
    Sdf sdf;
    Box bounds;
};

Shape Circle(Vec2 c, float r);
Shape Ellipse(Vec2 c, float rx, float ry);
Shape Capsule(Vec2 a, Vec2 b, float r);
Shape Polyline(const std::vector<Vec2>& points, float r);
Shape Polygon(const std::vector<Vec2>& points);
Shape RoundBox(Vec2 c, Vec2 half, float radius);
// Points along an ellipse arc; angles in degrees, 0 = +x, 90 = down (y grows downward).
std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps = 24);

Shape Intersect(const Shape& a, const Shape& b);  // bounds of a
Shape Subtract(const Shape& a, const Shape& b);   // a without b
Shape Union(const Shape& a, const Shape& b);
Shape Offset(const Shape& s, float d);            // grown by d (shrunk when negative)

Color Hex(const char* rrggbb, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter

class Canvas
{
public:
    Canvas(int w, int h);
    int Width() const { return m_W; }
    int Height() const { return m_H; }

    void Fill(const Shape& s, Color c);
    // An outline of `width` pixels around the fill.
    void FillOutlined(const Shape& s, Color fill, Color outline, float width);
    // Copies `src` with its top-left at (x, y), replacing pixels.
    void Blit(const Canvas& src, int x, int y);
    // Alpha of the pixel (tests and bounds).
    Color At(int x, int y) const;

    std::vector<uint32_t> RGBA8() const;
    bool SavePNG(const std::string& path) const;

private:
    int m_W, m_H;
    std::vector<Color> m_Px;
};
}  // namespace rigs
