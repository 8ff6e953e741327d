/*
 * Keeps one settings object, read from JSON text on the first successful Instance call and shared
 * by later callers until Unload. The upload-tool methods work on that object's fields in memory
 * and write nothing back to the asset.
 */
#include "frame/AssetBundleSetting.h"

#include <algorithm>
#include <memory>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace
{
std::unique_ptr<AssetBundleSetting>& Slot()
{
    static std::unique_ptr<AssetBundleSetting> instance;
    return instance;
}
}  // namespace

AssetBundleSetting* AssetBundleSetting::Instance()
{
    auto& slot = Slot();
    if (slot) return slot.get();
    auto text = platform::Resources::LoadText(kASSET_PATH);
    if (!text)
    {
        platform::Log::Error("AssetBundleSetting: the settings asset is missing");
        return nullptr;
    }
    auto setting = std::make_unique<AssetBundleSetting>();
    platform::json::ReadResult r = platform::json::ReadText(*text, *setting);
    if (!r)
    {
        platform::Log::Error("AssetBundleSetting: " + r.Message());
        // A text that is not a JSON object leaves nothing usable.
        platform::json::Json j;
        // Text such as [1] parses but is not an object, so null is returned and the slot stays
        // empty for the next call. An object with one unreadable field passes this test and is
        // kept, with the error only logged.
        if (!platform::json::Parse(*text, j) || !j.is_object()) return nullptr;
    }
    slot = std::move(setting);
    return slot.get();
}

// The slot owns the object, so pointers obtained earlier from Instance dangle after this.
void AssetBundleSetting::Unload() { Slot().reset(); }

void AssetBundleSetting::S3UploadBundle()
{
    platform::Log::Info(m_OutPutPath + "Android/");
    m_TargetProgressCount = 0;
    m_CurrentProgressCount = 0;
}

void AssetBundleSetting::S3RemoveBundle()
{
    m_TargetProgressCount = 0;
    m_CurrentProgressCount = 0;
}

void AssetBundleSetting::LoadBucketObject()
{
    m_ListS3VersionData.clear();
    if (!HasBucketName()) platform::Log::Info("해당 이름의 버켓은 없음");
}

bool AssetBundleSetting::HasBucketName() const
{
    return std::find(m_ListBucketName.begin(), m_ListBucketName.end(), m_BucketName) != m_ListBucketName.end();
}

void AssetBundleSetting::ResetBool()
{
    m_IsInit = false;
    m_IsS3DataLoad = false;
    m_UploadVersion = 0;
}
