#pragma once
// What a component reader of a screen template works with: the template being instantiated
// (for paths and log lines), the two deferred passes, and the property readers every widget's
// reader uses. Each widget's reader sits next to the widget and is registered by the ui module
// (RegisterBuiltInReaders) through UITemplate::RegisterComponentType, like the game's types.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
class UITemplateReader
{
public:
    explicit UITemplateReader(std::string templatePath) : m_TemplatePath(std::move(templatePath)) {}

    // "template <path>, <object path>", the start of every log line about the object.
    std::string Where(GameObject* go) const;
    // The object named by the path property `key` (relative to `go`, else to the template's
    // root; "." is `go` itself); null when empty, logged when it names nothing.
    GameObject* Resolve(GameObject* go, const Json& props, const char* key) const;
    // References between objects, run once every component of the tree exists.
    void Link(std::function<void()> fn) { m_Link.push_back(std::move(fn)); }
    // Values that need the links, run after them.
    void Post(std::function<void()> fn) { m_Post.push_back(std::move(fn)); }

private:
    friend class UITemplate;
    GameObject* Read(const Json& root, GameObject* parent);
    GameObject* Build(const Json& node, GameObject* parent);
    GameObject* BuildChild(const Json& child, GameObject* parent);
    void AddComponents(GameObject* go, const Json& node);

    std::string m_TemplatePath;
    std::vector<std::pair<GameObject*, const Json*>> m_Nodes;
    std::vector<std::function<void()>> m_Link;
    std::vector<std::function<void()>> m_Post;
    std::vector<std::unique_ptr<Json>> m_Merged;  // nested-template nodes built on the fly
    int m_Depth = 0;
};

// Property readers: the value of `k` when it has the right kind, else `def`.
namespace tpl
{
float F(const Json& j, const char* k, float def);
int I(const Json& j, const char* k, int def);
bool B(const Json& j, const char* k, bool def);
std::string S(const Json& j, const char* k, const std::string& def = "");
// [x, y], [x, y, z], or one number s for [s, s, 1].
std::optional<Vec3> V(const Json& j, const char* k);

// An enum by name or by index into `table`; anything else is logged and gives `def`.
template <class E, size_t N>
E Enum(const Json& j, const char* k, E def, const std::pair<const char*, E> (&table)[N], const std::string& where)
{
    auto it = j.find(k);
    if (it == j.end()) return def;
    if (it->is_number_integer())
    {
        int v = it->get<int>();
        if (v >= 0 && static_cast<size_t>(v) < N) return table[v].second;
    }
    if (it->is_string())
        for (auto& [name, value] : table)
            if (*it == name) return value;
    Log::Error(where + ": bad value for \"" + k + "\"");
    return def;
}

extern const std::pair<const char*, Pivot> kPivots[9];

// The properties every widget has (depth, size, pivot, colour, ...).
void ReadWidget(UITemplateReader& r, UIWidget* w, const Json& p);
// "enabled": false turns off a component that is not a widget (a widget reads it itself).
void ReadEnabled(Component* c, const Json& p);
}  // namespace tpl

// The built-in readers, one registration per widget file; RegisterBuiltInReaders calls them all.
void RegisterBuiltInReaders();
void RegisterWidgetReaders();   // Panel, Widget
void RegisterSpriteReaders();   // Sprite, Texture
void RegisterLabelReader();     // Label
void RegisterColliderReader();  // BoxCollider
void RegisterControlReaders();  // Button, ScrollView, Grid, Slider, Toggle, TabGroup, Input
void RegisterCameraReader();    // Camera
void RegisterTweenReaders();    // TweenPosition, TweenScale, TweenRotation, TweenAlpha, TweenColor
}  // namespace platform::ui
