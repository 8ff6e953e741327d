#pragma once
// The scene component of a rig: holds the shared skeleton data, one posed skeleton and its
// animation state. While its object is active it advances the tracks every frame (events fire
// then) and poses the skeleton in the late update; an inactive rig stands still.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace platform::skeleton
{
class SkeletonAnimation : public Component
{
public:
    // Sets the data; a new data (or `initialize`) builds a fresh instance at once.
    void SetSkeletonData(SkeletonDataPtr data, bool initialize = true);
    const SkeletonDataPtr& GetSkeletonData() const { return m_Data; }

    // A fresh skeleton in its setup pose and an empty animation state, then the starting
    // animation. With `overwrite` false an instance that already exists is kept.
    void Initialize(bool overwrite = true);
    bool IsValid() const { return m_Skeleton != nullptr; }

    // Null until there is data.
    Skeleton* GetSkeleton() const { return m_Skeleton.get(); }
    AnimationState* GetState() const { return m_State.get(); }

    // Advances the tracks (events and completions are raised here) / poses the skeleton.
    // The frame loop calls both; call them directly to show a change within the same frame.
    void UpdateAnimation(float delta);
    void ApplyPose();

    // Raised for every event and completion of the current state; subscriptions survive Initialize.
    Event<TrackEntry&, const EventData&> OnEvent;
    Event<TrackEntry&> OnComplete;

    // Set on the rig's template: played on track 0 by every Initialize, when not empty.
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;

    // Pictures of the atlas pages, by name.
    void SetTextureResolver(TextureResolver resolver) { m_Textures.SetResolver(std::move(resolver)); }
    SkeletonTextures& Textures() { return m_Textures; }

    // The rig's quads, mapped from world space to target pixels (the object's transform is applied).
    size_t BuildDrawItems(const Affine2D& worldToTarget, float depth, std::vector<render::DrawItem>& out);
    // The same into the frame's draw list.
    size_t Submit(const Affine2D& worldToTarget, float depth);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    SkeletonDataPtr m_Data;
    std::unique_ptr<Skeleton> m_Skeleton;
    std::shared_ptr<AnimationState> m_State;  // shared: a step keeps it alive while it raises events
    SkeletonTextures m_Textures;
};

// Draws every active rig below its object into a render target each frame (the character
// camera whose texture a UI texture widget shows). Its object's position is the view centre.
class SkeletonCamera : public Component
{
public:
    void SetTargetTexture(render::TexturePtr target) { m_Target = std::move(target); }
    const render::TexturePtr& GetTargetTexture() const { return m_Target; }

    // Half the view's height in world units; 0 means half the target's height (one unit, one pixel).
    float orthographicSize = 0;
    Color clearColor = Color::Clear();

    // World space to the target's pixels.
    Affine2D WorldToTarget() const;
    // Draws now; nothing without a target or a renderer.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    render::TexturePtr m_Target;
    uint64_t m_Hook = 0;
};
}  // namespace platform::skeleton
