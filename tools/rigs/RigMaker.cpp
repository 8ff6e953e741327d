/*
 * Draws a fixed cast of characters from simple shapes and writes them as skeleton rigs with atlas
 * pictures, plus the prefab files that use them. WriteAllRigs drives it: for each character and
 * costume it draws the parts into an AtlasBuilder, packs and saves the page, then writes the rig
 * JSON and reads it back to check it. Region names tie the steps together, because DrawAtlas
 * creates the names that BuildRig refers to. Costume 0 yields two rigs from one page, a story rig
 * and an interrogation rig with loose arms.
 */
#include "RigMaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "platform/skeleton/SkeletonData.h"

namespace rigs
{
using Json = nlohmann::ordered_json;

const char* const kRigExtension = ".asset";
// Also the prefix by which the packer routes these files into its SKELETONDATA bundle, so a new
// folder name needs a matching packer rule.
const char* const kRigFolder = "SkeletonData";
const char* const kPrefabBundleFolder = "@spine";
const char* const kPrefabExtension = ".prefab";
const char* const kStoryPrefab = "spine/Prefab/Main Episode/UIMainCharacter";

namespace
{
enum class EyeStyle { Open, Happy, Wide, HalfLid, Closed, Sad, Angry };
enum class BrowStyle { Neutral, Raised, Angry, Sad, Flat };
enum class MouthStyle { Smile, OpenSmile, Frown, O, Flat, Grin, Wavy, Pout };

// Indexed by the enumerator's value, so the table must keep the order and length of the enum; the
// same holds for the two overloads below. The words end up in atlas region names such as
// "eye_happy".
const char* Name(EyeStyle s)
{
    static const char* n[] = {"open", "happy", "wide", "halflid", "closed", "sad", "angry"};
    return n[static_cast<int>(s)];
}
const char* Name(BrowStyle s)
{
    static const char* n[] = {"neutral", "raised", "angry", "sad", "flat"};
    return n[static_cast<int>(s)];
}
const char* Name(MouthStyle s)
{
    static const char* n[] = {"smile", "opensmile", "frown", "o", "flat", "grin", "wavy", "pout"};
    return n[static_cast<int>(s)];
}

struct Face
{
    // The number that names the attachments of the face in the rig, as in "eye_7", "eyebrow_7" and
    // "mouth_7". Several numbers may share one picture.
    int number;
    EyeStyle eye;
    BrowStyle brow;
    MouthStyle mouth;
    // Changes only the eye picture, which carries the cheeks too.
    bool blush = false;
};

struct Outfit
{
    Color main, trim;
    int pattern;  // 0 plain, 1 buttons, 2 sash
};

struct Character
{
    int code;
    Color skin, hair, iris;
    int hairStyle;  // 0 short spiky, 1 long side-swept, 2 ponytail with bangs, 3 parted bob
    // Scales the eye's half height of 33 pixels: 0.82 gives about 27, 1.1 gives about 36. The
    // width does not change.
    float eyeSquash;
    Outfit outfits[3];  // by costume number
    Color pants, shoes;
    // FaceFor relies on this order and needs at least one face numbered 10 or below. Number 1 must
    // exist, because the slots start on "eye_1", "eyebrow_1" and "mouth_1".
    std::vector<Face> faces;  // by face number, in number order
    // The first entry is the posture the story rig starts in, so the list must not be empty.
    std::vector<int> bodies;  // body posture numbers
};

using E = EyeStyle;
using B = BrowStyle;
using M = MouthStyle;

// Distinct looks per code; faces follow the numbers the story and the rooms ask for (closed or
// smiling eyes on the faces that do not blink, blush on the shy faces).
const std::vector<Character>& Characters()
{
    static const std::vector<Character> list = {
        {2, Hex("f6d7c0"), Hex("8a3b22"), Hex("3f8a4e"), 0, 1.0f,
         {{Hex("2b3a67"), Hex("f2f2f2"), 0}, {Hex("6d8fb0"), Hex("203040"), 1}, {Hex("1f1f24"), Hex("c23b3b"), 2}},
         Hex("2a2a33"), Hex("3b2418"),
         {{1, E::Open, B::Neutral, M::Smile}, {2, E::Happy, B::Raised, M::OpenSmile}, {3, E::Angry, B::Angry, M::Frown},
          {4, E::Sad, B::Sad, M::Frown}, {5, E::Wide, B::Raised, M::O}, {6, E::Closed, B::Neutral, M::Smile},
          {7, E::Open, B::Sad, M::Wavy, true}, {8, E::Happy, B::Neutral, M::Smile, true}},
         {0, 1, 2}},
        {3, Hex("fbe3d2"), Hex("e8c45a"), Hex("3b6fd0"), 1, 1.1f,
         {{Hex("2f6b45"), Hex("f4efe0"), 0}, {Hex("d98a3a"), Hex("fff4dc"), 1}, {Hex("f0f0f0"), Hex("2f6b45"), 2}},
         Hex("3d3a30"), Hex("5a3b22"),
         {{1, E::Open, B::Neutral, M::Smile}, {2, E::Happy, B::Raised, M::Grin}, {3, E::Angry, B::Angry, M::Pout},
          {4, E::Sad, B::Sad, M::Frown}, {5, E::Closed, B::Neutral, M::Smile}, {6, E::Wide, B::Raised, M::O},
          {7, E::HalfLid, B::Flat, M::Flat}, {8, E::Open, B::Sad, M::Wavy, true},
          {11, E::Open, B::Raised, M::OpenSmile}, {21, E::HalfLid, B::Angry, M::Frown}, {31, E::Wide, B::Sad, M::O},
          {41, E::Sad, B::Sad, M::Wavy}, {51, E::Happy, B::Raised, M::OpenSmile}},
         {0, 1, 2}},
        {4, Hex("efcfb4"), Hex("1d2233"), Hex("a3402c"), 2, 0.82f,
         {{Hex("5b3a78"), Hex("1a1a1a"), 0}, {Hex("2e2e2e"), Hex("b79cd6"), 1}, {Hex("8c2f5a"), Hex("f3d36b"), 2}},
         Hex("1c1c22"), Hex("101014"),
         {{1, E::Open, B::Flat, M::Flat}, {2, E::Open, B::Raised, M::Smile}, {3, E::Angry, B::Angry, M::Frown},
          {4, E::Sad, B::Sad, M::Frown}, {5, E::Closed, B::Flat, M::Flat}, {6, E::Happy, B::Neutral, M::Smile},
          {7, E::Closed, B::Angry, M::Frown}, {8, E::Wide, B::Raised, M::O}, {9, E::Open, B::Sad, M::Wavy, true},
          {10, E::Happy, B::Raised, M::Grin}},
         {0, 1, 2}},
        {5, Hex("f8dcc8"), Hex("c9ccd6"), Hex("d08a1c"), 3, 0.92f,
         {{Hex("7a2230"), Hex("e8d5a8"), 0}, {Hex("3a5a40"), Hex("e8d5a8"), 1}, {Hex("f3f0ea"), Hex("7a2230"), 2}},
         Hex("33282a"), Hex("241818"),
         {{1, E::Open, B::Neutral, M::Smile}, {2, E::Happy, B::Neutral, M::OpenSmile}, {3, E::Angry, B::Angry, M::Grin},
          {4, E::Sad, B::Sad, M::Pout}, {5, E::Wide, B::Raised, M::O}, {6, E::Open, B::Sad, M::Wavy, true},
          {7, E::HalfLid, B::Flat, M::Smile}, {8, E::Closed, B::Neutral, M::Smile}},
         {0, 1, 3, 4}},
    };
    return list;
}

const Color kLine = Hex("3a2626");
const Color kWhite = Hex("ffffff");

// ---- region art -------------------------------------------------------------------------
// Sizes of the face part pictures; every picture of one part has the same size so they swap
// in place.
constexpr int kEyeW = 280, kEyeH = 130, kBrowW = 300, kBrowH = 60, kMouthW = 140, kMouthH = 80;

// Region where y is above the line a-b (a.x < b.x).
Shape Above(Vec2 a, Vec2 b)
{
    Vec2 d = b - a;
    float len = d.Length();
    // A unit vector at right angles to a-b. For a = (0, 150) and b = (440, 150) it is (0, -1), so
    // a point at y = 100 gets -50 and counts as inside. Swapping the points selects the other
    // side, and equal points would divide by 0.
    Vec2 up{d.y / len, -d.x / len};
    // A half plane has no real bounds, so this box is simply larger than the canvases drawn here.
    // Use it as the second argument of Intersect or Subtract, which keep the first shape's bounds.
    return {[a, up](Vec2 p) { return -((p.x - a.x) * up.x + (p.y - a.y) * up.y); }, {-1e4f, -1e4f, 1e4f, 1e4f}};
}

// Paints back to front: white, iris, darker inner ring, pupil, highlight, then the upper lash. The
// iris is clipped to the white shrunk by 2 pixels, because the 4 pixel outline reaches that far
// inwards.
void OpenEye(Canvas& c, const Character& ch, Vec2 e, float rx, float ry, float irisR, float pupilR)
{
    Shape sclera = Ellipse(e, rx, ry);
    c.FillOutlined(sclera, kWhite, kLine, 4);
    c.Fill(Intersect(Circle(e + Vec2{0, 2}, irisR), Offset(sclera, -2)), ch.iris);
    c.Fill(Intersect(Circle(e + Vec2{0, 2}, irisR * 0.55f), sclera), Shade(ch.iris, 0.35f));
    c.Fill(Circle(e + Vec2{0, 2}, pupilR), Hex("1a1010"));
    c.Fill(Circle(e + Vec2{-irisR * 0.35f, -irisR * 0.35f}, std::max(4.f, irisR * 0.28f)), kWhite);
    // With y growing downward 270 degrees points up, so the arc from 195 to 345 runs over the top
    // of the eye.
    c.Fill(Polyline(Arc(e, rx + 1, ry + 1, 195, 345), 4.5f), kLine);
}

// A lid of skin over the part of the eye above the line a-b.
void Lid(Canvas& c, const Character& ch, Vec2 e, float rx, float ry, Vec2 a, Vec2 b)
{
    // Three pixels larger than the eye, so the skin also hides the outline, which reaches 2 pixels
    // past the edge.
    Shape eye = Ellipse(e, rx + 3, ry + 3);
    c.Fill(Intersect(eye, Above(a, b)), ch.skin);
    // The callers let the line start and end beyond the eye; the wider ellipse trims it, so the
    // lid's edge stops close to the eye.
    c.Fill(Intersect(Capsule(a, b, 4), Ellipse(e, rx + 6, ry + 6)), kLine);
}

void Eye(Canvas& c, const Character& ch, EyeStyle style, Vec2 e, bool left)
{
    float rx = 38, ry = 33 * ch.eyeSquash;
    float outer = left ? -1.f : 1.f;  // toward the outside of the face
    switch (style)
    {
    // The iris is capped at 23 pixels but shrinks for a flat eye so that it still fits. With the
    // smallest squash in the list, 0.82, ry - 3 is about 24, so the cap decides.
    case EyeStyle::Open: OpenEye(c, ch, e, rx, ry, std::min(ry - 3, 23.f), 10); break;
    // A larger white around a smaller iris (16 instead of 23) gives the startled look.
    case EyeStyle::Wide: OpenEye(c, ch, e, rx * 1.08f, ry * 1.22f, 16, 6); break;
    case EyeStyle::HalfLid:
        OpenEye(c, ch, e, rx, ry, std::min(ry - 3, 23.f), 10);
        Lid(c, ch, e, rx, ry, e + Vec2{-rx - 6, -1}, e + Vec2{rx + 6, -1});
        break;
    case EyeStyle::Angry:
    {
        OpenEye(c, ch, e, rx, ry, std::min(ry - 3, 23.f), 10);
        // The inner end lies lower than the outer one, so the lid slopes down toward the nose. The
        // Sad case uses the opposite slope.
        Vec2 in = e + Vec2{-outer * (rx + 6), -ry * 0.1f}, out = e + Vec2{outer * (rx + 6), -ry * 0.75f};
        // Lid hands its points to Above, which needs the smaller x first. For the left eye that is
        // the outer end, for the right eye the inner one, hence the swap.
        if (left) Lid(c, ch, e, rx, ry, out, in); else Lid(c, ch, e, rx, ry, in, out);
        break;
    }
    case EyeStyle::Sad:
    {
        OpenEye(c, ch, e, rx, ry, std::min(ry - 3, 22.f), 9);
        Vec2 in = e + Vec2{-outer * (rx + 6), -ry * 0.8f}, out = e + Vec2{outer * (rx + 6), -ry * 0.2f};
        if (left) Lid(c, ch, e, rx, ry, out, in); else Lid(c, ch, e, rx, ry, in, out);
        Vec2 t = e + Vec2{outer * rx * 0.7f, ry + 14};
        // A tear below the outer half of the eye: a circle with a triangle on top, merged into one
        // shape so that the translucent colour is not laid down twice where they overlap.
        c.Fill(Union(Circle(t, 7), Polygon({t + Vec2{-6, -3}, t + Vec2{0, -16}, t + Vec2{6, -3}})), Hex("8fd0ff", 0.9f));
        break;
    }
    // This arc passes through 270 degrees and bows upward. The Closed arc below runs from 20 to
    // 160 through 90, so it bows downward.
    case EyeStyle::Happy: c.Fill(Polyline(Arc(e + Vec2{0, 14}, rx * 0.9f, ry * 0.85f, 200, 340), 5), kLine); break;
    case EyeStyle::Closed:
        c.Fill(Polyline(Arc(e + Vec2{0, -10}, rx * 0.9f, ry * 0.55f, 20, 160), 5), kLine);
        c.Fill(Capsule(e + Vec2{outer * rx * 0.85f, 0}, e + Vec2{outer * (rx + 8), -8}, 3), kLine);
        break;
    }
}

Canvas EyesArt(const Character& ch, EyeStyle style, bool blush)
{
    Canvas c(kEyeW, kEyeH);
    // The blush is painted before the eyes so that they stay on top. Its ellipses cover x from 10
    // to 270, which keeps them inside the 280 pixel picture.
    if (blush)
        for (float s : {-1.f, 1.f})
        {
            Vec2 b{kEyeW / 2 + s * 98, 104};
            c.Fill(Ellipse(b, 32, 13), Hex("ff6f8e", 0.45f));
            for (int i = -1; i <= 1; ++i)
                c.Fill(Capsule(b + Vec2{i * 12.f - 4, 5}, b + Vec2{i * 12.f + 4, -5}, 2), Hex("e0506e", 0.7f));
        }
    // The eyes sit at x = 72 and 208. BlinkArt repeats these centres, so a change here has to be
    // made there as well or the blink will not cover the eyes.
    Eye(c, ch, style, {kEyeW / 2 - 68, 58}, true);
    Eye(c, ch, style, {kEyeW / 2 + 68, 58}, false);
    return c;
}

// Blink frames: 1 and 3 half closed, 2 closed.
Canvas BlinkArt(const Character& ch, int frame)
{
    Canvas c(kEyeW, kEyeH);
    for (bool left : {true, false})
    {
        Vec2 e{kEyeW / 2 + (left ? -68.f : 68.f), 58};
        if (frame == 2)
        {
            Eye(c, ch, EyeStyle::Closed, e, left);
            continue;
        }
        float rx = 38, ry = 33 * ch.eyeSquash;
        OpenEye(c, ch, e, rx, ry, std::min(ry - 3, 23.f), 10);
        // The lid ends below the middle of the eye, at 0.35 of its half height, so it covers
        // roughly the upper two thirds.
        Lid(c, ch, e, rx, ry, e + Vec2{-rx - 6, ry * 0.35f}, e + Vec2{rx + 6, ry * 0.35f});
    }
    return c;
}

Canvas BrowArt(const Character& ch, BrowStyle style)
{
    // One row per BrowStyle, in enum order, giving heights for the inner end, middle and outer end
    // of a brow. y grows downward, so the angry row 46, 32, 20 is lowest next to the nose.
    static const float y[][3] = {{36, 27, 34}, {25, 14, 23}, {46, 32, 20}, {18, 27, 38}, {32, 31, 32}};
    const float* k = y[static_cast<int>(style)];
    Canvas c(kBrowW, kBrowH);
    Color col = Shade(ch.hair, 0.6f);
    for (float s : {-1.f, 1.f})
    {
        float cx = kBrowW / 2 + s * 70;
        // Multiplying by s mirrors the brow, so the first height lands on the inner end on both
        // sides: x = 176 for the right brow and 124 for the left.
        c.Fill(Polyline({{cx - s * 44, k[0]}, {cx, k[1]}, {cx + s * 44, k[2]}}, 6), col);
    }
    return c;
}

Canvas MouthArt(MouthStyle style)
{
    Canvas c(kMouthW, kMouthH);
    const Color line = Hex("5a2626"), inside = Hex("7a2030"), tongue = Hex("e07a8a");
    Vec2 m{kMouthW / 2.f, kMouthH / 2.f};
    switch (style)
    {
    case MouthStyle::Smile: c.Fill(Polyline(Arc(m + Vec2{0, -18}, 30, 22, 25, 155), 4), line); break;
    case MouthStyle::OpenSmile:
    {
        // Cutting away what lies above the ellipse's middle leaves its lower half, a mouth with a
        // flat upper edge.
        Shape open = Subtract(Ellipse(m + Vec2{0, -8}, 32, 30), Above({0, m.y - 8}, {140, m.y - 8}));
        c.FillOutlined(open, inside, line, 4);
        // Clipped to the mouth shrunk by 3 pixels, so the tongue stays off the outline, which
        // reaches 2 pixels inwards.
        c.Fill(Intersect(Ellipse(m + Vec2{0, 14}, 17, 8), Offset(open, -3)), tongue);
        break;
    }
    case MouthStyle::Frown: c.Fill(Polyline(Arc(m + Vec2{0, 18}, 26, 18, 205, 335), 4), line); break;
    case MouthStyle::O: c.FillOutlined(Ellipse(m, 14, 18), inside, line, 4); break;
    case MouthStyle::Flat: c.Fill(Capsule(m + Vec2{-22, 0}, m + Vec2{22, 0}, 3.5f), line); break;
    case MouthStyle::Grin:
        c.FillOutlined(RoundBox(m, {34, 14}, 12), kWhite, line, 4);
        c.Fill(Capsule(m + Vec2{-30, 0}, m + Vec2{30, 0}, 1.5f), Hex("b0a0a0"));
        break;
    case MouthStyle::Wavy:
    {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 24; ++i)
        {
            float t = i / 24.f;
            // t runs from 0 to 1 and is multiplied by one and a half turns, so three half waves
            // spread over 60 pixels.
            pts.push_back({m.x - 30 + 60 * t, m.y + 6 * std::sin(t * 6.2832f * 1.5f)});
        }
        c.Fill(Polyline(pts, 3.5f), line);
        break;
    }
    case MouthStyle::Pout: c.FillOutlined(Ellipse(m + Vec2{0, 2}, 9, 7), Hex("d06a78"), line, 3); break;
    }
    return c;
}

Canvas TalkArt(int frame)
{
    // Half width and half height per talking frame. Frames count from 1 to 3; another number would
    // read outside the table.
    static const float size[][2] = {{18, 9}, {26, 21}, {22, 14}};
    Canvas c(kMouthW, kMouthH);
    Vec2 m{kMouthW / 2.f, kMouthH / 2.f};
    Shape open = Ellipse(m, size[frame - 1][0], size[frame - 1][1]);
    c.FillOutlined(open, Hex("7a2030"), Hex("5a2626"), 4);
    // The first frame is only 9 pixels in half height, so the tongue is left out there.
    if (frame >= 2) c.Fill(Intersect(Ellipse(m + Vec2{0, size[frame - 1][1] * 0.6f}, 14, 8), Offset(open, -3)), Hex("e07a8a"));
    return c;
}

constexpr int kHeadW = 420, kHeadH = 470;
Canvas HeadArt(const Character& ch)
{
    Canvas c(kHeadW, kHeadH);
    Color outline = Shade(ch.skin, 0.55f);
    // The ears come first so that the face, painted next, covers their inner part.
    for (float s : {-1.f, 1.f}) c.FillOutlined(Ellipse({kHeadW / 2 + s * 176, 250}, 26, 42), ch.skin, outline, 4);
    c.FillOutlined(Ellipse({kHeadW / 2.f, 240}, 180, 212), ch.skin, outline, 5);
    c.Fill(Polyline(Arc({kHeadW / 2.f, 296}, 7, 6, 30, 150, 8), 2.5f), Shade(ch.skin, 0.7f));
    return c;
}

constexpr int kHairBackW = 500, kHairBackH = 640;
Canvas HairBackArt(const Character& ch)
{
    Canvas c(kHairBackW, kHairBackH);
    // The style's extra piece is merged into the silhouette before painting, so one outline runs
    // around the whole and no line shows at the joint. HairFrontArt does the same.
    Shape s = Ellipse({250, 250}, 216, 232);
    switch (ch.hairStyle)
    {
    case 1: s = Union(s, RoundBox({250, 420}, {218, 205}, 70)); break;
    case 2: s = Union(s, Capsule({360, 170}, {445, 560}, 52)); break;
    case 3: s = Union(s, RoundBox({250, 370}, {224, 130}, 80)); break;
    // Style 0, the short hair, needs nothing beyond the base ellipse.
    default: break;
    }
    c.FillOutlined(s, Shade(ch.hair, 0.85f), Shade(ch.hair, 0.5f), 5);
    return c;
}

constexpr int kHairFrontW = 440, kHairFrontH = 250;
Canvas HairFrontArt(const Character& ch)
{
    Canvas c(kHairFrontW, kHairFrontH);
    const float cx = kHairFrontW / 2.f;
    // The upper half of an ellipse, cut at y = 150. It is the base for the styles below, which add
    // bangs, spikes or side locks to it.
    Shape cap = Intersect(Ellipse({cx, 150}, 206, 150), Above({0, 150}, {440, 150}));
    Shape s = cap;
    switch (ch.hairStyle)
    {
    case 0:  // short and spiky
        for (float x : {-120.f, -55.f, 10.f, 75.f})
            s = Union(s, Polygon({{cx + x - 45, 130}, {cx + x + 50, 130}, {cx + x + 15, 198}}));
        for (float sd : {-1.f, 1.f}) s = Union(s, Capsule({cx + sd * 190, 110}, {cx + sd * 196, 232}, 20));
        break;
    case 1:  // long, swept to one side
        s = Union(s, Polygon({{cx - 200, 140}, {cx + 200, 120}, {cx + 120, 175}, {cx - 20, 168}, {cx - 150, 205}}));
        for (float sd : {-1.f, 1.f}) s = Union(s, Capsule({cx + sd * 192, 110}, {cx + sd * 200, 245}, 22));
        break;
    case 2:  // straight bangs
        s = Union(s, RoundBox({cx, 165}, {196, 36}, 18));
        for (float sd : {-1.f, 1.f}) s = Union(s, Capsule({cx + sd * 190, 130}, {cx + sd * 192, 245}, 22));
        break;
    default:  // parted in the middle
        s = Union(s, Polygon({{cx - 8, 90}, {cx - 200, 150}, {cx - 196, 240}, {cx - 120, 175}}));
        s = Union(s, Polygon({{cx + 8, 90}, {cx + 200, 150}, {cx + 196, 240}, {cx + 120, 175}}));
        break;
    }
    c.FillOutlined(s, ch.hair, Shade(ch.hair, 0.5f), 5);
    // A translucent white streak, painted last so that it lies over the hair colour.
    c.Fill(Polyline(Arc({cx - 40, 70}, 70, 30, 200, 290, 10), 6), Hex("ffffff", 0.35f));
    return c;
}

constexpr int kTorsoW = 600, kTorsoH = 700;
// The shirt, neck and collar, without arms.
void Torso(Canvas& c, const Character& ch, const Outfit& o, float cx)
{
    Color outline = Shade(o.main, 0.5f);
    // The neck is painted first and the shirt covers its lower part. The trim triangle goes over
    // the shirt, and a smaller skin triangle on top turns it into a collar with an opening.
    c.FillOutlined(RoundBox({cx, 60}, {46, 70}, 20), ch.skin, Shade(ch.skin, 0.55f), 4);
    Shape shirt = Union(RoundBox({cx, 372}, {168, 280}, 70), Capsule({cx - 172, 140}, {cx + 172, 140}, 46));
    c.FillOutlined(shirt, o.main, outline, 5);
    c.FillOutlined(Polygon({{cx - 58, 96}, {cx + 58, 96}, {cx, 190}}), o.trim, outline, 4);
    c.Fill(Polygon({{cx - 30, 96}, {cx + 30, 96}, {cx, 150}}), ch.skin);
    if (o.pattern == 1)
        for (int i = 0; i < 4; ++i) c.FillOutlined(Circle({cx, 240.f + i * 90}, 11), o.trim, outline, 3);
    // Intersecting with the shirt keeps the slanted sash from sticking out past the shoulder or
    // the side.
    if (o.pattern == 2) c.Fill(Intersect(Capsule({cx - 170, 130}, {cx + 170, 560}, 30), shirt), o.trim);
    c.FillOutlined(RoundBox({cx, 612}, {160, 20}, 8), Shade(o.main, 0.6f), outline, 3);
}

// The points run from shoulder to hand: the hand is painted on the last one, over the end of the
// sleeve. The list must not be empty.
void Arm(Canvas& c, const Character& ch, const Outfit& o, std::vector<Vec2> pts)
{
    c.FillOutlined(Polyline(pts, 36), o.main, Shade(o.main, 0.5f), 5);
    c.FillOutlined(Circle(pts.back(), 32), ch.skin, Shade(ch.skin, 0.55f), 4);
}

Canvas BodyArt(const Character& ch, const Outfit& o, int posture)
{
    Canvas c(kTorsoW, kTorsoH);
    Torso(c, ch, o, kTorsoW / 2.f);
    // Shoulder points, both 175 pixels from the centre line at x = 300.
    const Vec2 sl{125, 135}, sr{475, 135};
    auto downLeft = [&] { Arm(c, ch, o, {sl, {102, 390}, {100, 600}}); };
    auto downRight = [&] { Arm(c, ch, o, {sr, {498, 390}, {500, 600}}); };
    switch (posture)
    {
    case 1: downLeft(); Arm(c, ch, o, {sr, {572, 360}, {455, 560}}); break;
    case 2: Arm(c, ch, o, {sl, {130, 400}, {282, 560}}); Arm(c, ch, o, {sr, {470, 400}, {318, 560}}); break;
    // The arms cross: the left hand ends at x = 420 and the right one at x = 180. The right arm is
    // painted second and therefore lies in front.
    case 3: Arm(c, ch, o, {sl, {96, 360}, {420, 330}}); Arm(c, ch, o, {sr, {504, 365}, {180, 362}}); break;
    case 4: downLeft(); Arm(c, ch, o, {sr, {560, 330}, {430, 118}}); break;
    // Posture 0 lands here with both arms hanging; so would a number without a case of its own.
    default: downLeft(); downRight(); break;
    }
    return c;
}

constexpr int kTorsoOnlyW = 420;
Canvas TorsoArt(const Character& ch, const Outfit& o)
{
    Canvas c(kTorsoOnlyW, kTorsoH);
    Torso(c, ch, o, kTorsoOnlyW / 2.f);
    return c;
}

constexpr int kArmW = 110, kArmH = 560;
Canvas ArmArt(const Character& ch, const Outfit& o)
{
    Canvas c(kArmW, kArmH);
    Arm(c, ch, o, {{55, 40}, {55, 420}});
    return c;
}

constexpr int kLegW = 130, kLegH = 820;
// Both leg slots show this one picture, so the shoe, set slightly right of the leg, points the
// same way on both.
Canvas LegArt(const Character& ch)
{
    Canvas c(kLegW, kLegH);
    c.FillOutlined(Capsule({65, 50}, {65, 735}, 52), ch.pants, Shade(ch.pants, 0.5f), 5);
    c.FillOutlined(Ellipse({72, 772}, 58, 34), ch.shoes, Shade(ch.shoes, 0.5f), 4);
    return c;
}

// ---- atlas --------------------------------------------------------------------------------
struct Packed
{
    std::string name;
    // Shared ownership lets a Packed be copied without copying its pixels.
    std::shared_ptr<Canvas> art;
    // The top-left corner on the page; meaningful only after Pack.
    int x = 0, y = 0;
};

// Collects named pictures and lays them out on one page. The order of calls is Add, then Pack,
// then Save and PageJson in either order; a picture added after Pack would stay at (0, 0) until
// Pack runs again.
class AtlasBuilder
{
public:
    void Add(const std::string& name, Canvas art)
    {
        // The first picture under a name is kept and later ones are dropped without an error.
        if (m_Index.count(name)) return;
        m_Index[name] = m_Regions.size();
        m_Regions.push_back({name, std::make_shared<Canvas>(std::move(art))});
    }
    bool Has(const std::string& name) const { return m_Index.count(name) > 0; }

    // Shelf packing, tallest first, 2 pixels apart.
    void Pack(int width)
    {
        std::vector<Packed*> order;
        // Only pointers are sorted, so m_Regions stays in the order of adding, which is the order
        // PageJson lists. The pointers hold because nothing is added during the loop.
        for (auto& r : m_Regions) order.push_back(&r);
        // The stable sort keeps pictures of equal height in the order they were added, so the same
        // input gives the same page.
        std::stable_sort(order.begin(), order.end(),
                         [](const Packed* a, const Packed* b) { return a->art->Height() > b->art->Height(); });
        int x = 0, y = 0, shelf = 0;
        for (Packed* r : order)
        {
            // Starts a new shelf when the picture does not fit. On a 2048 page, after a leg (130
            // wide, 820 high) and three bodies (600 wide), x is 1938, so a 420 wide torso moves to
            // x = 0, y = 822. A picture must not be wider than the page: the test would start a
            // new shelf, but the picture would still overrun.
            if (x + r->art->Width() > width)
            {
                x = 0;
                y += shelf + 2;
                shelf = 0;
            }
            r->x = x;
            r->y = y;
            x += r->art->Width() + 2;
            shelf = std::max(shelf, r->art->Height());
        }
        m_Width = width;
        // Rounds the height up to a multiple of 4: 1001 becomes 1004 and 1000 stays 1000.
        m_Height = (y + shelf + 3) / 4 * 4;
    }

    bool Save(const std::string& path) const
    {
        // The page starts fully transparent, so the gaps between pictures stay clear.
        Canvas page(m_Width, m_Height);
        for (auto& r : m_Regions) page.Blit(*r.art, r.x, r.y);
        return page.SavePNG(path);
    }

    Json PageJson(const std::string& file) const
    {
        Json regions = Json::array();
        for (auto& r : m_Regions)
            regions.push_back({{"name", r.name}, {"x", r.x}, {"y", r.y}, {"w", r.art->Width()}, {"h", r.art->Height()}});
        return {{"file", file}, {"width", m_Width}, {"height", m_Height}, {"regions", regions}};
    }

private:
    std::vector<Packed> m_Regions;
    std::map<std::string, size_t> m_Index;
    int m_Width = 0, m_Height = 0;
};

// The suffix keeps a blushing picture apart from the plain one of the same style: "eye_open" and
// "eye_open_blush" are separate regions.
std::string EyeRegion(const Face& f) { return std::string("eye_") + Name(f.eye) + (f.blush ? "_blush" : ""); }
std::string BrowRegion(const Face& f) { return std::string("brow_") + Name(f.brow); }
std::string MouthRegion(const Face& f) { return std::string("mouth_") + Name(f.mouth); }

// Every picture of a character in one costume; the costume-free page also carries the
// interrogation rig's loose torso and arms.
void DrawAtlas(AtlasBuilder& atlas, const Character& ch, int costume)
{
    const Outfit& o = ch.outfits[costume];
    atlas.Add("hair_back", HairBackArt(ch));
    atlas.Add("head", HeadArt(ch));
    atlas.Add("hair_front", HairFrontArt(ch));
    atlas.Add("leg", LegArt(ch));
    // The outfit shows only in the bodies, the torso and the arm. The rest is drawn alike for
    // every costume, so that each page is complete by itself.
    for (int b : ch.bodies) atlas.Add("body_" + std::to_string(b), BodyArt(ch, o, b));
    if (costume == 0)
    {
        atlas.Add("torso", TorsoArt(ch, o));
        atlas.Add("arm", ArmArt(ch, o));
    }
    for (const Face& f : ch.faces)
    {
        // Add would drop a repeated name anyway, but only after the picture had been drawn. Faces
        // do share parts: faces 2 and 51 of character 3 both use "eye_happy".
        if (!atlas.Has(EyeRegion(f))) atlas.Add(EyeRegion(f), EyesArt(ch, f.eye, f.blush));
        if (!atlas.Has(BrowRegion(f))) atlas.Add(BrowRegion(f), BrowArt(ch, f.brow));
        if (!atlas.Has(MouthRegion(f))) atlas.Add(MouthRegion(f), MouthArt(f.mouth));
    }
    // Two pictures are enough for three blink steps, since the first and third look the same;
    // BuildRig points both at "blink_half".
    atlas.Add("blink_half", BlinkArt(ch, 1));
    atlas.Add("blink_closed", BlinkArt(ch, 2));
    for (int i = 1; i <= 3; ++i) atlas.Add("talk_" + std::to_string(i), TalkArt(i));
}

// ---- rig JSON -----------------------------------------------------------------------------
// Placement of the parts, in skeleton space (y up, feet at 0). The character fills a view of
// 860 x 2032 units.
constexpr float kHipY = 800, kHeadY = 600;  // head bone above the torso bone

Json Att(const std::string& region, float x, float y, float rotation = 0)
{
    Json a = {{"region", region}, {"x", x}, {"y", y}};
    // A zero rotation is left out of the JSON, so a reader has to treat a missing value as 0.
    if (rotation != 0) a["rotation"] = rotation;
    return a;
}

Json Slot(const std::string& name, const std::string& bone, const std::string& attachment, bool hidden = false)
{
    Json s = {{"name", name}, {"bone", bone}};
    if (!attachment.empty()) s["attachment"] = attachment;
    // The attachment is still set, but the colour is zero in all channels, so the slot starts out
    // invisible.
    if (hidden) s["color"] = "00000000";
    return s;
}

const Face& FaceFor(const Character& ch, int number)
{
    for (const Face& f : ch.faces)
        if (f.number == number) return f;
    // Numbers a character has no design for reuse its base faces in turn.
    int base = 0;
    // Counts the faces numbered up to 10, which come first in the list. Character 2 has 8 of them,
    // so number 11 gives (11 - 1) % 8 = 2, the third entry, which is face 3. The number must be at
    // least 1.
    for (const Face& f : ch.faces)
        if (f.number <= 10) ++base;
    return ch.faces[(number - 1) % base];
}

Json Keys(std::initializer_list<std::pair<float, float>> keys)
{
    Json list = Json::array();
    for (auto [t, v] : keys) list.push_back({{"time", t}, {"value", v}});
    return list;
}

Json Moves(std::initializer_list<std::tuple<float, float, float>> keys)
{
    Json list = Json::array();
    for (auto [t, x, y] : keys) list.push_back({{"time", t}, {"x", x}, {"y", y}});
    return list;
}

Json Events(std::initializer_list<std::pair<float, const char*>> events)
{
    Json list = Json::array();
    for (auto [t, n] : events) list.push_back({{"time", t}, {"name", n}});
    return list;
}

// The interrogation actions: each shows the action face ("face"), starts the lips ("talking")
// and hands the rig back to its talking loop at its end ("end").
Json InterrogationAnimations()
{
    // The bone tracks start and end at 0, so going from one action to the next causes no jump. The
    // "end" event must sit exactly at the duration, because Check compares the two for equality.
    // Check also lists these five names, so a new action should be added there.
    Json a = Json::object();
    a["talking"] = {{"duration", 2.0},
                    {"bones",
                     {{"head", {{"rotate", Keys({{0, 0}, {0.5f, 2}, {1, 0}, {1.5f, -2}, {2, 0}})}}},
                      {"torso", {{"translate", Moves({{0, 0, 0}, {1, 0, 6}, {2, 0, 0}})}}},
                      {"arm_l", {{"rotate", Keys({{0, 0}, {1, -3}, {2, 0}})}}},
                      {"arm_r", {{"rotate", Keys({{0, 0}, {1, 3}, {2, 0}})}}}}},
                    {"events", Events({{0.1f, "face"}, {0.2f, "talking"}, {2.0f, "end"}})}};
    a["hands"] = {{"duration", 1.6},
                  {"bones",
                   {{"arm_l", {{"rotate", Keys({{0, 0}, {0.35f, -150}, {1.1f, -150}, {1.6f, 0}})}}},
                    {"arm_r", {{"rotate", Keys({{0, 0}, {0.35f, 150}, {1.1f, 150}, {1.6f, 0}})}}},
                    {"head", {{"rotate", Keys({{0, 0}, {0.35f, 4}, {1.1f, -4}, {1.6f, 0}})}}}}},
                  {"events", Events({{0.15f, "face"}, {0.3f, "talking"}, {1.6f, "end"}})}};
    a["kick"] = {{"duration", 1.4},
                 {"bones",
                  {{"leg_r", {{"rotate", Keys({{0, 0}, {0.4f, 24}, {0.7f, 24}, {1.2f, 0}})}}},
                   {"torso", {{"rotate", Keys({{0, 0}, {0.4f, -6}, {0.7f, -6}, {1.2f, 0}})}}},
                   {"arm_l", {{"rotate", Keys({{0, 0}, {0.4f, -35}, {1.2f, 0}})}}}}},
                 {"events", Events({{0.1f, "face"}, {0.35f, "talking"}, {1.4f, "end"}})}};
    a["snood"] = {{"duration", 1.5},
                  {"bones",
                   {{"head", {{"rotate", Keys({{0, 0}, {0.4f, -12}, {1.1f, -12}, {1.5f, 0}})},
                              {"translate", Moves({{0, 0, 0}, {0.4f, 0, -12}, {1.1f, 0, -12}, {1.5f, 0, 0}})}}},
                    {"torso", {{"rotate", Keys({{0, 0}, {0.4f, -5}, {1.1f, -5}, {1.5f, 0}})}}},
                    {"arm_r", {{"rotate", Keys({{0, 0}, {0.4f, 125}, {1.1f, 125}, {1.5f, 0}})}}}}},
                  {"events", Events({{0.15f, "face"}, {0.3f, "talking"}, {1.5f, "end"}})}};
    // Written out by hand because Keys cannot attach a curve. The stepped key holds the raised arm
    // at 160 until 0.42, where it snaps to -25 instead of sweeping down.
    Json whip = Json::array();
    whip.push_back({{"time", 0}, {"value", 0}});
    whip.push_back({{"time", 0.3}, {"value", 160}, {"curve", "stepped"}});
    whip.push_back({{"time", 0.42}, {"value", -25}});
    whip.push_back({{"time", 1.0}, {"value", 0}});
    a["whip"] = {{"duration", 1.2},
                 {"bones",
                  {{"arm_r", {{"rotate", whip}}},
                   {"torso", {{"rotate", Keys({{0, 0}, {0.3f, -6}, {0.45f, 4}, {1.0f, 0}})}}}}},
                 {"events", Events({{0.1f, "face"}, {0.45f, "talking"}, {1.2f, "end"}})}};
    return a;
}

Json IdleAnimation()
{
    return {{"duration", 3.0},
            {"bones",
             // Breathing as a small rise and a head bob, without turning or stretching: parts drawn
             // upright at their own size take the renderer's fastest path on every frame.
             {{"torso", {{"translate", Moves({{0, 0, 0}, {1.5f, 0, 4}, {3, 0, 0}})}}},
              {"head", {{"translate", Moves({{0, 0, 0}, {1.5f, 0, 3}, {3, 0, 0}})}}}}},
            {"events", Events({{3.0f, "end"}})}};
}

// Turns one character into a complete rig. The atlas must be packed already, since its positions
// are copied into the JSON, and it must hold every region named below: "torso" and "arm" exist
// only on the page of costume 0, which is why only that costume gets an interrogation rig.
Json BuildRig(const Character& ch, int costume, bool interrogation, const AtlasBuilder& atlas,
              const std::string& pageFile, const std::string& name)
{
    Json rig;
    rig["skeleton"] = {{"name", name}, {"width", 860}, {"height", 2032}};
    rig["atlas"] = {{"pages", Json::array({atlas.PageJson(pageFile)})}};

    Json bones = Json::array();
    bones.push_back({{"name", "root"}});
    bones.push_back({{"name", "torso"}, {"parent", "root"}, {"y", kHipY}});
    // Positions are relative to the parent bone, so the head ends up at 800 + 600 = 1400 above the
    // feet.
    bones.push_back({{"name", "head"}, {"parent", "torso"}, {"y", kHeadY}});
    bones.push_back({{"name", "leg_l"}, {"parent", "root"}, {"x", -62}, {"y", kHipY}});
    bones.push_back({{"name", "leg_r"}, {"parent", "root"}, {"x", 62}, {"y", kHipY}});
    if (interrogation)
    {
        // Arm bones exist only here because the story bodies have their arms painted into the
        // picture.
        bones.push_back({{"name", "arm_l"}, {"parent", "torso"}, {"x", -178}, {"y", 555}, {"rotation", -6}});
        bones.push_back({{"name", "arm_r"}, {"parent", "torso"}, {"x", 178}, {"y", 555}, {"rotation", 6}});
    }
    rig["bones"] = bones;

    // The slots are listed from back to front: the back hair comes first and the front hair last.
    // Moving an entry changes what covers what.
    Json slots = Json::array();
    slots.push_back(Slot("hair_back", "head", "hair_back"));
    slots.push_back(Slot("leg_l", "leg_l", "leg"));
    slots.push_back(Slot("leg_r", "leg_r", "leg"));
    // "body" is an attachment name that maps to the "torso" region further down; the story rig
    // starts with its first posture, for example "body_0".
    slots.push_back(Slot("body", "torso", interrogation ? "body" : "body_" + std::to_string(ch.bodies.front())));
    if (interrogation)
    {
        slots.push_back(Slot("arm_l", "arm_l", "arm"));
        slots.push_back(Slot("arm_r", "arm_r", "arm"));
    }
    slots.push_back(Slot("head", "head", "head"));
    slots.push_back(Slot("eye", "head", "eye_1"));
    // Hidden overlays follow the slots they cover: the blink lies over the eye, the action face
    // over both, and the talking mouth over all the other mouths.
    slots.push_back(Slot("blink_eye", "head", "blink_eye_1", true));
    if (interrogation) slots.push_back(Slot("face_eye", "head", "eye_1", true));
    slots.push_back(Slot("eyebrow", "head", "eyebrow_1"));
    if (interrogation) slots.push_back(Slot("face_eyebrow", "head", "eyebrow_1", true));
    slots.push_back(Slot("mouth", "head", "mouth_1"));
    if (interrogation) slots.push_back(Slot("face_mouth", "head", "mouth_1", true));
    slots.push_back(Slot("talk_mouth", "head", "talk_mouth_1", true));
    slots.push_back(Slot("hair_front", "head", "hair_front"));
    rig["slots"] = slots;

    // Face part placement on the head bone.
    const float eyeY = 215, browY = 300, mouthY = 95;
    // Maps slot to attachment name to picture and place. The attachment name is what the game asks
    // for, while the region name is the picture on the page, and the two often differ.
    Json skin = Json::object();
    skin["hair_back"] = {{"hair_back", Att("hair_back", 0, 250)}};
    skin["head"] = {{"head", Att("head", 0, 225)}};
    skin["hair_front"] = {{"hair_front", Att("hair_front", 0, 420)}};
    skin["leg_l"] = {{"leg", Att("leg", 0, -400)}};
    skin["leg_r"] = {{"leg", Att("leg", 0, -400)}};
    Json body = Json::object();
    if (interrogation)
        body["body"] = Att("torso", 0, 290);
    else
        for (int b : ch.bodies) body["body_" + std::to_string(b)] = Att("body_" + std::to_string(b), 0, 290);
    skin["body"] = body;
    if (interrogation)
    {
        skin["arm_l"] = {{"arm", Att("arm", 0, -265)}};
        skin["arm_r"] = {{"arm", Att("arm", 0, -265)}};
    }

    // Face numbers: the story rig has the character's own numbers; the interrogation rig's
    // action faces run 1 to 11 (the rooms show face 12 as 11).
    std::vector<int> numbers;
    if (interrogation)
        for (int n = 1; n <= 11; ++n) numbers.push_back(n);
    else
        for (const Face& f : ch.faces) numbers.push_back(f.number);
    Json eyes = Json::object(), brows = Json::object(), mouths = Json::object();
    for (int n : numbers)
    {
        const Face& f = FaceFor(ch, n);
        std::string k = std::to_string(n);
        // For character 2 and number 7 this makes "eye_7" show the region "eye_open_blush".
        // Another number with the same style would point at the same picture.
        eyes["eye_" + k] = Att(EyeRegion(f), 0, eyeY);
        brows["eyebrow_" + k] = Att(BrowRegion(f), 0, browY);
        mouths["mouth_" + k] = Att(MouthRegion(f), 0, mouthY);
    }
    skin["eye"] = eyes;
    skin["eyebrow"] = brows;
    skin["mouth"] = mouths;
    if (interrogation)
    {
        // The action slots offer the same attachments as the base slots, so an action face can lie
        // over the normal one under the same number.
        skin["face_eye"] = eyes;
        skin["face_eyebrow"] = brows;
        skin["face_mouth"] = mouths;
    }
    // The steps run half closed, closed, half closed, so playing 1 to 3 shuts the eye and opens it
    // again.
    skin["blink_eye"] = {{"blink_eye_1", Att("blink_half", 0, eyeY)},
                         {"blink_eye_2", Att("blink_closed", 0, eyeY)},
                         {"blink_eye_3", Att("blink_half", 0, eyeY)}};
    skin["talk_mouth"] = {{"talk_mouth_1", Att("talk_1", 0, mouthY)},
                          {"talk_mouth_2", Att("talk_2", 0, mouthY)},
                          {"talk_mouth_3", Att("talk_3", 0, mouthY)}};
    rig["skin"] = skin;
    // Declares the event names that the animations use; an event with a new name in an animation
    // belongs here too.
    rig["events"] = {{"face", Json::object()}, {"talking", Json::object()}, {"end", Json::object()}};
    // The double braces make an object with the single key "idle", the name the story prefab
    // plays.
    rig["animations"] = interrogation ? InterrogationAnimations() : Json{{"idle", IdleAnimation()}};
    (void)costume;
    return rig;
}

// Reads a written rig back and checks what the game looks up by name.
std::string Check(const std::string& path, const Character& ch, bool interrogation)
{
    // Returns an empty string when the rig is in order, otherwise the first problem found, led by
    // the path.
    std::string error;
    auto data = platform::skeleton::SkeletonData::LoadFile(path, &error);
    if (!data) return path + ": " + error;
    auto need = [&](const std::string& slot, const std::string& att) -> std::string {
        // Attachments are looked up by slot index, so the slot has to be found before the
        // attachment can be asked for.
        int s = data->FindSlotIndex(slot);
        if (s < 0) return path + ": no slot " + slot;
        if (!att.empty() && !data->FindAttachment(s, att)) return path + ": slot " + slot + " lacks " + att;
        return {};
    };
    std::vector<std::pair<std::string, std::string>> wanted;
    for (int i = 1; i <= 3; ++i)
    {
        wanted.push_back({"talk_mouth", "talk_mouth_" + std::to_string(i)});
        wanted.push_back({"blink_eye", "blink_eye_" + std::to_string(i)});
    }
    if (interrogation)
    {
        for (int n = 1; n <= 11; ++n)
        {
            wanted.push_back({"face_eye", "eye_" + std::to_string(n)});
            wanted.push_back({"face_eyebrow", "eyebrow_" + std::to_string(n)});
            wanted.push_back({"face_mouth", "mouth_" + std::to_string(n)});
        }
        for (const char* a : {"talking", "hands", "kick", "snood", "whip"})
        {
            const auto* anim = data->FindAnimation(a);
            if (!anim) return path + ": no animation " + a;
            bool end = false;
            // The time must match the duration exactly; an event slightly before the end does not
            // count.
            for (auto& e : anim->events) end = end || (e.data->name == "end" && e.time == anim->duration);
            if (!end) return path + ": animation " + a + " has no \"end\" event at its end";
        }
    }
    else
    {
        for (const Face& f : ch.faces)
        {
            wanted.push_back({"eye", "eye_" + std::to_string(f.number)});
            wanted.push_back({"eyebrow", "eyebrow_" + std::to_string(f.number)});
            wanted.push_back({"mouth", "mouth_" + std::to_string(f.number)});
        }
        for (int b : ch.bodies) wanted.push_back({"body", "body_" + std::to_string(b)});
    }
    for (auto& [slot, att] : wanted)
        if (auto e = need(slot, att); !e.empty()) return e;
    return {};
}

// Writes beside the target and renames, with the stream closed by the inner scope first. On
// failure a file already at the path keeps its old content.
bool WriteText(const std::string& path, const std::string& text)
{
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}
}  // namespace

// The rig templates of the "Spine" bundle: the story rig takes any character's skeleton at run
// time; each interrogation rig carries its own. The rig's feet sit at the bottom of the
// character camera's 860 x 2032 view (the camera looks at the middle).
Json StoryPrefab()
{
    // The offset of -1016 is half of the view height of 2032, which moves the rig's feet from the
    // middle of the view to its bottom edge. No skeleton is named here, and "idle" has to match
    // the animation that BuildRig gives the story rig.
    return {{"name", "UIMainCharacter"},
            {"position", {0, -1016}},
            {"components",
             {{{"type", "SkeletonAnimation"}, {"animationName", "idle"}, {"loop", true}},
              {{"type", "UIStorySpineCharacter"},
               {"m_Zoomed_Size", 1.2},
               {"m_BlinkDuration", 0.06},
               {"m_MouthSpeed", 0.07},
               {"m_MIN_BLINK", 1.8},
               {"m_MAX_BLINK", 4.2}}}}};
}

Json InterrogationPrefab(int code)
{
    // The skeleton is named by folder and rig name without the ".asset" ending. "talking" must
    // stay a key of InterrogationAnimations.
    return {{"name", "character_" + std::to_string(code) + "_Interrogate"},
            {"position", {0, -1016}},
            {"components",
             {{{"type", "SkeletonAnimation"},
               {"skeletonData", std::string(kRigFolder) + "/" + InterrogationRigName(code)},
               {"animationName", "talking"},
               {"loop", true}},
              {{"type", "UISpineCharacterMouthAnimation"}, {"blinkDuration", 0.06}}}}};
}

std::vector<int> CharacterCodes()
{
    std::vector<int> codes;
    for (const Character& ch : Characters()) codes.push_back(ch.code);
    return codes;
}

std::string StoryRigName(int code, int costume)
{
    // Costume 0 has no number in its name: code 3 gives "char_3_SkeletonData" for costume 0 and
    // "char_3_2_SkeletonData" for costume 2.
    return costume == 0 ? "char_" + std::to_string(code) + "_SkeletonData"
                        : "char_" + std::to_string(code) + "_" + std::to_string(costume) + "_SkeletonData";
}

std::string InterrogationRigName(int code) { return "char_" + std::to_string(code) + "_Interrogate_SkeletonData"; }

// Stops at the first failure, returns false and leaves the files written so far in place. Both
// pointers may be null. `written` receives paths relative to the folder, in the order of writing.
bool WriteAllRigs(const std::string& folder, std::vector<std::string>* written, std::string* error)
{
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    fs::path dir = fs::path(folder) / kRigFolder;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
    auto rel = [](const std::string& file) { return std::string(kRigFolder) + "/" + file; };

    for (const Character& ch : Characters())
    {
        // The range matches the three entries of Character::outfits.
        for (int costume = 0; costume <= 2; ++costume)
        {
            AtlasBuilder atlas;
            DrawAtlas(atlas, ch, costume);
            // Has to come before Save and BuildRig, which both read the positions it assigns.
            atlas.Pack(2048);
            std::string name = StoryRigName(ch.code, costume);
            std::string png = name + ".png";
            if (!atlas.Save((dir / png).string())) return fail("cannot write " + (dir / png).string());
            if (written) written->push_back(rel(png));

            // The second rig shares the page of costume 0, so both rigs name the same PNG and no
            // extra picture is written.
            std::vector<std::pair<std::string, bool>> rigsOfPage = {{name, false}};
            if (costume == 0) rigsOfPage.push_back({InterrogationRigName(ch.code), true});
            for (auto& [rigName, interrogation] : rigsOfPage)
            {
                Json rig = BuildRig(ch, costume, interrogation, atlas, png, rigName);
                std::string file = rigName + kRigExtension;
                std::string path = (dir / file).string();
                if (!WriteText(path, rig.dump(1) + "\n")) return fail("cannot write " + path);
                // Checks the file as read back from disk, not the JSON in memory, so a rig the
                // skeleton loader cannot read ends the run here. A rig is listed as written only
                // after it passes.
                if (auto e = Check(path, ch, interrogation); !e.empty()) return fail(e);
                if (written) written->push_back(rel(file));
            }
        }
    }

    // "@spine/" names the bundle outright: the asset paths themselves start in lower case.
    std::vector<std::pair<std::string, Json>> prefabs = {{std::string(kStoryPrefab) + kPrefabExtension, StoryPrefab()}};
    for (const Character& ch : Characters())
        prefabs.push_back({InterrogationPrefabPath(ch.code) + kPrefabExtension, InterrogationPrefab(ch.code)});
    for (auto& [asset, prefab] : prefabs)
    {
        // Gives paths such as "@spine/spine/Prefab/Main Episode/UIMainCharacter.prefab". The
        // packer strips the first part and uses the rest as the asset path. Its "Spine/" rule is
        // case-sensitive and would not match the lower-case start.
        fs::path path = fs::path(folder) / kPrefabBundleFolder / asset;
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail("cannot create " + path.parent_path().string() + ": " + ec.message());
        if (!WriteText(path.string(), prefab.dump(1) + "\n")) return fail("cannot write " + path.string());
        if (written) written->push_back(std::string(kPrefabBundleFolder) + "/" + asset);
    }
    return true;
}

// The path has no extension; WriteAllRigs adds kPrefabExtension when it writes the file.
std::string InterrogationPrefabPath(int code)
{
    return "spine/Prefab/Interrogate/character_" + std::to_string(code) + "_Interrogate";
}
}  // namespace rigs
