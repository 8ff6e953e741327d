// The generated demo rigs: the attachment name runs and animation events the characters are
// driven by, and an off-screen render of a rig through a character camera.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "RigMaker.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::skeleton;

namespace
{
// The rigs the build generated for the content packer (the `rigs` target).
const std::string& RigFolder()
{
    static const std::string folder = std::string(GAME_BINARY_DIR) + "/generated-content/" + rigs::kRigFolder;
    return folder;
}

SkeletonDataPtr LoadRig(const std::string& name)
{
    return SkeletonData::LoadFile(RigFolder() + "/" + name + rigs::kRigExtension);
}

// A run of numbered attachment names read upward from `first` until the first one missing.
std::vector<int> NameRun(const SkeletonData& data, const std::string& slot, const std::string& prefix, int first, int step = 1)
{
    std::vector<int> out;
    int s = data.FindSlotIndex(slot);
    for (int n = first; data.FindAttachment(s, prefix + std::to_string(n)); n += step) out.push_back(n);
    return out;
}
}  // namespace

TEST(GeneratedRigs, StoryRigsCarryTheNamedPartRuns)
{
    struct Case
    {
        int code;
        std::vector<int> faces;   // eyebrow, eye and mouth numbers
        std::vector<int> bodies;
    };
    const Case cases[] = {
        {2, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 11, 21, 31, 41, 51}, {0, 1, 2}},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2}},
        {5, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 3, 4}},
    };
    for (const Case& c : cases)
    {
        for (int costume : {0, 1, 2})
        {
            std::string name = rigs::StoryRigName(c.code, costume);
            auto data = LoadRig(name);
            ASSERT_TRUE(data) << name;
            for (const char* part : {"eyebrow", "eye", "mouth"})
            {
                std::string prefix = std::string(part) + "_";
                auto run = NameRun(*data, part, prefix, 1);
                if (c.code == 3)
                    for (int n : NameRun(*data, part, prefix, 11, 10)) run.push_back(n);
                EXPECT_EQ(run, c.faces) << name << " " << part;
            }
            auto bodies = NameRun(*data, "body", "body_", 0);
            if (c.code == 5)
                for (int n : NameRun(*data, "body", "body_", 3)) bodies.push_back(n);
            EXPECT_EQ(bodies, c.bodies) << name;
            EXPECT_EQ(NameRun(*data, "blink_eye", "blink_eye_", 1), (std::vector<int>{1, 2, 3})) << name;
            EXPECT_EQ(NameRun(*data, "talk_mouth", "talk_mouth_", 1), (std::vector<int>{1, 2, 3})) << name;
            // Blink frames and lips start hidden.
            EXPECT_EQ(data->FindSlot("blink_eye")->color.a, 0.f);
            EXPECT_EQ(data->FindSlot("talk_mouth")->color.a, 0.f);
        }
    }
}

TEST(GeneratedRigs, InterrogationActionsCarryFaceTalkingAndEndEvents)
{
    for (int code : rigs::CharacterCodes())
    {
        auto data = LoadRig(rigs::InterrogationRigName(code));
        ASSERT_TRUE(data);
        for (const char* slot : {"blink_eye", "eye", "eyebrow", "mouth", "face_eye", "face_eyebrow", "face_mouth", "talk_mouth"})
            EXPECT_TRUE(data->FindSlot(slot)) << code << " " << slot;
        EXPECT_EQ(NameRun(*data, "face_eye", "eye_", 1).size(), 11u);
        EXPECT_EQ(NameRun(*data, "face_mouth", "mouth_", 1).size(), 11u);
        EXPECT_EQ(NameRun(*data, "face_eyebrow", "eyebrow_", 1).size(), 11u);

        for (const char* action : {"talking", "hands", "kick", "snood", "whip"})
        {
            AnimationState state(data);
            std::vector<std::string> names;
            double endAt = -1;
            state.OnEvent.Subscribe([&](TrackEntry& e, const EventData& ev) {
                names.push_back(ev.name);
                if (ev.name == "end") endAt = e.trackTime;
            });
            ASSERT_TRUE(state.SetAnimation(0, action, false)) << action;
            for (int i = 0; i < 64 * 3; ++i) state.Update(1.0f / 64);
            EXPECT_EQ(names, (std::vector<std::string>{"face", "talking", "end"})) << code << " " << action;
            EXPECT_NEAR(endAt, state.GetCurrent(0)->Duration(), 1.0 / 64) << action;
        }
    }
}

class RigRenderTest : public testsupport::EngineTest
{
protected:
    static constexpr int kTargetW = 430, kTargetH = 1016;  // half the character texture

    void SetUp() override
    {
        EngineTest::SetUp();
        render::RenderConfig config;
        config.offscreen = true;
        ASSERT_TRUE(render::Renderer::Get().Init(config));
        render::Renderer::Get().SetClearColor({0.86f, 0.88f, 0.92f, 1});
    }

    // A character camera with one rig under it, framing the rig's 860 x 2032 units.
    SkeletonAnimation* MakeView(const std::string& rigName, float worldX, render::TexturePtr& target)
    {
        auto* cam = GameObject::Create("CharacterCamera");
        cam->GetTransform().SetLocalPosition(worldX, 1016);
        auto* camera = cam->AddComponent<SkeletonCamera>();
        target = render::Renderer::Get().CreateTarget(kTargetW, kTargetH, rigName);
        camera->SetTargetTexture(target);
        camera->orthographicSize = 1016;
        auto* rigObject = GameObject::Create(rigName, cam);
        rigObject->GetTransform().SetLocalPosition(0, -1016);
        auto* rig = rigObject->AddComponent<SkeletonAnimation>();
        rig->SetTextureResolver(DirectoryTextureResolver(RigFolder()));
        rig->SetSkeletonData(LoadRig(rigName));
        return rig;
    }

    static void SetFace(SkeletonAnimation* rig, int face)
    {
        for (const char* part : {"eye", "eyebrow", "mouth"})
            ASSERT_TRUE(rig->GetSkeleton()->SetAttachment(part, std::string(part) + "_" + std::to_string(face)));
    }

    // Shows the targets side by side on the screen and returns its pixels.
    std::vector<uint32_t> Present(const std::vector<render::TexturePtr>& targets, const std::string& png)
    {
        auto& r = render::Renderer::Get();
        float w = static_cast<float>(r.Width()) / targets.size();
        float h = w * kTargetH / kTargetW;
        for (size_t i = 0; i < targets.size(); ++i) r.SubmitRect(0, targets[i], {w * i, 100, w, h});
        r.EndFrame();
        EXPECT_TRUE(r.SaveScreenshot(std::string(GAME_TEST_BINARY_DIR) + "/" + png));
        m_Scale = w / kTargetW;
        return r.ReadPixels();
    }

    // Screen pixel of a rig-space point in view `i`.
    SDL_Point ScreenOf(int i, float x, float y) const
    {
        float tx = kTargetW / 2.f + x * 0.5f, ty = kTargetH / 2.f - (y - 1016) * 0.5f;
        return {static_cast<int>(kTargetW * m_Scale * i + tx * m_Scale), static_cast<int>(100 + ty * m_Scale)};
    }

    static Color PixelIn(const std::vector<uint32_t>& px, SDL_Point p)
    {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&px[static_cast<size_t>(p.y) * 720 + p.x]);
        return Color::FromRGBA8(b[0], b[1], b[2], b[3]);
    }

    // Pixels that differ between view 0 and view 1 inside a rig-space box.
    int Differences(const std::vector<uint32_t>& px, float x0, float y0, float x1, float y1) const
    {
        SDL_Point a0 = ScreenOf(0, x0, y1), a1 = ScreenOf(0, x1, y0);
        int offset = ScreenOf(1, 0, 0).x - ScreenOf(0, 0, 0).x, n = 0;
        for (int y = a0.y; y <= a1.y; ++y)
            for (int x = a0.x; x <= a1.x; ++x)
                if (px[static_cast<size_t>(y) * 720 + x] != px[static_cast<size_t>(y) * 720 + x + offset]) ++n;
        return n;
    }

    float m_Scale = 1;
};

TEST_F(RigRenderTest, TwoFacesOfOneRigDifferOnlyInTheFace)
{
    render::TexturePtr a, b;
    SkeletonAnimation* left = MakeView(rigs::StoryRigName(2, 0), 0, a);
    SkeletonAnimation* right = MakeView(rigs::StoryRigName(2, 0), 5000, b);
    SetFace(left, 1);
    SetFace(right, 3);
    Frames(1);  // the cameras draw in the frame's draw phase
    auto px = Present({a, b}, "skeleton-two-faces.png");

    // Face parts sit on the head around y 1500 to 1730; legs and body are the same.
    EXPECT_GT(Differences(px, -150, 1470, 150, 1740), 300);
    EXPECT_EQ(Differences(px, -300, 0, 300, 1300), 0);
    // The trousers of code 2 are drawn where the left leg stands.
    Color leg = PixelIn(px, ScreenOf(0, -62, 400));
    EXPECT_NEAR(leg.r, 0x2a / 255.f, 0.03f);
    EXPECT_NEAR(leg.b, 0x33 / 255.f, 0.03f);
    // Outside the rig the screen's background shows through the transparent target.
    EXPECT_NEAR(PixelIn(px, ScreenOf(0, -400, 1900)).r, 0.86f, 0.02f);
}

TEST_F(RigRenderTest, TheFourCharactersLookDifferent)
{
    std::vector<render::TexturePtr> targets(4);
    std::vector<SkeletonAnimation*> views;
    int i = 0;
    for (int code : rigs::CharacterCodes())
    {
        views.push_back(MakeView(rigs::StoryRigName(code, 0), 5000.f * i, targets[i]));
        ++i;
    }
    Frames(1);
    auto px = Present(targets, "skeleton-characters.png");
    // Hair at the crown, and the shirt, in four different colours.
    std::vector<Color> hair, shirt;
    for (int v = 0; v < 4; ++v)
    {
        hair.push_back(PixelIn(px, ScreenOf(v, 100, 1900)));
        shirt.push_back(PixelIn(px, ScreenOf(v, 40, 1000)));
    }
    for (int x = 0; x < 4; ++x)
        for (int y = x + 1; y < 4; ++y)
        {
            auto dist = [](Color p, Color q) { return std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b); };
            EXPECT_GT(dist(hair[x], hair[y]), 0.15f) << x << " " << y;
            EXPECT_GT(dist(shirt[x], shirt[y]), 0.15f) << x << " " << y;
        }
}

// A rig standing still draws nothing again, neither into its target nor on the screen showing
// it; a new face draws both again, once.
TEST_F(RigRenderTest, StillRigIsNotDrawnAgainAndANewFaceIs)
{
    render::TexturePtr target;
    SkeletonAnimation* rig = MakeView(rigs::StoryRigName(2, 0), 0, target);
    SetFace(rig, 1);
    auto& r = render::Renderer::Get();
    auto frame = [&] {
        Frames(1);
        r.SubmitRect(0, target, {0, 100, kTargetW / 2.f, kTargetH / 2.f});
        r.EndFrame();
        return r.FramesNotRedrawn();
    };
    const int64_t drawn = frame();
    const std::vector<uint32_t> first = r.ReadPixels();
    EXPECT_EQ(frame(), drawn + 1);
    EXPECT_EQ(frame(), drawn + 2);
    SetFace(rig, 3);
    EXPECT_EQ(frame(), drawn + 2) << "the new face was not drawn";
    EXPECT_NE(r.ReadPixels(), first);
    EXPECT_EQ(frame(), drawn + 3);
}

TEST_F(RigRenderTest, PictureNamesThatLeaveTheFolderAreRefused)
{
    auto resolve = DirectoryTextureResolver(RigFolder());
    testsupport::LogCapture log;
    for (const char* bad : {"../secret.png", "/etc/passwd", "a/../../b.png", "a\\b.png", ""})
    {
        EXPECT_EQ(resolve(bad), nullptr) << bad;
    }
    EXPECT_EQ(log.Count("refused"), 5u);
    EXPECT_TRUE(resolve(rigs::StoryRigName(3, 0) + ".png"));
}
