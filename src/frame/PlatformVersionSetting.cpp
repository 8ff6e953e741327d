/*
 * Converts the server's version document into one list of builds each for AOS and IOS, and
 * converts those lists back to JSON for upload. UpdatePlatformData requests the document and
 * parses it in a callback; UploadServerPlatform builds a platform's document and hands its text to
 * the uploader. A build's state is a name in JSON but an index into kARRAY_STATE in memory, so
 * reordering that array changes the meaning of stored numbers. The callbacks capture this object,
 * which must outlive any pending request.
 */
#if GAME_DEV_TOOLS
#include "frame/PlatformVersionSetting.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

namespace pj = platform::json;

namespace
{
// A plain pointer that nothing here deletes; whoever calls SetInstance keeps ownership.
PlatformVersionSetting*& Slot()
{
    static PlatformVersionSetting* instance = nullptr;
    return instance;
}

// A missing key and a value ToInt64 rejects both give 0, so callers cannot tell them from a stored
// 0.
int IntOrZero(const pj::Json& node, const char* key)
{
    int64_t value = 0;
    auto it = node.find(key);
    if (it == node.end() || !pj::detail::ToInt64(*it, value)) return 0;
    return static_cast<int>(value);
}
}  // namespace

PlatformVersionSetting* PlatformVersionSetting::Instance() { return Slot(); }
void PlatformVersionSetting::SetInstance(PlatformVersionSetting* instance) { Slot() = instance; }

void PlatformVersionSetting::Initialization()
{
    if (m_IsInit) return;
    // Set before the request, so a second call while the answer is pending does not send another.
    // ResetBool allows a new load.
    m_IsInit = true;
    UpdatePlatformData();
}

void PlatformVersionSetting::UpdatePlatformData()
{
    m_IsServerDataLoad = false;
    if (!m_PlatformDataUploader) return;
    m_PlatformDataUploader->ReqLoadServerPlatform([this](const pj::Json& node) {
        // Accepts the document wrapped as {"PLATFORM": {"AOS": ...}} or bare as {"AOS": ...}. The
        // pointer refers into the callback's argument, so it is used only within the callback.
        const pj::Json* inner = &node;
        if (node.is_object())
        {
            auto it = node.find("PLATFORM");
            if (it != node.end()) inner = &*it;
        }
        ParseToPlatform(inner);
        m_IsServerDataLoad = true;
    });
}

void PlatformVersionSetting::ParseToPlatform(const pj::Json* node)
{
    // Cleared before the check, so a rejected document leaves both lists empty instead of showing
    // old builds. The essential and review versions keep their previous values in that case.
    m_ListOfAosVersionData.clear();
    m_ListOfIosVersionData.clear();
    if (!node || !node->is_object())
    {
        platform::Log::Error("Error:: Platform Version Setting Load Failed");
        return;
    }
    auto aos = node->find("AOS");
    // A missing platform is passed as null, which ParseToPlatformData ignores, so one platform can
    // be absent without affecting the other.
    ParseToPlatformData(aos != node->end() ? &*aos : nullptr, true);
    auto ios = node->find("IOS");
    ParseToPlatformData(ios != node->end() ? &*ios : nullptr, false);
}

void PlatformVersionSetting::ParseToPlatformData(const pj::Json* platformNode, bool isAos)
{
    if (!platformNode || !platformNode->is_object()) return;
    (isAos ? m_AosEssentialVersion : m_IosEssentialVersion) = IntOrZero(*platformNode, "ESSENTIAL_VERSION");
    (isAos ? m_AosReviewVersion : m_IosReviewVersion) = IntOrZero(*platformNode, "REVIEW_VERSION");

    auto versions = platformNode->find("VERSION");
    // A named object rather than a temporary, so both branches below are const lvalues and
    // versionNode refers to the document without copying it. A missing VERSION then simply yields
    // no entries.
    const pj::Json empty = pj::Json::object();
    const pj::Json& versionNode = versions != platformNode->end() ? *versions : empty;
    platform::Log::Info(std::string("Parse ") + (isAos ? "AOS" : "IOS") + " Node : " + pj::Dump(versionNode));
    if (!versionNode.is_object()) return;

    auto& list = isAos ? m_ListOfAosVersionData : m_ListOfIosVersionData;
    for (const auto& [name, member] : versionNode.items())
    {
        BaseVersionData data;
        std::string state;
        if (member.is_object())
        {
            // STATE is stored by name; read the numbers without it and map the name below.
            pj::Json fields = member;
            if (auto it = fields.find("STATE"); it != fields.end())
            {
                if (it->is_string()) state = it->get<std::string>();
                fields.erase(it);
            }
            pj::ReadResult r = pj::Read(fields, data);
            if (!r) platform::Log::Warning("Parse version " + name + ": " + r.Message());
        }
        // Assigned after the read so that the member's key decides the name, whatever the fields
        // contained.
        data.VERSION_NAME = name;
        // With the default array, "Test" is found at position 2 and stored as 2. A missing or
        // unlisted name is stored as 0.
        auto found = std::find(kARRAY_STATE.begin(), kARRAY_STATE.end(), state);
        data.STATE = found == kARRAY_STATE.end() ? 0 : static_cast<int>(found - kARRAY_STATE.begin());
        list.push_back(std::move(data));
    }
}

void PlatformVersionSetting::UploadServerPlatform()
{
    // The total is set once for both uploads; the calls below leave isInit false so that neither
    // resets the shared counters.
    m_TotalUploadCount = 2;
    m_CurrentUploadCount = 0;
    UploadServerPlatform("AOS");
    UploadServerPlatform("IOS");
}

// The name must match in upper case; the upload method converts it first. Builds are keyed by
// VERSION_NAME, so of two entries with the same name the later one replaces the earlier.
pj::Json PlatformVersionSetting::BuildPlatformJson(const std::string& platform) const
{
    bool isAos = platform == "AOS";
    if (!isAos && platform != "IOS") return nullptr;

    pj::Json document = pj::Json::object();
    if (m_IsAddedCheckServerNode) document["CHECK_SERVER"] = GetCheckServerJson();
    document["ESSENTIAL_VERSION"] = isAos ? m_AosEssentialVersion : m_IosEssentialVersion;
    document["REVIEW_VERSION"] = isAos ? m_AosReviewVersion : m_IosReviewVersion;
    document["URL"] = isAos ? m_AosURL : m_IosURL;
    pj::Json versions = pj::Json::object();
    for (const BaseVersionData& data : isAos ? m_ListOfAosVersionData : m_ListOfIosVersionData)
    {
        // Guards the kARRAY_STATE index below. One bad entry rejects the whole document: with
        // three states, 3 or -1 makes the result null.
        if (data.STATE < 0 || data.STATE >= static_cast<int>(kARRAY_STATE.size()))
        {
            platform::Log::Error(platform + " version " + data.VERSION_NAME + ": state " +
                                 std::to_string(data.STATE) + " has no name");
            return nullptr;
        }
        pj::Json entry = pj::Json::object();
        entry["BUNDLE_VERSION"] = data.BUNDLE_VERSION;
        entry["SERVER_VERSION"] = data.SERVER_VERSION;
        entry["STATE"] = kARRAY_STATE[data.STATE];
        entry["VERSION_CODE"] = data.VERSION_CODE;
        versions[data.VERSION_NAME] = std::move(entry);
    }
    document["VERSION"] = std::move(versions);
    return document;
}

void PlatformVersionSetting::UploadServerPlatform(std::string platform, bool isInit)
{
    // For uploading one platform on its own, where the count runs from 0 to 1.
    if (isInit)
    {
        m_TotalUploadCount = 1;
        m_CurrentUploadCount = 0;
    }
    // Lets callers pass "aos" or "ios". The parameter is unsigned char because std::toupper is
    // undefined for negative char values.
    std::transform(platform.begin(), platform.end(), platform.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (platform != "AOS" && platform != "IOS") return;

    pj::Json document = BuildPlatformJson(platform);
    if (document.is_null())
    {
        // Never publish a document that misstates a build's state.
        m_IsUploadError = true;
        return;
    }
    std::string text = pj::Dump(document);
    platform::Log::Info("Upload Json : " + text);
    if (!m_PlatformDataUploader) return;
    m_PlatformDataUploader->ReqUploadServerPlatform(platform, text, [this](bool isError) {
        if (isError) m_IsUploadError = true;
        // Counts answers, failed ones included, so progress still moves when an upload fails.
        ++m_CurrentUploadCount;
    });
}

// A fixed block that takes nothing from the settings; BuildPlatformJson adds it only while
// m_IsAddedCheckServerNode is true.
pj::Json PlatformVersionSetting::GetCheckServerJson() const
{
    pj::Json node = pj::Json::object();
    node["EDDT"] = 0;
    node["FORMAT"] = "yy-dd HH:MM";
    node["STDT"] = 0;
    node["TYPE"] = 0;
    return node;
}

void PlatformVersionSetting::ResetBool()
{
    m_IsInit = false;
    m_IsServerDataLoad = false;
}
#endif
