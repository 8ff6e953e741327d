/*
 * Opens the sale popup under a faked UTC clock and checks when it shows, what it prints and how
 * often its dispose callback runs. Both tests set a time zone away from UTC, so a date formatted
 * in local time would come out as a different day. The shown-before flag is static, so each case
 * sets it and the test clears it at the end.
 */
#include <string>

#include "ShellFixture.h"
#include "frame/TimeExtension.h"
#include "frame/TzScope.h"
#include "platform/ui/UILabel.h"
#include "shell/UICurrencySalePopUp.h"

namespace
{
using shelltest::Shell;

DateTime Utc(int y, int mo, int d, int h = 0) { return DateTime(y, mo, d, h, 0, 0, 0, DateTimeKind::Utc); }

// The demo sale runs from 2026-12-01 00:00 to 2027-12-31 23:59:59 UTC; the zone is ten hours
// behind, so local dates would read 11.30 at the start.
TEST_F(Shell, SalePopupShowsOnlyInsideItsWindowAndOncePerRun)
{
    // POSIX zone strings count hours west of UTC as positive, so HST10 is UTC-10 and KST-9 below
    // is UTC+9.
    frametest::TzScope zone("HST10");
    ASSERT_TRUE(UICurrencySalePopUp::HasSale());
    const struct
    {
        const char* name;
        DateTime now;
        bool shownBefore;
        bool shows;
    } cases[] = {
        {"before", Utc(2026, 11, 30, 23), false, false},
        {"inside", Utc(2027, 3, 5), false, true},
        {"after", Utc(2028, 1, 1), false, false},
        {"inside, already shown", Utc(2027, 3, 5), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedFakeWallClock clock(c.now);
        UICurrencySalePopUp::kIS_SHOW = c.shownBefore;
        int disposed = 0;
        UICurrencySalePopUp::Open([&] { ++disposed; });
        Frames(2);
        EXPECT_EQ(gm()->HasKey<UICurrencySalePopUp>(), c.shows);
        if (c.shows)
        {
            auto* popup = gm()->GetObject<UICurrencySalePopUp>();
            EXPECT_EQ(popup->m_LabelTitle->GetText(), Bundle(1625));
            EXPECT_EQ(popup->m_LabelSub->GetText(), Bundle(1626));
            EXPECT_EQ(popup->m_LabelEventTime->GetText(), Bundle(1624) + " 12.01 ~ 12.31");
            EXPECT_TRUE(UICurrencySalePopUp::kIS_SHOW);
            EXPECT_EQ(disposed, 0);
            popup->OnTouchConfirm();
            EXPECT_FALSE(gm()->HasKey<UICurrencySalePopUp>()) << "confirm closes it";
        }
        // When nothing is shown, the callback has already run from Open; otherwise it runs on
        // confirm. Either way the count is 1 here, and two more frames must not raise it.
        EXPECT_EQ(disposed, 1) << "the pusher's chain goes on once";
        Frames(2);
        EXPECT_EQ(disposed, 1);
    }
    UICurrencySalePopUp::kIS_SHOW = false;
}

TEST_F(Shell, SalePeriodIsWrittenInUtcWithTwoDigits)
{
    frametest::TzScope zone("KST-9");
    const int64_t march5 = 1772668800000;   // 2026-03-05 00:00 UTC
    const int64_t nov22 = 1795391999000;    // 2026-11-22 23:59:59 UTC, already the 23rd in the zone
    EXPECT_EQ(UICurrencySalePopUp::PeriodText(march5, nov22), Bundle(1624) + " 03.05 ~ 11.22");
    // One millisecond before March 5 is 03.04 in UTC but already 03.05 at UTC+9, so this catches
    // local formatting at the start date.
    EXPECT_EQ(UICurrencySalePopUp::PeriodText(march5 - 1, march5), Bundle(1624) + " 03.04 ~ 03.05");
}
}  // namespace
