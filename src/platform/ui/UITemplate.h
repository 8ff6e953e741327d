#pragma once
// Screen templates: JSON widget trees loaded by resource path ("Prefabs/UI/Story/UILog", case
// kept, ".json" added), parsed once and instantiated any number of times (pools).
//
//   GameObject* go = UITemplate::Instantiate("Prefabs/UI/Story/UILog", uiRoot);  // null: logged
//   auto* label = FindWidget<UILabel>(go, "Box/Text");      // missing: "[ERROR!]" and null
//   float d = go->GetComponent<UITemplateValues>()->GetFloat("kDURATION", 0.5f);
//   UITemplate::RegisterComponentType("FixedPosition", [](GameObject* g, const nlohmann::ordered_json& p) {
//       auto* c = g->AddComponent<FixedPosition>(); c->m_Type = p.value("m_Type", 0); });
//
// Format (every key optional except "name"):
//   {"name": "UILog", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [x, y] | [x, y, z], "scale": s | [sx, sy], "rotation": degrees,
//    "components": [{"type": "<Type>", ...properties...}, ...],
//    "values": {"kDURATION": 0.5, "m_ListOfStretchTexture": ["bg_01"], "m_Color": "ff8800ff"},
//    "animations": [{"name": "Appear", "length": 0.5, "wrap": "Once", "default": true,
//                    "tracks": [{"path": "Box", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
//                    "events": [{"time": 0.5, "name": "__END_ANIMATION__"}]}],
//    "children": [ {node}, {"template": "Prefabs/UI/Common/Slot", "name": "Slot1", ...overrides} ]}
// Built-in component types and their properties:
//   Panel: depth alpha clipping("None"|"SoftClip"|"ConstrainButDontClip") clipRegion[x,y,w,h]
//          clipOffset[x,y] clipSoftness[x,y]
//   every widget (Sprite Texture Label Widget): depth width height pivot("Center", "TopLeft", ...)
//          color("rrggbb"|"rrggbbaa"|[r,g,b,a]) alpha enabled keepAspect("Free"|"BasedOnWidth"|
//          "BasedOnHeight") aspect pixelPerfect(bool)
//   Sprite: atlas sprite spriteType("Simple"|"Sliced"|"Tiled"|"Filled") fillDirection("Horizontal"|
//          "Vertical"|"Radial90"|"Radial180"|"Radial360") fillAmount invert flip fillCenter
//   Texture: texture(resource path without ".png") uvRect[x,y,w,h] flip
//   Label: text font fontSize fontStyle("Normal"|"Bold"|"Italic"|"BoldAndItalic") alignment
//          overflow("ShrinkContent"|"ClampContent"|"ResizeFreely"|"ResizeHeight") spacingX spacingY
//          maxLines encoding effect("None"|"Shadow"|"Outline") effectColor effectDistance
//   BoxCollider: center[x,y] size[w,h] (none: the widget's rectangle)
//   Button: target(path) normalColor pressedColor disabledColor normalSprite pressedSprite
//          disabledSprite useColors enabled onClick(message name)
//   ScrollView: movement("Horizontal"|"Vertical"|"Unrestricted") dragEffect momentum restrict
//   Grid: arrangement cellWidth cellHeight maxPerLine pivot sorting("None"|"Alphabetic") hideInactive
//   Slider: foreground(path) thumb(path) value fillDirection("LeftToRight"|...) steps
//   Toggle: group activeSprite(path) value optionCanBeNone
//   TabGroup: tabs[paths] pages[paths] selected
//   Input: label(path) characterLimit defaultText value
//   Camera: orthographicSize depth cullingMask targetWidth targetHeight (a render target is made)
//   TweenPosition/TweenScale: from[x,y(,z)] to[...]; TweenRotation/TweenAlpha: from to;
//   TweenColor: from to (colours); all tweens: duration delay method style ignoreTimeScale enabled
// Paths are relative to the node that carries the component. A path that names nothing, an
// unknown component type or a nested template that cannot load is logged; the rest is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
using Json = nlohmann::ordered_json;
class UITemplateReader;

class UITemplate
{
public:
    // Cached by path. Null (logged) when missing or not valid JSON.
    static std::shared_ptr<const UITemplate> Load(const std::string& path);
    static std::shared_ptr<const UITemplate> Parse(const std::string& jsonText, const std::string& nameForLogs);
    // Loads (cached) and instantiates under `parent` (a scene root when null).
    static GameObject* Instantiate(const std::string& path, GameObject* parent);

    // A fresh copy of the tree under `parent`. Components wake once the whole tree is built.
    GameObject* Instantiate(GameObject* parent) const;
    const Json& Root() const { return m_Root; }
    const std::string& Path() const { return m_Path; }

    // The component types templates name, the built-in widgets (registered by the ui module) and
    // the game's own alike; a later registration of a name replaces the earlier one. The reader
    // adds the component to the object and reads its properties; it runs after the whole tree
    // exists, so paths can be resolved (see UITemplateReader).
    using ComponentReader = std::function<void(UITemplateReader&, GameObject*, const Json& props)>;
    using ComponentFactory = std::function<void(GameObject*, const Json& props)>;
    static void RegisterComponentType(const std::string& type, ComponentReader reader);
    static void RegisterComponentType(const std::string& type, ComponentFactory factory);
    static bool HasComponentType(const std::string& type);
    static void ClearCache();

private:
    Json m_Root;
    std::string m_Path;
};

// Named values of a template node, read by the screen's code.
class UITemplateValues : public Component
{
public:
    Json m_Values = Json::object();

    bool Has(const std::string& name) const { return m_Values.contains(name); }
    const Json* Raw(const std::string& name) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    bool GetBool(const std::string& name, bool fallback = false) const;
    std::string GetString(const std::string& name, const std::string& fallback = "") const;
    Vec2 GetVec2(const std::string& name, Vec2 fallback = {}) const;
    Vec3 GetVec3(const std::string& name, Vec3 fallback = {}) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    std::vector<std::string> GetStringList(const std::string& name) const;
    std::vector<float> GetFloatList(const std::string& name) const;
    std::vector<Vec3> GetVec3List(const std::string& name) const;
};

// Colour from "rrggbb", "rrggbbaa", "#rrggbb" or [r, g, b(, a)] (0..1); nullopt when malformed.
std::optional<Color> ParseColor(const Json& j);

// A descendant by name or by '/' path (the object itself for ""), else an "[ERROR!]" naming the
// path and null.
GameObject* FindWidget(GameObject* root, const std::string& nameOrPath);
template <class T>
T* FindWidget(GameObject* root, const std::string& nameOrPath)
{
    GameObject* go = FindWidget(root, nameOrPath);
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) Log::Error("widget " + nameOrPath + " has no component of the asked type");
    return t;
}
// Same without the error (optional widgets).
GameObject* FindOptional(GameObject* root, const std::string& nameOrPath);
}  // namespace platform::ui
