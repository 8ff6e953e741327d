#pragma once
// A fresh player-data world per test: an empty preference store, the fixture "Scripts" folder
// as a loaded scripts bundle, the local server answering every request (each one seen by the
// test as it arrives), a signed-in games-service stand-in with its own folder, an analytics
// stand-in, and the real language settings and text table.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/Services.h"
#include "server/LocalServer.h"
#include "services/ServiceManagers.h"
#include "shell/UITopBar.h"
#include "support/EngineFixture.h"
#include "support/ScriptBundle.h"

namespace datatest
{
using Json = platform::json::Json;
namespace sdk = platform::sdk;

inline std::string FixturePath(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/data/" + name; }

inline std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string Fixture(const std::string& name)
{
    auto text = ReadFile(FixturePath(name));
    EXPECT_TRUE(text.has_value()) << "missing fixture " << name;
    return text.value_or("");
}

inline Json ParseJson(const std::string& text)
{
    Json j;
    std::string error;
    EXPECT_TRUE(platform::json::Parse(text, j, &error)) << error << "\n" << text;
    return j;
}

// A request as the local server received it.
struct SeenRequest
{
    std::string function;
    Json node;
    int ApiType() const { return static_cast<int>(LocalServer::ToInt(node.value("API_TYPE", Json())).value_or(-1)); }
    int64_t Int(const char* key) const { return LocalServer::ToInt(node.value(key, Json())).value_or(0); }
};

// The currency bar as pushed by the game, keeping the notifications it received.
class RecordingTopBar : public UITopBar
{
public:
    void Notify(Enum code) override
    {
        m_Received.push_back(code.Name());
        UITopBar::Notify(code);
    }
    std::vector<std::string> m_Received;
};

class DataTest : public testsupport::EngineTest
{
protected:
    static constexpr const char* kTOP_BAR_TEMPLATE = "Tests/Data/UITopBar";
    static constexpr const char* kCLOUD_SLOT = "save_data";

    void SetUp() override
    {
        EngineTest::SetUp();
        platform::PreferenceStore::Get().DeleteAll();
        LocalizationSettings::Unload();
        LocalizationSettings::OverrideDevice("English", "English (US)");
        TextManager::Instance()->LoadJson("[]", /*isLocal*/ false, /*isClear*/ true);

        sdk::ResetServices();
        games = std::make_shared<sdk::LocalGamesService>(m_CloudDir.Path());
        games->SetSignedIn(true);
        sdk::SetGamesService(games);
        cloud = std::make_shared<sdk::LocalCloud>();
        sdk::SetCloud(cloud);

        LocalServer::ClearOverrides();
        LocalServer::SetObserver([this](const std::string& function, const Json& node) {
            requests.push_back({function, node});
            if (onRequest) onRequest(requests.back());
        });

        scripts.AddFolder(FixturePath("Scripts"), "Scripts/");
        InstallScripts();
        TableManager::Instance()->Clear();
    }

    void TearDown() override
    {
        LocalServer::SetObserver(nullptr);
        LocalServer::ClearOverrides();
        TableManager::Instance()->Clear();
        frame_detail::ClearRegisteredTemplates();
        EngineTest::TearDown();
        sdk::ResetServices();
        LocalizationSettings::ClearDeviceOverride();
        LocalizationSettings::Unload();
    }

    DataManager& dm() { return *DataManager::Instance(); }
    void InstallScripts() { scripts.Install(); }
    void LoadTables()
    {
        InstallScripts();
        TableManager::Instance()->LoadDefaultBundles();
    }

    // Gives the player a record read from `json` (defaults for what it leaves out).
    UserData& SignInWith(const std::string& json)
    {
        dm().m_UserData = platform::json::ReadNew<UserData>(ParseJson(json));
        return *dm().m_UserData;
    }
    UserData& user() { return *dm().m_UserData; }

    void Apply(const std::string& reply, bool isDirection = true)
    {
        Json node = ParseJson(reply);
        dm().ApplyReplySections(node, isDirection);
    }

    std::string SavedUser() { return platform::PreferenceStore::Get().GetString("user"); }

    // The downloaded text table, in every language the settings list.
    void SetTexts(const std::map<int, std::string>& texts)
    {
        Json rows = Json::array();
        for (const auto& [id, text] : texts)
            rows.push_back(Json{{"INDEX", id}, {"SCRIPT", Json{{"ENGLISH", text}, {"KOREAN", text}}}});
        TextManager::Instance()->LoadJson(platform::json::Dump(rows), /*isLocal*/ false, /*isClear*/ true);
    }
    void SetLanguage(const std::string& language) { LocalizationSettings::Instance()->SetLanguage(language); }

    bool AdsIgnored() { return AdmobManager::Instance()->m_IsAdsIgnore; }

    // Requests of one endpoint and operation, in arrival order.
    std::vector<SeenRequest> RequestsOf(const std::string& function, int apiType) const
    {
        std::vector<SeenRequest> out;
        for (const SeenRequest& r : requests)
            if (r.function == function && r.ApiType() == apiType) out.push_back(r);
        return out;
    }

    // What the games service holds in the cloud slot; none when never written.
    std::optional<std::string> CloudSlot() const
    {
        auto file = ReadFile(m_CloudDir.File(std::string(kCLOUD_SLOT) + ".save"));
        if (!file) return std::nullopt;
        sdk::SnapshotMetadata meta;
        std::vector<uint8_t> data;
        EXPECT_TRUE(sdk::DecodeSavedGame(*file, &meta, &data));
        return std::string(data.begin(), data.end());
    }
    // Writes the cloud slot as another device would have left it.
    void WriteCloudSlot(const std::string& text)
    {
        sdk::SnapshotMetadata meta;
        meta.filename = kCLOUD_SLOT;
        std::ofstream(m_CloudDir.File(std::string(kCLOUD_SLOT) + ".save"), std::ios::binary)
            << sdk::EncodeSavedGame(meta, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void ClearCloudSlot() { std::filesystem::remove(m_CloudDir.File(std::string(kCLOUD_SLOT) + ".save")); }
    size_t CloudCommits() const
    {
        size_t n = 0;
        for (const std::string& call : games->Calls())
            if (call == std::string("commit ") + kCLOUD_SLOT) ++n;
        return n;
    }

    // Analytics events as sent, each value back as its text.
    struct SentEvent
    {
        std::string name;
        EventParams params;
    };
    std::vector<SentEvent> Events() const
    {
        std::vector<SentEvent> out;
        for (const sdk::AnalyticsEvent& e : cloud->Events())
        {
            SentEvent sent{e.name, {}};
            for (const sdk::EventParameter& p : e.parameters)
            {
                std::string text;
                if (auto* i = std::get_if<int64_t>(&p.value))
                    text = std::to_string(*i);
                else if (auto* d = std::get_if<double>(&p.value))
                    text = platform::json::Dump(Json(*d));
                else
                    text = std::get<std::string>(p.value);
                sent.params.emplace_back(p.name, text);
            }
            out.push_back(std::move(sent));
        }
        return out;
    }

    // The currency bar on screen, as a code-built template.
    RecordingTopBar* PushTopBar()
    {
        if (!frame_detail::HasRegisteredTemplate(kTOP_BAR_TEMPLATE))
            frame_detail::RegisterTemplate(kTOP_BAR_TEMPLATE, [](platform::GameObject* parent) {
                auto* go = platform::GameObject::Create("UITopBar", parent);
                go->AddComponent<RecordingTopBar>();
                return go;
            });
        GameManager::Instance()->Push<UITopBar>(kTOP_BAR_TEMPLATE);
        return dynamic_cast<RecordingTopBar*>(GameManager::Instance()->GetObject<UITopBar>());
    }

    // The interface sound channel, so the effects the game plays can be read back.
    platform::audio::AudioSource* EffectChannel()
    {
        auto* go = platform::GameObject::Create(EnumName(kTAG::AudioSourceForEffect));
        go->SetTag(EnumName(kTAG::AudioSourceForEffect));
        auto* channel = go->AddComponent<platform::audio::AudioSource>();
        SoundManager::Instance()->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
        SoundManager::Instance()->SetEffectRootPath("Sounds/SFX/");
        return channel;
    }
    static std::string ClipName(platform::audio::AudioSource* channel)
    {
        return channel->Clip() ? channel->Clip()->Name() : "";
    }

    testsupport::ScriptBundle scripts;
    std::shared_ptr<sdk::LocalGamesService> games;
    std::shared_ptr<sdk::LocalCloud> cloud;
    std::vector<SeenRequest> requests;
    std::function<void(const SeenRequest&)> onRequest;  // runs as each request arrives

private:
    testsupport::TempDir m_CloudDir;
};
}  // namespace datatest
