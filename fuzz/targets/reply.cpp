// Reply merging: a random reply applied to a signed-in record. The first byte picks the
// direction flag; the rest is the reply text. Requests a merge sends on its way are answered
// by the local server.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DataManager.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (platform::Log::SetConsoleLevel(platform::LogLevel::Error), true);
    (void)quiet;
    if (size < 1) return 0;
    namespace pj = platform::json;
    pj::Json node;
    if (!pj::Parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), node)) return 0;
    DataManager* dm = DataManager::Instance();
    dm->SetUserData(pj::Json::parse(dm->GetSavedUserData()), SettingData::kLOGIN_TYPE::Guest);
    if (dm->UserData()) dm->ApplyReplySections(node, (data[0] & 1) != 0);
    // The merged record must still save as a record that reads back.
    if (dm->UserData())
    {
        UserData again{};
        if (!pj::ReadText(pj::WriteText(*dm->UserData()), again)) __builtin_trap();
    }
    platform::Engine::Get().DestroyAll();
    platform::PreferenceStore::Get().DeleteAll();
    return 0;
}
