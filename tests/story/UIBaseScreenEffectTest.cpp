/*
 * Runs screen effects on one layer and checks the picture's alpha, scale and enabled flag, or the
 * camera's position, at set moments. SetUp builds the texture and the flash animation before
 * initializing the layer and fixes the random seed, which makes the shake repeatable. Play turns
 * its arguments into one data row, and Read turns the chosen property into a float for the table
 * test. Separate tests cover the bounds of the shake and what becomes of the picture when rows are
 * empty, missing or repeated. Shaking moves the fixture's camera rather than the picture, so the
 * camera must be back at the origin once an effect ends.
 */
#include "story/UIBaseScreenEffect.h"
#include "story/StoryLayerFixture.h"

using namespace layertest;
using E = VNScreenData::kEFFECT;

namespace
{
class TestScreenEffect : public UIBaseScreenEffect
{
public:
    platform::render::TexturePtr GetResource(const std::string& path) override
    {
        // Counted before the lookup, so a request for a missing picture counts as well.
        ++Loads()[path];
        return FixturePicture(path);
    }
};

class ScreenEffectTest : public StoryLayerTest
{
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        auto* go = platform::GameObject::Create("UIScreenEffect", m_Root);
        texture = AddTexture(go);
        auto* anim = go->AddComponent<platform::ui::UIAnimation>();
        platform::ui::UIAnimationClip clip;
        clip.name = "FlashOut";
        // Alpha falls from 1 to 0 in half a second, which is where the FlashOut case gets its 0.5
        // at 0.25 seconds and its length of 0.5.
        clip.tracks.push_back({"Texture", "alpha", {{0, 1}, {0.5f, 0}}});
        anim->AddClip(clip);
        layer = go->AddComponent<TestScreenEffect>();
        layer->Initialization();
        // The shake test expects the outermost offset to turn up within 60 frames; that depends on
        // this seed and on the order in which random numbers are drawn.
        layer->SetRandomSeed(7);
    }
    // Duration 0 selects the effect's default length, and -1 makes Flicker and Shaking endless.
    // For Bounce the value is the peak scale: 3 peaks at 3, while 0 gives 1.5.
    void Play(const std::string& image, E effect, float duration = 0, float value = 0)
    {
        VNScreenData d;
        d.IMAGE_NAME = image;
        d.EFFECT = effect;
        d.DURATION = duration;
        d.VALUE = value;
        layer->UpdateUI(d);
    }
    void RunToEnd(double limit)
    {
        for (int i = 0; i < FramesFor(limit) && layer->GetEnableDirection(); ++i) Frames(1);
    }
    TestScreenEffect* layer = nullptr;
    platform::ui::UITexture* texture = nullptr;
};

// The enumerator's value indexes the tolerance array in the table test, so both must keep the same
// order.
enum class Probe
{
    Alpha,
    Scale,
    Enabled,
    CameraX,
};

// The four expected values belong to the moment after Play, halfTime, the natural end and an early
// finish. An endless effect has no natural end, so only its finish value is compared.
struct EffectCase
{
    const char* name;
    E effect;
    float duration, value;
    Probe probe;
    float start, half, end, finish;
    double halfTime, length;  // length 0: endless
};

const EffectCase kCases[] = {
    {"FadeOut", E::FadeOut, 0, 0, Probe::Alpha, 1, 0.5f, 0, 0, 0.5, 1},
    {"FadeIn", E::FadeIn, 0.5f, 0, Probe::Alpha, 0, 0.5f, 1, 1, 0.25, 0.5},
    {"FadeInOut", E::FadeInOut, 0, 0, Probe::Alpha, 0, 1, 0, 0, 0.5, 1},
    {"FadeOutIn", E::FadeOutIn, 0, 0, Probe::Alpha, 1, 0, 1, 1, 0.5, 1},
    {"Bounce default", E::Bounce, 0, 0, Probe::Scale, 1, 1.5f, 1, 1, 0.5, 1},
    {"Bounce value", E::Bounce, 2, 3, Probe::Scale, 1, 3, 1, 1, 1, 2},
    {"Flicker endless", E::Flicker, -1, 0, Probe::Enabled, kSkip, kSkip, kSkip, 0, 2, 0},
    {"Flicker timed", E::Flicker, 0.5f, 0, Probe::Enabled, kSkip, kSkip, 0, 0, 0.25, 0.5},
    {"Shaking endless", E::Shaking, -1, 0, Probe::CameraX, kSkip, kSkip, kSkip, 0, 1, 0},
    {"Shaking timed", E::Shaking, 0.5f, 0, Probe::CameraX, kSkip, kSkip, 0, 0, 0.25, 0.5},
    {"FlashOut", E::FlashOut, 0, 0, Probe::Alpha, kSkip, 0.5f, 0, 0, 0.25, 0.5},
};

float Read(Probe p, platform::ui::UITexture* t, platform::ui::UICamera* cam)
{
    switch (p)
    {
        case Probe::Alpha: return t->GetAlpha();
        case Probe::Scale: return t->GetTransform().LocalScale().x;
        case Probe::Enabled: return t->IsEnabled() ? 1.0f : 0.0f;
        case Probe::CameraX: return cam->GetTransform().LocalPosition().x;
    }
    return 0;
}
}  // namespace

TEST_F(ScreenEffectTest, EveryEffectRunsItsCourseAndLandsOnItsEndState)
{
    // Enabled and CameraX have no tolerance: after an effect the widget must be exactly on or off
    // and the camera exactly at 0.
    const float tol[] = {0.04f, 0.05f, 0, 0};
    for (const EffectCase& c : kCases)
        for (bool early : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (early ? " finished early" : " natural"));
            layer->Hide();
            Play("flash_white", c.effect, c.duration, c.value);
            float tl = tol[static_cast<int>(c.probe)];
            ExpectNear(c.start, Read(c.probe, texture, m_Camera), tl + 0.03f, "start");
            EXPECT_TRUE(layer->IsEnableDirection());
            // Stops one frame short of halfTime, and the tolerance takes up the difference.
            Frames(FramesFor(c.halfTime) - 1);
            if (early)
            {
                layer->FinishDirection();
                ExpectNear(c.finish, Read(c.probe, texture, m_Camera), tl, "finish");
            }
            else
            {
                ExpectNear(c.half, Read(c.probe, texture, m_Camera), tl + 0.03f * std::abs(c.half), "half");
                if (c.length == 0)
                {
                    // Five more seconds without an end show that the effect is really endless;
                    // only then is it finished by hand.
                    Frames(FramesFor(5));
                    EXPECT_TRUE(layer->IsEnableDirection()) << "endless effects wait for a tap";
                    layer->FinishDirection();
                    ExpectNear(c.finish, Read(c.probe, texture, m_Camera), tl, "finish of endless");
                }
                else
                {
                    RunToEnd(c.length + 1);
                    ExpectNear(c.end, Read(c.probe, texture, m_Camera), tl, "end");
                }
            }
            EXPECT_FALSE(layer->GetEnableDirection());
        }
}

TEST_F(ScreenEffectTest, SeededShakeStaysWithinFiveUnitsAndReturnsTheCamera)
{
    // An empty image name with an effect still plays, as the shake needs only the camera.
    Play("", E::Shaking, 1);
    float maxSeen = 0;
    bool moved = false;
    for (int i = 0; i < 60; ++i)
    {
        // Read before stepping, so the first sample is the camera as Play left it.
        platform::Vec3 p = m_Camera->GetTransform().LocalPosition();
        EXPECT_LE(std::abs(p.x), 5);
        EXPECT_LE(std::abs(p.y), 5);
        // Offsets along x are whole units, so the reading must equal its rounded value.
        EXPECT_EQ(p.x, std::round(p.x));
        maxSeen = std::max({maxSeen, std::abs(p.x), std::abs(p.y)});
        moved = moved || p.x != 0 || p.y != 0;
        Frames(1);
    }
    EXPECT_TRUE(moved);
    // One axis reaching 5 once is enough; a range that stopped at 4 would pass the checks in the
    // loop but fail here.
    EXPECT_EQ(maxSeen, 5) << "the bounds are inclusive";
    RunToEnd(2);
    EXPECT_EQ(m_Camera->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));

    // A new row lands a running shake first: the camera is given back.
    Play("", E::Shaking, -1);
    Frames(3);
    // Play goes straight on from a running endless shake, without a finish in between, so the new
    // row itself has to restore the camera.
    Play("flash_white", E::None);
    EXPECT_EQ(m_Camera->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
}

TEST_F(ScreenEffectTest, StillPicturesEmptyRowsAndReloads)
{
    Play("flash_white", E::None);
    EXPECT_FALSE(layer->GetEnableDirection());
    EXPECT_TRUE(layer->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(texture->IsEnabled());
    Play("flash_white", E::FadeOut);
    // Loads are counted under the full resource path, not the bare image name.
    EXPECT_EQ(Loads()["Textures/ScreenEffect/flash_white"], 1) << "the same picture is not loaded again";
    layer->FinishDirection();
    // Without a picture and without an effect nothing is left to show, so the layer turns itself
    // off.
    Play("", E::None);
    EXPECT_FALSE(layer->GetGameObject()->IsActiveSelf());
    Play("no_such_picture", E::FadeIn);
    EXPECT_FALSE(texture->IsEnabled());
    EXPECT_TRUE(layer->GetEnableDirection()) << "the effect runs without its picture";
    // Flicker finished early keeps the picture but disables it; run out it empties the picture.
    Play("flash_white", E::Flicker, -1);
    Frames(5);
    layer->FinishDirection();
    EXPECT_FALSE(texture->IsEnabled());
    EXPECT_TRUE(texture->GetMainTexture());
    Play("flash_white", E::Flicker, 0.25f);
    RunToEnd(1);
    EXPECT_FALSE(texture->GetMainTexture());
    // Without its animation the flash ends at once.
    layer->m_IsUseAnimation = false;
    Play("flash_white", E::FlashOut);
    EXPECT_FALSE(layer->GetEnableDirection());
}
