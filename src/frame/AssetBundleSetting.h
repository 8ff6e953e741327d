#pragma once
// The bundle settings asset of the built-in resources ("AssetBundleSetting"): which source is
// live at run time and the prefix every asset has inside a bundle. The other members serve the
// authoring and upload tools.
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "platform/json/Record.h"

struct BundleSettingData
{
    GAME_NESTED_ENUM(kNAME_TYPE, DirectoryName = 0, FileName = 1)
    bool IS_ENABLE = false;
    std::string TARGET;  // asset or folder path
    kNAME_TYPE NAME_TYPE = kNAME_TYPE::DirectoryName;
    GAME_RECORD(IS_ENABLE, TARGET, NAME_TYPE)
};

struct BaseS3VersionData
{
    bool CHECKED = false;
    int VERSION = 0;
    GAME_RECORD(CHECKED, VERSION)
};

class AssetBundleSetting
{
public:
    GAME_NESTED_ENUM(kBUNDLE_TYPE, None = 0, Server = 1, Local = 2)
    GAME_NESTED_ENUM(kSHEET_TYPE, None = 0, Always = 1, Possible = 2)

    static constexpr const char* kASSET_PATH = "AssetBundleSetting";

    kBUNDLE_TYPE m_EditorBundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_EditorSheetType = kSHEET_TYPE::None;
    kBUNDLE_TYPE m_BundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_SheetType = kSHEET_TYPE::None;
    std::string m_BundleResourcePath = "Assets/Editor Default Resources/BundleResources/";
    std::string m_OutPutPath = "Assets/AssetBundles/";
    bool m_HasDeleteGSheetLib = false;
    std::vector<BundleSettingData> m_ListOfSettingData;
    bool m_IsInit = false;
    bool m_IsS3DataLoad = false;
    std::vector<std::string> m_ListBucketName;
    std::string m_BucketName;
    int m_UploadVersion = 0;
    std::vector<BaseS3VersionData> m_ListS3VersionData;
    int m_TargetProgressCount = 0;
    int m_CurrentProgressCount = 0;
    GAME_RECORD(m_EditorBundleType, m_EditorSheetType, m_BundleType, m_SheetType, m_BundleResourcePath,
                m_OutPutPath, m_HasDeleteGSheetLib, m_ListOfSettingData, m_IsInit, m_IsS3DataLoad,
                m_ListBucketName, m_BucketName, m_UploadVersion, m_ListS3VersionData, m_TargetProgressCount,
                m_CurrentProgressCount)

    // Loaded on first use and kept; null (logged) when the asset cannot be read, and the next
    // call tries again.
    static AssetBundleSetting* Instance();
    // Tests: forget the loaded asset so the next Instance reads it again.
    static void Unload();

    kBUNDLE_TYPE GetBundleType() const { return m_BundleType; }
    kSHEET_TYPE GetSheetType() const { return m_SheetType; }
    const std::vector<BundleSettingData>& GetSettingDatas() const { return m_ListOfSettingData; }
    const std::string& GetBundleResourcePath() const { return m_BundleResourcePath; }
    void Initialization() { m_IsInit = true; }
    bool IsInit() const { return m_IsInit; }
    bool IsS3DataLoad() const { return m_IsS3DataLoad; }
    int TargetProgressCount() const { return m_TargetProgressCount; }
    int CurrentProgressCount() const { return m_CurrentProgressCount; }

    // Upload tool. There is no storage service here: these only reset the tool's state.
    void S3UploadBundle();
    void S3RemoveBundle();
    void LoadBucketObject();
    bool HasBucketName() const;
    void ResetBool();
};
