#pragma once
// A posed instance of skeleton data: bones with local and world transforms, slots with their
// colour and current attachment, and the draw order. Cheap to rebuild; the data stays shared.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton
{
class Skeleton;

class Bone
{
public:
    Bone(const BoneData& data, Bone* parent) : m_Data(data), m_Parent(parent) { SetToSetupPose(); }

    const BoneData& Data() const { return m_Data; }
    const std::string& Name() const { return m_Data.name; }
    Bone* Parent() const { return m_Parent; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose

    void SetToSetupPose();
    Affine2D LocalMatrix() const { return Affine2D::TRS({x, y}, rotation, {scaleX, scaleY}); }
    // Skeleton space; valid after Skeleton::UpdateWorldTransform.
    const Affine2D& WorldMatrix() const { return m_World; }
    Vec2 WorldPosition() const { return {m_World.tx, m_World.ty}; }

private:
    friend class Skeleton;
    const BoneData& m_Data;
    Bone* m_Parent;
    Affine2D m_World;
};

class Slot
{
public:
    Slot(const SlotData& data, Bone& bone, const Skeleton& skeleton);

    const SlotData& Data() const { return m_Data; }
    const std::string& Name() const { return m_Data.name; }
    int Index() const { return m_Data.index; }
    Bone& GetBone() const { return m_Bone; }

    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }

    // The attachment shown, or null when the slot shows nothing.
    const Attachment* GetAttachment() const { return m_Attachment; }
    void SetAttachment(const Attachment* attachment) { m_Attachment = attachment; }
    // The current attachment's name, "" when none.
    const std::string& AttachmentName() const;

    void SetToSetupPose();

private:
    const SlotData& m_Data;
    Bone& m_Bone;
    const Skeleton& m_Skeleton;
    Color m_Color;
    const Attachment* m_Attachment = nullptr;
};

class Skeleton
{
public:
    explicit Skeleton(SkeletonDataPtr data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonDataPtr& Data() const { return m_Data; }

    // Bones in data order (parents before children); slots in setup order.
    const std::vector<std::unique_ptr<Bone>>& Bones() const { return m_Bones; }
    const std::vector<std::unique_ptr<Slot>>& Slots() const { return m_Slots; }
    Bone* RootBone() const { return m_Bones.empty() ? nullptr : m_Bones.front().get(); }

    // Null when absent.
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const { return m_Data->FindSlotIndex(name); }

    // An attachment of the skin by slot and name; null when either is absent.
    const Attachment* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    const Attachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // Shows `attachmentName` on the slot ("" shows nothing). False, with a warning and no change,
    // when the slot or the attachment does not exist.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    // Slots in the order they are drawn (first is at the back). Callers may reorder it; the
    // setup pose restores it.
    std::vector<Slot*>& DrawOrder() { return m_DrawOrder; }
    const std::vector<Slot*>& DrawOrder() const { return m_DrawOrder; }
    // Moves a slot to the front of the drawing (the end of the draw order); false when absent.
    bool MoveToEndOfDrawOrder(std::string_view slotName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours, attachments and the draw order of the setup.
    void SetSlotsToSetupPose();

    void UpdateWorldTransform();

    Color color = Color::White();  // tints every slot
    float x = 0, y = 0;            // placement of the root
    float scaleX = 1, scaleY = 1;  // -1 flips

private:
    SkeletonDataPtr m_Data;
    std::vector<std::unique_ptr<Bone>> m_Bones;
    std::vector<std::unique_ptr<Slot>> m_Slots;
    std::vector<Slot*> m_DrawOrder;
};
}  // namespace platform::skeleton
