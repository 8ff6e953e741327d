/*
 * Checks the strength refill timer inside the top bar against a fake wall clock. Time away is
 * worked out from LAST_TICK and REMAIN_SEC in the user record when the bar is pushed, shown again
 * or the app resumes, while time in the foreground is counted frame by frame. Hiding the bar,
 * pausing and quitting save the state for the next catch-up. A test therefore prepares the record
 * first and pushes the bar afterwards.
 */
#include <cstdlib>
#include <string>

#include "ShellFixture.h"
#include "frame/TimeExtension.h"
#include "platform/ui/UILabel.h"
#include "server/NetworkManager.h"
#include "shell/UITopBar.h"
#include "shell/UITopTimer.h"

namespace
{
using shelltest::Json;
constexpr int kSTRENGTH = 202;
// 2026-03-01 12:00 UTC.
const DateTime kNow(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

class TopTimer : public shelltest::Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        clock = std::make_unique<ScopedFakeWallClock>(kNow);
        // The timer saves only over a record already in the store, so one is put there before each
        // test.
        DataManager::Instance()->SaveUserDataLocal();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the clock first, then the shell.
        clock.reset();
        Shell::TearDown();
    }
    void Held(int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == kSTRENGTH)
            {
                i.QTY = qty;
                return;
            }
        User().ITEM.emplace_back(kSTRENGTH, qty);
    }
    int HeldNow() { return DataManager::Instance()->GetItemQty(kSTRENGTH); }
    // A record saved `secondsAgo` before now with `remain` seconds left in its period.
    void SavedAgo(int64_t secondsAgo, int remain)
    {
        // Ticks are finer than seconds, hence the factor. A negative `secondsAgo` puts the save in
        // the future, which is how a clock moved back is played.
        User().LAST_TICK = kNow.Ticks - secondsAgo * DateTime::kTicksPerSecond;
        User().REMAIN_SEC = remain;
    }
    // Also sets `bar`, which Label reads through, so Label works only after this call.
    UITopTimer* PushBar()
    {
        gm()->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
        bar = gm()->GetObject<UITopBar>();
        EXPECT_NE(bar, nullptr);
        EXPECT_NE(bar->m_Timer, nullptr) << "the bar's template has no timer";
        return bar ? bar->m_Timer : nullptr;
    }
    std::string Label() { return bar->m_Timer->m_TimerLabel->GetText(); }
    static std::string Shows(const std::string& mm, const std::string& ss)
    {
        return TextManager::FormatText(Bundle(1011), {mm, ss});
    }
    // Reads the stored text and not the record in memory, so it shows what was really saved.
    Json SavedUser()
    {
        Json j;
        EXPECT_TRUE(platform::json::Parse(platform::PreferenceStore::Get().GetString("user"), j));
        return j;
    }
    static int SavedItem(const Json& user, int code)
    {
        for (const auto& i : user["ITEM"])
            if (i.value("ITEM_CODE", 0) == code) return i.value("QTY", 0);
        return 0;
    }
    // One frame per second of game time, so a countdown can be checked on an exact second.
    void Seconds(int n) { Frames(n, 1.0); }

    std::unique_ptr<ScopedFakeWallClock> clock;
    UITopBar* bar = nullptr;
};

// With 40 s left and 150 s away, the first refill falls at 40 s and the second at 100 s; 50 s of
// the third period are gone, so 10 s remain. With 20 s left the refills fall at 20, 80 and 140 s,
// and 50 s remain.
TEST_F(TopTimer, CatchesUpOnTheTimeAwayOnePerPeriodUpToTheMaximum)
{
    struct Case
    {
        const char* name;
        int held;
        int64_t away;  // seconds since the save; 0 with lastTick0 = never saved
        int remain;
        bool neverSaved;
        int heldAfter;
        std::string label;
    };
    const Case cases[] = {
        {"first run starts a full period", 10, 0, 25, true, 10, Shows("01", "00")},
        {"two whole periods, 10 s left", 10, 150, 40, false, 12, Shows("00", "10")},
        {"the current period ends too", 10, 150, 20, false, 13, Shows("00", "50")},
        {"an hour away stops at the maximum", 28, 3600, 30, false, 30, Shows("00", "00")},
        {"no time passed grants nothing, the period goes on", 10, 0, 40, false, 10, Shows("00", "40")},
        {"a clock moved back grants nothing, the period goes on", 10, -500, 40, false, 10, Shows("00", "40")},
        {"full strength shows the stopped timer", 30, 600, 30, false, 30, Shows("00", "00")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Held(c.held);
        if (c.neverSaved)
        {
            // Zero means never saved. The 25 s left must then be ignored, and the label starts at
            // a full minute.
            User().LAST_TICK = 0;
            User().REMAIN_SEC = c.remain;
        }
        else
        {
            SavedAgo(c.away, c.remain);
        }
        UITopTimer* timer = PushBar();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(HeldNow(), c.heldAfter);
        EXPECT_EQ(Label(), c.label);
        if (c.heldAfter != c.held)
        {
            EXPECT_EQ(SavedItem(SavedUser(), kSTRENGTH), c.heldAfter) << "the refill is saved";
        }
        const bool full = c.heldAfter >= 30;
        EXPECT_EQ(timer->m_MyHealthStat, full ? UITopTimer::TimerState::Max : UITopTimer::TimerState::Counting);
        // The next row needs a new bar that reads the record afresh; both time fields are set
        // again before it is pushed.
        gm()->Pop<UITopBar>();
        Frames(1);
    }
}

// The label stays at 00:00 for one second before the charge, so a foreground period takes 61 s,
// against 60 s in the catch-up after time away.
TEST_F(TopTimer, ForegroundPeriodIsOneSecondLongerAndRefillsUntilFull)
{
    Held(28);
    User().LAST_TICK = 0;
    ASSERT_NE(PushBar(), nullptr);
    EXPECT_EQ(Label(), Shows("01", "00"));
    Seconds(59);
    EXPECT_EQ(Label(), Shows("00", "01"));
    Seconds(1);
    EXPECT_EQ(Label(), Shows("00", "00"));
    EXPECT_EQ(HeldNow(), 28) << "the charge falls on the second after 00:00";
    Seconds(1);
    EXPECT_EQ(HeldNow(), 29);
    EXPECT_EQ(Label(), Shows("01", "00"));
    EXPECT_EQ(bar->m_LabelOfStrength->GetText(), "29/30") << "the bar hears of the refill";
    Seconds(61);
    EXPECT_EQ(HeldNow(), 30);
    EXPECT_EQ(bar->m_Timer->m_MyHealthStat, UITopTimer::TimerState::Max);
    EXPECT_EQ(Label(), Shows("00", "00"));
    Seconds(120);
    EXPECT_EQ(HeldNow(), 30) << "no refill past the maximum";
}

TEST_F(TopTimer, ForegroundRefillNeverPassesTheMaximum)
{
    // One foreground refill worth 5: from 28 it may only add 2.
    std::string values = R"([{"INDEX": 30036, "VALUE": 30}, {"INDEX": 30037, "VALUE": 5}])";
    m_Scripts.Replace("Scripts/VALUE", values);
    // Tables already loaded would keep the old values, so they are cleared and loaded again before
    // the bar is pushed.
    TableManager::Instance()->Clear();
    TableManager::Instance()->LoadDefaultBundles();
    Held(28);
    User().LAST_TICK = 0;
    ASSERT_NE(PushBar(), nullptr);
    // One foreground period: 28 + 5 would be 33, so the result must be cut to 30, in memory and in
    // the store.
    Seconds(61);
    EXPECT_EQ(HeldNow(), 30);
    EXPECT_EQ(SavedItem(SavedUser(), kSTRENGTH), 30);
}

// Strength goes 30, 29, 28 by spending, then 29 and 30 by refills. Only the first spending, from
// full, starts the countdown.
TEST_F(TopTimer, SpendingFromFullStartsAFreshPeriodAndRefillBringsMaxBack)
{
    Held(30);
    SavedAgo(10, 30);
    UITopTimer* timer = PushBar();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_MyHealthStat, UITopTimer::TimerState::Max);
    bool done = false;
    NetworkManager::Instance()->ReqUseStrength(1, [&] { done = true; });
    ASSERT_TRUE(done);
    // The request alone does not reach the timer; it hears of the spending through the bar's
    // notification.
    gm()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
    EXPECT_EQ(timer->m_MyHealthStat, UITopTimer::TimerState::Counting) << "spent from full";
    EXPECT_EQ(Label(), Shows("01", "00"));
    Seconds(30);
    // Spending more below the maximum keeps the countdown where it is.
    NetworkManager::Instance()->ReqUseStrength(1, nullptr);
    gm()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
    EXPECT_EQ(Label(), Shows("00", "30"));
    // The 30 s still showing, plus the second at 00:00.
    Seconds(31);
    EXPECT_EQ(HeldNow(), 29);
    Seconds(61);
    EXPECT_EQ(HeldNow(), 30);
    EXPECT_EQ(timer->m_MyHealthStat, UITopTimer::TimerState::Max);
}

TEST_F(TopTimer, HidingSavesUtcTicksSoAZoneChangeNeitherGrantsNorTakes)
{
    const char* old = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    Held(10);
    User().LAST_TICK = 0;
    ASSERT_NE(PushBar(), nullptr);
    Seconds(20);  // 40 s left
    gm()->Hide<UITopBar>();
    Json user = SavedUser();
    EXPECT_EQ(user.value("LAST_TICK", int64_t{0}), WallClock::UtcTicks()) << "saved as UTC ticks";
    EXPECT_EQ(user.value("REMAIN_SEC", 0), 40);
    // Nine hours east and 150 s later.
    setenv("TZ", "Asia/Seoul", 1);
    tzset();
    // 40 s finish the first period and 60 s the second, which leaves 50 s in the third and 10 s to
    // go. Local ticks would add the nine hours and fill strength to 30.
    clock->Advance(150);
    gm()->Show<UITopBar>();
    EXPECT_EQ(HeldNow(), 12);
    EXPECT_EQ(Label(), Shows("00", "10"));
    // A variable that was unset is removed again, not set to an empty text, since the two differ.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(TopTimer, PauseAndQuitSaveTheStateAndResumeCatchesUp)
{
    Held(10);
    User().LAST_TICK = 0;
    ASSERT_NE(PushBar(), nullptr);
    Seconds(10);  // 50 s left
    // The clock moves while the app is away. Of the 130 s, 50 and 60 bring a refill each, and the
    // last 20 leave 40 s on the label.
    engine().SimulateAway(130, [this] { clock->Advance(130); });
    EXPECT_EQ(HeldNow(), 12) << "130 s away with 50 s left: two refills";
    EXPECT_EQ(Label(), Shows("00", "40"));
    // Moves past the moment of the pause and resume, so an equal LAST_TICK below can only come
    // from the save on quitting.
    clock->Advance(5);
    engine().SendQuit();
    Json user = SavedUser();
    EXPECT_EQ(user.value("LAST_TICK", int64_t{0}), WallClock::UtcTicks());
    EXPECT_EQ(SavedItem(user, kSTRENGTH), 12);
}

TEST_F(TopTimer, NoRecordInTheStoreMeansNothingIsWritten)
{
    Held(10);
    User().LAST_TICK = 0;
    ASSERT_NE(PushBar(), nullptr);
    // Deleted after the push, so that hiding the bar is the step that could bring the record back.
    platform::PreferenceStore::Get().DeleteKey("user");
    gm()->Hide<UITopBar>();
    EXPECT_FALSE(platform::PreferenceStore::Get().HasKey("user"));
}

TEST_F(TopTimer, APeriodOfZeroOrLessFallsBackToAMinute)
{
    Held(10);
    User().LAST_TICK = 0;
    UITopTimer* timer = PushBar();
    ASSERT_NE(timer, nullptr);
    for (float bad : {0.0f, -30.0f})
    {
        // The field is set directly and keeps the bad value; BasicTime is what replaces it with
        // 60.
        timer->m_BasicTime = bad;
        EXPECT_EQ(timer->BasicTime(), 60.0f);
    }
}
}  // namespace
