#pragma once
// A small particle emitter: particles born at a rate (and in bursts) with a random lifetime,
// speed, direction, size and rotation, coloured and sized over their life, simulated on the game
// clock in the emitter's local space (y up). The UI's draw pass hands Submit the transform from
// that space to target pixels.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Renderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace platform::audio
{
struct FloatRange
{
    float min = 0, max = 0;
};

struct ColorKey
{
    float time = 0;  // 0..1 of the particle's life
    Color color;
};

struct SizeKey
{
    float time = 0;
    float scale = 1;  // times the start size
};

// The look and motion of an effect, read from a template file.
struct ParticleTemplate
{
    std::string name;
    std::string texture;        // picture name; the caller resolves it (SetTexture)
    float duration = 5;         // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float rate = 10;            // particles per second
    int burst = 0;              // particles at the start of each cycle
    int maxParticles = 200;
    FloatRange lifetime{1, 1};
    FloatRange speed{50, 50};   // units per second
    float direction = 90;       // degrees, 0 = +x, 90 = up
    float spread = 0;           // degrees of the cone around the direction
    FloatRange size{16, 16};
    FloatRange rotation{0, 0};          // start, degrees
    FloatRange angularVelocity{0, 0};   // degrees per second
    Vec2 gravity{0, 0};         // units per second squared
    Vec2 area{0, 0};            // width and height of the birth box around the emitter
    std::vector<ColorKey> colorOverLife{{0, Color::White()}, {1, Color::White()}};
    std::vector<SizeKey> sizeOverLife{{0, 1}, {1, 1}};

    // Every key is optional; a wrong type is an error (with the key's name).
    static std::optional<ParticleTemplate> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    static std::optional<ParticleTemplate> LoadFile(const std::string& path, std::string* error = nullptr);
};

struct Particle
{
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color color;
};

class ParticleEmitter : public Component
{
public:
    void SetTemplate(const ParticleTemplate& t);
    const ParticleTemplate& Template() const { return m_Template; }
    void SetTexture(render::TexturePtr texture) { m_Texture = std::move(texture); }
    const render::TexturePtr& Texture() const { return m_Texture; }
    void SetSeed(uint32_t seed) { m_Rng.seed(seed); }

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_Particles.clear(); }
    // Emitting (a cycle is running).
    bool IsPlaying() const { return m_Playing; }
    // Emitting or particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    void Emit(int count);
    // Advances the effect by `dt` seconds (Update does this with the frame's game time).
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return m_Particles; }

    // Adds one quad per live particle to the renderer's list. `localToPixels` maps the emitter's
    // local space to target pixels. Returns the number of quads.
    size_t Submit(render::Renderer& renderer, const Affine2D& localToPixels, float depth,
                  std::optional<Rect> clip = std::nullopt) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Random(FloatRange r);
    void Spawn();
    ParticleTemplate m_Template;
    render::TexturePtr m_Texture;
    std::vector<Particle> m_Particles;
    std::mt19937 m_Rng{12345};
    bool m_Playing = false;
    float m_CycleTime = 0;
    float m_EmitCarry = 0;
    bool m_BurstDone = false;
};
}  // namespace platform::audio
