/*
 * Checks how asset names are screened, how text assets are found under a root folder, and how
 * settings layer an override file over built-in values. The resource root and the settings outlive
 * a single test, so the tests that change them put them back: the root is saved and restored, and
 * the settings are reloaded at both ends. The settings test is one chain, in which later checks
 * depend on values loaded earlier.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/resources/AssetName.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Settings.h"
#include "support/EngineFixture.h"

using platform::Resources;
using platform::Settings;
using testsupport::LogCapture;
using testsupport::TempDir;

TEST(AssetName, RefusesTraversalAndOddBytes)
{
    struct Case
    {
        std::string name;
        bool safe;
    };
    // Only a whole segment equal to ".." is refused, so "a..b/c" and "..a/.b" pass while "a/.."
    // fails. The last name is given its length of 3, since a plain literal would end at the NUL
    // and read as "a".
    for (const Case& c : {Case{"Scripts/ITEM", true}, Case{"a..b/c", true}, Case{"..a/.b", true}, Case{"a/./b", true},
                          Case{"", false}, Case{"..", false}, Case{"../a", false}, Case{"a/..", false},
                          Case{"a/../b", false}, Case{"/a", false}, Case{"a\\b", false},
                          Case{std::string("a\0b", 3), false}})
        EXPECT_EQ(platform::IsSafeAssetName(c.name), c.safe) << c.name;
}

TEST(Resources, LoadsByPathWithoutExtension)
{
    std::string saved = Resources::Root();
    Resources::SetRoot(std::string(GAME_FIXTURES_DIR) + "/resources");
    EXPECT_EQ(Resources::LoadText("Prefabs/UI/UITitle"), "{\"name\":\"UITitle\"}\n");
    EXPECT_EQ(Resources::LoadText("Prefabs/UI/Note"), "plain text");
    EXPECT_EQ(Resources::LoadText("Prefabs/UI/Both"), "\"json first\"\n");
    // The loader adds the extension itself, so a name that already carries one finds nothing.
    EXPECT_FALSE(Resources::LoadText("Prefabs/UI/UITitle.json"));
    EXPECT_FALSE(Resources::LoadText("Prefabs/UI/Missing"));
    EXPECT_TRUE(Resources::Exists("Prefabs/UI/Note"));
    LogCapture log;
    // The path leads back to a file that does exist inside the root, yet it is refused for its
    // form and logged.
    EXPECT_FALSE(Resources::LoadText("../resources/Prefabs/UI/UITitle"));
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    Resources::SetRoot(saved);
}

TEST(Settings, BuiltInFileAndOverrides)
{
    Settings& s = Settings::Get();
    s.Reload();
    EXPECT_EQ(s.String("ASSET_SERVER_URL"), std::string("file://") + GAME_BINARY_DIR + "/asset-server/");
    EXPECT_EQ(s.String("APP_VERSION"), "2.5");
    EXPECT_EQ(s.String("HTTP.CA_FILE", "x"), "");
    EXPECT_GT(s.Number("HTTP.TIMEOUT_SECONDS"), 0);

    TempDir dir;
    std::ofstream(dir.File("over.json")) << R"({"HTTP":{"CA_FILE":"/tmp/ca.pem"},"NEW":{"FLAG":true}})";
    ASSERT_TRUE(s.LoadOverride(dir.File("over.json")));
    EXPECT_EQ(s.String("HTTP.CA_FILE"), "/tmp/ca.pem");
    EXPECT_GT(s.Number("HTTP.TIMEOUT_SECONDS"), 0);  // siblings of an overridden key stay
    EXPECT_TRUE(s.Bool("NEW.FLAG"));

    // Wrong types and missing keys give the fallback.
    EXPECT_EQ(s.Int("HTTP.CA_FILE", 7), 7);
    // The flag exists as a boolean, which String does not turn into text.
    EXPECT_EQ(s.String("NEW.FLAG", "f"), "f");
    EXPECT_EQ(s.String("NO.SUCH.KEY", "f"), "f");
    // APP_VERSION holds a string, so a path that goes on through it finds no key.
    EXPECT_FALSE(s.Has("APP_VERSION.X"));

    LogCapture log;
    // Text that does not parse and a valid array are both refused, since the top level must be an
    // object. With the absent file below, that makes three failures and three logged errors.
    for (const char* text : {"{ broken", "[1,2]"})
    {
        std::ofstream(dir.File("bad.json")) << text;
        EXPECT_FALSE(s.LoadOverride(dir.File("bad.json")));
    }
    EXPECT_FALSE(s.LoadOverride(dir.File("absent.json")));
    EXPECT_EQ(log.Count("[ERROR!]"), 3u);
    EXPECT_EQ(s.String("HTTP.CA_FILE"), "/tmp/ca.pem");  // a bad override changes nothing
    s.Reload();
    EXPECT_EQ(s.String("HTTP.CA_FILE", "x"), "");
}
