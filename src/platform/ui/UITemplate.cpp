/*
 * Turns JSON templates into trees of game objects. A template is read and cached by path, then
 * UITemplateReader builds the tree in passes: objects first, components next, and last the
 * functions queued for linking. The root stays inactive throughout and is switched on at the end,
 * so components wake in a complete tree. Component types are found by name in a shared table that
 * holds the built-in readers and accepts more. Values of a missing or wrong kind mostly fall back
 * to a default, while structural mistakes are logged and skipped.
 */
#include "platform/ui/UITemplate.h"

#include <functional>
#include <unordered_map>

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UITemplateReader.h"

namespace platform::ui
{
using namespace tpl;

namespace
{
// Keyed by the path without ".json". The map is not destroyed at exit, so late callers can still
// use it.
std::unordered_map<std::string, std::shared_ptr<const UITemplate>>& Cache()
{
    static auto* c = new std::unordered_map<std::string, std::shared_ptr<const UITemplate>>();
    return *c;
}

// Every component type a template may name, the built-in widgets' and the game's alike.
std::unordered_map<std::string, UITemplate::ComponentReader>& Readers()
{
    // Any access fills in the built-in readers first, so a later registration under the same name
    // replaces the built-in one and is not overwritten by it.
    static auto* f = new std::unordered_map<std::string, UITemplate::ComponentReader>();
    static bool builtIn = false;
    if (!builtIn)
    {
        // Set first: the registrations below come back through here.
        builtIn = true;
        RegisterBuiltInReaders();
    }
    return *f;
}

// Reads one clip. An unknown "wrap" word counts as Once, and a bad key is logged and dropped while
// the rest of its track is kept.
UIAnimationClip ParseClip(const UITemplateReader& r, GameObject* go, const Json& j)
{
    UIAnimationClip clip;
    clip.name = S(j, "name");
    clip.length = F(j, "length", 0);
    std::string wrap = S(j, "wrap", "Once");
    clip.wrap = wrap == "Loop"           ? UIAnimationClip::Wrap::Loop
                : wrap == "PingPong"     ? UIAnimationClip::Wrap::PingPong
                : wrap == "ClampForever" ? UIAnimationClip::Wrap::ClampForever
                                         : UIAnimationClip::Wrap::Once;
    if (auto it = j.find("tracks"); it != j.end() && it->is_array())
        for (const auto& t : *it)
        {
            if (!t.is_object()) continue;
            UIAnimationTrack tr;
            tr.path = S(t, "path");
            tr.property = S(t, "property");
            if (auto k = t.find("keys"); k != t.end() && k->is_array())
                for (const auto& key : *k)
                {
                    if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
                        tr.keys.push_back({key[0].get<float>(), key[1].get<float>()});
                    else if (key.is_object())
                        tr.keys.push_back({F(key, "time", 0), F(key, "value", 0)});
                    else
                        Log::Error(r.Where(go) + ": animation " + clip.name + " has a bad key");
                }
            // Templates may list keys in any order; the finished track has them by rising time.
            std::sort(tr.keys.begin(), tr.keys.end(),
                      [](const UIAnimationKey& a, const UIAnimationKey& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(tr));
        }
    if (auto it = j.find("events"); it != j.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_object() && e.contains("name")) clip.events.push_back({F(e, "time", 0), S(e, "name")});
    return clip;
}

// Keys the node lacks leave the object's present values alone.
void ApplyTransform(GameObject* go, const Json& node)
{
    Transform& tr = go->GetTransform();
    if (auto p = V(node, "position")) tr.SetLocalPosition(*p);
    // A depth scale of 0 would flatten the object, and V gives z = 0 for a two-number list, so it
    // is replaced by 1: [2, 3] becomes (2, 3, 1), and the single number 2 becomes (2, 2, 1).
    if (auto s = V(node, "scale"))
        tr.SetLocalScale({s->x, s->y, node["scale"].is_number() ? 1.f : (s->z != 0 ? s->z : 1.f)});
    tr.SetLocalRotation(F(node, "rotation", tr.LocalRotation()));
    if (node.contains("tag") && node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
    go->SetLayer(I(node, "layer", go->GetLayer()));
}
}  // namespace

namespace tpl
{
// A value of the wrong kind is treated like a missing one, here and in the helpers below, so "12"
// in quotes gives the default.
float F(const Json& j, const char* k, float def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
int I(const Json& j, const char* k, int def)
{
    auto it = j.find(k);
    // Read as a double and cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return it != j.end() && it->is_number() ? static_cast<int>(it->get<double>()) : def;
}
bool B(const Json& j, const char* k, bool def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string S(const Json& j, const char* k, const std::string& def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
// One number fills x and y with z = 1. A list needs two leading numbers and gets z = 0 without a
// third: [4, 5] gives (4, 5, 0). Anything else gives no value, so callers can tell it from a real
// zero.
std::optional<Vec3> V(const Json& j, const char* k)
{
    auto it = j.find(k);
    if (it == j.end()) return std::nullopt;
    if (it->is_number())
    {
        float s = it->get<float>();
        return Vec3{s, s, 1};
    }
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return Vec3{(*it)[0].get<float>(), (*it)[1].get<float>(),
                    it->size() >= 3 && (*it)[2].is_number() ? (*it)[2].get<float>() : 0.f};
    return std::nullopt;
}

const std::pair<const char*, Pivot> kPivots[9] = {
    {"TopLeft", Pivot::TopLeft},     {"Top", Pivot::Top},       {"TopRight", Pivot::TopRight},
    {"Left", Pivot::Left},           {"Center", Pivot::Center}, {"Right", Pivot::Right},
    {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight},
};

// Acts only on an explicit false. A UIWidget is passed over and keeps its state.
void ReadEnabled(Component* c, const Json& p)
{
    if (!B(p, "enabled", true) && !dynamic_cast<UIWidget*>(c)) c->SetEnabled(false);
}
}  // namespace tpl

// Called once, from Readers(). Each registration goes back through Readers(), which is why the
// flag there must already be set.
void RegisterBuiltInReaders()
{
    RegisterWidgetReaders();
    RegisterSpriteReaders();
    RegisterLabelReader();
    RegisterColliderReader();
    RegisterControlReaders();
    RegisterCameraReader();
    RegisterTweenReaders();
}

// ---- reading one template

std::string UITemplateReader::Where(GameObject* go) const { return "template " + m_TemplatePath + ", " + go->GetPath(); }

// Finds the object a property names. "." is the object itself; other paths are tried below it
// first and then below the template's root. An absent or empty key quietly gives null, while a
// path that matches nothing is logged. It needs m_Nodes filled, so it belongs in component readers
// or later steps.
GameObject* UITemplateReader::Resolve(GameObject* go, const Json& props, const char* key) const
{
    std::string path = S(props, key);
    if (path.empty()) return nullptr;
    GameObject* t = path == "." ? go : go->FindChild(path);
    if (!t)
    {
        // Templates may also name an object relative to the template's root.
        GameObject* root = go;
        while (root->GetParent() && root != m_Nodes.front().first) root = root->GetParent();
        // The climb stops at the template's own root, so objects of the surrounding scene are not
        // searched.
        t = root->FindChild(path);
    }
    if (!t) Log::Error(Where(go) + ": \"" + key + "\" names no object: " + path);
    return t;
}

// The order matters. All objects exist before the first component is read, so a reader can resolve
// objects later in the tree. The m_Link functions run when all components are in place, and the
// m_Post functions after every link.
GameObject* UITemplateReader::Read(const Json& root, GameObject* parent)
{
    GameObject* go = Build(root, parent);
    for (auto& [node, json] : m_Nodes) AddComponents(node, *json);
    for (auto& fn : m_Link) fn();
    for (auto& fn : m_Post) fn();
    return go;
}

// Builds an inline child, or, if it names a "template", that template's root with the child's own
// keys laid over it. Failures are logged and give null, and the siblings are still built.
GameObject* UITemplateReader::BuildChild(const Json& child, GameObject* parent)
{
    if (!child.is_object())
    {
        Log::Error("template " + m_TemplatePath + ": a child that is not an object under " + parent->GetPath());
        return nullptr;
    }
    std::string ref = S(child, "template");
    if (ref.empty()) return Build(child, parent);
    // Also stops a template that includes itself, which would otherwise recurse until the stack
    // ran out.
    if (m_Depth > 16)
    {
        Log::Error("template " + m_TemplatePath + ": templates nest too deep at " + ref);
        return nullptr;
    }
    auto nested = UITemplate::Load(ref);
    if (!nested)
    {
        Log::Error("template " + m_TemplatePath + ": the nested template " + ref + " is missing; skipped");
        return nullptr;
    }
    // The nested root with the referencing node's overrides.
    auto m = std::make_unique<Json>(nested->Root());
    // The merge works on a copy, so the cached template stays unchanged. A key in the child
    // replaces the nested one whole: a "components" list takes the place of the nested list.
    // Children are the exception and are appended, so [A, B] with [C] gives [A, B, C].
    for (auto it = child.begin(); it != child.end(); ++it)
    {
        if (it.key() == "template") continue;
        if (it.key() == "children")
        {
            Json& kids = (*m)["children"];
            if (!kids.is_array()) kids = Json::array();
            for (const auto& k : it.value()) kids.push_back(k);
            continue;
        }
        (*m)[it.key()] = it.value();
    }
    const Json& ref2 = *m;
    // m_Nodes keeps a pointer to this JSON until the components are added, so the reader must own
    // it. Moving the unique_ptr into the list leaves the JSON at the same address, and ref2 stays
    // valid.
    m_Merged.push_back(std::move(m));
    ++m_Depth;
    GameObject* go = Build(ref2, parent);
    --m_Depth;
    return go;
}

// Creates the object and its subtree without components. The node must stay alive and in place
// until Read ends, because its address is stored.
GameObject* UITemplateReader::Build(const Json& node, GameObject* parent)
{
    std::string name = S(node, "name", "Object");
    GameObject* go = GameObject::Create(name, parent);
    // Must be asked before this node is added below; the first node added is the root that Resolve
    // relies on.
    bool isRoot = m_Nodes.empty();
    if (isRoot) go->SetActive(false);  // wakes once the whole tree exists
    ApplyTransform(go, node);
    // An inactive child is switched off at once. The root's own "active" key is handled in
    // Instantiate, after everything is built.
    if (!isRoot && !B(node, "active", true)) go->SetActive(false);
    // Added before the children, so a parent's components are read before those of its
    // descendants.
    m_Nodes.emplace_back(go, &node);
    auto kids = node.find("children");
    if (kids != node.end())
    {
        if (!kids->is_array())
            Log::Error(Where(go) + ": \"children\" is not a list");
        else
            for (const auto& c : *kids) BuildChild(c, go);
    }
    return go;
}

void UITemplateReader::AddComponents(GameObject* go, const Json& node)
{
    if (auto it = node.find("components"); it != node.end())
    {
        if (!it->is_array())
            Log::Error(Where(go) + ": \"components\" is not a list");
        else
            for (const auto& c : *it)
            {
                if (!c.is_object())
                {
                    Log::Error(Where(go) + ": a component that is not an object");
                    continue;
                }
                std::string type = S(c, "type");
                // An unknown type costs just that component; the object and its other components
                // are still made.
                auto f = Readers().find(type);
                if (f == Readers().end())
                {
                    Log::Error(Where(go) + ": unknown component type " + type + "; skipped");
                    continue;
                }
                auto read = f->second;  // a copy: a reader may register more types
                read(*this, go, c);
            }
    }
    if (auto it = node.find("values"); it != node.end() && it->is_object())
    {
        auto* v = go->GetComponent<UITemplateValues>();
        if (!v) v = go->AddComponent<UITemplateValues>();
        // Merged into an existing component, where an equal name overwrites the earlier value.
        for (auto e = it->begin(); e != it->end(); ++e) v->m_Values[e.key()] = e.value();
    }
    if (auto it = node.find("animations"); it != node.end() && it->is_array())
    {
        auto* a = go->GetComponent<UIAnimation>();
        if (!a) a = go->AddComponent<UIAnimation>();
        for (const auto& c : *it)
        {
            if (!c.is_object()) continue;
            UIAnimationClip clip = ParseClip(*this, go, c);
            if (B(c, "autoPlay", false))
            {
                // The name is taken before the clip is moved into the component below. If several
                // clips carry "autoPlay" or "default", the last one in the list sets
                // m_DefaultClip.
                a->m_DefaultClip = clip.name;
                a->m_PlayAutomatically = true;
            }
            else if (B(c, "default", false))
                a->m_DefaultClip = clip.name;
            a->AddClip(std::move(clip));
        }
    }
}

// Parsing is asked not to throw, so broken text comes back as a discarded value. A valid list or
// plain value is refused as well, because the root has to be an object. `name` serves messages and
// becomes the path.
std::shared_ptr<const UITemplate> UITemplate::Parse(const std::string& text, const std::string& name)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        Log::Error("the screen template " + name + " is not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<UITemplate>();
    t->m_Root = std::move(j);
    t->m_Path = name;
    return t;
}

// Only successful loads are cached. A missing or broken file is tried and logged again on the next
// call.
std::shared_ptr<const UITemplate> UITemplate::Load(const std::string& path)
{
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = UIResources::ReadText(path + ".json");
    if (!text)
    {
        Log::Error("no screen template " + path);
        return nullptr;
    }
    auto t = Parse(*text, path);
    if (t) cache[path] = t;
    return t;
}

GameObject* UITemplate::Instantiate(const std::string& path, GameObject* parent)
{
    // This shared pointer keeps the template alive during the build, even if a component clears
    // the cache meanwhile.
    auto t = Load(path);
    return t ? t->Instantiate(parent) : nullptr;
}

GameObject* UITemplate::Instantiate(GameObject* parent) const
{
    UITemplateReader reader(m_Path);
    GameObject* root = reader.Read(m_Root, parent);
    // Activating the root can run component code that destroys it, so the result is read back
    // through the handle instead of the raw pointer.
    Handle<GameObject> h(root);
    if (B(m_Root, "active", true)) root->SetActive(true);
    return h.Get();
}

// A second registration of the same name replaces the first.
void UITemplate::RegisterComponentType(const std::string& type, ComponentReader reader)
{
    Readers()[type] = std::move(reader);
}

void UITemplate::RegisterComponentType(const std::string& type, ComponentFactory factory)
{
    RegisterComponentType(type, [factory](UITemplateReader&, GameObject* go, const Json& props) { factory(go, props); });
}

bool UITemplate::HasComponentType(const std::string& type) { return Readers().count(type) > 0; }

// Templates still held by a shared pointer stay valid; the next Load of a path reads the file
// again.
void UITemplate::ClearCache() { Cache().clear(); }

// ---- Values ----

const Json* UITemplateValues::Raw(const std::string& name) const
{
    auto it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : &*it;
}

float UITemplateValues::GetFloat(const std::string& name, float fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_number() ? j->get<float>() : fallback;
}

int UITemplateValues::GetInt(const std::string& name, int fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_number() ? static_cast<int>(j->get<double>()) : fallback;
}

bool UITemplateValues::GetBool(const std::string& name, bool fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

std::string UITemplateValues::GetString(const std::string& name, const std::string& fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_string() ? j->get<std::string>() : fallback;
}

Vec2 UITemplateValues::GetVec2(const std::string& name, Vec2 fallback) const
{
    // Shares GetVec3's forms, so lists and x/y objects both work here.
    Vec3 v = GetVec3(name, {fallback.x, fallback.y, 0});
    return {v.x, v.y};
}

// A list without a third number gets z = 0, not the fallback's z, whereas an object falls back key
// by key. With fallback (1, 2, 3), [5, 6] gives (5, 6, 0) and {"x": 5} gives (5, 2, 3).
Vec3 UITemplateValues::GetVec3(const std::string& name, Vec3 fallback) const
{
    const Json* j = Raw(name);
    if (!j) return fallback;
    if (j->is_array() && j->size() >= 2 && (*j)[0].is_number() && (*j)[1].is_number())
        return {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() >= 3 && (*j)[2].is_number() ? (*j)[2].get<float>() : 0.f};
    if (j->is_object()) return {F(*j, "x", fallback.x), F(*j, "y", fallback.y), F(*j, "z", fallback.z)};
    return fallback;
}

Color UITemplateValues::GetColor(const std::string& name, Color fallback) const
{
    const Json* j = Raw(name);
    if (!j) return fallback;
    auto c = ParseColor(*j);
    return c ? *c : fallback;
}

// Entries that are not strings are left out, so later ones move up: ["a", 1, "b"] gives "a" and
// "b" at positions 0 and 1. The lists below skip in the same way, and a missing name gives an
// empty list.
std::vector<std::string> UITemplateValues::GetStringList(const std::string& name) const
{
    std::vector<std::string> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::vector<float> UITemplateValues::GetFloatList(const std::string& name) const
{
    std::vector<float> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_number()) out.push_back(e.get<float>());
    return out;
}

std::vector<Vec3> UITemplateValues::GetVec3List(const std::string& name) const
{
    std::vector<Vec3> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_array() && e.size() >= 2 && e[0].is_number() && e[1].is_number())
                out.push_back({e[0].get<float>(), e[1].get<float>(), e.size() >= 3 && e[2].is_number() ? e[2].get<float>() : 0.f});
    return out;
}

// Accepts six or eight hex digits with or without "#", or a list of three or four numbers used as
// they are. "#FF8000" gives 255, 128, 0 with alpha 255. Other lengths, bad digits and non-numbers
// give no value, not a partial colour.
std::optional<Color> ParseColor(const Json& j)
{
    if (j.is_string())
    {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // The last entry is the alpha, which stays 255 when only six digits are given.
        uint8_t v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size(); i += 2)
        {
            auto hex = [](char c) {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                return -1;
            };
            int hi = hex(s[i]), lo = hex(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // The length check above leaves an even number of digits, so every pair is complete.
            // The pair "80" gives 8 * 16 + 0 = 128 at index i / 2.
            v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color::FromRGBA8(v[0], v[1], v[2], v[3]);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
    {
        for (const auto& e : j)
            if (!e.is_number()) return std::nullopt;
        return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    }
    return std::nullopt;
}

// An empty path means the root itself. A plain name not found by FindChild is then searched for
// among all descendants, but a path with "/" is not, since it states an exact place. A miss is
// silent.
GameObject* FindOptional(GameObject* root, const std::string& path)
{
    if (!root) return nullptr;
    if (path.empty()) return root;
    GameObject* go = root->FindChild(path);
    if (!go && path.find('/') == std::string::npos) go = root->FindDescendant(path);
    return go;
}

// Same search for widgets the caller expects to exist: a miss is logged but still returns null, so
// the result needs checking.
GameObject* FindWidget(GameObject* root, const std::string& path)
{
    GameObject* go = FindOptional(root, path);
    if (!go) Log::Error("missing widget " + path + " under " + (root ? root->GetPath() : std::string("(none)")));
    return go;
}
}  // namespace platform::ui
