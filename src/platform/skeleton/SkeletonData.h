#pragma once
// Skeleton data: the immutable, shared description of a 2D rig, parsed from our own JSON format.
//
//   {
//     "skeleton": {"name": "...", "width": 860, "height": 2032},
//     "atlas": {"pages": [{"file": "rig.png", "width": 2048, "height": 2048,
//               "regions": [{"name": "head", "x": 0, "y": 0, "w": 380, "h": 440}]}]},
//     "bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 1600,
//                "rotation": 0, "scaleX": 1, "scaleY": 1}],
//     "slots": [{"name": "eye", "bone": "head", "color": "ffffffff", "attachment": "eye_1"}],
//     "skin": {"eye": {"eye_1": {"region": "eye_open", "x": 0, "y": 10, "rotation": 0,
//                                "width": 260, "height": 90, "scaleX": 1, "scaleY": 1,
//                                "color": "ffffffff"}}},
//     "events": {"face": {}, "end": {"string": "..."}},
//     "animations": {"kick": {"duration": 1.5,
//         "bones": {"leg": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 60}],
//                           "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//         "slots": {"eye": {"attachment": [{"time": 0, "name": "eye_2"}],
//                           "color": [{"time": 0, "color": "ffffff00"}]}},
//         "events": [{"time": 0.2, "name": "face"}]}}
//   }
//
// Space: y up, rotations in degrees counter-clockwise. Bone keys are relative to the setup pose
// (rotation and translation added, scale multiplied). A region attachment takes its picture
// either from an atlas region ("region") or from a whole picture ("texture"), resolved when drawn.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace platform::skeleton
{
struct BoneData
{
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AtlasRegion
{
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // pixels of the page, origin top left
};

struct AtlasPage
{
    std::string file;  // picture name handed to the texture resolver
    int width = 0, height = 0;
};

struct Attachment
{
    std::string name;     // the name it has in the skin (per slot)
    std::string region;   // atlas region, or empty
    std::string texture;  // whole picture, or empty
    float x = 0, y = 0, rotation = 0, width = 0, height = 0, scaleX = 1, scaleY = 1;
    Color color = Color::White();
    int regionIndex = -1;  // into SkeletonData::Regions(), resolved at parse time
};

struct SlotData
{
    int index = 0;
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // setup attachment, empty for none
};

struct EventData
{
    std::string name;
    std::string stringValue;
};

enum class CurveType
{
    Linear,
    Stepped,  // holds the key's value until the next key
};

struct FloatKey
{
    float time = 0;
    float value = 0;
    CurveType curve = CurveType::Linear;
};

struct Vec2Key
{
    float time = 0;
    float x = 0, y = 0;
    CurveType curve = CurveType::Linear;
};

struct ColorKey
{
    float time = 0;
    Color color;
    CurveType curve = CurveType::Linear;
};

struct AttachmentKey
{
    float time = 0;
    std::optional<std::string> name;  // none hides the slot's attachment
};

struct BoneTimeline
{
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline
{
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct EventKey
{
    float time = 0;
    const EventData* data = nullptr;
};

struct Animation
{
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time; equal times keep their authored order
};

class SkeletonData
{
public:
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // Parses the JSON text of a rig. On any fault: logs "[ERROR!]" with `name` and the reason,
    // fills `error` when given, and returns null.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& name,
                                                     std::string* error = nullptr);
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string* error = nullptr);

    const std::string& Name() const { return m_Name; }
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }

    const std::vector<BoneData>& Bones() const { return m_Bones; }
    const std::vector<SlotData>& Slots() const { return m_Slots; }
    const std::vector<AtlasPage>& Pages() const { return m_Pages; }
    const std::vector<AtlasRegion>& Regions() const { return m_Regions; }

    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const Attachment* FindAttachment(int slotIndex, std::string_view attachmentName) const;
    // The skin entries of one slot, by attachment name.
    const std::map<std::string, Attachment, std::less<>>* SlotAttachments(int slotIndex) const;
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const AtlasRegion* FindRegion(std::string_view name) const;
    std::vector<std::string> AnimationNames() const;

private:
    SkeletonData() = default;
    friend struct SkeletonDataParser;
    std::string m_Name;
    float m_Width = 0, m_Height = 0;
    std::vector<BoneData> m_Bones;
    std::vector<SlotData> m_Slots;
    std::vector<AtlasPage> m_Pages;
    std::vector<AtlasRegion> m_Regions;
    std::vector<std::map<std::string, Attachment, std::less<>>> m_Skin;  // per slot index
    std::map<std::string, EventData, std::less<>> m_Events;
    std::map<std::string, Animation, std::less<>> m_Animations;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// "rrggbbaa" (or "rrggbb") to a colour; false when it is not such a text.
bool ParseHexColor(std::string_view text, Color& out);
}  // namespace platform::skeleton
