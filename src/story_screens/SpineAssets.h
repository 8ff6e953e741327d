#pragma once
// Where the skeletal characters' assets come from: rig templates of the "Spine" bundle and
// skeleton data (with its atlas pictures) of the "SkeletonData" bundle, both downloaded.
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/UITemplate.h"

namespace platform::skeleton
{
class SkeletonAnimation;
}

struct SpineAssets
{
    static constexpr const char* kSKELETON_BUNDLE = "SkeletonData";
    static constexpr const char* kSKELETON_EXTENSION = ".asset";
    static constexpr const char* kPREFAB_EXTENSION = ".prefab";

    // A rig template of the bundle, parsed; null when missing or broken (logged by the parser).
    static std::shared_ptr<const platform::ui::UITemplate> LoadPrefab(const std::string& bundle,
                                                                      const std::string& path);
    // Skeleton data at path (+ ".asset") of the "SkeletonData" bundle; null when missing (quiet)
    // or broken (logged by the parser).
    static platform::skeleton::SkeletonDataPtr LoadSkeletonData(const std::string& path);
    // Pictures of a rig's atlas pages sit next to its data, in the same bundle.
    static void BindTextures(platform::skeleton::SkeletonAnimation& rig);

    // The template component "SkeletonAnimation": skeletonData (asset path), animationName, loop,
    // timeScale.
    static void RegisterComponentType();

    static std::string Text(const platform::ui::Json& props, const char* key);
    static float Number(const platform::ui::Json& props, const char* key, float fallback);
};
