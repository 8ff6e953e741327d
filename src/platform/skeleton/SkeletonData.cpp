/*
 * Turns a rig's JSON text into skeleton data and answers lookups by name or index. Parsing runs
 * section by section, each storing its results so that later ones can resolve names against them,
 * mostly into indices. A broken rule throws; Parse catches it, logs the reason and returns null,
 * so a caller gets either complete data or none. The lookups return pointers into the data's own
 * containers, so the data must outlive them; a name that is not found gives null or -1.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace platform::skeleton
{
using Json = nlohmann::json;

namespace
{
// Thrown when the rig breaks a rule of the format; its text becomes the reason that Parse logs and
// reports. The text has to be non-empty, since Parse takes an empty reason for success.
struct Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) { throw Fault(what); }

// Accepts both cases: 'c' and 'C' give 2 + 10 = 12. Other characters give -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An explicit JSON null counts as absent, so optional fields take their default and required ones
// fail. The pointer refers into the parsed tree and is good only as long as that tree lives.
const Json* Member(const Json& obj, const char* key)
{
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

float Number(const Json& obj, const char* key, float fallback, const std::string& where)
{
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where + ": \"" + key + "\" is not a number");
    double d = v->get<double>();
    // Checked as a double, before narrowing to float; magnitudes up to and including 1e9 pass. The
    // fallback returned above skips these checks.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(where + ": \"" + key + "\" is out of range");
    return static_cast<float>(d);
}

// There is no fallback: a missing key fails like a wrong type, and so does 3.0, which the JSON
// library stores as a floating-point number.
int Integer(const Json& obj, const char* key, const std::string& where)
{
    const Json* v = Member(obj, key);
    if (!v || !v->is_number_integer()) Fail(where + ": \"" + key + "\" must be an integer");
    auto i = v->get<int64_t>();
    // The shift binds tighter than the comparison, so the accepted range is 0 to 65536 inclusive.
    // Two such values add up in an int without overflow, which the region bounds check relies on.
    if (i < 0 || i > 1 << 16) Fail(where + ": \"" + key + "\" is out of range");
    return static_cast<int>(i);
}

// `required` refuses only an absent or null key; an empty text is returned as it is. For optional
// fields, absent and empty therefore look the same to the caller.
std::string Text(const Json& obj, const char* key, const std::string& where, bool required)
{
    const Json* v = Member(obj, key);
    if (!v)
    {
        if (required) Fail(where + ": \"" + key + "\" is missing");
        return {};
    }
    if (!v->is_string()) Fail(where + ": \"" + key + "\" is not a text");
    return v->get<std::string>();
}

// An absent colour is white, but a present and malformed one fails rather than falling back.
Color ColorOf(const Json& obj, const char* key, const std::string& where)
{
    const Json* v = Member(obj, key);
    if (!v) return Color::White();
    Color c;
    if (!v->is_string() || !ParseHexColor(v->get<std::string>(), c))
        Fail(where + ": \"" + key + "\" is not a colour of the form rrggbbaa");
    return c;
}

// Returns a reference into the parsed tree or to a static empty object, never to a temporary, so
// callers can loop over its items() directly. An absent section reads as one without entries.
const Json& ObjectAt(const Json& obj, const char* key, const std::string& where)
{
    static const Json kEmpty = Json::object();
    const Json* v = Member(obj, key);
    if (!v) return kEmpty;
    if (!v->is_object()) Fail(where + ": \"" + key + "\" is not an object");
    return *v;
}

const Json& ArrayAt(const Json& obj, const char* key, const std::string& where)
{
    static const Json kEmpty = Json::array();
    const Json* v = Member(obj, key);
    if (!v) return kEmpty;
    if (!v->is_array()) Fail(where + ": \"" + key + "\" is not a list");
    return *v;
}

// Absent, empty and "linear" mean the same; an unknown name fails, so a misspelt curve is not
// silently played as linear.
CurveType CurveOf(const Json& key, const std::string& where)
{
    std::string c = Text(key, "curve", where, false);
    if (c.empty() || c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    Fail(where + ": unknown curve \"" + c + "\"");
}

// Reads a list of keys; times must be non-negative and in order.
template <class Key, class Read>
std::vector<Key> Keys(const Json& list, const std::string& where, float& lastTime, Read read)
{
    if (!list.is_array()) Fail(where + " is not a list of keys");
    std::vector<Key> keys;
    // Starts below zero so that a first key at time 0 is in order. Equal times pass: 0, 0.5, 0.5
    // is accepted, while 0.5, 0.2 fails.
    float previous = -1;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Json& k = list[i];
        std::string at = where + " key " + std::to_string(i);
        if (!k.is_object()) Fail(at + " is not an object");
        Key key;
        key.time = Number(k, "time", 0, at);
        if (key.time < 0) Fail(at + ": negative time");
        if (key.time < previous) Fail(at + ": keys are not in time order");
        previous = key.time;
        // The callback fills in the fields particular to the key type; the time is already read
        // and checked.
        read(k, key, at);
        // The caller passes the same variable for each timeline of an animation, so it gathers the
        // latest key time across them.
        lastTime = std::max(lastTime, key.time);
        keys.push_back(std::move(key));
    }
    return keys;
}
}  // namespace

// Takes six or eight hex digits without a prefix, and leaves `out` untouched on failure.
bool ParseHexColor(std::string_view text, Color& out)
{
    if (text.size() != 8 && text.size() != 6) return false;
    // Alpha stays 255 when only six digits are given: "ff8000" becomes 255, 8 * 16 + 0 = 128, 0
    // and 255.
    uint8_t v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < text.size() / 2; ++i)
    {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromRGBA8(v[0], v[1], v[2], v[3]);
    return true;
}

// Fills the SkeletonData it refers to. After a throw that object is only partly filled, and Parse
// drops it.
struct SkeletonDataParser
{
    SkeletonData& d;

    void Run(const Json& root)
    {
        if (!root.is_object()) Fail("the rig is not a JSON object");
        const Json& info = ObjectAt(root, "skeleton", "skeleton");
        d.m_Width = Number(info, "width", 0, "skeleton");
        d.m_Height = Number(info, "height", 0, "skeleton");
        // The order matters: slots name bones, skin entries name slots and atlas regions, and
        // animations name bones, slots, attachments and events. Reading a section too early would
        // make valid names look unknown.
        Atlas(ObjectAt(root, "atlas", "atlas"));
        Bones(ArrayAt(root, "bones", "bones"));
        Slots(ArrayAt(root, "slots", "slots"));
        Skin(ObjectAt(root, "skin", "skin"));
        // Slots are read before the skin, so their setup attachments can be checked only now. With
        // this check passed, Slot::SetToSetupPose finds the attachment its data names.
        for (const SlotData& s : d.m_Slots)
            if (!s.attachment.empty() && !d.FindAttachment(s.index, s.attachment))
                Fail("slot \"" + s.name + "\": setup attachment \"" + s.attachment + "\" is not in the skin");
        Events(ObjectAt(root, "events", "events"));
        Animations(ObjectAt(root, "animations", "animations"));
    }

    void Atlas(const Json& atlas)
    {
        const Json& pages = ArrayAt(atlas, "pages", "atlas");
        for (size_t p = 0; p < pages.size(); ++p)
        {
            std::string at = "atlas page " + std::to_string(p);
            const Json& page = pages[p];
            if (!page.is_object()) Fail(at + " is not an object");
            AtlasPage ap;
            ap.file = Text(page, "file", at, true);
            ap.width = Integer(page, "width", at);
            ap.height = Integer(page, "height", at);
            // Integer lets 0 through, so empty sizes are refused here.
            if (ap.width <= 0 || ap.height <= 0) Fail(at + ": empty page");
            d.m_Pages.push_back(ap);
            const Json& regions = ArrayAt(page, "regions", at);
            for (const Json& r : regions)
            {
                if (!r.is_object()) Fail(at + ": a region is not an object");
                AtlasRegion ar;
                ar.name = Text(r, "name", at + " region", true);
                std::string rat = "atlas region \"" + ar.name + "\"";
                ar.page = static_cast<int>(p);
                ar.x = Integer(r, "x", rat);
                ar.y = Integer(r, "y", rat);
                ar.w = Integer(r, "w", rat);
                ar.h = Integer(r, "h", rat);
                // Touching the page's edge is allowed: on a page 64 wide, x 56 with w 8 ends at 64
                // and fits, while x 60 ends at 68 and fails.
                if (ar.w <= 0 || ar.h <= 0 || ar.x + ar.w > ap.width || ar.y + ar.h > ap.height)
                    Fail(rat + " lies outside its page");
                // Region names are unique across pages, because an attachment refers to its region
                // by name alone.
                if (d.FindRegion(ar.name)) Fail(rat + " is listed twice");
                d.m_Regions.push_back(ar);
            }
        }
    }

    void Bones(const Json& bones)
    {
        for (size_t i = 0; i < bones.size(); ++i)
        {
            const Json& b = bones[i];
            if (!b.is_object()) Fail("bone " + std::to_string(i) + " is not an object");
            BoneData bd;
            bd.index = static_cast<int>(i);
            bd.name = Text(b, "name", "bone " + std::to_string(i), true);
            std::string at = "bone \"" + bd.name + "\"";
            if (d.FindBone(bd.name)) Fail(at + " is listed twice");
            std::string parent = Text(b, "parent", at, false);
            if (!parent.empty())
            {
                const BoneData* p = d.FindBone(parent);
                // Only bones already stored can be found, so a parent's index is lower than its
                // child's, and a bone can be neither its own parent nor part of a cycle.
                // Skeleton's constructor and UpdateWorldTransform depend on this order.
                if (!p) Fail(at + ": parent \"" + parent + "\" is not listed before it");
                bd.parent = p->index;
            }
            bd.x = Number(b, "x", 0, at);
            bd.y = Number(b, "y", 0, at);
            bd.rotation = Number(b, "rotation", 0, at);
            bd.scaleX = Number(b, "scaleX", 1, at);
            bd.scaleY = Number(b, "scaleY", 1, at);
            d.m_Bones.push_back(bd);
        }
        if (d.m_Bones.empty()) Fail("the rig has no bones");
    }

    void Slots(const Json& slots)
    {
        for (size_t i = 0; i < slots.size(); ++i)
        {
            const Json& s = slots[i];
            if (!s.is_object()) Fail("slot " + std::to_string(i) + " is not an object");
            SlotData sd;
            sd.index = static_cast<int>(i);
            sd.name = Text(s, "name", "slot " + std::to_string(i), true);
            std::string at = "slot \"" + sd.name + "\"";
            if (d.FindSlot(sd.name)) Fail(at + " is listed twice");
            std::string bone = Text(s, "bone", at, true);
            const BoneData* b = d.FindBone(bone);
            if (!b) Fail(at + ": unknown bone \"" + bone + "\"");
            sd.bone = b->index;
            sd.color = ColorOf(s, "color", at);
            sd.attachment = Text(s, "attachment", at, false);
            d.m_Slots.push_back(sd);
        }
        // Gives every slot an entry, even one without attachments, so that the skin can be indexed
        // by slot. Skin writes to m_Skin[slot] without resizing and needs this done first.
        d.m_Skin.resize(d.m_Slots.size());
    }

    void Skin(const Json& skin)
    {
        for (auto& [slotName, entries] : skin.items())
        {
            int slot = d.FindSlotIndex(slotName);
            std::string at = "skin of slot \"" + slotName + "\"";
            if (slot < 0) Fail(at + ": no such slot");
            if (!entries.is_object()) Fail(at + " is not an object");
            for (auto& [name, a] : entries.items())
            {
                std::string aat = "attachment \"" + name + "\" of slot \"" + slotName + "\"";
                if (!a.is_object()) Fail(aat + " is not an object");
                Attachment att;
                att.name = name;
                att.region = Text(a, "region", aat, false);
                att.texture = Text(a, "texture", aat, false);
                // The two tests agree when both names are given or both are missing, so exactly
                // one of region and texture gets past this line.
                if (att.region.empty() == att.texture.empty()) Fail(aat + ": give either a region or a texture");
                if (!att.region.empty())
                {
                    const AtlasRegion* r = d.FindRegion(att.region);
                    if (!r) Fail(aat + ": unknown atlas region \"" + att.region + "\"");
                    // The distance from the start of m_Regions is the region's index: the third
                    // region gives 2.
                    att.regionIndex = static_cast<int>(r - d.m_Regions.data());
                }
                att.x = Number(a, "x", 0, aat);
                att.y = Number(a, "y", 0, aat);
                att.rotation = Number(a, "rotation", 0, aat);
                // A region supplies its own size as the default, so one of 32 by 48 needs no width
                // or height in the rig. For a texture the defaults stay 0, and the check below
                // fails unless both are given.
                float defW = 0, defH = 0;
                if (att.regionIndex >= 0)
                {
                    defW = static_cast<float>(d.m_Regions[att.regionIndex].w);
                    defH = static_cast<float>(d.m_Regions[att.regionIndex].h);
                }
                att.width = Number(a, "width", defW, aat);
                att.height = Number(a, "height", defH, aat);
                if (att.width <= 0 || att.height <= 0) Fail(aat + ": needs a width and a height");
                att.scaleX = Number(a, "scaleX", 1, aat);
                att.scaleY = Number(a, "scaleY", 1, aat);
                att.color = ColorOf(a, "color", aat);
                d.m_Skin[slot].emplace(name, std::move(att));
            }
        }
    }

    void Events(const Json& events)
    {
        for (auto& [name, e] : events.items())
        {
            std::string at = "event \"" + name + "\"";
            if (!e.is_object()) Fail(at + " is not an object");
            d.m_Events[name] = EventData{name, Text(e, "string", at, false)};
        }
    }

    void Animations(const Json& animations)
    {
        for (auto& [name, a] : animations.items())
        {
            std::string at = "animation \"" + name + "\"";
            if (!a.is_object()) Fail(at + " is not an object");
            Animation anim;
            anim.name = name;
            // Latest time among the keys and events read so far; it becomes the default duration
            // and the lower limit for a given one.
            float last = 0;
            for (auto& [boneName, tl] : ObjectAt(a, "bones", at).items())
            {
                std::string bat = at + ", bone \"" + boneName + "\"";
                const BoneData* b = d.FindBone(boneName);
                if (!b) Fail(bat + ": no such bone");
                if (!tl.is_object()) Fail(bat + " is not an object");
                BoneTimeline t;
                t.bone = b->index;
                if (const Json* r = Member(tl, "rotate"))
                    t.rotate = Keys<FloatKey>(*r, bat + " rotate", last, [](const Json& k, FloatKey& key, const std::string& w) {
                        key.value = Number(k, "value", 0, w);
                        key.curve = CurveOf(k, w);
                    });
                // Makes a reader whose missing components take `def`, the value that changes
                // nothing: 0 for translate, 1 for scale. A key with only x 2 reads as (2, 0) under
                // translate and (2, 1) under scale. `def` is captured by value because the reader
                // outlives the call that made it.
                auto readVec = [](float def) {
                    return [def](const Json& k, Vec2Key& key, const std::string& w) {
                        key.x = Number(k, "x", def, w);
                        key.y = Number(k, "y", def, w);
                        key.curve = CurveOf(k, w);
                    };
                };
                if (const Json* r = Member(tl, "translate")) t.translate = Keys<Vec2Key>(*r, bat + " translate", last, readVec(0));
                if (const Json* r = Member(tl, "scale")) t.scale = Keys<Vec2Key>(*r, bat + " scale", last, readVec(1));
                anim.bones.push_back(std::move(t));
            }
            for (auto& [slotName, tl] : ObjectAt(a, "slots", at).items())
            {
                std::string sat = at + ", slot \"" + slotName + "\"";
                int slot = d.FindSlotIndex(slotName);
                if (slot < 0) Fail(sat + ": no such slot");
                if (!tl.is_object()) Fail(sat + " is not an object");
                SlotTimeline t;
                t.slot = slot;
                if (const Json* r = Member(tl, "attachment"))
                    t.attachment = Keys<AttachmentKey>(*r, sat + " attachment", last, [&](const Json& k, AttachmentKey& key, const std::string& w) {
                        // An absent or empty name is accepted and skips the skin check, leaving
                        // the key's name at its initial value. A given name must exist for this
                        // very slot, not just somewhere in the skin.
                        std::string n = Text(k, "name", w, false);
                        if (!n.empty())
                        {
                            if (!d.FindAttachment(slot, n)) Fail(w + ": attachment \"" + n + "\" is not in the skin");
                            key.name = n;
                        }
                    });
                if (const Json* r = Member(tl, "color"))
                    t.color = Keys<ColorKey>(*r, sat + " color", last, [](const Json& k, ColorKey& key, const std::string& w) {
                        key.color = ColorOf(k, "color", w);
                        key.curve = CurveOf(k, w);
                    });
                anim.slots.push_back(std::move(t));
            }
            const Json& events = ArrayAt(a, "events", at);
            for (size_t i = 0; i < events.size(); ++i)
            {
                std::string eat = at + " event " + std::to_string(i);
                const Json& e = events[i];
                if (!e.is_object()) Fail(eat + " is not an object");
                std::string en = Text(e, "name", eat, true);
                // Events used without a declaration are declared on the fly.
                auto it = d.m_Events.find(en);
                // The entry gets an empty text and is shared by later keys and animations that use
                // the same name.
                if (it == d.m_Events.end()) it = d.m_Events.emplace(en, EventData{en, {}}).first;
                EventKey key;
                key.time = Number(e, "time", 0, eat);
                if (key.time < 0) Fail(eat + ": negative time");
                // Points into m_Events, so that container must keep its entries in place while
                // further events are added, and an entry must not be removed while keys refer to
                // it.
                key.data = &it->second;
                last = std::max(last, key.time);
                anim.events.push_back(key);
            }
            // Event keys may be listed in any order, unlike timeline keys. The stable sort keeps
            // the listed order for events at the same time.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
            // Without a duration the animation ends at its latest key or event, say 1.5. A given 2
            // extends it beyond that, and a given 1 fails below. Both sides are floats narrowed
            // the same way, so a duration written exactly like the last key's time passes.
            anim.duration = Number(a, "duration", last, at);
            if (anim.duration < last) Fail(at + ": a key lies after its duration");
            d.m_Animations.emplace(name, std::move(anim));
        }
    }
};

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, const std::string& name,
                                                        std::string* error)
{
    std::shared_ptr<SkeletonData> data(new SkeletonData());
    data->m_Name = name;
    std::string reason;
    try
    {
        Json root = Json::parse(json.begin(), json.end());
        SkeletonDataParser{*data}.Run(root);
    }
    catch (const Json::parse_error& e)
    {
        reason = std::string("not valid JSON: ") + e.what();
    }
    catch (const Fault& e)
    {
        reason = e.what();
    }
    catch (const std::exception& e)
    {
        // Reached by the JSON library's other errors, such as a number too large for a double, and
        // by standard exceptions like a failed allocation.
        reason = e.what();
    }
    if (!reason.empty())
    {
        Log::Error("skeleton data " + name + ": " + reason);
        if (error) *error = reason;
        return nullptr;
    }
    // Clears an earlier message, so a string reused between calls does not look like a failure.
    if (error) error->clear();
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error("skeleton data " + path + ": cannot be read");
        if (error) *error = "cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The path doubles as the data's name in log messages. An empty file arrives here as empty
    // text and is reported as invalid JSON.
    return Parse(ss.str(), path, error);
}

// Linear search. While parsing, the pointer is good only until m_Bones grows, so Bones copies the
// parent's index at once.
const BoneData* SkeletonData::FindBone(std::string_view name) const
{
    for (auto& b : m_Bones)
        if (b.name == name) return &b;
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const
{
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &m_Slots[i];
}

// The stored index equals the slot's position in m_Slots, which lets FindSlot use it as a
// subscript.
int SkeletonData::FindSlotIndex(std::string_view name) const
{
    for (auto& s : m_Slots)
        if (s.name == name) return s.index;
    return -1;
}

const Attachment* SkeletonData::FindAttachment(int slotIndex, std::string_view attachmentName) const
{
    // Accepts the -1 that FindSlotIndex gives for an unknown name, so Skeleton::GetAttachment can
    // pass its result straight on.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_Skin.size())) return nullptr;
    auto& entries = m_Skin[slotIndex];
    // The map's std::less<> compares the string_view with the keys directly, without building a
    // std::string.
    auto it = entries.find(attachmentName);
    return it == entries.end() ? nullptr : &it->second;
}

const std::map<std::string, Attachment, std::less<>>* SkeletonData::SlotAttachments(int slotIndex) const
{
    // Null means an index out of range; a slot without attachments gives an empty map instead.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(m_Skin.size())) return nullptr;
    return &m_Skin[slotIndex];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const
{
    auto it = m_Animations.find(name);
    return it == m_Animations.end() ? nullptr : &it->second;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const
{
    auto it = m_Events.find(name);
    return it == m_Events.end() ? nullptr : &it->second;
}

// Searches the regions of all pages. The result must point into m_Regions itself, since Skin
// subtracts the vector's start from it to get an index.
const AtlasRegion* SkeletonData::FindRegion(std::string_view name) const
{
    for (auto& r : m_Regions)
        if (r.name == name) return &r;
    return nullptr;
}

// Copies the names, so the list stays usable after the data is released.
std::vector<std::string> SkeletonData::AnimationNames() const
{
    std::vector<std::string> out;
    for (auto& [n, a] : m_Animations) out.push_back(n);
    return out;
}
}  // namespace platform::skeleton
