/*
 * Teaches the template system to build this game's own components from JSON nodes.
 * RegisterFrameAssetComponentTypes ties a type name to a maker, which adds the component to the
 * node's object and fills it from the node's properties. The makers read properties through the
 * small helpers above it, which replace a missing or mistyped value by a default and turn a path
 * into a widget. Nothing here is kept between calls, so what a maker does depends on its two
 * arguments alone.
 */
#include "frame/AssetComponentTypes.h"

#include "frame/AnimationEvents.h"
#include "frame/BundleInitializers.h"
#include "frame/EnumExtension.h"
#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/UISampleTest.h"
#include "frame/UITweenAlpha.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

namespace
{
using platform::ui::Json;

// A missing key and a value that is not a string both come back as "", so a caller cannot tell
// them from an explicit empty text.
std::string Text(const Json& p, const char* key)
{
    auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Callers spell out T because the fallback would otherwise decide it: with a plain 0 as fallback T
// would be int, and an "m_From" of 0.5 would be read as 0.
template <class T>
T Number(const Json& p, const char* key, T fallback)
{
    auto it = p.find(key);
    return it != p.end() && it->is_number() ? it->get<T>() : fallback;
}

// A widget named by a path below `go` ("" or absent: on `go` itself).
template <class W>
W* WidgetAt(platform::GameObject* go, const Json& p, const char* key)
{
    std::string path = Text(p, key);
    platform::GameObject* target = path.empty() ? go : platform::ui::FindOptional(go, path);
    if (!target)
    {
        platform::Log::Error(std::string("template: ") + key + " names nothing: " + path);
        return nullptr;
    }
    // Only a path that leads nowhere is logged; whatever GetComponent returns for an existing
    // target is passed on without a message.
    return target->GetComponent<W>();
}

// An enumeration given by name or by number.
template <NamedEnum E>
E EnumValue(const Json& p, const char* key, E fallback)
{
    auto it = p.find(key);
    // An absent key is normal and takes the fallback silently; a value that is present but
    // unusable is logged before the same fallback is returned.
    if (it == p.end()) return fallback;
    // The number becomes the enumeration value as it stands, without a lookup among the names. A
    // value such as 1.0 is not an integer to the JSON library and ends in the error below.
    if (it->is_number_integer()) return static_cast<E>(it->get<int>());
    if (it->is_string())
        if (auto v = EnumExtension::TryParse<E>(it->get<std::string>())) return *v;
    platform::Log::Error(std::string("template: bad value for ") + key);
    return fallback;
}

template <class T, class Make>
void Register(const std::string& name, Make make)
{
    // The maker is copied into the registered function, because that function is called long after
    // Register has returned.
    platform::ui::UITemplate::RegisterComponentType(
        name, [make](platform::GameObject* go, const Json& props) { make(go, props); });
}
}  // namespace

void RegisterFrameAssetComponentTypes()
{
    Register<TextInitializer>("TextInitializer", [](platform::GameObject* go, const Json& p) {
        go->AddComponent<TextInitializer>(WidgetAt<platform::ui::UILabel>(go, p, "m_Label"),
                                          Number<int>(p, "m_TextCode", 0),
                                          EnumValue(p, "m_Type", TextInitializer::kTYPE::Bundle));
    });
    Register<FontLocalizer>("FontLocalizer", [](platform::GameObject* go, const Json& p) {
        go->AddComponent<FontLocalizer>(WidgetAt<platform::ui::UILabel>(go, p, "m_Label"),
                                        Number<int>(p, "m_BoldType", 0));
    });
    // The values go in through the constructor, so they are in place before Awake can read them.
    Register<BundleSpriteInitializer>("BundleSpriteInitializer", [](platform::GameObject* go, const Json& p) {
        go->AddComponent<BundleSpriteInitializer>(WidgetAt<platform::ui::UISprite>(go, p, "m_Sprite"),
                                                  Text(p, "m_BundleName"), Text(p, "m_Path"), Text(p, "m_AtlasName"),
                                                  Text(p, "m_SpriteName"));
    });
    Register<BundleTextureInitializer>("BundleTextureInitializer", [](platform::GameObject* go, const Json& p) {
        // The texture name comes before the path here, although Awake joins them the other way
        // round. Both are strings, so the compiler would not notice a swap.
        go->AddComponent<BundleTextureInitializer>(WidgetAt<platform::ui::UITexture>(go, p, "m_Texture"),
                                                   Text(p, "m_BundleName"), Text(p, "m_TextureName"),
                                                   Text(p, "m_TexturePath"));
    });
    Register<UITweenAlpha>("UITweenAlpha", [](platform::GameObject* go, const Json& p) {
        // The fields are set after AddComponent returns, so code run inside that call sees the
        // member defaults. A node without settings runs Once from 0 to 1 with a During of 1 and no
        // delay.
        auto* t = go->AddComponent<UITweenAlpha>();
        t->m_Widget = WidgetAt<platform::ui::UIRect>(go, p, "m_Widget");
        t->m_From = Number<float>(p, "m_From", 0);
        t->m_To = Number<float>(p, "m_To", 1);
        t->m_Type = EnumValue(p, "m_Type", UITweenAlpha::kTYPE::Once);
        t->m_During = Number<float>(p, "m_During", 1);
        t->m_StartDelay = Number<float>(p, "m_StartDelay", 0);
        t->m_IsEndStartDelay = p.value("m_IsEndStartDelay", false);
    });
    Register<EndAnimation>("EndAnimation", [](platform::GameObject* go, const Json& p) {
        auto* e = go->AddComponent<EndAnimation>();
        auto it = p.find("m_Callback");
        // The component is already attached at this point, so a node without a callback list still
        // gets its EndAnimation.
        if (it == p.end() || !it->is_array()) return;
        std::vector<std::function<void()>> actions;
        for (const auto& entry : *it)
        {
            std::string target, message;
            if (entry.is_string())
                message = entry.get<std::string>();
            else if (entry.is_object())
            {
                target = Text(entry, "target");
                message = Text(entry, "message");
            }
            // Entries that are neither string nor object also end here, since they leave the
            // message empty.
            if (message.empty()) continue;
            // The target is looked up now, not when the animation ends, so it must already exist.
            // The handle lets the action skip a receiver that was destroyed in the meantime, where
            // a raw pointer would dangle.
            platform::Handle<platform::GameObject> receiver(target.empty() ? go : platform::ui::FindOptional(go, target));
            actions.push_back([receiver, message] {
                if (auto* r = receiver.Get()) platform::ui::SendMessage(r, message);
            });
        }
        e->m_Callback = std::move(actions);
    });
    Register<EffectTimer>("EffectTimer", [](platform::GameObject* go, const Json&) { go->AddComponent<EffectTimer>(); });
    Register<UpdateWidget>("UpdateWidget", [](platform::GameObject* go, const Json& p) {
        auto* u = go->AddComponent<UpdateWidget>();
        // Without the key the component keeps its own m_Widget; WidgetAt would otherwise pick the
        // widget on the node itself.
        if (p.contains("m_Widget")) u->m_Widget = WidgetAt<platform::ui::UIWidget>(go, p, "m_Widget");
    });
    Register<AnimationSound>("AnimationSound",
                             [](platform::GameObject* go, const Json&) { go->AddComponent<AnimationSound>(); });
#if GAME_DEV_TOOLS
    Register<UISampleTest>("UISampleTest", [](platform::GameObject* go, const Json& p) {
        auto* s = go->AddComponent<UISampleTest>();
        s->TestObj = Text(p, "TestObj");
        // An empty path leaves backGround untouched instead of choosing the node.
        if (auto path = Text(p, "backGround"); !path.empty()) s->backGround = platform::ui::FindOptional(go, path);
    });
#endif
}
