/*
 * Loads rig templates and skeleton data as bundle text, and teaches the template system to build a
 * SkeletonAnimation from its JSON values. When a template holds that component, the registered
 * callback fills in the playback settings, binds the picture lookup and then loads the skeleton.
 * The Text and Number helpers give a fallback for values of the wrong type, and other component
 * readers can use them too.
 */
#include "story_screens/SpineAssets.h"

#include "frame/ResourceManager.h"
#include "platform/runtime/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace
{
std::optional<std::string> ReadText(const std::string& bundle, const std::string& path, const std::string& extension)
{
    return ResourceManager::Instance()->LoadBundleText(bundle, path, extension);
}
}  // namespace

// Template values read without trusting their types (rig templates are downloaded).
std::string SpineAssets::Text(const platform::ui::Json& p, const char* key)
{
    auto it = p.find(key);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float SpineAssets::Number(const platform::ui::Json& p, const char* key, float fallback)
{
    // Integers count as numbers, so 2 gives 2.0, while the string "2" gives the fallback.
    auto it = p.find(key);
    return it != p.end() && it->is_number() ? it->get<float>() : fallback;
}

std::shared_ptr<const platform::ui::UITemplate> SpineAssets::LoadPrefab(const std::string& bundle,
                                                                       const std::string& path)
{
    auto text = ReadText(bundle, path, kPREFAB_EXTENSION);
    if (!text) return nullptr;
    // The path with its extension goes along as the name of the parsed text.
    return platform::ui::UITemplate::Parse(*text, path + kPREFAB_EXTENSION);
}

platform::skeleton::SkeletonDataPtr SpineAssets::LoadSkeletonData(const std::string& path)
{
    auto text = ReadText(kSKELETON_BUNDLE, path, kSKELETON_EXTENSION);
    if (!text) return nullptr;
    return platform::skeleton::SkeletonData::Parse(*text, path + kSKELETON_EXTENSION);
}

void SpineAssets::BindTextures(platform::skeleton::SkeletonAnimation& rig)
{
    // A rig that already has a resolver keeps it, so binding twice changes nothing.
    if (rig.Textures().HasResolver()) return;
    rig.SetTextureResolver([](const std::string& file) -> platform::render::TexturePtr {
        // Page names come from downloaded data: only plain names next to the rig are taken.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
            file == "..")
        {
            platform::Log::Error("Skeleton picture name refused: " + file);
            return nullptr;
        }
        // The name is used as it stands, with no extension added: "body.png" is loaded as
        // "SkeletonData/body.png".
        std::string path = std::string(kSKELETON_BUNDLE) + "/" + file;
        return ResourceManager::Instance()->LoadBundle<platform::render::Texture>(kSKELETON_BUNDLE, path, "");
    });
}

void SpineAssets::RegisterComponentType()
{
    platform::ui::UITemplate::RegisterComponentType(
        "SkeletonAnimation", [](platform::GameObject* go, const platform::ui::Json& p) {
            auto* rig = go->AddComponent<platform::skeleton::SkeletonAnimation>();
            rig->startingAnimation = Text(p, "animationName");
            // An absent or non-boolean value leaves the component's own default in place.
            if (auto it = p.find("loop"); it != p.end() && it->is_boolean()) rig->startingLoop = it->get<bool>();
            rig->timeScale = Number(p, "timeScale", 1);
            // Bound before the skeleton is set, so the resolver is in place by the time atlas
            // pictures are needed.
            BindTextures(*rig);
            std::string path = Text(p, "skeletonData");
            // A template may leave the path out; the rig then keeps its settings and gets no
            // skeleton here, without an error.
            if (path.empty()) return;
            auto data = LoadSkeletonData(path);
            // LoadSkeletonData says nothing about a missing text, so the failure is logged here,
            // where the path is known.
            if (!data) platform::Log::Error("Failed to load skeleton data: " + path);
            rig->SetSkeletonData(std::move(data), true);
        });
}
