/*
 * Drives a rig from the frame loop and draws rigs into a texture. Update advances the animation
 * state, which raises events; LateUpdate applies that state to the skeleton and refreshes its
 * matrices, so draw items built afterwards show the new pose. The camera gathers the items of the
 * active rigs below its object in a draw-phase hook and hands them to the renderer in one call.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace platform::skeleton
{
void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data, bool initialize)
{
    // Compared before the move, which leaves `data` empty.
    bool changed = data != m_Data;
    m_Data = std::move(data);
    if (changed || initialize) Initialize(true);
}

void SkeletonAnimation::Initialize(bool overwrite)
{
    if (!overwrite && m_Skeleton && m_Skeleton->Data() == m_Data) return;
    m_State.reset();
    m_Skeleton.reset();
    if (!m_Data) return;
    m_Skeleton = std::make_unique<Skeleton>(m_Data);
    m_State = std::make_shared<AnimationState>(m_Data);
    // A listener may initialise the rig again while a step raises events: only the current
    // state's events reach the listeners.
    const AnimationState* state = m_State.get();
    m_State->OnEvent.Subscribe([this, state](TrackEntry& e, const EventData& ev) {
        if (m_State.get() == state) OnEvent.Invoke(e, ev);
    });
    m_State->OnComplete.Subscribe([this, state](TrackEntry& e) {
        if (m_State.get() == state) OnComplete.Invoke(e);
    });
    if (!startingAnimation.empty()) m_State->SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
}

void SkeletonAnimation::UpdateAnimation(float delta)
{
    if (!m_State) return;
    // A listener may call Initialize and reset m_State during this step; the local copy keeps the
    // running state alive until Update returns. Its address also stays taken, so a new state
    // cannot share it and confuse the check in the callbacks.
    std::shared_ptr<AnimationState> keep = m_State;
    keep->Update(delta * timeScale);
}

void SkeletonAnimation::ApplyPose()
{
    if (!m_Skeleton || !m_State) return;
    m_State->Apply(*m_Skeleton);
    m_Skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Update() { UpdateAnimation(static_cast<float>(Clock::Get().DeltaTime())); }

void SkeletonAnimation::LateUpdate() { ApplyPose(); }

size_t SkeletonAnimation::BuildDrawItems(const Affine2D& worldToTarget, float depth, std::vector<render::DrawItem>& out)
{
    if (!m_Skeleton) return 0;
    Affine2D m = worldToTarget * GetTransform().WorldMatrix();
    return skeleton::BuildDrawItems(*m_Skeleton, m, depth, &m_Textures, out);
}

size_t SkeletonAnimation::Submit(const Affine2D& worldToTarget, float depth)
{
    std::vector<render::DrawItem> items;
    size_t n = BuildDrawItems(worldToTarget, depth, items);
    for (auto& item : items) render::Renderer::Get().Submit(item);
    return n;
}

Affine2D SkeletonCamera::WorldToTarget() const
{
    float w = m_Target ? static_cast<float>(m_Target->Width()) : 0.f;
    float h = m_Target ? static_cast<float>(m_Target->Height()) : 0.f;
    float half = orthographicSize > 0 ? orthographicSize : h / 2;
    // Pixels per world unit. A target 400 high with orthographicSize 100 gives 400 / 200 = 2; with
    // size 0, half is 200 and the result is 1. The test keeps a zero half out of the division.
    float ppu = half > 0 ? h / (2 * half) : 1.f;
    // World y points up and target y down, hence -ppu. At 2 pixels per unit on a target 400 high,
    // a point 10 units above an unrotated, unscaled camera lands at y 200 - 20 = 180.
    Affine2D toPixels{ppu, 0, 0, -ppu, w / 2, h / 2};
    return toPixels * GetTransform().WorldMatrix().Inverse();
}

void SkeletonCamera::Render()
{
    auto& renderer = render::Renderer::Get();
    if (!m_Target || !renderer.IsReady()) return;
    std::vector<render::DrawItem> items;
    Affine2D view = WorldToTarget();
    for (SkeletonAnimation* rig : GetGameObject()->GetComponentsInChildren<SkeletonAnimation>(false))
        if (rig->IsActiveAndEnabled()) rig->BuildDrawItems(view, 0, items);
    // The renderer leaves a target alone when it is given what it drew last, so a rig standing
    // still (or every rig hidden) costs no redraw of the large target.
    renderer.DrawIntoTarget(m_Target, items, clearColor);
}

void SkeletonCamera::OnEnable()
{
    if (!m_Hook) m_Hook = Engine::Get().AddFrameHook(FramePhase::Draw, [this] { Render(); });
}

void SkeletonCamera::OnDisable()
{
    if (m_Hook) Engine::Get().RemoveFrameHook(m_Hook);
    // Zero marks "no hook", which lets the next OnEnable register again.
    m_Hook = 0;
}
}  // namespace platform::skeleton
