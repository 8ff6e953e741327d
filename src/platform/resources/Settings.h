#pragma once
// The one settings file of the app package (resources/settings.json): asset server address,
// service hosts, keys, store and legal pages, HTTP limits. A test or a local run can lay a
// second file over it (--settings FILE): its keys replace the built-in ones, objects merged
// key by key. Keys are read by dotted path ("AD_UNITS.REWARDED"). In texts, "${GAME_BINARY_DIR}"
// and "${GAME_SOURCE_DIR}" stand for the build and source folders.
// Secrets in here (keys) are never logged.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform
{
class Settings
{
public:
    // Loaded from the built-in resources on first use; a broken file logs an error and leaves
    // the settings empty, so every read gives its fallback.
    static Settings& Get();

    // Lays the file at `path` over the current settings. On failure (missing file, bad JSON,
    // not an object) logs an error, keeps the settings as they were and returns false.
    bool LoadOverride(const std::string& path, std::string* error = nullptr);
    // Back to the built-in file alone.
    void Reload();

    bool Has(std::string_view key) const;
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    int64_t Int(std::string_view key, int64_t fallback = 0) const;
    double Number(std::string_view key, double fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    // The value at `key`, or null.
    json::Json Value(std::string_view key) const;

    // Tests: replaces one value (creating objects along the path).
    void Set(std::string_view key, json::Json value);

private:
    Settings();
    const json::Json* Find(std::string_view key) const;
    json::Json m_Values;
};

// Replaces "${GAME_BINARY_DIR}" and "${GAME_SOURCE_DIR}" in `text`.
std::string ExpandBuildFolders(std::string text);
}  // namespace platform
