#pragma once
// Settings assets and records that serve the authoring tools, not the running game: asset-import
// optimisation rules, notes on screen depths and the spreadsheet text-source placeholders.
// (The bundle build-list entry, BundleSettingData, lives with AssetBundleSetting.)
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/json/Record.h"

struct OptimizationData
{
    GAME_NESTED_ENUM(kTYPE, None = 0, Texture24 = 1, Texture32 = 2, ReadableTexture = 3, Sprite = 4,
                     BackgroundSound = 5, EffectSound = 6)
    std::string DIR;  // folder path
    kTYPE TYPE = kTYPE::None;
    GAME_RECORD(DIR, TYPE)
};

class OptimizationSetting
{
public:
    static constexpr const char* kASSET_PATH = "OptimizationSetting";

    std::vector<OptimizationData> m_ListOfOptimizationData;
    GAME_RECORD(m_ListOfOptimizationData)

    // Loaded from the built-in resources on first use and kept; null (logged) when the asset
    // cannot be read, and the next call tries again.
    static OptimizationSetting* Instance();
    // Tests: forget the loaded asset.
    static void Unload();

    const std::vector<OptimizationData>& GetDatas() const { return m_ListOfOptimizationData; }
    // Import rules apply only inside the authoring tools; the game never re-imports assets.
    bool IsOptimizationAsset(OptimizationData::kTYPE /*type*/, const std::string& /*assetPath*/) const
    {
        return false;
    }
    OptimizationData::kTYPE GetOptimizationType(const std::string& /*assetPath*/) const
    {
        return OptimizationData::kTYPE::None;
    }
};

struct NGUIDepthData
{
    std::string m_Prefab;  // screen template path
    int m_Depth = 0;
    std::string m_Explain;
    bool m_IsFolding = false;
    GAME_RECORD(m_Prefab, m_Depth, m_Explain, m_IsFolding)
};

struct NGUIDepthScriptableObject
{
    std::vector<NGUIDepthData> m_List;
    GAME_RECORD(m_List)
};

// Spreadsheet text source: kept so the tool documents keep their types; this program reads no
// sheets (the sheet source always gives the empty text).
struct GoogleSheetData
{
};
struct GoogleSheetKeyData
{
};
struct SheetSettingData
{
};
class GoogleSheetManager : public SingletonGameObject<GoogleSheetManager>
{
};
class GoogleSheetSetting
{
};
