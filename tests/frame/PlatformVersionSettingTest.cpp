/*
 * Checks the developer tools around the game: reading and uploading the version document of each
 * platform, the server calls behind it, and smaller authoring data. The version tests are built
 * when GAME_DEV_TOOLS is on; EditorDataToolsTest stands outside that switch. FakeUploader answers
 * inside the call, so tests that use it need no frames. The two tests with a scripted LocalCloud
 * get their answers after frames have run, and so also cover waiting, failures and timeouts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/AssetBundleSetting.h"
#include "frame/EditorDataTools.h"
#include "frame/PlatformVersionSetting.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/Services.h"
#include "support/EngineFixture.h"

namespace pj = platform::json;

#if GAME_DEV_TOOLS
namespace
{
// Answers loads from a stored document and records uploads; can complete them like a live client.
class FakeUploader : public PlatformDataUploader
{
public:
    // Left empty, a load gets no answer at all: the callback is not called, not even with a null
    // document.
    std::optional<pj::Json> stored;
    // Off by default, so uploads are recorded but stay unanswered, like requests still on their
    // way.
    bool completeUploads = false;
    // Passed to the callback as it is, where true means an error. It has no effect unless
    // completeUploads is set.
    bool failUploads = false;
    int loadCount = 0;
    std::vector<std::pair<std::string, std::string>> uploads;

    void ReqLoadServerPlatform(std::function<void(const pj::Json&)> callback) override
    {
        ++loadCount;
        if (stored) callback(*stored);
    }
    void ReqUploadServerPlatform(const std::string& platform, const std::string& data,
                                 std::function<void(bool)> callback) override
    {
        uploads.emplace_back(platform, data);
        if (completeUploads) callback(failUploads);
    }
};

// Four plain numbers in a row are easy to swap: Entry("1.0.2", 1, 2, 7, 12) is state 1, server
// version 2, bundle version 7 and version code 12.
BaseVersionData Entry(std::string name, int state, int server, int bundle, int code)
{
    BaseVersionData d;
    d.VERSION_NAME = std::move(name);
    d.STATE = state;
    d.SERVER_VERSION = server;
    d.BUNDLE_VERSION = bundle;
    d.VERSION_CODE = code;
    return d;
}

pj::Json ParseOrDie(const std::string& text)
{
    pj::Json j;
    // EXPECT records the failure but does not stop, so the caller still receives j when the text
    // does not parse.
    EXPECT_TRUE(pj::Parse(text, j)) << text;
    return j;
}

class PlatformVersionSettingTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Reset here and in TearDown, so that a cloud set by one test does not answer the next.
        platform::sdk::ResetServices();
        // Takes the place of the uploader that a setting is created with.
        setting.m_PlatformDataUploader = uploader;
    }
    void TearDown() override
    {
        platform::sdk::ResetServices();
        // A test may have set the instance to a local object, which is gone by the time this runs.
        PlatformVersionSetting::SetInstance(nullptr);
        EngineTest::TearDown();
    }
    // Shared with the setting, so tests can look at the recorded uploads from outside.
    std::shared_ptr<FakeUploader> uploader = std::make_shared<FakeUploader>();
    PlatformVersionSetting setting;
};
}  // namespace

TEST_F(PlatformVersionSettingTest, ReadsTheStoredDocumentWithOrWithoutThePlatformWrapper)
{
    // The entries differ on purpose: a server version given as the text "1" is read as 1, missing
    // numbers become 0, and the state names map as Release 0, Review 1 and Test 2.
    const char* inner = R"({
        "AOS": {"ESSENTIAL_VERSION": 3, "REVIEW_VERSION": 1, "URL": "ignored",
                "VERSION": {"1.0.2": {"BUNDLE_VERSION": 7, "SERVER_VERSION": 2, "STATE": "Review", "VERSION_CODE": 12},
                            "1.0.1": {"BUNDLE_VERSION": 6, "SERVER_VERSION": "1", "STATE": "Test", "VERSION_CODE": 11},
                            "0.9":   {"BUNDLE_VERSION": 1, "STATE": "Retired"},
                            "0.8":   {"VERSION_CODE": 8}}},
        "IOS": {"ESSENTIAL_VERSION": 2, "VERSION": {"1.0.0": {"STATE": "Release", "VERSION_CODE": 10}}}})";
    // The same content is read twice, once with the platforms at the top level and once beneath
    // PLATFORM.
    for (std::string text : {std::string(inner), "{\"PLATFORM\":" + std::string(inner) + "}"})
    {
        // Twelve characters are enough to tell the two runs apart, since the wrapped text begins
        // with {"PLATFORM":.
        SCOPED_TRACE(text.substr(0, 12));
        PlatformVersionSetting s;
        // This entry must vanish, which shows that a load replaces the list and does not add to
        // it.
        s.m_ListOfAosVersionData = {Entry("stale", 0, 0, 0, 0)};
        auto fake = std::make_shared<FakeUploader>();
        fake->stored = ParseOrDie(text);
        s.m_PlatformDataUploader = fake;
        s.UpdatePlatformData();

        EXPECT_TRUE(s.m_IsServerDataLoad);
        EXPECT_EQ(s.m_AosEssentialVersion, 3);
        EXPECT_EQ(s.m_AosReviewVersion, 1);
        EXPECT_EQ(s.m_IosEssentialVersion, 2);
        // The IOS part has no REVIEW_VERSION, so the value reads as 0.
        EXPECT_EQ(s.m_IosReviewVersion, 0);
        EXPECT_EQ(s.m_AosURL, "");  // the link is not read back
        // Document order kept; unknown or absent state names give the first state.
        std::vector<BaseVersionData> aos{Entry("1.0.2", 1, 2, 7, 12), Entry("1.0.1", 2, 1, 6, 11),
                                         Entry("0.9", 0, 0, 1, 0), Entry("0.8", 0, 0, 0, 8)};
        EXPECT_EQ(s.m_ListOfAosVersionData, aos);
        EXPECT_EQ(s.m_ListOfIosVersionData, std::vector<BaseVersionData>{Entry("1.0.0", 0, 0, 0, 10)});
    }
}

TEST_F(PlatformVersionSettingTest, AMissingOrBrokenDocumentEmptiesTheListsAndLogs)
{
    testsupport::LogCapture log;
    setting.m_ListOfAosVersionData = {Entry("a", 0, 0, 0, 0)};
    setting.m_ListOfIosVersionData = {Entry("b", 0, 0, 0, 0)};
    // A null document still empties both lists. That differs from a cloud call that fails, after
    // which the entries read earlier stay.
    setting.ParseToPlatform(nullptr);
    EXPECT_TRUE(setting.m_ListOfAosVersionData.empty());
    EXPECT_TRUE(setting.m_ListOfIosVersionData.empty());
    EXPECT_TRUE(log.Contains("Error:: Platform Version Setting Load Failed"));

    // Wrong member types give entries with what could be read, never a crash.
    pj::Json odd = ParseOrDie(R"({"AOS":{"ESSENTIAL_VERSION":"x","VERSION":{"1.0":5,"1.1":{"STATE":3}}},"IOS":7})");
    // A version whose value is the number 5 still gives an entry with its name and zeros. STATE 3
    // is a number and not a state name, so it gives state 0. IOS is 7, not an object, and gives no
    // entries.
    setting.ParseToPlatform(&odd);
    EXPECT_EQ(setting.m_AosEssentialVersion, 0);
    EXPECT_EQ(setting.m_ListOfAosVersionData,
              (std::vector<BaseVersionData>{Entry("1.0", 0, 0, 0, 0), Entry("1.1", 0, 0, 0, 0)}));
    EXPECT_TRUE(setting.m_ListOfIosVersionData.empty());
}

TEST_F(PlatformVersionSettingTest, InitializationLoadsOnceUntilReset)
{
    setting.Initialization();
    // Does nothing: the first call has already asked, even though no answer came.
    setting.Initialization();
    EXPECT_EQ(uploader->loadCount, 1);
    EXPECT_FALSE(setting.m_IsServerDataLoad);  // nothing stored: no answer
    // Clears the mark of the earlier request, so the next Initialization asks again.
    setting.ResetBool();
    setting.Initialization();
    EXPECT_EQ(uploader->loadCount, 2);
}

TEST_F(PlatformVersionSettingTest, UploadsOneDocumentPerPlatformInTheStoredForm)
{
    setting.m_AosEssentialVersion = 4;
    setting.m_AosReviewVersion = 1;
    setting.m_AosURL = "https://example.invalid/aos";
    // The newer version stands first on purpose: the upload must keep the order of the list and
    // not sort the names.
    setting.m_ListOfAosVersionData = {Entry("1.0.1", 1, 2, 7, 12), Entry("1.0.0", 0, 1, 6, 11)};
    testsupport::LogCapture log;
    setting.UploadServerPlatform();

    // One upload per platform, AOS before IOS. The ASSERT protects the two index reads that
    // follow.
    ASSERT_EQ(uploader->uploads.size(), 2u);
    EXPECT_EQ(uploader->uploads[0].first, "AOS");
    // Compared as exact text, so the order of members counts as well as their values. States leave
    // as names: 1 becomes "Review" and 0 becomes "Release".
    EXPECT_EQ(uploader->uploads[0].second,
              R"({"CHECK_SERVER":{"EDDT":0,"FORMAT":"yy-dd HH:MM","STDT":0,"TYPE":0},"ESSENTIAL_VERSION":4,)"
              R"("REVIEW_VERSION":1,"URL":"https://example.invalid/aos","VERSION":{)"
              R"("1.0.1":{"BUNDLE_VERSION":7,"SERVER_VERSION":2,"STATE":"Review","VERSION_CODE":12},)"
              R"("1.0.0":{"BUNDLE_VERSION":6,"SERVER_VERSION":1,"STATE":"Release","VERSION_CODE":11}}})");
    EXPECT_EQ(uploader->uploads[1].first, "IOS");
    // A platform without versions is still uploaded, with an empty VERSION object.
    EXPECT_EQ(uploader->uploads[1].second,
              R"({"CHECK_SERVER":{"EDDT":0,"FORMAT":"yy-dd HH:MM","STDT":0,"TYPE":0},"ESSENTIAL_VERSION":0,)"
              R"("REVIEW_VERSION":0,"URL":"","VERSION":{}})");
    EXPECT_TRUE(log.Contains("Upload Json : " + uploader->uploads[0].second));
    // The client never completes, so the counts stay as set.
    EXPECT_EQ(setting.m_TotalUploadCount, 2);
    // The total is set when the uploads are sent, whereas this counter moves when an answer
    // arrives.
    EXPECT_EQ(setting.m_CurrentUploadCount, 0);

    // What was uploaded reads back to the same entries.
    PlatformVersionSetting back;
    pj::Json doc = pj::Json::object();
    // Only AOS is put into the document, directly at the top level, which is one of the two forms
    // the reader accepts.
    doc["AOS"] = ParseOrDie(uploader->uploads[0].second);
    back.ParseToPlatform(&doc);
    EXPECT_EQ(back.m_ListOfAosVersionData, setting.m_ListOfAosVersionData);
    EXPECT_EQ(back.m_AosEssentialVersion, 4);
}

TEST_F(PlatformVersionSettingTest, SingleUploadNamesAndCounts)
{
    struct Case
    {
        const char* platform;
        bool checkNode;
        const char* sentAs;  // "" = nothing uploaded
    };
    // Names match in any mix of case and are sent in capitals: "aos" goes out as AOS. "WIN" and
    // the empty name match no platform.
    for (const Case& c : {Case{"aos", true, "AOS"}, Case{"Ios", false, "IOS"}, Case{"WIN", true, ""},
                          Case{"", true, ""}})
    {
        SCOPED_TRACE(c.platform);
        uploader->uploads.clear();
        setting.m_IsAddedCheckServerNode = c.checkNode;
        // Both counters start at a wrong value to show that the call begins a new count, 1
        // expected and 0 done, even when nothing is sent.
        setting.m_TotalUploadCount = 5;
        setting.m_CurrentUploadCount = 5;
        setting.UploadServerPlatform(c.platform, true);
        EXPECT_EQ(setting.m_TotalUploadCount, 1);
        EXPECT_EQ(setting.m_CurrentUploadCount, 0);
        if (*c.sentAs == '\0')
        {
            EXPECT_TRUE(uploader->uploads.empty());
            continue;
        }
        ASSERT_EQ(uploader->uploads.size(), 1u);
        EXPECT_EQ(uploader->uploads[0].first, c.sentAs);
        pj::Json sent = ParseOrDie(uploader->uploads[0].second);
        EXPECT_EQ(sent.contains("CHECK_SERVER"), c.checkNode);
        // The first member is checked because the node has to lead the document; without it
        // ESSENTIAL_VERSION moves to the front.
        EXPECT_EQ(sent.begin().key(), c.checkNode ? "CHECK_SERVER" : "ESSENTIAL_VERSION");
    }
}

TEST_F(PlatformVersionSettingTest, ACompletingClientCountsUploadsAndMarksErrors)
{
    uploader->completeUploads = true;
    setting.UploadServerPlatform();
    // Both platforms were answered within the call, so no frames are needed before reading the
    // count.
    EXPECT_EQ(setting.m_CurrentUploadCount, 2);
    EXPECT_FALSE(setting.m_IsUploadError);
    uploader->failUploads = true;
    setting.UploadServerPlatform("IOS", true);
    // The count starts again with each upload, so it is 1 and not 3. An answer that reports an
    // error is counted too.
    EXPECT_EQ(setting.m_CurrentUploadCount, 1);
    EXPECT_TRUE(setting.m_IsUploadError);
}

TEST_F(PlatformVersionSettingTest, AStateWithoutANameIsNotUploaded)
{
    // State 3 lies beyond the named states. One such entry holds back the whole IOS document,
    // including version 1.0, while AOS still goes out.
    setting.m_ListOfIosVersionData = {Entry("1.0", 0, 0, 0, 0), Entry("1.1", 3, 0, 0, 0)};
    testsupport::LogCapture log;
    setting.UploadServerPlatform();
    ASSERT_EQ(uploader->uploads.size(), 1u);
    EXPECT_EQ(uploader->uploads[0].first, "AOS");
    EXPECT_TRUE(setting.m_IsUploadError);
    EXPECT_TRUE(log.Contains("IOS version 1.1: state 3 has no name"));
}

TEST_F(PlatformVersionSettingTest, TheDefaultClientTalksToTheCloudFunctions)
{
    auto cloud = std::make_shared<platform::sdk::LocalCloud>();
    platform::sdk::SetCloud(cloud);
    // The fixture's setting holds the fake uploader, so a fresh one is needed to reach the cloud.
    PlatformVersionSetting s;  // with the uploader made with the asset
    PlatformVersionSetting::SetInstance(&s);
    ASSERT_EQ(PlatformVersionSetting::Instance(), &s);

    cloud->ScriptFunction("onGetServerData",
                          {false, false, R"({"PLATFORM":{"AOS":{"VERSION":{"2.0":{"STATE":"Test"}}}}})", ""});
    s.UpdatePlatformData();
    // The answer has not arrived yet when the call returns, unlike with the fake; the frames below
    // deliver it.
    EXPECT_FALSE(s.m_IsServerDataLoad);
    Frames(30);
    EXPECT_TRUE(s.m_IsServerDataLoad);
    EXPECT_EQ(s.m_ListOfAosVersionData, std::vector<BaseVersionData>{Entry("2.0", 2, 0, 0, 0)});

    testsupport::LogCapture log;
    // Three ways to fail: an error from the function, an empty result and text that is not valid
    // JSON. Each logs one line, which makes the count of 3 below.
    for (platform::sdk::FunctionResult failure :
         {platform::sdk::FunctionResult{true, false, "", "denied"}, platform::sdk::FunctionResult{false, false, "", ""},
          platform::sdk::FunctionResult{false, false, "{broken", ""}})
    {
        cloud->ScriptFunction("onGetServerData", failure);
        s.UpdatePlatformData();
        Frames(30);
        // The flag was true after the good load, so each new request has to take it back.
        EXPECT_FALSE(s.m_IsServerDataLoad);
    }
    EXPECT_EQ(log.Count("ReqLoadServerPlatform :: failed"), 3u);
    EXPECT_EQ(s.m_ListOfAosVersionData.size(), 1u);  // a failed load keeps what was read

    // Sends the entry that survived the three failed loads.
    s.UploadServerPlatform("AOS", true);
    Frames(30);
    const auto& calls = cloud->FunctionCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "uploadServerPlatformData");
    pj::Json argument = ParseOrDie(calls.back().argument);
    EXPECT_EQ(argument["PLATFORM"], "AOS");
    // DATA is JSON text inside a JSON string, so it is parsed a second time. State 2 travels as
    // its name, "Test".
    EXPECT_EQ(ParseOrDie(argument["DATA"].get<std::string>())["VERSION"]["2.0"]["STATE"], "Test");
    EXPECT_EQ(s.m_CurrentUploadCount, 1) << "the upload's answer is counted";
    EXPECT_FALSE(s.m_IsUploadError);
}

// Every developer call answers once: an error after the timeout, the check only with a result.
TEST_F(PlatformVersionSettingTest, DeveloperCallsAnswerOnceAndTimeOut)
{
    auto cloud = std::make_shared<platform::sdk::LocalCloud>();
    platform::sdk::SetCloud(cloud);
    ServerTableUploader tables;
    std::vector<std::string> checked;
    // Two answers under one name are used in order, one for each call: the first succeeds, the
    // second is refused.
    cloud->ScriptFunction("checkServerData", {false, false, "7", ""});
    cloud->ScriptFunction("checkServerData", {true, false, "", "denied"});
    tables.ReqCheckServerTable(7, [&](const std::string& r) { checked.push_back(r); });
    tables.ReqCheckServerTable(7, [&](const std::string& r) { checked.push_back(r); });
    Frames(10);
    // The refused check does not call back at all, so one entry is expected and not two.
    EXPECT_EQ(checked, std::vector<std::string>{"7"});

    std::vector<bool> uploads;
    // Delays the answer to three times the timeout, so the timeout comes first.
    cloud->ScriptFunction("uploadServerData", {false, false, "{}", ""}, BaseDataUploader::kTIMEOUT_SECONDS * 3);
    tables.ReqUploadServerTable(7, {{"ITEM", "[]"}, {"SHOP", "[1]"}}, [&](bool isError) { uploads.push_back(isError); });
    // Each table travels as a string holding JSON text, not as a nested array.
    EXPECT_EQ(ParseOrDie(cloud->FunctionCalls().back().argument), ParseOrDie(R"({"SERVER_VERSION":7,"TABLE":{"ITEM":"[]","SHOP":"[1]"}})"));
    // Counts 64 frames to a second and stops 8 frames, or 0.125 s, before the limit. The next 16
    // frames end 8 frames after it.
    Frames(static_cast<int>(64 * BaseDataUploader::kTIMEOUT_SECONDS) - 8);
    EXPECT_TRUE(uploads.empty());
    Frames(16);
    // The scripted answer is not due yet, so the single true comes from the timeout.
    EXPECT_EQ(uploads, std::vector<bool>{true}) << "timed out as an error";
    // The uploader instance outlives the test and an answer is still outstanding, so it is
    // disposed of here.
    BaseDataUploader::Instance()->DisposeObject();
}

#endif

// --- Other authoring data -------------------------------------------------------------------

class EditorDataToolsTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_OldRoot = platform::Resources::Root();
        // Points at an empty temporary folder, so a test decides by calling Write whether the
        // asset exists.
        platform::Resources::SetRoot(m_Root.Path());
        // A loaded setting is kept between calls. Unloading here and in TearDown keeps one test
        // from seeing the asset of another.
        OptimizationSetting::Unload();
    }
    void TearDown() override
    {
        OptimizationSetting::Unload();
        platform::Resources::SetRoot(m_OldRoot);
        EngineTest::TearDown();
    }
    void Write(const std::string& text)
    {
        // Opened as binary, so the bytes reach the file unchanged on any platform.
        std::FILE* f = std::fopen(m_Root.File("OptimizationSetting.json").c_str(), "wb");
        // Leaves Write but not the test that called it, which then goes on without the file.
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    testsupport::TempDir m_Root;
    std::string m_OldRoot;
};

TEST_F(EditorDataToolsTest, OptimizationSettingLoadsOnFirstUseAndRetriesAfterAFailure)
{
    testsupport::LogCapture log;
    // First failure: there is no file yet.
    EXPECT_EQ(OptimizationSetting::Instance(), nullptr);
    Write("[not json");
    EXPECT_EQ(OptimizationSetting::Instance(), nullptr);
    // One line for the missing file and one for the broken text. Neither failure is remembered, so
    // the valid file below loads without an Unload.
    EXPECT_EQ(log.Count("OptimizationSetting: "), 2u);

    Write(R"({"m_ListOfOptimizationData":[{"DIR":"Assets/Textures/BG","TYPE":1},{"DIR":"Assets/Sounds/SFX","TYPE":6}]})");
    OptimizationSetting* s = OptimizationSetting::Instance();
    ASSERT_NE(s, nullptr);
    // The same pointer again: after a success the setting is kept and not loaded anew.
    EXPECT_EQ(OptimizationSetting::Instance(), s);
    ASSERT_EQ(s->GetDatas().size(), 2u);
    EXPECT_EQ(s->GetDatas()[1].DIR, "Assets/Sounds/SFX");
    // The number 6 in the file is the value of EffectSound, so reordering that enum would change
    // what stored assets mean.
    EXPECT_EQ(s->GetDatas()[1].TYPE, OptimizationData::kTYPE::EffectSound);
    // Inside the game no asset is ever re-imported.
    EXPECT_FALSE(s->IsOptimizationAsset(OptimizationData::kTYPE::Texture24, "Assets/Textures/BG/a.png"));
    // The folder of this file is listed with type 1, and still the answer is None.
    EXPECT_EQ(s->GetOptimizationType("Assets/Textures/BG/a.png"), OptimizationData::kTYPE::None);
}

TEST_F(EditorDataToolsTest, DepthNotesKeepTheirDocumentForm)
{
    NGUIDepthScriptableObject notes;
    // The input leaves out m_IsFolding. Reading accepts that, and writing adds the member with its
    // default, false.
    ASSERT_TRUE(pj::ReadText(R"({"m_List":[{"m_Prefab":"Prefabs/UI/UILobby","m_Depth":20,"m_Explain":"lobby"}]})",
                             notes));
    EXPECT_EQ(pj::WriteText(notes),
              R"({"m_List":[{"m_Prefab":"Prefabs/UI/UILobby","m_Depth":20,"m_Explain":"lobby","m_IsFolding":false}]})");
}

TEST_F(EditorDataToolsTest, BundleUploadToolResetsItsState)
{
    AssetBundleSetting s;
    s.m_ListBucketName = {"content-a", "content-b"};
    s.m_BucketName = "content-c";
    s.m_ListS3VersionData = {BaseS3VersionData{true, 3}};
    s.m_TargetProgressCount = 4;
    s.m_CurrentProgressCount = 2;
    testsupport::LogCapture log;
    // "content-c" is not in the list of names, so no bucket is found and the message is logged.
    // The version list is emptied as well.
    s.LoadBucketObject();
    EXPECT_TRUE(s.m_ListS3VersionData.empty());
    EXPECT_FALSE(s.HasBucketName());
    EXPECT_TRUE(log.Contains("해당 이름의 버켓은 없음"));
    // Without this the message from the first call would still be found by the check after the
    // second.
    log.Clear();
    s.m_BucketName = "content-b";
    s.LoadBucketObject();
    EXPECT_TRUE(s.HasBucketName());
    EXPECT_FALSE(log.Contains("해당 이름의 버켓은 없음"));

    // The path of the bundle folder is logged, and the progress counters left from before end at
    // zero.
    s.S3UploadBundle();
    EXPECT_TRUE(log.Contains("Assets/AssetBundles/Android/"));
    EXPECT_EQ(s.m_TargetProgressCount + s.m_CurrentProgressCount, 0);
    // Set again because the upload has cleared it; otherwise the check after the removal would
    // prove nothing.
    s.m_TargetProgressCount = 1;
    s.S3RemoveBundle();
    EXPECT_EQ(s.m_TargetProgressCount, 0);

    s.m_IsInit = s.m_IsS3DataLoad = true;
    s.m_UploadVersion = 9;
    s.ResetBool();
    // Fails if either flag is still set.
    EXPECT_FALSE(s.m_IsInit || s.m_IsS3DataLoad);
    EXPECT_EQ(s.m_UploadVersion, 0);
}
