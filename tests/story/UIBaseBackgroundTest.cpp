/*
 * Runs the background layer through its effects and checks the picture, the camera and the
 * end-of-row callback. Play sends one row to the layer and counts callbacks in `calls`, frames are
 * then stepped by hand, and values are read back from the texture or camera. A row ends either by
 * running its course or through FinishDirection, and in both cases the callback must come exactly
 * once. The remaining tests cover timing, crossfades, rows that end at once, picture sizes and
 * pooled particles.
 */
#include <functional>

#include "story/UIBaseBackground.h"
#include "story/StoryLayerFixture.h"
#include "frame/PoolManager.h"

using namespace layertest;
using E = VNBackgroundData::kEFFECT;

namespace
{
class TestBackground : public UIBaseBackground
{
public:
    platform::render::TexturePtr GetResource(const std::string& path) override
    {
        // Counted before the lookup, so a request for a missing picture is counted too.
        ++Loads()[path];
        return FixturePicture(path);
    }
};

class BackgroundTest : public StoryLayerTest
{
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        auto* go = platform::GameObject::Create("UIBackground", m_Root);
        // The texture is never handed to the layer, which works on the one it finds under its
        // object. It is therefore created before Initialization.
        texture = AddTexture(go);
        layer = go->AddComponent<TestBackground>();
        layer->Initialization();
    }
    // A duration of 0 leaves the length to the effect, 1 s for a plain fade. With -1 Flicker and
    // the two rotations run until they are finished from outside, yet a FadeOut of -2 ends at
    // once.
    void Play(const std::string& image, E effect, float duration = 0, float value = 0)
    {
        VNBackgroundData d;
        d.IMAGE_NAME = image;
        d.EFFECT = effect;
        d.DURATION = duration;
        d.VALUE = value;
        layer->UpdateUI(d, [this] { ++calls; });
    }
    // Frames until the layer is idle, at most `limit` seconds.
    void RunToEnd(double limit)
    {
        // Gives up silently at the limit, so callers must check afterwards that the layer is idle.
        for (int i = 0; i < FramesFor(limit) && layer->GetEnableDirection(); ++i) Frames(1);
    }
    TestBackground* layer = nullptr;
    platform::ui::UITexture* texture = nullptr;
    int calls = 0;
};

// The order matters: the tolerance array in the effect test is indexed by these values. A new
// probe needs an entry there at the same position, and a case in Read.
enum class Probe
{
    Alpha,
    Scale,
    Rotation,
    VerticalAngle,
    PosX,
    CameraY,
    CameraSize,
    Enabled,
};

// One row of the effect table. A value of kSkip is not compared, which suits moments where the
// picture depends on chance or has no fixed state.
struct EffectCase
{
    const char* name;
    E effect;
    float duration;
    Probe probe;
    // `end` is the value after the natural run and `finish` the value after FinishDirection. They
    // can differ: a timed HorizontalRotate runs out at 360 but is put back to 0 when finished
    // early.
    float start, half, end, finish;
    double halfTime;  // when "half" is read
    double length;    // natural length (0: endless)
};

// bg_park is 800 wide, so the look views sit at +-200.
const EffectCase kCases[] = {
    {"FadeOut", E::FadeOut, 0, Probe::Alpha, 1, 0.5f, 0, 0, 0.5, 1},
    {"FadeIn", E::FadeIn, 0, Probe::Alpha, 0, 0.5f, 1, 1, 0.5, 1},
    {"FadeInOut", E::FadeInOut, 2, Probe::Alpha, 0, 1, 0, 0, 1, 2},
    {"FadeOutIn", E::FadeOutIn, 2, Probe::Alpha, 1, 0, 1, 1, 1, 2},
    {"Flicker endless", E::Flicker, -1, Probe::Enabled, kSkip, kSkip, kSkip, 1, 3, 0},
    {"Flicker timed", E::Flicker, 0.5f, Probe::Enabled, kSkip, kSkip, 1, 1, 0.25, 0.5},
    {"Tilt camera", E::Tilt, 0, Probe::CameraY, -320, 320, 0, 0, 0.5, 1},
    {"Tilt size", E::Tilt, 0, Probe::CameraSize, 0.5f, 0.5f, 1, 1, 0.5, 1},
    {"ZoomIn", E::ZoomIn, 0, Probe::Scale, 1, 1.5f, 2, 2, 0.5, 1},
    {"ZoomOut", E::ZoomOut, 0, Probe::Scale, 2, 1.5f, 1, 1, 0.5, 1},
    {"ZoomIn3Step", E::ZoomIn3Step, 0, Probe::Scale, 1, 3, 4, 4, 3.5, 6},
    {"ZoomOut3Step", E::ZoomOut3Step, 0, Probe::Scale, 4, 2, 1, 1, 3.5, 6},
    {"ExtremeZoomIn", E::ExtremeZoomIn, 0, Probe::Scale, 1, 3, 5, 5, 0.5, 1},
    {"HorizontalRotate", E::HorizontalRotate, 0, Probe::Rotation, 0, 180, 360, 0, 0.5, 1},
    {"HorizontalRotate endless", E::HorizontalRotate, -1, Probe::Rotation, 0, 180, kSkip, 0, 0.5, 0},
    {"VerticalRotate turn", E::VerticalRotate, 2, Probe::VerticalAngle, 0, 180, 360, 0, 1, 2},
    {"VerticalRotate flip", E::VerticalRotate, 0, Probe::VerticalAngle, 0, 90, 180, 0, 16.5 / 64, 35 / 64.0},
    {"VerticalRotate endless", E::VerticalRotate, -1, Probe::VerticalAngle, 0, 180, kSkip, 0, 0.5, 0},
    {"LookLeft", E::LookLeft, 0, Probe::PosX, 0, 100, 200, 200, 0.5, 1},
    {"LookRight", E::LookRight, 0, Probe::PosX, 0, -100, -200, -200, 0.5, 1},
    {"LookAround", E::LookAround, 0, Probe::PosX, kSkip, 200, 0, 0, 0.4125, 1},
};

float Read(Probe p, UIBaseBackground* layer, platform::ui::UITexture* t, platform::ui::UICamera* cam)
{
    switch (p)
    {
        case Probe::Alpha: return t->GetAlpha();
        // Only the vertical scale is read, so a wrong horizontal scale would go unnoticed here.
        case Probe::Scale: return t->GetTransform().LocalScale().y;
        case Probe::Rotation: return t->GetTransform().LocalRotation();
        case Probe::VerticalAngle: return layer->VerticalAngle();
        case Probe::PosX: return t->GetTransform().LocalPosition().x;
        case Probe::CameraY: return cam->GetTransform().LocalPosition().y;
        case Probe::CameraSize: return cam->GetOrthographicSize();
        // The switch becomes 1 or 0, and its tolerance of 0 demands an exact match.
        case Probe::Enabled: return t->IsEnabled() ? 1.0f : 0.0f;
    }
    return 0;
}
}  // namespace

TEST_F(BackgroundTest, EveryEffectRunsItsCourseAndLandsOnItsEndState)
{
    // The first step is applied at once, so "start" is one frame in.
    const float tol[] = {0.04f, 0.05f, 6, 6, 7, 22, 0.03f, 0};
    for (const EffectCase& c : kCases)
    {
        // Each effect is played twice, once to its natural end and once cut short about half way.
        for (bool early : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (early ? " finished early" : " natural"));
            // The layer, camera and counter are reset between runs, since an effect leaves its end
            // state behind and Tilt moves the shared camera.
            layer->DisposeObject();
            layer->Hide();
            m_Camera->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
            m_Camera->SetOrthographicSize(1);
            calls = 0;
            // ZoomOut3Step and ZoomOut start from the zoomed picture.
            Play("bg_park", c.effect, c.duration);
            float tl = tol[static_cast<int>(c.probe)];
            // The margin grows with the value, as one frame covers more ground in a large
            // movement. For the Tilt camera it is 22 + 0.02 * 320 = 28.4 around -320.
            ExpectNear(c.start, Read(c.probe, layer, texture, m_Camera), tl + 0.02f * std::abs(c.start), "start");
            EXPECT_TRUE(layer->IsEnableDirection());
            // One frame fewer than the half time, because UpdateUI has already applied the first
            // step.
            Frames(FramesFor(c.halfTime) - 1);
            if (!early)
            {
                ExpectNear(c.half, Read(c.probe, layer, texture, m_Camera), tl + 0.03f * std::abs(c.half), "half");
                // Length 0 marks an endless effect: ten more seconds must neither stop it nor call
                // back, and only FinishDirection ends it.
                if (c.length == 0)
                {
                    Frames(FramesFor(10));
                    EXPECT_TRUE(layer->IsEnableDirection()) << "endless effects wait for a tap";
                    EXPECT_EQ(calls, 0);
                    layer->FinishDirection();
                    ExpectNear(c.finish, Read(c.probe, layer, texture, m_Camera), tl, "finish of endless");
                }
                else
                {
                    // The extra second absorbs the frames lost between the phases of chained
                    // effects. An effect still running after that fails the idle check below.
                    RunToEnd(c.length + 1);
                    ExpectNear(c.end, Read(c.probe, layer, texture, m_Camera), tl, "end");
                }
            }
            else
            {
                layer->FinishDirection();
                ExpectNear(c.finish, Read(c.probe, layer, texture, m_Camera), tl, "finish");
            }
            EXPECT_FALSE(layer->GetEnableDirection());
            EXPECT_EQ(calls, 1);
            // A few more frames catch a callback that is sent a second time after the row has
            // ended.
            Frames(3);
            EXPECT_EQ(calls, 1);
        }
    }
}

TEST_F(BackgroundTest, NaturalLengthsFollowTheDuration)
{
    // ZoomIn3Step takes 6 s by default and 3.75 s here, which fits three zooms of 0.25 s plus 3 s
    // that do not shrink with the duration.
    struct Case
    {
        E effect;
        float duration;
        double seconds;
        int slackFrames;  // each phase of a chained effect ends one frame after its value
    } cases[] = {{E::FadeOut, 0, 1, 2}, {E::FadeIn, 0.5f, 0.5, 2}, {E::LookAround, 0, 1, 6},
                 {E::ZoomIn3Step, 0.25f, 3.75, 8}, {E::Reset, 0.5f, 0.5, 2}, {E::FadeOut, -2, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.effect));
        calls = 0;
        Play("bg_room", c.effect, c.duration);
        int frames = 0;
        // The cap turns an effect that never ends into a failed check instead of a hanging test.
        while (layer->GetEnableDirection() && frames < 1000)
        {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames * testsupport::kStep, c.seconds, c.slackFrames * testsupport::kStep);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(BackgroundTest, CrossFadeKeepsTheOldPictureUnderneathUntilItEnds)
{
    Play("bg_room", E::None);
    Play("bg_park", E::FadeIn);
    ASSERT_TRUE(layer->m_DummyTexture);
    // The old picture moves to a second texture one depth lower, so the new one fades in over it
    // and not over an empty screen.
    EXPECT_EQ(layer->m_DummyTexture->GetDepth(), texture->GetDepth() - 1);
    EXPECT_EQ(layer->ShownImage(), "bg_park");
    layer->FinishDirection();
    // The dummy has to be gone by the next frame, not already inside FinishDirection.
    Frames(1);
    EXPECT_FALSE(layer->m_DummyTexture);
    EXPECT_FLOAT_EQ(texture->GetAlpha(), 1);
}

TEST_F(BackgroundTest, RowsWithoutPictureOrEffectEndInTheirCall)
{
    Play("bg_room", E::None);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(layer->GetEnableDirection());
    // Without a picture name the FadeOut does not run: the row ends in its call and the old
    // picture stays up.
    Play("", E::FadeOut);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(layer->ShownImage(), "bg_room");
    Play("bg_room", static_cast<E>(6));
    EXPECT_EQ(calls, 3);
    // bg_room was asked for by the first and third rows, but the third found it already shown.
    EXPECT_EQ(Loads()["Textures/bg_room"], 1) << "the same picture is not loaded twice";
    Play("missing_picture", E::ZoomIn);
    // The texture is switched off so that the previous picture does not stand in for the missing
    // one. The callback still comes, otherwise the story would wait for ever on this row.
    EXPECT_FALSE(texture->IsEnabled());
    RunToEnd(2);
    EXPECT_EQ(calls, 4) << "a missing picture still runs the timing";
}

TEST_F(BackgroundTest, StretchAndInferenceListsSizeThePicture)
{
    layer->m_ListOfStretchTexture = {"bg_park"};
    Play("bg_park", E::None);
    // Stretching changes the height alone: the picture keeps its own width of 800.
    EXPECT_EQ(texture->Width(), 800);
    EXPECT_EQ(texture->Height(), 1560);
    layer->m_ListOfInferenceTexture = {"bg_room"};
    Play("bg_room", E::None);
    EXPECT_EQ(texture->Height(), 1560);
    // The width follows the height: 720 * 1560 / 1280 = 877.5, rounded up to 878.
    EXPECT_EQ(texture->Width(), 878);  // 720 x 1280 kept in ratio
}

TEST_F(BackgroundTest, NewRowLandsARunningTiltAndGivesTheCameraBack)
{
    Play("bg_room", E::Tilt);
    Frames(10);
    // Proves that the tilt really holds the camera, or the checks after the next row would pass
    // without testing anything.
    EXPECT_NE(m_Camera->GetOrthographicSize(), 1);
    Play("bg_park", E::None);
    EXPECT_FLOAT_EQ(m_Camera->GetOrthographicSize(), 1);
    EXPECT_EQ(m_Camera->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_FALSE(layer->GetEnableDirection());
}

TEST_F(BackgroundTest, ParticlesComeFromThePoolOfTheirPictureAndGoBack)
{
    frame_detail::RegisterTemplate("Prefabs/Test/Snow", [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("Snow", parent);
        go->AddComponent<VNParticleObject>();
        return go;
    });
    // Maps a picture name to the particle prefab shown with it. The picture name also serves as
    // the key of the pool.
    layer->m_Particles = {{"bg_room", "Prefabs/Test/Snow"}};
    Play("bg_room", E::None);
    VNParticleObject* first = layer->m_EnableParticle.Get();
    ASSERT_NE(first, nullptr);
    // The object carries its pool's key as its name, which is how Push finds the way back.
    // Renaming it would cut it off from its pool.
    EXPECT_EQ(first->GetGameObject()->GetName(), "bg_room");
    EXPECT_EQ(first->GetGameObject()->GetParent(), texture->GetGameObject());
    Play("bg_park", E::None);
    EXPECT_FALSE(layer->m_EnableParticle);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf()) << "back in its pool, hidden";
    Play("bg_room", E::None);
    // `first` may still be compared because the object was hidden and kept, not destroyed.
    EXPECT_EQ(layer->m_EnableParticle.Get(), first) << "the same object comes back";

    // Create twice keeps the first pool; a stranger's name finds no pool and stays put.
    VNParticleManager::Instance()->Create({"bg_room", "Prefabs/Test/Other"}, 1);
    EXPECT_TRUE(VNParticleManager::Instance()->HasKey("bg_room"));
    auto* stranger = platform::GameObject::Create("nobody", m_Root)->AddComponent<VNParticleObject>();
    // No pool is called "nobody", so Push leaves the object under its old parent.
    VNParticleManager::Instance()->Push(stranger);
    EXPECT_EQ(stranger->GetGameObject()->GetParent(), m_Root);
    EXPECT_EQ(VNParticleManager::Instance()->Pop("unknown", &texture->GetTransform()), nullptr);
}
