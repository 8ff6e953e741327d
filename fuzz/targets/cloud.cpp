// The cloud save as the games service keeps it: the slot file (header, metadata line, data) and
// the record inside it, which replaces the device's record only when it reads as one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/GamesService.h"
#include "services/GPGSManager.h"
#include "support/FuzzSupport.h"

namespace sdk = platform::sdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::Quiet();
    const std::string file(fuzzsupport::Text(data, size));
    sdk::SnapshotMetadata meta;
    std::vector<uint8_t> bytes;
    std::string record;
    if (sdk::DecodeSavedGame(file, &meta, &bytes))
    {
        // What the service writes it reads back the same.
        sdk::SnapshotMetadata again;
        std::vector<uint8_t> againBytes;
        if (!sdk::DecodeSavedGame(sdk::EncodeSavedGame(meta, bytes), &again, &againBytes) || againBytes != bytes ||
            again.filename != meta.filename || again.playedTimeMs != meta.playedTimeMs)
            __builtin_trap();
        record.assign(bytes.begin(), bytes.end());
    }
    else
        record = file;  // the record text on its own
    if (GPGSManager::PlayedTimeOf(record) < 0) __builtin_trap();

    auto& prefs = platform::PreferenceStore::Get();
    const std::string device = R"({"NAME": "Mina", "ITEM": [{"ITEM_CODE": 200, "QTY": 5}]})";
    prefs.SetString(DataManager::kPREF_USER, device);
    DataManager* dm = DataManager::Instance();
    if (dm->AdoptCloudRecord(record))
    {
        if (prefs.GetString(DataManager::kPREF_USER) != record || !dm->UserData()) __builtin_trap();
        ::UserData reread{};
        if (!platform::json::ReadText(platform::json::WriteText(*dm->UserData()), reread)) __builtin_trap();
    }
    else if (prefs.GetString(DataManager::kPREF_USER) != device)
        __builtin_trap();  // an unreadable cloud save leaves the device's record alone
    platform::Engine::Get().DestroyAll();
    prefs.DeleteAll();
    return 0;
}
