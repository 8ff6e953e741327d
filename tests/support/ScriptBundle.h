#pragma once
// Tables, episode scripts and text tables reach the game the way a download brings them: as a
// loaded "Scripts" bundle. A test fills one from fixture files and its own texts, and installs
// it again after each change (the bundle manager is a scene object: a fresh scene needs it too).
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "frame/AssetBundleSetting.h"
#include "frame/BundleManager.h"
#include "platform/bundles/AssetBundle.h"
#include "support/EngineFixture.h"

namespace testsupport
{
class ScriptBundle
{
public:
    // `path` as the game asks for it, without the extension ("Scripts/ITEM").
    void Set(const std::string& path, std::string text, const std::string& extension = ".json")
    {
        m_Texts[path + extension] = std::move(text);
    }
    void Remove(const std::string& path, const std::string& extension = ".json") { m_Texts.erase(path + extension); }
    bool Has(const std::string& path, const std::string& extension = ".json") const
    {
        return m_Texts.count(path + extension) != 0;
    }
    void Clear() { m_Texts.clear(); }

    // Set, or Remove when `text` is none, then Install: what reads the bundle from now on sees it.
    void Replace(const std::string& path, std::optional<std::string> text, const std::string& bundleName = "scripts")
    {
        if (text)
            Set(path, std::move(*text));
        else
            Remove(path);
        Install(bundleName);
    }

    // Every file below `folder`, named `prefix` + its path relative to the folder
    // (AddFolder(".../fixtures/data/Scripts", "Scripts/") gives "Scripts/ITEM.json").
    void AddFolder(const std::string& folder, const std::string& prefix)
    {
        namespace fs = std::filesystem;
        if (!fs::is_directory(folder)) return;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            m_Texts[prefix + fs::relative(entry.path(), folder).generic_string()] = ss.str();
        }
    }

    // Loads the bundle under `bundleName` (lower case, as the game keys them), replacing the
    // one loaded before.
    void Install(const std::string& bundleName = "scripts")
    {
        platform::bundles::BundleWriter writer;
        const std::string prefix = AssetBundleSetting::Instance()->GetBundleResourcePath();
        for (const auto& [name, text] : m_Texts) ASSERT_TRUE(writer.Add(prefix + name, std::string_view(text))) << name;
        // A new file each time: the bundle loaded before may still hold its own open.
        const std::string file = m_Dir.File(bundleName + "." + std::to_string(m_Generation++));
        std::string error;
        ASSERT_TRUE(writer.Write(file, &error)) << error;
        auto bundle = platform::bundles::AssetBundle::Open(file, bundleName, &error);
        ASSERT_TRUE(bundle) << error;
        BundleManager::Instance()->AddBundle(bundleName, bundle);
    }

private:
    TempDir m_Dir;
    std::map<std::string, std::string> m_Texts;
    int m_Generation = 0;
};
}  // namespace testsupport
