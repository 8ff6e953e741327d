/*
 * Plays the actions of an interrogation rig and lets events inside the animation drive its face
 * and lips. ChangeAnimation starts an action; the events fired while it plays come back through
 * OnSpineEvent, which swaps the face, starts the mouth loop or returns to action 0. The normal,
 * action and talking parts are separate slots of one skeleton, hidden by colour and not removed.
 * curAnimationIndex, curFaceIndex and a_IsSetFace carry the state between these steps.
 */
#include "story_screens/UISpineCharacterMouthAnimation.h"

#include "platform/runtime/GameObject.h"
#include "story_screens/SpineAssets.h"

using platform::Task;

std::string UISpineCharacterMouthAnimation::AnimationName(int action)
{
    switch (action)
    {
        case 0:
        // Action 1 shares the clip of action 0, but IsLoop is true only for 0, so 1 plays it once
        // and counts as a one-shot.
        case 1: return "talking";
        case 2: return "hands";
        case 3: return "kick";
        case 4: return "snood";
        case 5: return "whip";
        default: return "";
    }
}

void UISpineCharacterMouthAnimation::Awake()
{
    if (!skeletonAnimation) skeletonAnimation = GetGameObject()->GetComponent<platform::skeleton::SkeletonAnimation>();
    if (platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get()) SpineAssets::BindTextures(*rig);
}

void UISpineCharacterMouthAnimation::Start()
{
    platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    // A nonzero token means the rig is already subscribed; a second subscription would handle each
    // event twice, and a face event would undo itself.
    if (!rig || m_EventToken) return;
    m_EventToken = rig->OnEvent.Subscribe([this](platform::skeleton::TrackEntry&, const platform::skeleton::EventData& e) {
        OnSpineEvent(e.name);
    });
}

void UISpineCharacterMouthAnimation::OnDisable()
{
    if (IsMouthLoopRunning()) StopCoroutine(m_MouthCoroutine);
    m_MouthCoroutine = {};
    m_isIdle = true;
}

void UISpineCharacterMouthAnimation::OnDestroy()
{
    // The subscribed lambda holds this, so it has to be removed before the component goes away.
    if (platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get(); rig && m_EventToken)
        rig->OnEvent.Unsubscribe(m_EventToken);
    m_EventToken = 0;
}

bool UISpineCharacterMouthAnimation::IsMouthLoopRunning() const
{
    return m_MouthCoroutine && IsCoroutineRunning(m_MouthCoroutine);
}

void UISpineCharacterMouthAnimation::ChangeAnimation(std::optional<CharacterLineData> a_Data)
{
    // No data means action 0 with face 0, the way back to the talking loop; the character index is
    // left as it was.
    int action = a_Data ? a_Data->TYPE : 0;
    int face = a_Data ? a_Data->FACE : 0;
    if (a_Data) curCharIndex = a_Data->CHARACTER;
    curFaceIndex = face;
    // The face is stored before this return, so a repeated action takes the new face for its next
    // face event but does not restart.
    if (action == curAnimationIndex) return;
    curAnimationIndex = action;
    m_isPlayingBully = !IsLoop(action);
    platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    if (rig && rig->GetState()) rig->GetState()->SetAnimation(0, AnimationName(action), IsLoop(action));
}

void UISpineCharacterMouthAnimation::OnSpineEvent(const std::string& name)
{
    // The face event is a toggle: the first one in an action shows the stored face, the next
    // restores the normal one.
    if (name == "face")
        ChangeFace(a_IsSetFace ? 0 : curFaceIndex);
    else if (name == "talking")
    {
        if (curAnimationIndex != 0) SetMouthAnimation(true);
    }
    else if (name == "end")
    {
        // Cleared here as well because ChangeAnimation returns early, without touching the flag,
        // when action 0 is already current.
        m_isPlayingBully = false;
        ChangeAnimation(std::nullopt);
    }
}

void UISpineCharacterMouthAnimation::SetSlotVisible(const char* slot, bool visible)
{
    platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    platform::skeleton::Skeleton* skeleton = rig ? rig->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // The slot keeps its attachment while clear, so turning it white again brings back the same
    // part.
    if (platform::skeleton::Slot* s = skeleton->FindSlot(slot))
        s->SetColor(visible ? platform::Color::White() : platform::Color::Clear());
}

void UISpineCharacterMouthAnimation::PutAttachment(const char* slot, const std::string& name)
{
    platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    platform::skeleton::Skeleton* skeleton = rig ? rig->GetSkeleton() : nullptr;
    if (!skeleton) return;
    platform::skeleton::Slot* s = skeleton->FindSlot(slot);
    if (!s) return;
    // A face the rig lacks keeps the part it shows.
    if (const auto* att = skeleton->GetAttachment(s->Index(), name)) s->SetAttachment(att);
}

void UISpineCharacterMouthAnimation::ChangeFace(int facenum)
{
    if (facenum == 0)
    {
        for (const char* s : {"blink_eye", "face_eye", "face_eyebrow", "face_mouth"}) SetSlotVisible(s, false);
        for (const char* s : {"eyebrow", "mouth"}) SetSlotVisible(s, true);
        a_IsSetFace = false;
        return;
    }
    // Action faces belong to the one-shot actions; in the talking loop the request is dropped and
    // the normal face stays.
    if (curAnimationIndex == 0) return;
    for (const char* s : {"blink_eye", "eyebrow", "mouth"}) SetSlotVisible(s, false);
    for (const char* s : {"face_eye", "face_eyebrow", "face_mouth"}) SetSlotVisible(s, true);
    // Face 12 borrows the parts of face 11, giving "eye_11", "mouth_11" and "eyebrow_11"; face 7
    // uses its own "eye_7" and so on.
    const std::string n = std::to_string(facenum == 12 ? 11 : facenum);
    PutAttachment("face_eye", "eye_" + n);
    PutAttachment("face_mouth", "mouth_" + n);
    PutAttachment("face_eyebrow", "eyebrow_" + n);
    a_IsSetFace = true;
}

void UISpineCharacterMouthAnimation::SetMouthSlot(bool isTalking)
{
    if (isTalking)
    {
        SetSlotVisible("mouth", false);
        SetSlotVisible("face_mouth", false);
        SetSlotVisible("talk_mouth", true);
        return;
    }
    // Only the mouth that fits the face now showing comes back, so the normal and the action mouth
    // are not drawn together.
    SetSlotVisible(a_IsSetFace ? "face_mouth" : "mouth", true);
    SetSlotVisible("talk_mouth", false);
}

void UISpineCharacterMouthAnimation::SetMouthAnimation(bool isEnable)
{
    m_isIdle = !isEnable;
    if (isEnable)
    {
        // A second talking event leaves the running loop alone, so two loops never compete for the
        // same slot.
        if (!IsMouthLoopRunning())
        {
            m_MouthCoroutine = StartCoroutine(MouthLoop());
            if (!IsMouthLoopRunning()) m_MouthCoroutine = {};
        }
    }
    else
    {
        if (IsMouthLoopRunning()) StopCoroutine(m_MouthCoroutine);
        m_MouthCoroutine = {};
    }
    SetMouthSlot(isEnable);
}

// Shows mouth shapes 1, 2, 3, 1 and so on, holding each for blinkDuration seconds plus a frame. It
// has no exit of its own: SetMouthAnimation(false) or OnDisable stops it.
Task UISpineCharacterMouthAnimation::MouthLoop()
{
    SetSlotVisible("talk_mouth", true);
    int n = 1;
    for (;;)
    {
        PutAttachment("talk_mouth", "talk_mouth_" + std::to_string(n));
        co_await platform::WaitSeconds{blinkDuration};
        n = n >= 3 ? 1 : n + 1;
        co_await platform::NextFrame{};
    }
}

bool UISpineCharacterMouthAnimation::GetBlusher(int character, int face) const
{
    return (character == 2 && (face == 7 || face == 8)) || (character == 3 && face == 8) ||
           (character == 4 && face == 9) || (character == 5 && face == 6);
}

void UISpineCharacterMouthAnimation::ChangeDrawOrder()
{
    platform::skeleton::SkeletonAnimation* rig = skeletonAnimation.Get();
    platform::skeleton::Skeleton* skeleton = rig ? rig->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // Slots moved later are drawn later, so the eyebrows end up above the eyes, with face_eyebrow
    // on top.
    for (const char* s : {"eye", "blink_eye", "face_eye", "eyebrow", "face_eyebrow"}) skeleton->MoveToEndOfDrawOrder(s);
    // A step of zero seconds refreshes the rig without moving the animation on.
    rig->UpdateAnimation(0);
    rig->ApplyPose();
}
