/*
 * Checks particle templates read from JSON and the emitter that runs them: how many particles live
 * at a given frame, how they move and change with age, and where they are drawn. Most tests build
 * an emitter through Make, step whole frames of 1/64 s and then look at the particle list. The
 * last one draws into an offscreen renderer and reads pixels back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::audio;

namespace
{
class ParticleEmitterTest : public testsupport::EngineTest
{
protected:
    // The object stays inactive while the component and its template are put in place. Activating
    // it then starts the emitter, so callers get one that is already playing without calling Play.
    ParticleEmitter* Make(const nlohmann::json& j)
    {
        auto t = ParticleTemplate::FromJson(j);
        EXPECT_TRUE(t);
        auto* go = GameObject::Create("Particles");
        go->SetActive(false);
        auto* e = go->AddComponent<ParticleEmitter>();
        e->SetTemplate(*t);
        go->SetActive(true);
        return e;
    }
};
}  // namespace

TEST_F(ParticleEmitterTest, TemplatesReadEveryKeyAndNameTheBadOne)
{
    // A colour key may leave out alpha, as the middle one here does.
    auto t = ParticleTemplate::FromJson(nlohmann::json::parse(R"({
        "name": "snow", "texture": "Flake", "rate": 12, "burst": 3, "lifetime": [2, 4],
        "speed": 30, "direction": 270, "spread": 40, "size": [8, 12], "gravity": [0, -5],
        "area": [720, 0], "looping": false, "colorOverLife": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1]], [1, [1, 1, 1, 0]]],
        "sizeOverLife": [[0, 1], [1, 0.5]]})"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->texture, "Flake");
    EXPECT_EQ(t->burst, 3);
    EXPECT_FLOAT_EQ(t->lifetime.max, 4);
    EXPECT_FLOAT_EQ(t->area.x, 720);
    EXPECT_FALSE(t->looping);
    EXPECT_EQ(t->colorOverLife.size(), 3u);

    // One wrong type each: text for a number, three entries for a range, a number for a vector,
    // text for a colour, a number for a flag, and an array where an object belongs.
    for (const char* bad : {R"({"rate": "many"})", R"({"lifetime": [1, 2, 3]})", R"({"gravity": 3})",
                            R"({"colorOverLife": [[0, "red"]]})", R"({"looping": 1})", R"([1, 2])"})
    {
        std::string why;
        EXPECT_FALSE(ParticleTemplate::FromJson(nlohmann::json::parse(bad), &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndLetsParticlesDie)
{
    auto* e = Make({{"rate", 8}, {"lifetime", 0.5}, {"duration", 1}, {"looping", false}, {"burst", 2}});
    EXPECT_TRUE(e->IsPlaying());
    // 8 a second is one every 8 frames, so 4 fall within 33. The burst is born at the end of frame
    // 1 and lives 32 frames, which run out at frame 33.
    Frames(33);  // the burst has just died; 4 were emitted since
    EXPECT_EQ(e->Particles().size(), 4u);
    Frames(31);  // 1 s: the cycle is over
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_TRUE(e->IsAlive());
    // Particles emitted near the end of the cycle live up to 32 frames more, so the emitter stays
    // alive for a while after it stops playing.
    Frames(32);
    EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticleEmitterTest, StopKeepsLiveParticlesUnlessClearing)
{
    auto* e = Make({{"rate", 0}, {"burst", 5}, {"lifetime", 10}});
    Frames(1);
    ASSERT_EQ(e->Particles().size(), 5u);
    e->Stop();
    Frames(10);
    EXPECT_EQ(e->Particles().size(), 5u);
    EXPECT_FALSE(e->IsPlaying());
    e->Stop(true);
    EXPECT_TRUE(e->Particles().empty());
    // Play begins a new cycle and the burst comes again; with a rate of 0, nothing else could
    // refill the list.
    e->Play();
    Frames(1);
    EXPECT_EQ(e->Particles().size(), 5u);
    e->Clear();
    EXPECT_TRUE(e->Particles().empty());
}

TEST_F(ParticleEmitterTest, MovesAndChangesOverItsLife)
{
    auto* e = Make({{"rate", 0},
                    {"burst", 1},
                    {"lifetime", 2},
                    {"speed", 64},
                    {"direction", 0},
                    {"size", 10},
                    {"colorOverLife", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}}},
                    {"sizeOverLife", {{0, 1}, {1, 3}}}});
    Frames(1);  // born at the end of this frame's step
    Frames(64);  // one second old: half its life
    ASSERT_EQ(e->Particles().size(), 1u);
    const Particle& p = e->Particles()[0];
    // One second at 64 units a second; direction 0 points along +x.
    EXPECT_NEAR(p.position.x, 64.f, 1e-3);
    EXPECT_NEAR(p.position.y, 0.f, 1e-3);
    EXPECT_NEAR(p.size, 20.f, 1e-3);  // half-way: twice the start size
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
}

TEST_F(ParticleEmitterTest, SubmitDrawsEachParticleWhereTheTransformPutsIt)
{
    auto& r = render::Renderer::Get();
    render::RenderConfig config;
    config.offscreen = true;
    config.width = 64;
    config.height = 64;
    ASSERT_TRUE(r.Init(config));
    r.SetClearColor(Color::Black());
    auto* e = Make({{"rate", 0}, {"burst", 1}, {"lifetime", 5}, {"speed", 0}, {"size", 10},
                    {"colorOverLife", {{0, {1, 0, 0, 1}}, {1, {1, 0, 0, 1}}}}});
    Frames(1);
    // Local y up, origin at the emitter; pixels y down with the emitter at (40, 20).
    Affine2D toPixels{1, 0, 0, -1, 40, 20};
    EXPECT_EQ(e->Submit(r, toPixels, 5), 1u);
    r.EndFrame();
    // Pixels are read after the frame has ended and before Shutdown.
    Color inside = r.PixelAt(40, 20);
    Color outside = r.PixelAt(10, 50);
    r.Shutdown();
    EXPECT_GT(inside.r, 0.9f);
    EXPECT_LT(outside.r, 0.1f);
}
