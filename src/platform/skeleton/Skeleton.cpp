/*
 * Builds a posed instance from shared skeleton data and turns its local bone poses into
 * skeleton-space matrices. Bones and slots keep references into the data the skeleton holds, and
 * the draw order keeps plain pointers to the slots. Changing a bone or resetting the pose leaves
 * the matrices as they were, so UpdateWorldTransform has to run before they are read again.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace platform::skeleton
{
void Bone::SetToSetupPose()
{
    x = m_Data.x;
    y = m_Data.y;
    rotation = m_Data.rotation;
    scaleX = m_Data.scaleX;
    scaleY = m_Data.scaleY;
}

Slot::Slot(const SlotData& data, Bone& bone, const Skeleton& skeleton) : m_Data(data), m_Bone(bone), m_Skeleton(skeleton)
{
    SetToSetupPose();
}

const std::string& Slot::AttachmentName() const
{
    static const std::string kNone;
    return m_Attachment ? m_Attachment->name : kNone;
}

void Slot::SetToSetupPose()
{
    m_Color = m_Data.color;
    m_Attachment = m_Data.attachment.empty() ? nullptr : m_Skeleton.GetAttachment(m_Data.index, m_Data.attachment);
}

Skeleton::Skeleton(SkeletonDataPtr data) : m_Data(std::move(data))
{
    // Parents precede children in the data, so m_Bones[bd.parent] already exists here. The
    // unique_ptr keeps a bone's address fixed while the vector grows, which parent pointers and
    // slots rely on.
    for (const BoneData& bd : m_Data->Bones())
        m_Bones.push_back(std::make_unique<Bone>(bd, bd.parent >= 0 ? m_Bones[bd.parent].get() : nullptr));
    for (const SlotData& sd : m_Data->Slots())
    {
        // The slot looks up its setup attachment through *this while the skeleton is still being
        // built. That works because the lookup reads only m_Data, which is set before this body
        // runs.
        m_Slots.push_back(std::make_unique<Slot>(sd, *m_Bones[sd.bone], *this));
        m_DrawOrder.push_back(m_Slots.back().get());
    }
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const
{
    for (auto& b : m_Bones)
        if (b->Name() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) const
{
    int i = m_Data->FindSlotIndex(name);
    return i < 0 ? nullptr : m_Slots[i].get();
}

const Attachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const
{
    return m_Data->FindAttachment(m_Data->FindSlotIndex(slotName), attachmentName);
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const
{
    return m_Data->FindAttachment(slotIndex, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName)
{
    Slot* slot = FindSlot(slotName);
    if (!slot)
    {
        Log::Warning("skeleton " + m_Data->Name() + ": no slot \"" + std::string(slotName) + "\"");
        return false;
    }
    if (attachmentName.empty())
    {
        slot->SetAttachment(nullptr);
        return true;
    }
    const Attachment* a = GetAttachment(slot->Index(), attachmentName);
    if (!a)
    {
        Log::Warning("skeleton " + m_Data->Name() + ": slot \"" + std::string(slotName) + "\" has no attachment \"" +
                     std::string(attachmentName) + "\"");
        return false;
    }
    slot->SetAttachment(a);
    return true;
}

bool Skeleton::MoveToEndOfDrawOrder(std::string_view slotName)
{
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    auto it = std::find(m_DrawOrder.begin(), m_DrawOrder.end(), slot);
    // Callers can edit the draw order, so the slot may be missing from it; it is then simply
    // appended.
    if (it != m_DrawOrder.end()) m_DrawOrder.erase(it);
    m_DrawOrder.push_back(slot);
    return true;
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (auto& b : m_Bones) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    m_DrawOrder.clear();
    for (auto& s : m_Slots)
    {
        s->SetToSetupPose();
        m_DrawOrder.push_back(s.get());
    }
}

void Skeleton::UpdateWorldTransform()
{
    Affine2D root = Affine2D::TRS({x, y}, 0, {scaleX, scaleY});
    // One pass is enough because a parent's matrix is computed before its children use it. With
    // the skeleton at x 10 and scaleX -1, a parentless bone at x 3 lands at 10 - 3 = 7.
    for (auto& b : m_Bones)
        b->m_World = (b->m_Parent ? b->m_Parent->m_World : root) * b->LocalMatrix();
}
}  // namespace platform::skeleton
