// A downloaded table that is missing, is not JSON or has rows of the wrong types: the game starts
// from it into the lobby, opens the screen that reads it, logs an error naming the table, shows
// that screen or the lobby, and leaves the player's saved record as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameSession.h"
#include "Packer.h"
#include "data/Constants.h"
#include "frame/GameManager.h"
#include "lobby/UIAttendance.h"
#include "lobby/UICloset.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIInterrogateSetting.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "lobby/UINoteBook.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Input.h"
#include "shell/UIPackageOffers.h"
#include "shell/UIPopUp.h"
#include "shell/UIQuitPopup.h"
#include "shell/UIShop.h"
#include "story_screens/UIPhoneCallLobby.h"
#include "story_screens/UIStoryMode.h"

namespace
{
using namespace gametest;
namespace fs = std::filesystem;

// A returning player past the prologue; with the tutorials done unless a tutorial table is the
// broken one (then they play, and read it).
std::string Player(bool tutorialsDone)
{
    // The name, items and cleared episode are distinctive values that the test compares at the
    // end. One cleared episode gives the record a history that could be lost.
    Json user = Json::parse(R"({"NAME": "Mina", "CREATE_DT": 1,
        "ITEM": [{"ITEM_CODE": 200, "QTY": 77}, {"ITEM_CODE": 201, "QTY": 5}, {"ITEM_CODE": 202, "QTY": 40}],
        "STORY": {"SCENE_NUMBER": 2, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})");
    // Leaving the key out makes the tutorials play. Its entries cover the lobby, both
    // interrogation steps and the story mode.
    if (tutorialsDone)
        user["TUTORIAL_CLEAR"] = {{"LOBBY_DT", 1}, {"INTERROGATE_LOBBY_DT", 1}, {"INTERROGATE_SELECT_DT", 1},
                                  {"STORYMODE_DT", 1}};
    return user.dump();
}

// The kinds fail at different stages: Missing when the file is looked up, NotJson when it is
// parsed, and WrongTypes only when fields are read from a document that parses.
enum class Break
{
    Missing,
    NotJson,
    WrongTypes,
};

// Every number becomes a word and every text a number; lists and objects keep their shape.
Json WrongTypes(const Json& j)
{
    // Booleans are treated like numbers. For example, {"ID": 3, "TAGS": ["a"]} becomes {"ID":
    // "many", "TAGS": [7]}, which is still valid JSON.
    if (j.is_number() || j.is_boolean()) return Json("many");
    if (j.is_string()) return Json(7);
    // Starting from a copy keeps the keys and the list length, and each element is then replaced
    // by its converted form. A null matches no branch and comes through unchanged.
    Json out = j;
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) out[i] = WrongTypes(j[i]);
    else if (j.is_object())
        for (auto& [k, v] : j.items()) out[k] = WrongTypes(v);
    return out;
}

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The callbacks look up their objects when called, not when these constants are built, so open may
// run only after the session has reached the lobby.
struct Screen
{
    const char* name;
    // Opens the screen from the lobby the way the game does.
    std::function<void()> open;
    // Whether it is up.
    std::function<bool()> shown;
};

template <class T>
bool Up()
{
    // The object must exist and be active along with its parents, so a screen kept but hidden does
    // not count as shown.
    T* t = GameManager::Instance()->GetObject<T>();
    return t && t->GetGameObject()->IsActiveInHierarchy();
}

UILobbyNav* Nav() { return GameManager::Instance()->GetObject<UILobbyNav>(); }

const Screen kSHOP{"shop",
                   [] {
                       auto* gm = GameManager::Instance();
                       // The shop is pushed only if it is not already there, which avoids a second
                       // layer. The notification comes afterwards because it needs a shop to
                       // receive it.
                       if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
                       gm->Notify<UIShop>(UIShop::kNOTIFY::ShowPackage);
                   },
                   Up<UIShop>};
const Screen kMISSIONS{"missions", [] { Nav()->OnTouchKnight(); }, Up<UIDutyMission>};
const Screen kCLOSET{"closet", [] { Nav()->OnTouchCloset(); }, Up<UICloset>};
const Screen kINTERROGATION{"interrogation", [] { Nav()->OnTouchInterrogate(); }, Up<UIInterrogateSetting>};
const Screen kMAP{"episode map", [] { Nav()->OnTouchEnterStory(); }, Up<UIStoryMode>};
const Screen kCALLS{"phone calls", [] { Nav()->OnTouchPhone(); }, Up<UIPhoneCallLobby>};
const Screen kNOTEBOOK{"notebook", [] { Nav()->OnNotebook(); }, Up<UINoteBook>};
const Screen kATTENDANCE{"attendance",
                         [] { GameManager::Instance()->Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE); },
                         Up<UIAttendance>};
// The back key in the lobby reaches the lobby's escape.
const Screen kQUIT{"quit question", [] { GameManager::Instance()->GetObject<UILobby>()->OnEscapeEvent(); },
                   [] {
                       // The question may appear as a general pop-up or as the dedicated quit
                       // pop-up, so either one being active is accepted.
                       for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
                           if (p->GetGameObject()->IsActiveInHierarchy()) return true;
                       return Up<UIQuitPopup>();
                   }};

struct Case
{
    const char* table;  // the path in the scripts bundle, without ".json"
    Break how;
    // Not owned. It points to one of the constants above, which live as long as the program.
    const Screen* screen;
};

std::string Name(const ::testing::TestParamInfo<Case>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names, so the folder and its
    // slash are dropped: Scripts/SHOP with Missing gives SHOP_missing. Names must also be unique,
    // so a table may appear only once with each kind of break.
    std::string name = fs::path(info.param.table).filename().string() + "_";
    name += info.param.how == Break::Missing ? "missing" : info.param.how == Break::NotJson ? "not_json" : "wrong_types";
    return name;
}

class BadTables : public GameSession, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        StartOffscreenRenderer();
    }
    void TearDown() override
    {
        GameSession::TearDown();
        // Drops the server addresses set for this test. The HTTP client is configured afterwards
        // because it takes its values from the settings.
        platform::Settings::Get().Reload();
        platform::http::HttpClient::Get().ConfigureFromSettings();
    }

    // The demo content with one table broken, packed into an asset server of this test's own.
    void ServeBrokenContent(const Case& c)
    {
        const fs::path source = fs::path(GAME_FIXTURES_DIR) / ".." / ".." / "content";
        // The table is broken in a copy, so the shared demo content stays intact for other tests.
        const fs::path content = m_Server.File("content");
        fs::copy(source, content, fs::copy_options::recursive);
        const fs::path table = content / (std::string(c.table) + ".json");
        // Catches a misspelt table name, which would otherwise leave the content unbroken, or in
        // the Missing case remove nothing.
        ASSERT_TRUE(fs::exists(table)) << table;
        switch (c.how)
        {
            case Break::Missing: fs::remove(table); break;
            case Break::NotJson:
                // An HTML error page saved in place of the table. The temporary stream closes at
                // the end of the statement, so the text is on disk before packing starts.
                std::ofstream(table, std::ios::trunc) << "<html>502 Bad Gateway</html>";
                break;
            case Break::WrongTypes:
            {
                Json j;
                ASSERT_TRUE(platform::json::Parse(ReadFile(table), j));
                std::ofstream(table, std::ios::trunc) << WrongTypes(j).dump(1);
                break;
            }
        }
        packer::Options options;
        // The broken copy is packed together with the generated content from the build folder.
        options.roots = {content.string(), platform::ExpandBuildFolders("${GAME_BINARY_DIR}/generated-content")};
        options.out = m_Server.File("www");
        // The packer's own JSON check is off because the NotJson cases put an unparseable table
        // into the bundle on purpose.
        options.checkJson = false;
        const packer::Result packed = packer::Pack(options);
        ASSERT_TRUE(packed.ok) << packed.error;
        auto& settings = platform::Settings::Get();
        settings.Set("ASSET_SERVER_URL", "file://" + m_Server.File("www") + "/");
        settings.Set("VERSION_CHECK_HOST", "");
        settings.Set("NOTICE_URL", "");
        // Must follow the changes above for the client to pick them up.
        platform::http::HttpClient::Get().ConfigureFromSettings();
    }

    static void Shot(const std::string& name)
    {
        // Two frames are run first so that the picture shows the current state of the screen.
        platform::Engine::Get().RunFrames(2, testsupport::kStep);
        EXPECT_TRUE(platform::render::Renderer::Get().SaveScreenshot(std::string(GAME_TEST_BINARY_DIR) + "/" + name));
    }

    // Holds both the content copy and the packed output the game loads from. As a fixture member
    // it lasts until after TearDown has ended the session.
    testsupport::TempDir m_Server;
};

TEST_P(BadTables, LogTheTableShowASafeScreenAndKeepTheRecord)
{
    const Case& c = GetParam();
    ServeBrokenContent(c);
    // An ASSERT inside a helper leaves only that helper, so the test has to check and stop by
    // itself.
    if (HasFatalFailure()) return;
    // Capturing begins before the game starts, because a table may already be read, and its error
    // logged, on the way to the lobby.
    testsupport::LogCapture log;
    // A path containing TUTORIAL, such as Scripts/TUTORIAL_LOBBY, gives a player with the
    // tutorials still to do.
    SaveReturningGuest(Player(std::string(c.table).find("TUTORIAL") == std::string::npos));
    StartIntoLobby();
    if (HasFatalFailure()) return;
    // The lobby's package offer comes once the store is up; it is closed as a player would.
    auto* gm = GameManager::Instance();
    // The wait is bounded and its result is not asserted, since a broken table may keep the offer
    // from appearing. It is closed only if it came.
    RunUntil([&] { return gm->HasKey<UIPackageListPopup>(); }, 5);
    if (gm->HasKey<UIPackageListPopup>()) gm->Pop<UIPackageListPopup>();
    Frames(5);
    // Taken after startup and the offer, so that whatever they save is not mistaken for damage
    // done by the screen.
    const Json before = SavedUser();

    c.screen->open();
    Frames(60);
    // Falling back to the lobby is as acceptable as opening the screen; having neither up is the
    // failure.
    EXPECT_TRUE(c.screen->shown() || Up<UILobby>()) << "neither the " << c.screen->name << " nor the lobby is shown";
    // Name reads only the case, so the index passed with it can be 0.
    Shot("bad_table_" + Name({c, 0}) + ".png");

    // The table is named in an error, not only in passing.
    bool named = false;
    // The error mark at the start and the full table path must be on the same line. An error about
    // something else plus a harmless mention elsewhere does not pass.
    for (const std::string& line : log.Lines())
        named = named || (line.rfind("[ERROR!]", 0) == 0 && line.find(c.table) != std::string::npos);
    EXPECT_TRUE(named) << "no error names " << c.table;

    // The player's own part of the record is what it was, and the record still reads.
    const Json after = SavedUser();
    ASSERT_TRUE(after.is_object()) << "the saved record no longer reads";
    UserData reread{};
    // Reading into UserData checks that the fields still have types the game can load, which
    // parsing alone would not show.
    EXPECT_TRUE(platform::json::ReadText(after.dump(), reread));
    for (const char* key : {"NAME", "CREATE_DT", "ITEM"}) EXPECT_EQ(after[key], before[key]) << key;
    // Only the cleared episodes are compared, so other parts of STORY may change during the run.
    EXPECT_EQ(after["STORY"]["CLEAR"], before["STORY"]["CLEAR"]);
    // Guards the comparisons above: they would also hold if the game had started from some other
    // record and left that one unchanged.
    EXPECT_EQ(before["NAME"], "Mina");
}

// Each table is paired with a screen meant to read it. DIRECTION_SEQ spreads its three breaks over
// interrogation, map and phone calls, and ITEM its two over shop and closet. RANDOM_ITEM,
// CURRENCY_SALE, HOUSE_AD and ITEM have no Missing case.
const Case kCASES[] = {
    // clang-format off
    {"Scripts/SHOP", Break::Missing, &kSHOP},
    {"Scripts/SHOP", Break::NotJson, &kSHOP},
    {"Scripts/SHOP", Break::WrongTypes, &kSHOP},
    {"Scripts/RANDOM_ITEM", Break::NotJson, &kSHOP},
    {"Scripts/RANDOM_ITEM", Break::WrongTypes, &kSHOP},
    {"Scripts/CURRENCY_SALE", Break::NotJson, &kSHOP},
    {"Scripts/CURRENCY_SALE", Break::WrongTypes, &kSHOP},
    {"Scripts/MISSION", Break::Missing, &kMISSIONS},
    {"Scripts/MISSION", Break::NotJson, &kMISSIONS},
    {"Scripts/MISSION", Break::WrongTypes, &kMISSIONS},
    {"Scripts/COSTUME", Break::Missing, &kCLOSET},
    {"Scripts/COSTUME", Break::NotJson, &kCLOSET},
    {"Scripts/COSTUME", Break::WrongTypes, &kCLOSET},
    {"Scripts/INVENTORY", Break::Missing, &kCLOSET},
    {"Scripts/INVENTORY", Break::NotJson, &kCLOSET},
    {"Scripts/INVENTORY", Break::WrongTypes, &kCLOSET},
    {"Scripts/CHARACTER_SETTING", Break::Missing, &kCLOSET},
    {"Scripts/CHARACTER_SETTING", Break::NotJson, &kCLOSET},
    {"Scripts/CHARACTER_SETTING", Break::WrongTypes, &kCLOSET},
    {"Scripts/DIRECTION_SEQ", Break::Missing, &kINTERROGATION},
    {"Scripts/DIRECTION_SEQ", Break::NotJson, &kMAP},
    {"Scripts/DIRECTION_SEQ", Break::WrongTypes, &kCALLS},
    {"Scripts/TUTORIAL_INTERROGATE_1", Break::Missing, &kINTERROGATION},
    {"Scripts/TUTORIAL_INTERROGATE_1", Break::NotJson, &kINTERROGATION},
    {"Scripts/TUTORIAL_INTERROGATE_1", Break::WrongTypes, &kINTERROGATION},
    {"Scripts/TUTORIAL_STORYMODE", Break::Missing, &kMAP},
    {"Scripts/TUTORIAL_STORYMODE", Break::NotJson, &kMAP},
    {"Scripts/TUTORIAL_STORYMODE", Break::WrongTypes, &kMAP},
    {"Scripts/COLLECTION_ENDING", Break::Missing, &kNOTEBOOK},
    {"Scripts/COLLECTION_ENDING", Break::NotJson, &kNOTEBOOK},
    {"Scripts/COLLECTION_ENDING", Break::WrongTypes, &kNOTEBOOK},
    {"Scripts/COLLECTION_CUTSCENE", Break::Missing, &kNOTEBOOK},
    {"Scripts/COLLECTION_CUTSCENE", Break::NotJson, &kNOTEBOOK},
    {"Scripts/COLLECTION_CUTSCENE", Break::WrongTypes, &kNOTEBOOK},
    {"Scripts/COLLECTION_ACHIEVE", Break::Missing, &kNOTEBOOK},
    {"Scripts/COLLECTION_ACHIEVE", Break::NotJson, &kNOTEBOOK},
    {"Scripts/COLLECTION_ACHIEVE", Break::WrongTypes, &kNOTEBOOK},
    {"Scripts/ATTENDANCE", Break::Missing, &kATTENDANCE},
    {"Scripts/ATTENDANCE", Break::NotJson, &kATTENDANCE},
    {"Scripts/ATTENDANCE", Break::WrongTypes, &kATTENDANCE},
    {"Scripts/HOUSE_AD", Break::NotJson, &kQUIT},
    {"Scripts/HOUSE_AD", Break::WrongTypes, &kQUIT},
    {"Scripts/TUTORIAL_LOBBY", Break::Missing, &kMISSIONS},
    {"Scripts/TUTORIAL_LOBBY", Break::NotJson, &kMISSIONS},
    {"Scripts/TUTORIAL_LOBBY", Break::WrongTypes, &kMISSIONS},
    {"Scripts/CHARACTER_LINE", Break::Missing, &kCLOSET},
    {"Scripts/CHARACTER_LINE", Break::NotJson, &kCLOSET},
    {"Scripts/CHARACTER_LINE", Break::WrongTypes, &kCLOSET},
    {"Scripts/ITEM", Break::NotJson, &kSHOP},
    {"Scripts/ITEM", Break::WrongTypes, &kCLOSET},
    // clang-format on
};
// Makes one test per row, with Name supplying the ending, such as SHOP_missing, by which a single
// case can be filtered.
INSTANTIATE_TEST_SUITE_P(Table, BadTables, ::testing::ValuesIn(kCASES), Name);
}  // namespace
