/*
 * Exercises UtilManager from calendar and window arithmetic up to opening links on the device. The
 * time and layout cases call the singleton directly, with TzScope fixing the zone wherever local
 * time matters. The remaining cases run on the engine fixture, which swaps the process launcher
 * for a recorder, so a link that would start an outside program ends as an argument list in
 * m_Launched. Cases about mail and links then read that list to see what would have been started.
 */
#include <gtest/gtest.h>

#include "TzScope.h"
#include "frame/GameManager.h"
#include "frame/Tags.h"
#include "frame/TimeExtension.h"
#include "frame/UtilManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/device/Launcher.h"
#include "platform/ui/UIAnimation.h"
#include "support/EngineFixture.h"

using frametest::TzScope;

namespace
{
// The Local kind makes the fields count in the zone in force at the call, so the same arguments
// give another instant under another TzScope. Call it only once the wanted scope is open.
int64_t LocalMs(int y, int mo, int d, int h, int mi)
{
    return TimeExtension::ParseToEpoch(DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local));
}

class UtilManagerTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The recorder captures this and reports each launch as successful without starting
        // anything. It must not outlive the fixture, which is why TearDown resets the launcher.
        platform::device::SetLauncher([this](const std::vector<std::string>& argv) {
            m_Launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override
    {
        platform::device::ResetLauncher();
        EngineTest::TearDown();
    }
    UtilManager& util() { return *UtilManager::Instance(); }
    // One entry per launch. Each entry is the argument list, with the program first and the link
    // last.
    std::vector<std::vector<std::string>> m_Launched;
};
}  // namespace

TEST(UtilTimeTest, IsDifferentDayFollowsTheLocalCalendar)
{
    auto* util = UtilManager::Instance();
    for (const char* zone : {frametest::kSeoul, frametest::kNewYork, "UTC0"})
    {
        // Must come before the table below, because LocalMs converts the dates while the table is
        // being built.
        TzScope tz(zone);
        const struct
        {
            int64_t a, b;
            bool different;
        } cases[] = {
            {LocalMs(2024, 3, 5, 23, 59), LocalMs(2024, 3, 6, 0, 1), true},   // midnight separates days
            {LocalMs(2024, 3, 5, 0, 1), LocalMs(2024, 3, 5, 23, 59), false},  // 23 hours apart, same day
            {LocalMs(2024, 12, 31, 12, 0), LocalMs(2025, 12, 31, 12, 0), true},
            {LocalMs(2024, 1, 31, 12, 0), LocalMs(2024, 2, 29, 12, 0), true},
            {LocalMs(2024, 7, 1, 12, 0), 0, true},                             // never compared
            {0, 0, true},
        };
        for (const auto& c : cases) EXPECT_EQ(util->IsDifferentDay(c.a, c.b), c.different) << zone << " " << c.a;
    }
    // The same instant can be one day in Seoul and another in New York.
    int64_t utcMorning = TimeExtension::ParseToEpoch(DateTime(2024, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc));
    // In Seoul, nine hours ahead, 16:00 becomes 01:00 on the 6th. New York is still five hours
    // behind on this date, before its change to summer time, so both instants stay on the 5th.
    int64_t utcAfternoon = TimeExtension::ParseToEpoch(DateTime(2024, 3, 5, 16, 0, 0, 0, DateTimeKind::Utc));
    {
        TzScope tz(frametest::kSeoul);  // 19:00 and 01:00 the next day
        EXPECT_TRUE(util->IsDifferentDay(utcMorning, utcAfternoon));
    }
    {
        TzScope tz(frametest::kNewYork);  // 05:00 and 11:00
        EXPECT_FALSE(util->IsDifferentDay(utcMorning, utcAfternoon));
    }
}

TEST(UtilTimeTest, IsValidTimeWindows)
{
    auto* util = UtilManager::Instance();
    const int64_t s = 1'000, e = 5'000;
    const struct
    {
        // Start, current and end, in the order IsValidTime takes them. A 0 start leaves the window
        // open at the front, while a 0 end is accepted only together with a 0 start.
        int64_t st, cur, ed;
        bool valid;
    } cases[] = {
        {0, 123, 0, true},   // no window
        {s, s, s, true},
        {s, 3'000, 0, false},  // a start with an end of 0 is never valid
        {0, 3'000, e, true},   // no start: valid up to the end, inclusive
        {0, e, e, true},
        {0, e + 1, e, false},
        {s, s - 1, e, false},
        {s, e, e, true},
    };
    for (const auto& c : cases) EXPECT_EQ(util->IsValidTime(c.st, c.cur, c.ed), c.valid) << c.st << " " << c.cur;
    TzScope tz(frametest::kSeoul);
    // The result is second minus first, turned from milliseconds into seconds: (61000 - 1000) /
    // 1000 = 60. The sign is kept, so a moment already past gives a negative number.
    EXPECT_DOUBLE_EQ(util->GetRemainTime(1'000, 61'000), 60.0);
    EXPECT_DOUBLE_EQ(util->GetRemainTime(61'000, 1'000), -60.0);
}

TEST(UtilLayoutTest, SizesAndPositions)
{
    auto* util = UtilManager::Instance();
    // The first pair is the limit and the second the size to fit. 200 wide must shrink to 100, a
    // factor of 0.5, so 50 high becomes 25. The 80 by 60 case already fits and is not enlarged.
    auto a = util->FixedToMaxSize(100, 100, 200, 50);
    EXPECT_FLOAT_EQ(a.x, 100);
    EXPECT_FLOAT_EQ(a.y, 25);
    auto b = util->FixedToMaxSize(100, 100, 80, 60);
    EXPECT_FLOAT_EQ(b.x, 80);
    EXPECT_FLOAT_EQ(b.y, 60);
    EXPECT_FLOAT_EQ(util->GetFirstObjectPositionX(100, 1), 0);
    // Centres a row on zero: four objects 100 apart span 300, so the first sits at -150. The
    // vertical version has the opposite sign, starting at the top: (3 - 1) * 50 / 2 = +50.
    EXPECT_FLOAT_EQ(util->GetFirstObjectPositionX(100, 4), -150);
    EXPECT_FLOAT_EQ(util->GetFirstObjectPositionY(50, 3), 50);
    // These outcomes must not depend on the roll. Equal or reversed bounds fail whatever the
    // threshold, a threshold at the upper bound passes, and one below the lower bound fails.
    EXPECT_FALSE(util->CheckRandom(5, 5, 100));
    EXPECT_TRUE(util->CheckRandom(1, 10, 10));
    EXPECT_FALSE(util->CheckRandom(1, 10, 0));
    EXPECT_FALSE(util->CheckRandom(2.0f, 1.0f, 9.0f));
}

TEST_F(UtilManagerTest, SceneLookupsAndAnimationStates)
{
    auto* root = platform::GameObject::Create("Root");
    // A non-zero position on the root makes a wrong sum visible: including it would give 111
    // instead of 11.
    root->GetTransform().SetLocalPosition({100, 100, 0});
    auto* mid = platform::GameObject::Create("Mid", root);
    mid->GetTransform().SetLocalPosition({10, 20, 0});
    auto* leaf = platform::GameObject::Create("Leaf", mid);
    leaf->GetTransform().SetLocalPosition({1, 2, 0});
    leaf->SetTag("AudioSourceForVoice");
    auto* anim = leaf->AddComponent<platform::ui::UIAnimation>();
    anim->AddClip({"Appear", 1});
    anim->AddClip({"Hide", 1});

    auto p = util().GetObjectPosition(leaf);
    EXPECT_FLOAT_EQ(p.x, 11);  // the top object's own position is not added
    EXPECT_FLOAT_EQ(p.y, 22);
    EXPECT_FLOAT_EQ(util().GetObjectPosition(root).x, 0);

    EXPECT_EQ(util().FindObject<platform::ui::UIAnimation>(kTAG::AudioSourceForVoice), anim);
    EXPECT_EQ(util().FindObject<platform::ui::UIAnimation>(kTAG::UIRoot), nullptr);
    EXPECT_EQ(util().FindObject<platform::ui::UIAnimation>(std::string()), nullptr);

    // Numeric lookup counts from 1 in the order clips were added, so 0 and 3 fall outside two
    // clips and give null. Lookup by name is case-sensitive.
    EXPECT_EQ(util().GetAnimationState(anim, 0), nullptr);
    ASSERT_NE(util().GetAnimationState(anim, 2), nullptr);
    EXPECT_EQ(util().GetAnimationState(anim, 2)->name, "Hide");
    EXPECT_EQ(util().GetAnimationState(anim, 3), nullptr);
    EXPECT_EQ(util().GetAnimationState(anim, "Appear")->name, "Appear");
    EXPECT_EQ(util().GetAnimationState(anim, "appear"), nullptr);
}

TEST_F(UtilManagerTest, EscapeURL)
{
    const struct
    {
        // A space has to become %20 rather than a plus, and a real plus %2B, so the two cannot be
        // confused when decoded.
        const char* in;
        const char* out;
    } cases[] = {
        {"a b c", "a%20b%20c"},
        {"1+1", "1%2B1"},  // an escaped plus stays escaped
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"\n", "%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(util().EscapeURL(c.in), c.out) << c.in;
    // Starts after the loop, so the warning can only come from the empty input.
    testsupport::LogCapture log;
    EXPECT_EQ(util().EscapeURL(""), "");
    EXPECT_TRUE(log.Contains("[WARNING!]"));
    EXPECT_TRUE(log.Contains("URL is empty"));
}

TEST_F(UtilManagerTest, MailTextAndLink)
{
    std::string text = UtilManager::MailText("", "uuid-1", "Google", 3);
    EXPECT_EQ(text.rfind("\n\n"), text.size() - 2);  // an empty body ends with two line feeds
    EXPECT_EQ(text.find("\n\nID : uuid-1\nDEVICE MODEL : "), 0u);
    // Device model and platform differ between machines, so only the fixed text around them is
    // matched.
    EXPECT_NE(text.find("\nBUNDLE VERSION : 3\nPLATFORM : "), std::string::npos);
    EXPECT_NE(text.find("\nLOGIN : Google\n\n"), std::string::npos);
    EXPECT_NE(text.find("\nVERSION : 2.5\n"), std::string::npos);

    util().SendToMail("help@example.org", "Hi there", "body", "u", "Guest", 3);
    ASSERT_EQ(m_Launched.size(), 1u);
    const std::string& link = m_Launched[0].back();
    // Searching backwards from position 0 is a prefix test. The check for raw spaces below then
    // covers the rest of the link, including the machine-dependent values.
    EXPECT_EQ(link.rfind("mailto:help@example.org?subject=Hi%20there&body=%0A%0AID%20%3A%20u", 0), 0u);
    EXPECT_EQ(link.find(' '), std::string::npos);
}

TEST_F(UtilManagerTest, OpenURLAcceptsOnlyHttpsAndMailAndNeverAShell)
{
    const struct
    {
        // The scheme has to stand at the very start, so a link behind an option is refused, and
        // https alone is not enough: the row with shell syntax and a line feed is refused too.
        const char* url;
        bool opened;
    } cases[] = {
        {"https://store.example.org/app?id=1", true},
        {"mailto:help@example.org", true},
        {"http://store.example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.org/$(rm -rf ~)\n", false},
        {"-e https://x.org", false},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases)
    {
        m_Launched.clear();
        util().OpenURL(c.url, nullptr);
        // Has to be an ASSERT, since the checks below index the first launch. Clearing the list
        // each round makes the count belong to this link alone.
        ASSERT_EQ(m_Launched.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened)
        {
            // The link goes as one argument of the opener, not through a shell.
            EXPECT_EQ(m_Launched[0].size(), 2u);
            EXPECT_EQ(m_Launched[0][1], c.url);
            EXPECT_NE(m_Launched[0][0], "sh");
        }
    }
}

TEST_F(UtilManagerTest, OpenURLCallbackRunsOnceAtTheNextFocusGain)
{
    int calls = 0;
    util().OpenURL("https://store.example.org", [&] { ++calls; });
    // Adding 10 rather than 1 tells the outcomes apart: 1 would mean the old callback ran, 11
    // both, and 20 the new one twice.
    util().OpenURL("https://store.example.org", [&] { calls += 10; });  // replaces the first
    GameManager::OnApplicationFocusEvent.Invoke(false);
    EXPECT_EQ(calls, 0);
    GameManager::OnApplicationFocusEvent.Invoke(true);
    EXPECT_EQ(calls, 10);
    GameManager::OnApplicationFocusEvent.Invoke(true);
    EXPECT_EQ(calls, 10);
}

TEST_F(UtilManagerTest, DeviceServices)
{
    util().SetClipboard("copied");
    EXPECT_EQ(util().Clipboard(), "copied");
    util().Vibrator();

    std::string a = util().GetNewGuid();
    std::string b = util().GetNewGuid();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find('/'), std::string::npos);
    // The bounds rule out the usual 36-character hyphenated form, and the check above rules out a
    // slash.
    EXPECT_LE(a.size(), 24u);
    EXPECT_GE(a.size(), 20u);
}
