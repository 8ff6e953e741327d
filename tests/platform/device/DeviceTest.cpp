#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/device/Device.h"
#include "platform/device/Launcher.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::device;

namespace
{
// Gives an empty string when the file is missing, which lets a caller poll for a file that another
// process has yet to write. Stream-buffer iterators keep white space and newlines, so texts can be
// compared exactly.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DeviceTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ResetForTests();
        ResetLauncher();
    }
    // Undoes SetUp in reverse: the device state goes first and the engine last.
    void TearDown() override
    {
        ResetLauncher();
        ResetForTests();
        SetDataFolder("");
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(DeviceTest, LocalesNameTheirLanguageInEnglish)
{
    // The two functions read the same locale differently. In zh-Hant-HK the script part decides
    // ChineseTraditional, while the culture name leaves it out and shows only the region, Chinese
    // (HK).
    struct Case
    {
        const char* locale;
        const char* language;
        const char* culture;
    } cases[] = {
        {"ko_KR.UTF-8", "Korean", "Korean (KR)"},
        {"en_US", "English", "English (US)"},
        {"ja", "Japanese", "Japanese"},
        {"zh_CN.UTF-8", "ChineseSimplified", "Chinese (CN)"},
        {"zh_TW", "ChineseTraditional", "Chinese (TW)"},
        {"zh-Hant-HK", "ChineseTraditional", "Chinese (HK)"},
        {"pt_BR@latin", "Portuguese", "Portuguese (BR)"},
        {"ms_MY.UTF-8", "Unknown", "Malay (MY)"},  // the device list cannot name it; the culture can
        {"sr_RS", "Unknown", "Serbian (RS)"},
        {"C.UTF-8", "Unknown", ""},
        {"POSIX", "Unknown", ""},
        {"", "Unknown", ""},
        {"x1_??", "Unknown", ""},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(CultureNameFromLocale(c.locale), c.culture) << c.locale;
    }
    // LANGUAGE wins over LANG, first entry of its list.
    setenv("LANGUAGE", "fr_FR:de_DE", 1);
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage(), "French");
    // With LANGUAGE gone, LC_ALL and LC_MESSAGES must go too: both rank above LANG, and the
    // machine running the test may have them set.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLanguage(), "Korean");
}

TEST_F(DeviceTest, IdentifiersAreMadeOnceAndKeptApart)
{
    testsupport::TempDir dir;
    SetDataFolder(dir.Path());
    std::string id = DeviceUniqueIdentifier();
    std::string ad = AdvertisingIdentifier();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(id, ad);
    EXPECT_EQ(DeviceUniqueIdentifier(), id);

    ResetForTests();  // the next start of the app
    // Memory has just been reset, so an equal id can only have come back from the data folder.
    EXPECT_EQ(DeviceUniqueIdentifier(), id);
    EXPECT_EQ(AdvertisingIdentifier(), ad);
    // Resetting the advertising id must leave the device id alone, which shows that the two are
    // stored apart.
    ResetAdvertisingIdentifier();
    EXPECT_NE(AdvertisingIdentifier(), ad);
    EXPECT_EQ(DeviceUniqueIdentifier(), id);

    // A damaged file gives a new id rather than a garbled one.
    std::ofstream(dir.File("device_id")) << "not-an-id";
    ResetForTests();
    testsupport::LogCapture log;
    std::string fresh = DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    EXPECT_TRUE(log.Contains("[WARNING!]"));
    // The replacement is also written back, with a newline at the end, so the next start does not
    // meet the damaged file again.
    EXPECT_EQ(ReadText(dir.File("device_id")), fresh + "\n");
}

TEST_F(DeviceTest, OnlyHttpsAndMailtoLinksReachTheLauncherAsOneArgument)
{
    std::vector<std::vector<std::string>> launched;
    // Records the argument list instead of starting a program. The lambda holds a reference to the
    // local list, so it must not be called after this test ends; TearDown puts the real launcher
    // back.
    SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Holds a space, quotes and shell operators. The link has to arrive unchanged as a single
    // element of the argument list.
    const std::string tricky = "https://example.org/help?q=a b;rm -rf ~&x=$(touch pwned)|`id`'\"";
    EXPECT_TRUE(OpenURL(tricky));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));

    // Among the refused are links with no host, links with a line break and a mail address, which
    // only OpenMail takes.
    for (const char* refused : {"http://example.org", "HTTP://example.org", "https://", "https:///etc/passwd",
                                "file:///etc/passwd", "javascript:alert(1)", "example.org", "",
                                "https://example.org/\nsecond", "mailto:someone@example.org"})
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(OpenURL(refused)) << refused;
        EXPECT_TRUE(log.Contains("[WARNING!]")) << refused;
    }
    EXPECT_TRUE(OpenURL("HTTPS://Example.org/Store"));
    EXPECT_TRUE(OpenMail("mailto:help@example.org?subject=Hi%20there&body=a%20b"));
    EXPECT_FALSE(OpenMail("https://example.org"));
    EXPECT_FALSE(OpenMail("mailto:"));
    // One tricky link, one https link and one mail make three, so none of the refused ones got as
    // far as the launcher.
    EXPECT_EQ(launched.size(), 3u);

    // A launcher that fails is logged as an error, while a refused link is only a warning.
    SetLauncher([](const std::vector<std::string>&) { return false; });
    testsupport::LogCapture log;
    EXPECT_FALSE(OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

TEST_F(DeviceTest, TheRealLauncherStartsXdgOpenWithoutAShell)
{
    testsupport::TempDir dir;
    std::string out = dir.File("args.txt");
    std::string script = dir.File("xdg-open");
    // The script writes its argument count and its first argument, one per line.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    chmod(script.c_str(), 0755);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
    std::string link = "https://example.org/?a=$(touch " + dir.File("pwned") + ")";
    bool ok = OpenURL(link);
    // PATH is restored before the ASSERT, which would leave the test at once on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(ok);
    // The opener runs on its own after OpenURL returns, so its output is polled for: 200 rounds of
    // 10 ms, about two seconds plus the frames.
    for (int i = 0; i < 200 && ReadText(out).empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frames(1);  // reaps the finished opener
    }
    EXPECT_EQ(ReadText(out), "1\n" + link + "\n");
    // This file would exist if a shell had expanded the $(touch ...) part of the link.
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST_F(DeviceTest, EscapingIsFormStyle)
{
    // A space becomes a plus sign, so a real plus has to become %2B or the two could not be told
    // apart.
    EXPECT_EQ(EscapeURL("Hello World"), "Hello+World");
    EXPECT_EQ(EscapeURL("a+b=c&d"), "a%2Bb%3Dc%26d");
    EXPECT_EQ(EscapeURL("line\nnext"), "line%0Anext");
    EXPECT_EQ(EscapeURL("safe-_.~AZaz09"), "safe-_.~AZaz09");
    // One character of three UTF-8 bytes gives three escapes: the escaping works on bytes.
    EXPECT_EQ(EscapeURL("\xed\x95\x9c"), "%ED%95%9C");
    EXPECT_EQ(EscapeURL(""), "");
}

TEST_F(DeviceTest, FilesAreReplacedWhole)
{
    testsupport::TempDir dir;
    std::string path = dir.File("sub/record.json");
    // The folder "sub" does not exist yet, so the write has to create it.
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second and longer"));
    EXPECT_EQ(ReadText(path), "second and longer");
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.File("sub"))) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary left behind
    std::string error;
    // record.json is a file, so no folder of that name can be made and the write must fail with a
    // reason.
    EXPECT_FALSE(WriteFileAtomically(dir.File("sub/record.json/inside"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DeviceTest, ScreenNetworkAndClipboardCanBeSetForTests)
{
    SetScreenSize(1080, 2340);
    EXPECT_EQ(ScreenSize(), (Vec2{1080, 2340}));
    // Until a safe area is set, it is the whole screen.
    EXPECT_EQ(SafeArea(), (Rect{0, 0, 1080, 2340}));
    SetSafeArea({0, 60, 1080, 2200});
    EXPECT_EQ(SafeArea(), (Rect{0, 60, 1080, 2200}));
    EXPECT_EQ(InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(InternetReachability(), NetworkReachability::NotReachable);
    SetClipboard("COUPON-123");
    EXPECT_EQ(Clipboard(), "COUPON-123");
    testsupport::LogCapture log;
    Vibrate();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(CaptureScreenshot("/tmp/never.png"));  // nothing drawn in this test
}
