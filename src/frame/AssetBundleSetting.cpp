#include "frame/AssetBundleSetting.h"

#include <memory>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace
{
std::unique_ptr<AssetBundleSetting>& Slot()
{
    static std::unique_ptr<AssetBundleSetting> instance;
    return instance;
}
}  // namespace

AssetBundleSetting* AssetBundleSetting::Instance()
{
    auto& slot = Slot();
    if (slot) return slot.get();
    auto text = platform::Resources::LoadText(kASSET_PATH);
    if (!text)
    {
        platform::Log::Error("AssetBundleSetting: the settings asset is missing");
        return nullptr;
    }
    auto setting = std::make_unique<AssetBundleSetting>();
    platform::json::ReadResult r = platform::json::ReadText(*text, *setting);
    if (!r)
    {
        platform::Log::Error("AssetBundleSetting: " + r.Message());
        // A text that is not a JSON object leaves nothing usable.
        platform::json::Json j;
        if (!platform::json::Parse(*text, j) || !j.is_object()) return nullptr;
    }
    slot = std::move(setting);
    return slot.get();
}

void AssetBundleSetting::Unload() { Slot().reset(); }
