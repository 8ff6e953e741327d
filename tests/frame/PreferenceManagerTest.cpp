/*
 * Saves preferences to a store in a temporary folder and reads them back: plain strings, integers,
 * and whole records kept as JSON text with an optional encoding. SetUp points the store at the
 * folder and TearDown shuts it down, so the tests share no saved values. An entry can be reached
 * by text, by an enum value's name or by a record's type name, and the tests often write by one
 * route and read by another. Bad or missing data must end in defaults.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/PreferenceManager.h"
#include "frame/Tags.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace
{
// The spelling of an enumerator is the key in the store, so renaming one cuts it off from values
// saved earlier.
GAME_ENUM(kPREF_KEY, Kestrune_Localization, StartTime, SoundOption)

struct TestSettings
{
    // These initial values also serve as the defaults when a record is absent, corrupt or lacks a
    // field.
    float BGM_VOLUME = 1;
    float SFX_VOLUME = 1;
    bool IS_PUSH = true;
    std::string LOGIN = "None";
    GAME_RECORD(BGM_VOLUME, SFX_VOLUME, IS_PUSH, LOGIN)
};

namespace ns
{
// Sits in a namespace to show that the key is the bare type name. Two records with the same name
// in different namespaces would therefore share one entry.
struct Nested
{
    int A = 0;
    GAME_RECORD(A)
};
}  // namespace ns

class PreferenceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::PreferenceStore::Configure(m_Dir.Path()); }
    void TearDown() override { platform::PreferenceStore::Shutdown(); }
    PreferenceManager& prefs() { return *PreferenceManager::Instance(); }
    // As a member, the folder is created before SetUp and removed after TearDown, so it exists for
    // as long as the store is open.
    testsupport::TempDir m_Dir;
};
}  // namespace

TEST_F(PreferenceManagerTest, AbsentKeysGiveTheirDefaults)
{
    EXPECT_EQ(prefs().LoadString("nothing", "fallback"), "fallback");
    EXPECT_EQ(prefs().LoadInt("nothing", 7), 7);
    // The untyped Load answers a missing entry with an empty JSON object, in plain text even when
    // Base64 is asked for.
    EXPECT_EQ(prefs().Load("nothing", EncryptManager::kTYPE::None), "{}");
    EXPECT_EQ(prefs().Load("nothing", EncryptManager::kTYPE::Base64), "{}");
    EXPECT_FALSE(prefs().HasKey("nothing"));
    EXPECT_FALSE(prefs().HasKey<TestSettings>());

    TestSettings fresh = prefs().Load<TestSettings>(EncryptManager::kTYPE::Base64);
    EXPECT_FLOAT_EQ(fresh.BGM_VOLUME, 1);
    EXPECT_EQ(fresh.LOGIN, "None");
    // A stored empty text counts as absent.
    prefs().SaveString("empty", "");
    EXPECT_EQ(prefs().Load("empty", EncryptManager::kTYPE::None), "{}");
}

TEST_F(PreferenceManagerTest, EnumKeyAndTextKeyAddressTheSameEntry)
{
    prefs().SaveString(kPREF_KEY::Kestrune_Localization, "English");
    EXPECT_EQ(prefs().LoadString("Kestrune_Localization", ""), "English");
    prefs().SaveInt("SoundOption", 3);
    EXPECT_EQ(prefs().LoadInt(kPREF_KEY::SoundOption, 0), 3);
    EXPECT_TRUE(prefs().HasKey(kPREF_KEY::SoundOption));
    // Tags work as keys too: the key is the value's name.
    prefs().SaveString(kTAG::UIRoot, "x");
    EXPECT_TRUE(prefs().HasKey("UIRoot"));
    prefs().DeleteKey(kPREF_KEY::SoundOption);
    EXPECT_FALSE(prefs().HasKey("SoundOption"));
}

TEST_F(PreferenceManagerTest, RecordsRoundTripUnderTheirTypeName)
{
    // The three types write to the same key, so each pass replaces the text of the one before.
    // Only Base64 changes what is stored.
    for (auto type : {EncryptManager::kTYPE::None, EncryptManager::kTYPE::Base64, EncryptManager::kTYPE::MD5})
    {
        TestSettings s;
        // The values set here differ from the initial ones, so a Load that fell back to a fresh
        // record would fail the checks.
        s.BGM_VOLUME = 0.25f;
        s.IS_PUSH = false;
        s.LOGIN = "Google";
        prefs().Save(s, type);
        ASSERT_TRUE(prefs().HasKey("TestSettings"));
        std::string stored = prefs().LoadString("TestSettings", "");
        std::string json = platform::json::WriteText(s);
        if (type == EncryptManager::kTYPE::Base64)
            EXPECT_EQ(stored, platform::crypto::Base64Encode(platform::crypto::AsBytes(json)));
        else
            EXPECT_EQ(stored, json);

        TestSettings back = prefs().Load<TestSettings>(type);
        EXPECT_FLOAT_EQ(back.BGM_VOLUME, 0.25f);
        EXPECT_FALSE(back.IS_PUSH);
        EXPECT_EQ(back.LOGIN, "Google");
    }
    EXPECT_EQ(PreferenceManager::RecordKey<ns::Nested>(), "Nested");
}

TEST_F(PreferenceManagerTest, OlderRecordKeepsNewFieldsAtTheirInitialValues)
{
    // UNKNOWN matches no field and is skipped, while SFX_VOLUME and IS_PUSH are missing and keep 1
    // and true.
    prefs().SaveString("TestSettings", R"({"BGM_VOLUME":0.5,"UNKNOWN":1})");
    TestSettings s = prefs().Load<TestSettings>(EncryptManager::kTYPE::None);
    EXPECT_FLOAT_EQ(s.BGM_VOLUME, 0.5f);
    EXPECT_FLOAT_EQ(s.SFX_VOLUME, 1);
    EXPECT_TRUE(s.IS_PUSH);
}

TEST_F(PreferenceManagerTest, CorruptStoredTextGivesAFreshRecordAndKeepsTheText)
{
    testsupport::LogCapture log;
    // Three ways to fail: text that is not JSON, valid JSON that is an array instead of an object,
    // and text that Base64 cannot decode.
    const struct
    {
        const char* stored;
        EncryptManager::kTYPE type;
    } cases[] = {{"{not json", EncryptManager::kTYPE::None},
                 {"[1,2]", EncryptManager::kTYPE::None},
                 {"@@not base64@@", EncryptManager::kTYPE::Base64}};
    for (const auto& c : cases)
    {
        // Without this, an error logged by one case would satisfy the check of the next.
        log.Clear();
        prefs().SaveString("TestSettings", c.stored);
        TestSettings s = prefs().Load<TestSettings>(c.type);
        EXPECT_FLOAT_EQ(s.BGM_VOLUME, 1) << c.stored;
        EXPECT_TRUE(log.Contains("[ERROR!]")) << c.stored;
        // A failed load must leave the stored text alone, not replace it with defaults.
        EXPECT_EQ(prefs().LoadString("TestSettings", ""), c.stored);
    }
    EXPECT_EQ(prefs().Load("TestSettings", EncryptManager::kTYPE::Base64), "{}");
}

TEST_F(PreferenceManagerTest, ValuesSurviveARestartOfTheProcess)
{
    // Shut down before the fork, so the child does not inherit an open store; each process
    // configures its own.
    platform::PreferenceStore::Shutdown();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The writer: a separate process that ends right after its writes.
        platform::PreferenceStore::Configure(m_Dir.Path());
        auto& p = *PreferenceManager::Instance();
        p.SaveString(kPREF_KEY::Kestrune_Localization, "Korean");
        p.SaveString("StartTime", "05/01/2024 10:00:00");
        p.SaveInt(kPREF_KEY::SoundOption, 42);
        TestSettings s;
        s.SFX_VOLUME = 0;
        p.Save(s, EncryptManager::kTYPE::None);
        // Ends the child without running destructors or exit handlers, so it neither deletes the
        // folder that the parent still needs nor goes on with the other tests. The values must
        // have reached the store without a Shutdown.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    platform::PreferenceStore::Configure(m_Dir.Path());
    EXPECT_EQ(prefs().LoadString("Kestrune_Localization", ""), "Korean");
    EXPECT_EQ(prefs().LoadString(kPREF_KEY::StartTime, ""), "05/01/2024 10:00:00");
    EXPECT_EQ(prefs().LoadInt("SoundOption", 0), 42);
    EXPECT_FLOAT_EQ(prefs().Load<TestSettings>(EncryptManager::kTYPE::None).SFX_VOLUME, 0);
}
