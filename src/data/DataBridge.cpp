/*
 * Fills the DataBridge with its default functions, through which data code reaches tables, texts,
 * language, cloud saves and analytics without calling those services directly. Each default looks
 * up its manager or service when it is called, not when the bridge is built. Save and load results
 * come back through callbacks, and both use the same cloud slot.
 */
#include "data/DataBridge.h"

#include <chrono>

#include "data/JsonRead.h"
#include "data/TableManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/ResourceManager.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

namespace
{
namespace sdk = platform::sdk;

constexpr const char* kSAVE_SLOT = "save_data";

// The filter is a plain function pointer, so only lambdas without captures fit. Matching rows are
// copied in table order.
std::vector<DirectionData> EpisodesWhere(bool (*keep)(DirectionData::kTYPE))
{
    std::vector<DirectionData> out;
    for (const DirectionData& row : TableManager::Instance()->GetDirectionData())
        if (keep(row.TYPE)) out.push_back(row);
    return out;
}

// Cloud slot through the games service, kept to the longest play time on a conflict.
void SaveToSlot(const std::string& text, std::function<void(bool)> done)
{
    sdk::IGamesService& games = sdk::GamesService();
    if (!games.IsAuthenticated())
    {
        platform::Log::Info("cloud save skipped: not signed in to the games service");
        return;
    }
    games.OpenWithAutomaticConflictResolution(
        kSAVE_SLOT, sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictStrategy::UseLongestPlaytime,
        [text, done](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
            // The lambda owns copies of text and done, because the answer may arrive after
            // SaveToSlot has returned.
            if (status != sdk::SavedGameRequestStatus::Success)
            {
                if (done) done(false);
                return;
            }
            sdk::SnapshotMetadataUpdate update;
            update.description = "Saved game at " + DateTime::Now().ToString();
            std::vector<uint8_t> bytes(text.begin(), text.end());
            sdk::GamesService().CommitUpdate(meta, update, bytes,
                                             [done](sdk::SavedGameRequestStatus s, const sdk::SnapshotMetadata&) {
                                                 if (done) done(s == sdk::SavedGameRequestStatus::Success);
                                             });
        });
}

// The callback receives "Fail_LoadData" when nobody is signed in, an empty string when opening or
// reading fails, and otherwise the saved text. A save that is itself empty looks the same as a
// failed read.
void LoadFromSlot(std::function<void(const std::string&)> done)
{
    sdk::IGamesService& games = sdk::GamesService();
    if (!games.IsAuthenticated())
    {
        if (done) done("Fail_LoadData");
        return;
    }
    games.OpenWithAutomaticConflictResolution(
        kSAVE_SLOT, sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictStrategy::UseLongestPlaytime,
        [done](sdk::SavedGameRequestStatus status, const sdk::SnapshotMetadata& meta) {
            if (status != sdk::SavedGameRequestStatus::Success)
            {
                if (done) done("");
                return;
            }
            sdk::GamesService().ReadBinaryData(
                meta, [done](sdk::SavedGameRequestStatus s, const std::vector<uint8_t>& bytes) {
                    if (done) done(s == sdk::SavedGameRequestStatus::Success ? std::string(bytes.begin(), bytes.end()) : "");
                });
        });
}

// Analytics values go as integers when their text is one, else as numbers, else as text.
void LogAnalytics(const std::string& name, const EventParams& params)
{
    std::vector<sdk::EventParameter> out;
    for (const auto& [key, value] : params)
    {
        // The parameter starts out holding the text, which stays if neither conversion succeeds.
        // Integers are tried first because "12" would also pass as a floating-point number; "1.5"
        // reaches the second test.
        sdk::EventParameter p{key, value};
        if (auto i = datajson::ParseDecimal(value))
            p.value = *i;
        else if (auto d = datajson::ToDouble(platform::json::Json(value)))
            p.value = *d;
        out.push_back(std::move(p));
    }
    sdk::Cloud().LogEvent(name, out);
}

DataBridge MakeDefaults()
{
    DataBridge bridge;
    bridge.LoadTableText = [](const std::string& path) {
        return ResourceManager::Instance()->LoadBundleJson("Scripts", path);
    };
    bridge.GetAllStoryDirection = [] {
        return EpisodesWhere([](DirectionData::kTYPE t) {
            // Compares the numeric value of the type, so renumbering the enum changes which
            // episodes count as story.
            const int type = static_cast<int>(t);
            return type >= 0 && type <= 3;
        });
    };
    bridge.GetAllInterrogateDirection = [] {
        return EpisodesWhere([](DirectionData::kTYPE t) { return t == DirectionData::kTYPE::Interrogate; });
    };
    bridge.GetDirectionData = [](int index) -> std::optional<DirectionData> {
        // Linear search; the first row with the index wins, and an unknown index gives nullopt.
        for (const DirectionData& row : TableManager::Instance()->GetDirectionData())
            if (row.INDEX == index) return row;
        return std::nullopt;
    };
    bridge.GetText = [](int id) { return TextManager::Instance()->GetBundleText(id); };
    bridge.CurrentLanguageName = [] { return LocalizationSettings::Instance()->GetCurrentLanguage(); };
    bridge.SaveGame = SaveToSlot;
    bridge.LoadGame = LoadFromSlot;
    bridge.SendEvent = LogAnalytics;
    return bridge;
}
}  // namespace

DataBridge& DataBridge::Get()
{
    // Built on the first call, which C++ guarantees happens once even with several threads.
    // Replacing its functions later is not synchronised.
    static DataBridge bridge = MakeDefaults();
    return bridge;
}

// Assigns into the existing object, so references from Get() stay valid while replaced functions
// are dropped.
void DataBridge::Reset() { Get() = MakeDefaults(); }
