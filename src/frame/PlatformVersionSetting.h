#pragma once
// Authoring-tool settings asset: the platform version documents (per-build version entries,
// minimum app version, review flag, update link) that configure the server data. Developer builds
// only: nothing in the running game starts it; the document form is what binds.
#if GAME_DEV_TOOLS
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SettingData.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "services/DataUpload.h"

class PlatformVersionSetting
{
public:
    static constexpr const char* kASSET_PATH = "Editor Default Resources/ServerData";
    static constexpr const char* kASSET_NAME = "PlatformVersionSetting";

    // A state's number is its position here.
    std::vector<std::string> kARRAY_STATE{"Release", "Review", "Test"};
    std::vector<BaseVersionData> m_ListOfAosVersionData;
    std::vector<BaseVersionData> m_ListOfIosVersionData;
    int m_AosEssentialVersion = 0;
    int m_IosEssentialVersion = 0;
    int m_AosReviewVersion = 0;
    int m_IosReviewVersion = 0;
    std::string m_AosURL;
    std::string m_IosURL;
    bool m_IsAddedCheckServerNode = true;
    std::shared_ptr<PlatformDataUploader> m_PlatformDataUploader = std::make_shared<PlatformDataUploader>();
    bool m_IsInit = false;
    bool m_IsServerDataLoad = false;
    bool m_IsUploadError = false;
    int m_TotalUploadCount = 0;
    int m_CurrentUploadCount = 0;
    // The uploader is a live client, not part of the stored asset.
    GAME_RECORD(kARRAY_STATE, m_ListOfAosVersionData, m_ListOfIosVersionData, m_AosEssentialVersion,
                m_IosEssentialVersion, m_AosReviewVersion, m_IosReviewVersion, m_AosURL, m_IosURL,
                m_IsAddedCheckServerNode, m_IsInit, m_IsServerDataLoad, m_IsUploadError, m_TotalUploadCount,
                m_CurrentUploadCount)

    // Set by the authoring tools; never loaded from the built-in resources. Null until set.
    static PlatformVersionSetting* Instance();
    static void SetInstance(PlatformVersionSetting* instance);

    void Initialization();
    void UpdatePlatformData();
    void ParseToPlatform(const platform::json::Json* node);
    void ParseToPlatformData(const platform::json::Json* platformNode, bool isAos);
    void UploadServerPlatform();
    void UploadServerPlatform(std::string platform, bool isInit = false);
    // The document uploaded for "AOS" or "IOS"; null for any other platform or an entry whose
    // state is outside kARRAY_STATE.
    platform::json::Json BuildPlatformJson(const std::string& platform) const;
    platform::json::Json GetCheckServerJson() const;
    void ShowUploadResult() {}
    void ResetBool();
};
#endif
