/*
 * Plain value types for points, colours, rectangles and 2D transforms, with their arithmetic
 * inline. Operators return new values and leave their operands alone, and Affine2D uses Vec2 for
 * the points and directions it maps.
 */
#pragma once
// Small value types shared by the runtime, the renderer and the UI.
#include <cmath>
#include <cstdint>

namespace platform
{
struct Vec2
{
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3
{
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 XY() const { return {x, y}; }
};

struct Color
{
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // Multiplies channel by channel, alpha included, so the default opaque white leaves the other
    // colour unchanged.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner in the space it belongs to
    // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
    // in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine transform: [a c tx; b d ty].
struct Affine2D
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With t (10, 0), 90 degrees and s (2, 2), the point
    // (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    static Affine2D TRS(Vec2 t, float rotationDeg, Vec2 s)
    {
        float r = rotationDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The product applies o first and this transform second, so swapping the operands changes the
    // result.
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and offsets.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
        // identity is returned instead of dividing by zero.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        // The new translation uses the already inverted a to d. For scale 2 and tx 10, r.a is 0.5
        // and r.tx is -5, which takes 10 back to 0.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

// t is not clamped: Lerp(0, 10, 1.5) gives 15. Combine with Clamp01 to stay between the ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
}  // namespace platform
