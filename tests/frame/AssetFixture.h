/*
 * Gives each test temporary folders for resources, preferences and bundles, and points the
 * engine's process-wide settings at them. SetUp writes the two settings files and drops cached
 * copies, so later reads see the new content. Tests then add files with WriteText or WriteBytes,
 * or put assets straight into the BundleManager with LoadBundle. TearDown puts the old resource
 * root back and unloads what was read, so nothing carries over to the next test.
 */
#pragma once
// A headless engine with its own built-in resources folder, preference store and bundles, for
// the resource, text, language and sound tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/AssetBundleSetting.h"
#include "frame/Bundle.h"
#include "frame/BundleManager.h"
#include "frame/LocalizationSettings.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

namespace frametest
{
// LoadBundle puts this in front of each asset name, so tests pass short relative names while the
// bundle holds full paths.
inline constexpr const char* kPrefix = "Assets/Editor Default Resources/BundleResources/";

// A mono 16-bit PCM WAV file of silence of the given length.
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 8000)
{
    // Adding 0.5 rounds to the nearest sample. For example, 0.1 seconds at 8000 gives 800 samples,
    // 1600 data bytes and a file of 1644 bytes.
    uint32_t samples = static_cast<uint32_t>(seconds * rate + 0.5);
    uint32_t dataSize = samples * 2;
    // The header takes 44 bytes. Zero is silence in signed 16-bit PCM, so the zero-filled rest
    // needs no further writing.
    std::vector<uint8_t> out(44 + dataSize, 0);
    size_t at = 0;
    // WAV fields are little-endian, so the low byte goes first whatever the host's byte order. The
    // writers share one position, which makes the order of the calls below the file layout.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 header bytes plus
    // the data.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, so 16000 at the default rate.
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataSize);
    return out;
}

class AssetTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The root is shared by the whole process, so the old one is kept for TearDown.
        m_OldRoot = platform::Resources::Root();
        platform::Resources::SetRoot(m_Root.Path());
        platform::PreferenceStore::Configure(m_Prefs.Path());
        SetBundleMode(1, 0);
        WriteText("LocalizationSettings.json",
                  R"({"m_List":[{"m_Language":"English","m_IsDefault":true},{"m_Language":"Korean"}],
                      "m_UnknownLanguageList":[{"m_Language":19}]})");
        LocalizationSettings::Unload();
        // Pins the device language so that results do not depend on the machine running the tests.
        LocalizationSettings::OverrideDevice("English", "English (US)");
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        platform::Resources::SetRoot(m_OldRoot);
        platform::PreferenceStore::Shutdown();
        AssetBundleSetting::Unload();
        LocalizationSettings::Unload();
        LocalizationSettings::ClearDeviceOverride();
    }

    // Bundle mode (None 0, Server 1, Local 2) and sheet mode (None 0, Always 1, Possible 2).
    void SetBundleMode(int bundleType, int sheetType)
    {
        WriteText("AssetBundleSetting.json", "{\"m_BundleType\":" + std::to_string(bundleType) +
                                                 ",\"m_SheetType\":" + std::to_string(sheetType) + "}");
        // Without this, settings read earlier would stay in force and the new file would go
        // unnoticed.
        AssetBundleSetting::Unload();
    }

    void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path p = std::filesystem::path(m_Root.Path()) / relative;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete on return.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& relative, const std::string& text)
    {
        WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Loads a bundle holding the given assets (names relative to the resource prefix) under
    // the lower-case name.
    void LoadBundle(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& assets)
    {
        // ASSERT macros need a function returning void, and a failure leaves only this helper, not
        // the calling test.
        platform::bundles::BundleWriter writer;
        for (const auto& [asset, bytes] : assets) ASSERT_TRUE(writer.Add(kPrefix + asset, bytes));
        std::string file = m_Bundles.File(ToLowerInvariant(name));
        std::string error;
        ASSERT_TRUE(writer.Write(file, &error)) << error;
        auto bundle = platform::bundles::AssetBundle::Open(file, ToLowerInvariant(name), &error);
        ASSERT_TRUE(bundle) << error;
        BundleManager::Instance()->AddBundle(ToLowerInvariant(name), bundle);
    }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    testsupport::TempDir m_Root;
    testsupport::TempDir m_Prefs;
    testsupport::TempDir m_Bundles;
    std::string m_OldRoot;
};
}  // namespace frametest
