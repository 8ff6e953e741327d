#pragma once
// An interrogation rig (codes 2 to 5): a talking loop and five one-shot actions whose events
// switch to the action face, start the lips and hand the rig back to the loop.
#include <optional>
#include <string>

#include "data/TableData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/skeleton/SkeletonAnimation.h"

class UISpineCharacterMouthAnimation : public platform::Component
{
public:
    float blinkDuration = 0.05f;
    platform::Handle<platform::skeleton::SkeletonAnimation> skeletonAnimation;
    platform::TaskId m_MouthCoroutine;
    bool m_isIdle = true;
    int curAnimationIndex = 0;
    int curFaceIndex = 0;
    int curCharIndex = 0;
    bool m_isPlayingBully = false;
    bool a_IsSetFace = false;

    void ChangeAnimation(std::optional<CharacterLineData> a_Data);
    void SetMouthAnimation(bool isEnable);
    bool IsPlayBully() const { return m_isPlayingBully; }
    bool GetBlusher(int character, int face) const;
    void ChangeDrawOrder();
    void ChangeFace(int facenum);
    bool IsMouthLoopRunning() const;

    // Animation name and loop flag of an action number.
    static std::string AnimationName(int action);
    static bool IsLoop(int action) { return action == 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSpineEvent(const std::string& name);
    void SetMouthSlot(bool isTalking);
    void SetSlotVisible(const char* slot, bool visible);
    void PutAttachment(const char* slot, const std::string& name);
    platform::Task MouthLoop();
    uint64_t m_EventToken = 0;
};
