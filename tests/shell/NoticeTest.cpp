// The notice board's rules and its picture cache: validity by platform and window, order, cache
// names that the data cannot steer, a corrupt cache entry, refused addresses.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/PacketManager.h"
#include "platform/device/Device.h"
#include "platform/resources/Settings.h"
#include "shell/ShellFixture.h"
#include "shell/UINotice.h"

namespace
{
using namespace shelltest;
namespace fs = std::filesystem;

// Builds notices from the few fields the rules read and checks which ones are shown, in what
// order, and how their pictures are cached. The rule tests call the static functions of
// UIBaseNotice directly, while the board tests push a real UINotice and hand it a list at the
// fixed time 100. A notice passes the platform, time window and picture checks before it gets a
// slot, and its picture then comes from the cache folder or is queued for download. The cache
// lives under the device's data folder, so tests that touch it point that folder to a temporary
// one and reset it afterwards.
NoticeData Notice(int order, const std::string& platform, int64_t st, int64_t ed, const std::string& image)
{
    NoticeData n;
    n.ORDER_BY_ASC = order;
    n.PLATFORM = platform;
    n.STDT = st;
    n.EDDT = ed;
    n.IMAGE_PATH = image;
    return n;
}

TEST(NoticeRules, ValidityByPlatformAndWindow)
{
    // An empty platform fits every device, and a window of 0 to 0 sets no limit. Both ends of a
    // window count as inside: 10 to 20 is valid at 10 and at 20, but not at 9 or 21.
    const struct
    {
        const char* platform;
        int64_t st, ed, t;
        bool valid;
    } cases[] = {
        {"", 0, 0, 123, true},       {"AOS", 0, 0, 5, true},        {"IOS", 0, 0, 5, false},
        {"AOS", 10, 20, 10, true},   {"AOS", 10, 20, 20, true},     {"AOS", 10, 20, 21, false},
        {"", 10, 20, 9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIBaseNotice::IsValid(Notice(0, c.platform, c.st, c.ed, "a.png"), c.t), c.valid)
            << c.platform << " " << c.st << ".." << c.ed << " at " << c.t;
}

TEST(NoticeRules, CacheNamesAreHashesOfTheAddress)
{
    testsupport::TempDir dir;
    // This test has no fixture, so it sets the data folder itself and has to reset it at the end,
    // before the temporary folder goes away.
    platform::device::SetDataFolder(dir.Path());
    const std::string a = UIBaseNotice::GetNoticeLocalPath("https://x.invalid/event/banner01.png");
    const std::string b = UIBaseNotice::GetNoticeLocalPath("https://y.invalid/other/banner01.png");
    const std::string evil = UIBaseNotice::GetNoticeLocalPath("https://x.invalid/../../prefs.sqlite.png");
    EXPECT_NE(a, b) << "two pictures of one file name share a cache entry";
    // Each name is 64 characters long and sits directly in Notice. The "../" parts of the third
    // address therefore have no say in where the entry lands.
    for (const std::string& p : {a, b, evil})
    {
        EXPECT_EQ(fs::path(p).parent_path(), fs::path(dir.Path()) / "Notice") << p;
        EXPECT_EQ(fs::path(p).filename().string().size(), 64u) << p;
    }
    // An address that does not end in .png gets an empty path, so callers must be ready for a
    // notice without a cache entry.
    EXPECT_EQ(UIBaseNotice::GetNoticeLocalPath("https://x.invalid/banner.jpg"), "");
    platform::device::ResetForTests();
}

TEST(NoticeRules, OnlyHttpsOrTheAssetServer)
{
    EXPECT_TRUE(UIBaseNotice::IsAllowedSource("https://x.invalid/a.png"));
    EXPECT_FALSE(UIBaseNotice::IsAllowedSource("http://x.invalid/a.png"));
    EXPECT_FALSE(UIBaseNotice::IsAllowedSource("file:///etc/passwd.png"));
    // The asset server's address comes from the settings with its folder placeholders filled in.
    // It is accepted whatever its scheme, unlike other addresses.
    const std::string assets = platform::ExpandBuildFolders(platform::Settings::Get().String("ASSET_SERVER_URL"));
    EXPECT_TRUE(UIBaseNotice::IsAllowedSource(assets + "Notice/banner01.png"));
    // This begins with the accepted address but climbs out of its folder, so comparing the start
    // of the text is not enough.
    EXPECT_FALSE(UIBaseNotice::IsAllowedSource(assets + "../secret.png"));
}

class NoticeBoard : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        platform::device::SetDataFolder(m_Dir.Path());
    }
    void TearDown() override
    {
        Shell::TearDown();
        // The base fixture is torn down first, while the data folder still points to the temporary
        // one.
        platform::device::ResetForTests();
    }
    UINotice* Open(const std::vector<NoticeData>& list)
    {
        auto* gm = GameManager::Instance();
        gm->Push<UINotice>(Constants::kPREFAB_UI_NOTICE);
        UINotice* board = gm->GetObject<UINotice>();
        // The board may be missing if the push failed. UpdateUI can also close it when no notice
        // is valid, so callers check what they get or look the board up again.
        if (board) board->UpdateUI(list, 100);
        return board;
    }
};

TEST_F(NoticeBoard, ShowsValidNoticesInOrderAndClosesWhenNoneIs)
{
    const std::string http = "http://plain.invalid/";
    // The list is out of order on purpose. The IOS notice fails on platform and the last one has
    // no picture name, so two of the four remain, sorted as 1 and 2.
    UINotice* board = Open({Notice(2, "", 0, 0, http + "two.png"), Notice(1, "AOS", 0, 0, http + "one.png"),
                            Notice(0, "IOS", 0, 0, http + "ios.png"), Notice(3, "", 0, 0, http + "not-a-picture")});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->Slots().size(), 2u);
    EXPECT_EQ(board->Slots()[0]->Data().ORDER_BY_ASC, 1);
    EXPECT_EQ(board->Slots()[1]->Data().ORDER_BY_ASC, 2);
    // Plain http is refused: nothing is queued, the banners stay empty and take no room.
    EXPECT_EQ(PacketManager::Instance()->QueueCount(), 0u);
    EXPECT_FALSE(board->Slots()[0]->HasPicture());
    GameManager::Instance()->Pop<UINotice>();
    // Gives the closed board a frame to go, so that the final HasKey check is about the second
    // board alone.
    Frames(1);
    Open({Notice(0, "IOS", 0, 0, "https://x.invalid/a.png")});
    Frames(1);
    EXPECT_FALSE(GameManager::Instance()->HasKey<UINotice>()) << "a board without a valid notice stays open";
}

TEST_F(NoticeBoard, CorruptCacheEntryIsFetchedAgainAndNewNoticeSeesIt)
{
    const NoticeData n = Notice(1, "", 0, 0, "https://x.invalid/event/banner01.png");
    EXPECT_TRUE(UIBaseNotice::IsNewNotice({n}, 100));
    const std::string record = UIBaseNotice::GetNoticeLocalPath(n.IMAGE_PATH);
    fs::create_directories(fs::path(record).parent_path());
    // A cache entry is two files: this record and the picture beside it with _IMAGE added to the
    // name. Both are unusable here, and the record also names a path outside the cache.
    std::ofstream(record) << R"({"WIDTH": 10, "HEIGHT": 10, "IMAGE_PATH": "/etc/passwd"})";
    std::ofstream(record + "_IMAGE") << "not a png";
    // The existence of the entry is enough to make the notice old. Its content is not looked at
    // here, so a corrupt entry does not bring the notice up as new.
    EXPECT_FALSE(UIBaseNotice::IsNewNotice({n}, 100)) << "a cached notice counts as new";
    UINotice* board = Open({n});
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Slots()[0]->HasPicture());
    // The download may already have left the queue and started, so the waiting and the running one
    // are added up. The sum of 1 also rules out fetching the picture twice.
    EXPECT_EQ(PacketManager::Instance()->QueueCount() + (PacketManager::Instance()->IsDownloading() ? 1 : 0), 1u)
        << "an unreadable cache entry is not fetched again";
}

TEST(NoticeRules, ParseListSkipsBadElements)
{
    // The number and the text in the list are skipped without losing the valid notice before them,
    // and text that is not JSON gives an empty list.
    const auto list = UIBaseNotice::ParseList(R"([{"ORDER_BY_ASC": 3, "IMAGE_PATH": "https://a.invalid/x.png"}, 5, "x"])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ORDER_BY_ASC, 3);
    EXPECT_TRUE(UIBaseNotice::ParseList("{not json").empty());
}
}  // namespace
