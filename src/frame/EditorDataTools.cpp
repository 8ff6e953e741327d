/*
 * Loads the optimisation settings on demand into a single owned slot, which Instance fills and
 * Unload empties.
 */
#include "frame/EditorDataTools.h"

#include <memory>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace
{
std::unique_ptr<OptimizationSetting>& Slot()
{
    static std::unique_ptr<OptimizationSetting> instance;
    return instance;
}
}  // namespace

OptimizationSetting* OptimizationSetting::Instance()
{
    auto& slot = Slot();
    if (slot) return slot.get();
    auto text = platform::Resources::LoadText(kASSET_PATH);
    if (!text)
    {
        platform::Log::Error("OptimizationSetting: the settings asset is missing");
        return nullptr;
    }
    platform::json::Json j;
    std::string error;
    if (!platform::json::Parse(*text, j, &error) || !j.is_object())
    {
        platform::Log::Error("OptimizationSetting: " + (error.empty() ? std::string("not a JSON object") : error));
        return nullptr;
    }
    auto setting = std::make_unique<OptimizationSetting>();
    platform::json::ReadResult r = platform::json::Read(j, *setting);
    // Settings that read with errors are logged but still kept, so later calls return them without
    // a new attempt; only a missing or unparsable asset is retried.
    if (!r) platform::Log::Error("OptimizationSetting: " + r.Message());
    slot = std::move(setting);
    return slot.get();
}

// Pointers obtained from Instance dangle after this; the next Instance call loads afresh.
void OptimizationSetting::Unload() { Slot().reset(); }
