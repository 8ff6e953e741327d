/*
 * Checks how text and atlases are looked up in bundles, loose resource files and streamed files.
 * The fixture loads one small bundle and writes one loose file, and SetBundleMode then decides
 * which source the manager answers from. Found text is also passed through the list readers of
 * UtilManager, which turn JSON into rows and bad or missing input into an empty list. Streamed
 * text arrives by callback on a later frame, and atlases are shared for as long as someone holds
 * them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "AssetFixture.h"
#include "frame/ResourceManager.h"
#include "frame/UtilManager.h"
#include "platform/device/Device.h"

using frametest::AssetTest;

namespace
{
struct Row
{
    // A row keeps these initial values for fields that its JSON leaves out.
    int INDEX = 0;
    std::string NAME;
    GAME_RECORD(INDEX, NAME)
};

class ResourceManagerTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The second row has no NAME and carries an unknown X, so one table covers both a complete
        // and a partial row.
        LoadBundle("Scripts", {{"Scripts/TABLE.json", Bytes(R"([{"INDEX":1,"NAME":"a"},{"INDEX":2,"X":0}])")},
                               {"Scripts/NOTE.txt", Bytes("plain")}});
        // LOCAL is in no bundle; it is reached through the resource calls.
        WriteText("Scripts/LOCAL.json", R"([{"INDEX":7}])");
    }
    ResourceManager& rm() { return *ResourceManager::Instance(); }
};
}  // namespace

TEST_F(ResourceManagerTest, BundleNameInAnyCaseReachesTheLowerCaseBundle)
{
    // Only the case of the bundle name varies; the asset path keeps its exact spelling.
    for (const char* name : {"Scripts", "SCRIPTS", "scripts"})
    {
        auto text = rm().LoadBundleJson(std::string(name), "Scripts/TABLE");
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_NE(text->find("\"a\""), std::string::npos);
    }
    EXPECT_TRUE(rm().LoadBundleJson(kBUNDLE::Scripts, "Scripts/TABLE").has_value());
    EXPECT_EQ(rm().LoadBundleText("Scripts", "Scripts/NOTE", ".txt").value_or(""), "plain");
}

TEST_F(ResourceManagerTest, AssetNameIsTheRawConcatenation)
{
    // Path and extension are joined as they stand: "Scripts/TABLE" with "json" asks for
    // Scripts/TABLEjson, and no asset has that name.
    const struct
    {
        const char* path;
        const char* ext;
        bool found;
    } cases[] = {{"Scripts/TABLE", ".json", true},
                 {"Scripts/TABLE", "json", false},   // extension without its dot
                 {"ScriptsTABLE", ".json", false},   // no separator added
                 {"Scripts/MISSING", ".json", false}};
    for (const auto& c : cases)
        EXPECT_EQ(rm().LoadBundle<TextAsset>(kBUNDLE::Scripts, c.path, c.ext) != nullptr, c.found) << c.path << c.ext;
    // A bundle that is not loaded holds nothing.
    EXPECT_EQ(rm().LoadBundle<TextAsset>(kBUNDLE::BGM, "Scripts/TABLE", ".json"), nullptr);
}

TEST_F(ResourceManagerTest, BundleAndSheetModes)
{
    // A null expected text means the content is not compared. It differs from "", which stands for
    // a text that was found and is empty, as has_value is true in that case.
    const struct
    {
        int bundle, sheet;
        bool bundleFound;      // LoadBundleJson gives a text
        const char* bundleText;  // when found: "" means the sheet's empty text
        bool resourceFound;
        const char* resourceText;
    } cases[] = {
        {1, 0, true, nullptr, true, nullptr},  // Server, assets only
        {0, 0, false, nullptr, true, nullptr}, // no bundles
        {2, 0, false, nullptr, true, nullptr}, // Local: no bundles either
        {1, 1, true, "", true, ""},            // sheet always: the (empty) sheet text
        {1, 2, true, nullptr, true, nullptr},  // sheet first, assets otherwise
    };
    for (const auto& c : cases)
    {
        SetBundleMode(c.bundle, c.sheet);
        auto b = rm().LoadBundleJson(kBUNDLE::Scripts, "Scripts/TABLE");
        ASSERT_EQ(b.has_value(), c.bundleFound) << c.bundle << "/" << c.sheet;
        if (b && c.bundleText)
        {
            EXPECT_EQ(*b, c.bundleText);
        }
        else if (b)
        {
            EXPECT_FALSE(b->empty());
        }
        auto r = rm().LoadResourceJson("Scripts/LOCAL");
        ASSERT_EQ(r.has_value(), c.resourceFound);
        if (r && c.resourceText)
        {
            EXPECT_EQ(*r, c.resourceText);
        }
        // The list readers turn every missing text into an empty list.
        auto rows = UtilManager::Instance()->ParseToBundleJson<Row>(kBUNDLE::Scripts, "Scripts/TABLE");
        // Modes 1/0 and 1/2 reach the real table and give 2 rows. Modes 0/0 and 2/0 find no text
        // and 1/1 finds an empty one, so all three give 0.
        EXPECT_EQ(rows.size(), c.bundleFound && !c.bundleText ? 2u : 0u);
    }
}

TEST_F(ResourceManagerTest, MissingSettingsAssetMeansNoBundles)
{
    testsupport::LogCapture log;
    std::filesystem::remove(std::filesystem::path(m_Root.Path()) / "AssetBundleSetting.json");
    // Drops the settings already read, so the next Instance call has to look for the removed file.
    AssetBundleSetting::Unload();
    EXPECT_EQ(AssetBundleSetting::Instance(), nullptr);
    EXPECT_FALSE(rm().LoadBundleJson(kBUNDLE::Scripts, "Scripts/TABLE").has_value());
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    // Once the asset is there again, the next use reads it.
    SetBundleMode(1, 0);
    EXPECT_TRUE(rm().LoadBundleJson(kBUNDLE::Scripts, "Scripts/TABLE").has_value());
}

TEST_F(ResourceManagerTest, JsonListReaders)
{
    auto* util = UtilManager::Instance();
    auto rows = util->ParseToBundleJson<Row>(kBUNDLE::Scripts, "Scripts/TABLE");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].NAME, "a");
    EXPECT_EQ(rows[1].INDEX, 2);
    EXPECT_EQ(rows[1].NAME, "");
    EXPECT_TRUE(util->ParseToBundleJson<Row>(kBUNDLE::Scripts, "Scripts/ABSENT").empty());
    EXPECT_EQ(util->ParseToResourceJson<Row>("Scripts/LOCAL").at(0).INDEX, 7);

    testsupport::LogCapture log;
    // A lone object is valid JSON but not a list, and the next text is cut off; both give an empty
    // list instead of throwing.
    EXPECT_TRUE(util->ParseToJsonData<Row>(R"({"INDEX":1})").empty());
    EXPECT_TRUE(util->ParseToJsonData<Row>("[1,").empty());
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    // The list starts with one row, so a size of 2 shows that ParseToData appends and does not
    // clear what the caller passed in.
    std::vector<Row> list{Row{}};
    util->ParseToData<Row>(R"([{"INDEX":3}])", list);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(ResourceManagerTest, StreamingAssetReadOnALaterFrame)
{
    testsupport::TempDir app;
    // The app data folder is a process-wide setting, so the old value is kept and put back at the
    // end for the tests that follow.
    std::string oldApp = platform::device::AppDataFolder();
    platform::device::SetAppDataFolder(app.Path());
    {
        // The inner block closes the stream here, which flushes the text to the file before it is
        // read.
        std::ofstream(app.File("info.txt")) << "streamed";
    }
    rm().LoadStreamingAssetsToString("info.txt", nullptr);  // nothing starts
    EXPECT_EQ(engine().RunningTaskCount(), 0u);

    // The "-" marks a callback that has not run, which an empty string could not tell from an
    // empty file.
    std::string got = "-";
    rm().LoadStreamingAssetsToString("info.txt", [&](const std::string& t) { got = t; });
    EXPECT_EQ(got, "-");
    Frames(2);
    EXPECT_EQ(got, "streamed");

    testsupport::LogCapture log;
    got = "-";
    // On failure the callback is not called at all, so a caller that waits for it gets no signal
    // except the log.
    rm().LoadStreamingAssetsToString("../etc/passwd", [&](const std::string& t) { got = t; });
    Frames(2);
    EXPECT_EQ(got, "-");
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    platform::device::SetAppDataFolder(oldApp);
}

// A list of shop slots asks for the same atlas once per slot: one picture is decoded and shared
// while any of them holds it, and it goes with the last holder.
TEST_F(ResourceManagerTest, AnAtlasHeldBySpritesIsLoadedOnceAndReleasedWithThem)
{
    std::ifstream png(std::string(GAME_FIXTURES_DIR) + "/story_layers/flash_white.png", std::ios::binary);
    std::vector<uint8_t> picture{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    // A fixture file that cannot be opened gives an empty vector, and the test stops here instead
    // of failing later on the atlas.
    ASSERT_FALSE(picture.empty());
    // Both indexes name SHOP.png, and each folder holds its own copy, so the two atlases share a
    // texture name but not a path.
    const std::string index = R"({"texture": "SHOP.png", "sprites": [{"name": "slot", "x": 0, "y": 0, "w": 8, "h": 8}]})";
    LoadBundle("Atlas", {{"Atlas/Shop/SHOP.asset", Bytes(index)},
                         {"Atlas/Shop/SHOP.png", picture},
                         {"Atlas/Item/ITEM.asset", Bytes(R"({"texture": "SHOP.png", "sprites": []})")},
                         {"Atlas/Item/SHOP.png", picture}});
    auto first = rm().LoadBundleAtlas(kBUNDLE::Atlas, "Atlas/Shop/SHOP", ".asset");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Find("slot"));
    // Equal pointers mean one shared atlas, even though the bundle is named by text in another
    // case.
    EXPECT_EQ(rm().LoadBundleAtlas("ATLAS", "Atlas/Shop/SHOP", ".asset"), first);
    auto other = rm().LoadBundleAtlas(kBUNDLE::Atlas, "Atlas/Item/ITEM", ".asset");
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);

    // A weak pointer watches the atlas without holding it. It expires after the reset only if the
    // manager keeps no owning reference of its own.
    std::weak_ptr<platform::render::Atlas> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    // The atlas must load afresh here; a leftover record of the released one must not be handed
    // out.
    auto again = rm().LoadBundleAtlas(kBUNDLE::Atlas, "Atlas/Shop/SHOP", ".asset");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Find("slot"));
    // A missing atlas stays missing, and is not remembered as one.
    EXPECT_FALSE(rm().LoadBundleAtlas(kBUNDLE::Atlas, "Atlas/Shop/NONE", ".asset"));
}
