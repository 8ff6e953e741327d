/*
 * Runs tweens that move a position, scale, rotation, alpha or colour between two values. Update
 * advances a linear factor from 0 to 1 or back, Sample eases it, and the OnUpdate of the concrete
 * tween writes the blended value to the object. Code starts a tween through the static Begin
 * functions, which take the current value as the start; screen templates do so through the readers
 * registered at the end.
 */
#include "platform/ui/UITween.h"

#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UITemplateReader.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the bounces.
// The factor 7.5625 is 2.75 squared, so the first piece reaches exactly 1 at t = 1/2.75, where the
// second also gives 0.25 + 0.75 = 1.
float BounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Reuses the tween already on the object, so a second Begin redirects the running one instead of
// adding a rival that writes the same property.
template <class T>
T* Prepare(GameObject* go, float duration)
{
    T* tw = go->GetComponent<T>();
    if (!tw) tw = go->AddComponent<T>();
    tw->m_Duration = duration;
    return tw;
}

// Expects m_From and m_To to be set already, since ResetToBeginning samples at once and writes to
// the object.
template <class T>
T* Launch(T* tw, float duration)
{
    tw->ResetToBeginning();
    tw->PlayForward();
    // With no duration the target value is applied within the call and the tween is switched off;
    // onFinished is not invoked on this path.
    if (duration <= 0)
    {
        tw->Sample(1, true);
        tw->SetEnabled(false);
    }
    return tw;
}
}  // namespace

// Maps linear progress to eased progress; every method keeps 0 at 0 and 1 at 1. At t = 0.25, for
// example, EaseInOut gives 0.25 - 1 / (2 pi), about 0.09.
float UITweener::Ease(Method m, float t)
{
    t = Clamp01(t);
    switch (m)
    {
        case Method::Linear: return t;
        case Method::EaseIn: return 1 - std::sin(0.5f * kPi * (1 - t));
        case Method::EaseOut: return std::sin(0.5f * kPi * t);
        case Method::EaseInOut: return t - std::sin(2 * kPi * t) / (2 * kPi);
        case Method::BounceIn: return 1 - BounceOut(1 - t);
        case Method::BounceOut: return BounceOut(t);
    }
    return t;
}

// Sets direction and speed but leaves m_Factor and m_Started alone, so reversing midway carries on
// from the current point without repeating a delay that has begun.
void UITweener::Play(bool forward)
{
    // Without a duration the rate is huge, so that an ordinary frame passes the end: 0.016 s moves
    // the factor by 16000.
    float amount = m_Duration > 0 ? 1.f / m_Duration : 1e6f;
    m_AmountPerDelta = forward ? amount : -amount;
    SetEnabled(true);
}

// Clearing m_Started makes the next Update count the delay again. The starting value is applied
// immediately, so it already shows while the delay runs.
void UITweener::ResetToBeginning()
{
    m_Started = false;
    m_Factor = IsForward() ? 0.f : 1.f;
    Sample(m_Factor, false);
}

void UITweener::Toggle() { Play(!IsForward()); }

// m_Factor keeps the linear progress and only OnUpdate sees the eased value; storing the eased one
// would distort the next step.
void UITweener::Sample(float factor, bool isFinished)
{
    m_Factor = Clamp01(factor);
    OnUpdate(Ease(m_Method, m_Factor), isFinished);
}

void UITweener::Start() {}

void UITweener::Update()
{
    const Clock& clock = Clock::Get();
    double time = m_IgnoreTimeScale ? clock.UnscaledTime() : clock.Time();
    double dt = m_IgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (!m_Started)
    {
        m_Started = true;
        // The delay counts from the start of this frame.
        m_StartTime = time - dt + m_StartDelay;
    }
    if (time <= m_StartTime) return;
    // Only time past the delay counts. With frames of 0.02 s and a delay of 0.05 s, the first two
    // frames return above and the third advances by 0.01 s.
    double step = std::min(dt, time - m_StartTime);
    // Recomputed every frame so that a changed m_Duration takes effect midway; the sign, which
    // holds the direction, is kept.
    float amount = m_Duration > 0 ? 1.f / m_Duration : 1e6f;
    m_AmountPerDelta = m_AmountPerDelta >= 0 ? amount : -amount;
    m_Factor += static_cast<float>(m_AmountPerDelta * step);

    if (m_Style == Style::Loop)
    {
        // The overshoot carries into the next round: 1.25 becomes 0.25, and going backward -0.25
        // becomes 0.75. Exactly 1 is left alone, so the end value can show.
        if (m_Factor > 1) m_Factor -= std::floor(m_Factor);
        if (m_Factor < 0) m_Factor += std::ceil(-m_Factor);
    }
    else if (m_Style == Style::PingPong)
    {
        if (m_Factor > 1)
        {
            // Reflects the overshoot off the end, 1.25 to 0.75, and turns the direction round; the
            // branch below does the same at 0, -0.25 to 0.25.
            m_Factor = 1 - (m_Factor - std::floor(m_Factor));
            m_AmountPerDelta = -m_AmountPerDelta;
        }
        else if (m_Factor < 0)
        {
            m_Factor = -m_Factor;
            m_Factor -= std::floor(m_Factor);
            m_AmountPerDelta = -m_AmountPerDelta;
        }
    }

    // An end counts only when travelling towards it. A forward tween still at 0 after a frame with
    // no elapsed time is therefore not finished.
    bool finished = m_Style == Style::Once && (m_Factor >= 1 || m_Factor <= 0) &&
                    ((m_AmountPerDelta > 0 && m_Factor >= 1) || (m_AmountPerDelta < 0 && m_Factor <= 0));
    if (finished)
    {
        m_Factor = Clamp01(m_Factor);
        // OnUpdate may lead to this tween being destroyed, so the handle is checked before any
        // member is touched again.
        Handle<UITweener> self(this);
        Sample(m_Factor, true);
        if (!self) return;
        // Disabled before the callback, so a handler that plays the tween again leaves it enabled.
        // Nothing touches the tween after the callback, which may destroy it.
        SetEnabled(false);
        onFinished.Invoke();
        return;
    }
    Sample(m_Factor, false);
}

void TweenPosition::OnUpdate(float t, bool)
{
    GetTransform().SetLocalPosition({Lerp(m_From.x, m_To.x, t), Lerp(m_From.y, m_To.y, t), Lerp(m_From.z, m_To.z, t)});
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vec3 to)
{
    auto* tw = Prepare<TweenPosition>(go, duration);
    tw->m_From = go->GetTransform().LocalPosition();
    tw->m_To = to;
    return Launch(tw, duration);
}

void TweenScale::OnUpdate(float t, bool)
{
    GetTransform().SetLocalScale({Lerp(m_From.x, m_To.x, t), Lerp(m_From.y, m_To.y, t), Lerp(m_From.z, m_To.z, t)});
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vec3 to)
{
    auto* tw = Prepare<TweenScale>(go, duration);
    tw->m_From = go->GetTransform().LocalScale();
    tw->m_To = to;
    return Launch(tw, duration);
}

// Angles are blended as plain numbers, not along the shorter arc: 350 to 10 turns back through
// 180.
void TweenRotation::OnUpdate(float t, bool) { GetTransform().SetLocalRotation(Lerp(m_From, m_To, t)); }

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, float to)
{
    auto* tw = Prepare<TweenRotation>(go, duration);
    tw->m_From = go->GetTransform().LocalRotation();
    tw->m_To = to;
    return Launch(tw, duration);
}

void TweenAlpha::OnUpdate(float t, bool)
{
    if (auto* r = GetGameObject()->GetComponent<UIRect>()) r->SetAlpha(Lerp(m_From, m_To, t));
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float to)
{
    auto* tw = Prepare<TweenAlpha>(go, duration);
    auto* r = go->GetComponent<UIRect>();
    // Without a UIRect the tween still runs and finishes, but OnUpdate has nothing to write to.
    tw->m_From = r ? r->GetAlpha() : 1.f;
    tw->m_To = to;
    return Launch(tw, duration);
}

void TweenColor::OnUpdate(float t, bool)
{
    if (auto* w = GetGameObject()->GetComponent<UIWidget>())
        w->SetColor({Lerp(m_From.r, m_To.r, t), Lerp(m_From.g, m_To.g, t), Lerp(m_From.b, m_To.b, t),
                     Lerp(m_From.a, m_To.a, t)});
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color to)
{
    auto* tw = Prepare<TweenColor>(go, duration);
    auto* w = go->GetComponent<UIWidget>();
    tw->m_From = w ? w->GetColor() : Color::White();
    tw->m_To = to;
    return Launch(tw, duration);
}

// ---- template readers

namespace
{
// What every tween reads: duration delay method style ignoreTimeScale group; then it starts.
void ReadTween(UITweener* tw, UITemplateReader& r, GameObject* go, const Json& p)
{
    using namespace tpl;
    // Enum puts this in front of its message when a method or style name is unknown, and the
    // default given here is used.
    std::string where = r.Where(go);
    tw->m_Duration = F(p, "duration", 1);
    tw->m_StartDelay = F(p, "delay", 0);
    tw->m_IgnoreTimeScale = B(p, "ignoreTimeScale", false);
    tw->m_TweenGroup = I(p, "group", 0);
    tw->m_Method = Enum(p, "method", UITweener::Method::Linear,
                        {{"Linear", UITweener::Method::Linear},
                         {"EaseIn", UITweener::Method::EaseIn},
                         {"EaseOut", UITweener::Method::EaseOut},
                         {"EaseInOut", UITweener::Method::EaseInOut},
                         {"BounceIn", UITweener::Method::BounceIn},
                         {"BounceOut", UITweener::Method::BounceOut}},
                        where);
    tw->m_Style = Enum(p, "style", UITweener::Style::Once,
                       {{"Once", UITweener::Style::Once},
                        {"Loop", UITweener::Style::Loop},
                        {"PingPong", UITweener::Style::PingPong}},
                       where);
    tw->PlayForward();
    // Must follow PlayForward, which would otherwise switch a tween marked "enabled": false back
    // on.
    ReadEnabled(tw, p);
}
}  // namespace

void RegisterTweenReaders()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("TweenPosition", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<TweenPosition>();
        // A missing or malformed end keeps the component's own default.
        if (auto v = V(p, "from")) t->m_From = *v;
        if (auto v = V(p, "to")) t->m_To = *v;
        ReadTween(t, r, go, p);
    });
    UITemplate::RegisterComponentType("TweenScale", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<TweenScale>();
        // The z scale is fixed at 1, so a third number in the template is ignored.
        if (auto v = V(p, "from")) t->m_From = {v->x, v->y, 1};
        if (auto v = V(p, "to")) t->m_To = {v->x, v->y, 1};
        ReadTween(t, r, go, p);
    });
    UITemplate::RegisterComponentType("TweenRotation", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<TweenRotation>();
        t->m_From = F(p, "from", 0);
        t->m_To = F(p, "to", 0);
        ReadTween(t, r, go, p);
    });
    UITemplate::RegisterComponentType("TweenAlpha", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<TweenAlpha>();
        t->m_From = F(p, "from", 1);
        t->m_To = F(p, "to", 1);
        ReadTween(t, r, go, p);
    });
    UITemplate::RegisterComponentType("TweenColor", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<TweenColor>();
        // The key is tested first because indexing a const Json with a missing key is not allowed.
        // A malformed colour leaves the default in place.
        if (p.contains("from"))
            if (auto c = ParseColor(p["from"])) t->m_From = *c;
        if (p.contains("to"))
            if (auto c = ParseColor(p["to"])) t->m_To = *c;
        ReadTween(t, r, go, p);
    });
}
}  // namespace platform::ui
