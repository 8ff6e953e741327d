/*
 * Reads particle effects from JSON and simulates them on the CPU. FromJson fills a template,
 * keeping the default for an absent key and forcing values into ranges that the simulation depends
 * on. Each Simulate call first ages and moves the live particles, then removes the expired ones,
 * and last emits new ones if the emitter is playing. Particles live in the emitter's local space,
 * and Submit turns each into one textured quad in pixel space. Playing governs emission only:
 * particles already alive run out their lifetime after a stop unless they are cleared.
 */
#include "platform/audio/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform::audio
{
namespace
{
constexpr float kDeg = 3.14159265358979f / 180.f;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// The field readers share one convention: an absent key succeeds and leaves the target at its
// default, while a value of the wrong type fails with a reason.
bool ReadFloat(const nlohmann::json& j, const char* key, float* out, std::string* error)
{
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return Fail(error, std::string("\"") + key + "\" is not a number");
    *out = it->get<float>();
    return true;
}

// A range is a number or [min, max].
bool ReadRange(const nlohmann::json& j, const char* key, FloatRange* out, std::string* error)
{
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_number())
    {
        out->min = out->max = it->get<float>();
        return true;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    {
        out->min = (*it)[0].get<float>();
        out->max = (*it)[1].get<float>();
        // Reversed limits are accepted, so [5, 2] reads as 2 to 5.
        if (out->max < out->min) std::swap(out->min, out->max);
        return true;
    }
    return Fail(error, std::string("\"") + key + "\" is neither a number nor [min, max]");
}

bool ReadVec2(const nlohmann::json& j, const char* key, Vec2* out, std::string* error)
{
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    {
        *out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    return Fail(error, std::string("\"") + key + "\" is not [x, y]");
}

bool ReadColor(const nlohmann::json& j, Color* out)
{
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Alpha stays 1 when only three components are given.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
    {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

template <class Key, class Fn>
bool ReadKeys(const nlohmann::json& j, const char* key, std::vector<Key>* out, Fn readValue, std::string* error)
{
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->empty()) return Fail(error, std::string("\"") + key + "\" is not a list of keys");
    // Keys are collected separately, so a bad entry leaves the caller's list untouched.
    std::vector<Key> keys;
    for (auto& k : *it)
    {
        Key entry;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !readValue(k[1], &entry))
            return Fail(error, std::string("\"") + key + "\" has a key that is not [time, value]");
        entry.time = std::clamp(k[0].get<float>(), 0.f, 1.f);
        keys.push_back(entry);
    }
    // The stable sort keeps keys with equal times in file order, which allows hard steps. With A
    // and B both at 0.5, sampling exactly at 0.5 gives A, and just after it the blend starts from
    // B.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    *out = std::move(keys);
    return true;
}

// Expects keys sorted by time, as ReadKeys leaves them. Before the first key and after the last,
// the nearest colour holds.
Color SampleColor(const std::vector<ColorKey>& keys, float t)
{
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (t <= keys[i].time)
        {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
            return {Lerp(a.color.r, b.color.r, u), Lerp(a.color.g, b.color.g, u), Lerp(a.color.b, b.color.b, u),
                    Lerp(a.color.a, b.color.a, u)};
        }
    }
    return keys.back().color;
}

// Works like SampleColor and gives a factor for the start size. With keys [0, 1] and [1, 0], t =
// 0.25 yields 0.75; with no keys the size stays unchanged.
float SampleSize(const std::vector<SizeKey>& keys, float t)
{
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().scale;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (t <= keys[i].time)
        {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
            return Lerp(a.scale, b.scale, u);
        }
    }
    return keys.back().scale;
}
}  // namespace

std::optional<ParticleTemplate> ParticleTemplate::FromJson(const nlohmann::json& j, std::string* error)
{
    if (!j.is_object())
    {
        if (error) *error = "a particle template is a JSON object";
        return std::nullopt;
    }
    ParticleTemplate t;
    auto str = [&](const char* key, std::string* out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return Fail(error, std::string("\"") + key + "\" is not a text");
        *out = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool* out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(error, std::string("\"") + key + "\" is not true or false");
        *out = it->get<bool>();
        return true;
    };
    // These two are whole numbers but go through ReadFloat, so a fraction is accepted and cut off
    // later: a burst of 2.9 becomes 2.
    float burst = 0, maxParticles = static_cast<float>(t.maxParticles);
    // The chain stops at the first failing field, so the error names that one.
    bool ok = str("name", &t.name) && str("texture", &t.texture) && ReadFloat(j, "duration", &t.duration, error) &&
              flag("looping", &t.looping) && flag("playOnAwake", &t.playOnAwake) &&
              ReadFloat(j, "rate", &t.rate, error) && ReadFloat(j, "burst", &burst, error) &&
              ReadFloat(j, "maxParticles", &maxParticles, error) && ReadRange(j, "lifetime", &t.lifetime, error) &&
              ReadRange(j, "speed", &t.speed, error) && ReadFloat(j, "direction", &t.direction, error) &&
              ReadFloat(j, "spread", &t.spread, error) && ReadRange(j, "size", &t.size, error) &&
              ReadRange(j, "rotation", &t.rotation, error) &&
              ReadRange(j, "angularVelocity", &t.angularVelocity, error) &&
              ReadVec2(j, "gravity", &t.gravity, error) && ReadVec2(j, "area", &t.area, error) &&
              ReadKeys(j, "colorOverLife", &t.colorOverLife, [](const nlohmann::json& v, ColorKey* k) {
                  return ReadColor(v, &k->color);
              }, error) &&
              ReadKeys(j, "sizeOverLife", &t.sizeOverLife, [](const nlohmann::json& v, SizeKey* k) {
                  if (!v.is_number()) return false;
                  k->scale = v.get<float>();
                  return true;
              }, error);
    if (!ok) return std::nullopt;
    t.burst = std::max(0, static_cast<int>(burst));
    t.maxParticles = std::clamp(static_cast<int>(maxParticles), 0, 100000);
    t.rate = std::max(0.f, t.rate);
    // The emission loop in Simulate advances by at most one duration per pass. With a duration of
    // zero, a looping effect would never use up its time step.
    t.duration = std::max(0.01f, t.duration);
    // Simulate divides by the lifetime, so it has to stay above zero. The maximum is then raised
    // to the minimum if needed.
    t.lifetime.min = std::max(0.001f, t.lifetime.min);
    t.lifetime.max = std::max(t.lifetime.min, t.lifetime.max);
    return t;
}

std::optional<ParticleTemplate> ParticleTemplate::LoadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path);
    std::string why;
    if (!in)
        why = "the file is missing";
    else
    {
        // With exceptions turned off, a syntax error comes back as a discarded value.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded())
            why = "not valid JSON";
        else if (auto t = FromJson(j, &why))
            return t;
    }
    Log::Error("cannot load the particle template " + path + ": " + why);
    if (error) *error = why;
    return std::nullopt;
}

void ParticleEmitter::SetTemplate(const ParticleTemplate& t)
{
    m_Template = t;
    // New particles are appended and removal keeps their order, so cutting the tail drops the
    // youngest. The survivors keep their own lifetime and start size but follow the new template's
    // gravity and curves.
    if (static_cast<int>(m_Particles.size()) > t.maxParticles) m_Particles.resize(static_cast<size_t>(t.maxParticles));
}

void ParticleEmitter::OnEnable()
{
    // Enabling an emitter that is already playing does not restart its cycle.
    if (m_Template.playOnAwake && !m_Playing) Play();
}

void ParticleEmitter::Update() { Simulate(static_cast<float>(Clock::Get().DeltaTime())); }

void ParticleEmitter::Play()
{
    // Restarts the cycle and re-arms the burst. Particles from an earlier run stay alive.
    m_Playing = true;
    m_CycleTime = 0;
    m_EmitCarry = 0;
    m_BurstDone = false;
}

void ParticleEmitter::Stop(bool clear)
{
    m_Playing = false;
    if (clear) m_Particles.clear();
}

float ParticleEmitter::Random(FloatRange r)
{
    // A range holding a single value returns it without drawing from the generator.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(m_Rng);
}

void ParticleEmitter::Spawn()
{
    // A particle over the limit is dropped, not postponed: the caller has already counted it as
    // emitted.
    if (static_cast<int>(m_Particles.size()) >= m_Template.maxParticles) return;
    const auto& t = m_Template;
    Particle p;
    // Positions spread evenly over an area centred on the emitter, so a width of 4 gives x from -2
    // to 2. The order of the draws in this method decides what a given generator state produces;
    // adding or moving one changes every later value.
    p.position = {Random({-t.area.x / 2, t.area.x / 2}), Random({-t.area.y / 2, t.area.y / 2})};
    // The spread is the full width of the cone in degrees: direction 90 with spread 30 gives
    // angles from 75 to 105.
    float angle = (t.direction + Random({-t.spread / 2, t.spread / 2})) * kDeg;
    float speed = Random(t.speed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = Random(t.lifetime);
    p.startSize = Random(t.size);
    p.size = p.startSize * SampleSize(t.sizeOverLife, 0);
    p.rotation = Random(t.rotation);
    p.angularVelocity = Random(t.angularVelocity);
    p.color = SampleColor(t.colorOverLife, 0);
    m_Particles.push_back(p);
}

void ParticleEmitter::Emit(int count)
{
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Simulate(float dt)
{
    if (dt <= 0) return;
    const auto& t = m_Template;
    for (auto& p : m_Particles)
    {
        p.age += dt;
        // Velocity is updated before position, so gravity already counts in the same step. From
        // rest, gravity -10 and a step of 0.1 give velocity -1 and a move of -0.1.
        p.velocity = p.velocity + t.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        // The age may overshoot the lifetime within a step; the cap keeps the curve time within 1.
        float life = std::min(1.f, p.age / p.lifetime);
        p.size = p.startSize * SampleSize(t.sizeOverLife, life);
        p.color = SampleColor(t.colorOverLife, life);
    }
    // Removing expired particles before emission frees room under maxParticles. Particles emitted
    // below start at age 0 and first move on the next call.
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_Playing) return;
    float remaining = dt;
    // Splits the step at cycle ends. For a looping effect of duration 1 at cycle time 0.9, a step
    // of 0.3 is handled as 0.1, then a new cycle with its burst, then 0.2.
    while (remaining > 0 && m_Playing)
    {
        if (!m_BurstDone)
        {
            Emit(t.burst);
            m_BurstDone = true;
        }
        float step = std::min(remaining, t.duration - m_CycleTime);
        m_EmitCarry += t.rate * step;
        int n = static_cast<int>(m_EmitCarry);
        // The fraction is carried over so that low rates still add up. At 10 per second, a step of
        // 0.25 gives 2.5: two are emitted and 0.5 is kept, and the next such step emits three.
        m_EmitCarry -= static_cast<float>(n);
        Emit(n);
        m_CycleTime += step;
        remaining -= step;
        if (m_CycleTime >= t.duration)
        {
            if (t.looping)
            {
                m_CycleTime = 0;
                // If the step ends exactly with the cycle, the new burst waits for the next call.
                m_BurstDone = false;
            }
            else
                m_Playing = false;
        }
    }
}

size_t ParticleEmitter::Submit(render::Renderer& renderer, const Affine2D& localToPixels, float depth,
                               std::optional<Rect> clip) const
{
    size_t n = 0;
    for (const auto& p : m_Particles)
    {
        float h = p.size / 2;
        Affine2D local = Affine2D::TRS(p.position, p.rotation, {1, 1});
        // The particle's own rotation and offset apply first, then the emitter's transform to
        // pixels.
        Affine2D m = localToPixels * local;
        render::DrawItem item;
        item.depth = depth;
        item.texture = m_Texture;
        item.clip = clip;
        // The corners run from the top left clockwise with local y pointing up, matching the uvs,
        // whose v grows downwards. The size is the full side length: 8 puts the corners at 4
        // either way.
        const Vec2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) item.quad[i] = {m.Apply(corners[i]), uvs[i], p.color};
        renderer.Submit(item);
        ++n;
    }
    return n;
}
}  // namespace platform::audio
