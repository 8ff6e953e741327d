#pragma once
// The content packer: turns content folders into an asset-server folder.
//
// Each file of a content root is an asset; its path relative to the root (with extension) is
// its asset path, and it goes into the bundle that the longest matching prefix below names.
// A path that starts with "@<BUNDLE>/" names its bundle outright (the rest is the asset path).
//   Atlas/ -> Atlas          Scripts/ -> Scripts       Sounds/BGM/ -> BGM
//   Sounds/SFX/ -> SFX       Sounds/VOICE/ -> VOICE    SkeletonData/ -> SKELETONDATA
//   Spine/ -> SPINE          Textures/CHARACTER/ -> CHARACTER
//   Textures/ILLUST/ -> ILLUST                         Textures/ScreenEffect/ -> SCREENEFFECT
//   Textures/ -> BG (story backgrounds load "Textures/" + name)
// Files whose name starts with "." are skipped. Inside a bundle an asset is named by the
// resource path prefix followed by its asset path.
//
// Output, under <out>/AOS/<version>/: one bundle file per bundle name in lower case (every
// bundle, empty ones included), the manifest bundle "AOS" and "BundleData.json".
#include <string>
#include <vector>

namespace packer
{
struct Options
{
    std::vector<std::string> roots;  // content folders; a missing one is skipped
    std::string out;                 // asset-server folder
    int version = 3;                 // bundle version folder
    std::string prefix = "Assets/Editor Default Resources/BundleResources/";
    bool verbose = false;
    bool checkJson = true;           // false packs .json files unread (tests that serve broken content)
};

struct Result
{
    bool ok = false;
    std::string error;  // "<file>:<line>:<column>: <message>" for a bad JSON file
    int assets = 0;
};

Result Pack(const Options& options);

// The bundle names, in kBUNDLE order.
const std::vector<std::string>& BundleNames();
// The bundle for an asset path ("" when no rule matches), and the asset path without an
// "@BUNDLE/" lead.
std::string BundleFor(const std::string& relativePath, std::string* assetPath);
}  // namespace packer
