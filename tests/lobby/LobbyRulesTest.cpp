// The lobby's rules on their own: the daily check by date parts, the package cool-down, the
// favour share, the closet's line candidates and the finished-mission badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserData.h"
#include "frame/TimeExtension.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "lobby/UIProfilePopUp.h"

namespace
{
// Noon is the default hour, so dates without an hour differ by whole days; the two same-day cases
// pass their own hours.
int64_t At(int y, int m, int d, int h = 12) { return DateTime(y, m, d, h, 0, 0).Ticks; }

// The check is due as soon as one stored part (year, month or day) is smaller than the same part
// of now, not when the whole stamp is older. So 20 Dec against 25 Nov is due because 20 < 25,
// though the clock went back, while 26 Dec against 25 Nov is not: the year is equal, 12 > 11 and
// 26 > 25.
TEST(LobbyRules, DailyCheckComparesYearMonthAndDayEachOnItsOwn)
{
    struct Case
    {
        const char* what;
        int64_t stored, now;
        bool due;
    };
    const Case cases[] = {
        {"never stamped", 0, At(2025, 11, 20), true},
        {"20 Nov, now 5 Dec: the month is smaller", At(2025, 11, 20), At(2025, 12, 5), true},
        {"20 Dec, now 25 Nov (clock set back): the day is smaller", At(2025, 12, 20), At(2025, 11, 25), true},
        {"same day, earlier hour", At(2025, 11, 20, 1), At(2025, 11, 20, 23), false},
        {"same day, later hour", At(2025, 11, 20, 23), At(2025, 11, 20, 1), false},
        {"31 Dec, now 1 Jan: the year is smaller", At(2025, 12, 31), At(2026, 1, 1), true},
        {"5 Dec, now 20 Nov of the next year: the year is smaller", At(2025, 12, 5), At(2026, 11, 20), true},
        {"20 Dec, now 30 Dec: the day is smaller", At(2025, 12, 20), At(2025, 12, 30), true},
        {"26 Dec, now 25 Nov (clock set back): no part is smaller", At(2025, 12, 26), At(2025, 11, 25), false},
    };
    for (const Case& c : cases) EXPECT_EQ(UILobby::IsDailyDue(c.stored, c.now), c.due) << c.what;
}

// Zero means no cool-down at all. Otherwise the end is compared strictly with now: one second
// earlier gives ResetFirst, while an end equal to now still waits.
TEST(LobbyRules, PackageCoolDownOpensResetsOrWaits)
{
    const int64_t now = At(2025, 11, 20);
    const int64_t second = DateTime::kTicksPerSecond;
    using P = UILobby::PackageCool;
    struct Case
    {
        const char* what;
        int64_t cool;
        P state;
    };
    const Case cases[] = {
        {"no cool-down", 0, P::Open},
        {"ended an hour ago", now - 3600 * second, P::ResetFirst},
        {"ends in an hour", now + 3600 * second, P::Waiting},
        {"ends this very second", now, P::Waiting},
        {"ended a second ago", now - second, P::ResetFirst},
    };
    for (const Case& c : cases) EXPECT_EQ(UILobby::PackageCoolState(c.cool, now), c.state) << c.what;
}

// The share is favour over maximum held within 0 to 1: 150 of 100 gives 1 and -5 of 100 gives 0.
TEST(LobbyRules, FavourShareIsClampedAndZeroWithoutAMaximum)
{
    EXPECT_FLOAT_EQ(UIFavorEffect::FavorFill(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(UIFavorEffect::FavorFill(150, 100), 1.0f);
    EXPECT_FLOAT_EQ(UIFavorEffect::FavorFill(-5, 100), 0.0f);
    EXPECT_FLOAT_EQ(UIFavorEffect::FavorFill(50, 0), 0.0f) << "a maximum of 0 gives 0, not a division by zero";
}

// The costume goes into PAY.ITEM_CODE and the price into PAY.QTY, so a row built without a
// quantity is a free one.
CharacterLineData Line(int index, int character, int type, int costume, int qty = 0)
{
    CharacterLineData l;
    l.INDEX = index;
    l.CHARACTER = character;
    l.TYPE = type;
    l.PAY.ITEM_CODE = costume;
    l.PAY.QTY = qty;
    return l;
}

// Reduces rows to their INDEX so that a case can state its result as a short list. The vectors are
// compared element by element, so the order counts too.
std::vector<int> Indexes(const std::vector<CharacterLineData>& rows)
{
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(r.INDEX);
    return out;
}

TEST(LobbyRules, ClosetLinesFollowTheWornCostumeWithTheirFallbacks)
{
    // Character 2 owns rows 1, 2, 3, 4 and 6. With no costume only row 2 is left: rows 1 and 6
    // have another type than 6, and row 4 has a price. The fallback for costume 2099 drops the
    // type and price filters, but never the character.
    const std::vector<CharacterLineData> rows = {
        Line(1, 2, 0, 0),     Line(2, 2, 6, 0),    Line(3, 2, 6, 2021, 1), Line(4, 2, 6, 0, 1),
        Line(5, 3, 6, 0),     Line(6, 2, 3, 0),    Line(7, 3, 6, 2031, 1),
    };
    struct Case
    {
        const char* what;
        int code, worn;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"the worn costume's own lines", 2, 2021, {3}},
        {"no costume: closet lines without a costume and without a price", 2, 0, {2}},
        {"a costume without lines: every line of the character", 2, 2099, {1, 2, 3, 4, 6}},
        {"another character", 3, 2031, {7}},
        {"nothing at all for an unknown character", 9, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Indexes(UICommonCharacter::ClosetLineCandidates(rows, c.code, c.worn)), c.expected) << c.what;
}

TEST(LobbyRules, FinishedMissionBadgeByRewardOrEndTime)
{
    const int64_t now = At(2025, 11, 20);
    auto mission = [](double eddt, bool reward) {
        UserMissionData m;
        m.EDDT = eddt;
        if (reward) m.REWARD.push_back(ItemQtyData{200, 1});
        return m;
    };
    struct Case
    {
        const char* what;
        std::vector<UserMissionData> missions;
        bool on;
    };
    const double sec = DateTime::kTicksPerSecond;
    // A waiting reward lights the badge even with an end time of 0. Without a reward, 0 means not
    // started rather than long past, and a set end must already be behind now: 0.4 s ahead is
    // still off.
    const Case cases[] = {
        {"no missions", {}, false},
        {"a reward waiting", {mission(0, true)}, true},
        {"running", {mission(now + 60 * sec, false)}, false},
        {"ended", {mission(now - 60 * sec, false)}, true},
        {"ends within this second", {mission(now + 0.4 * sec, false)}, false},
        {"not started", {mission(0, false)}, false},
    };
    for (const Case& c : cases)
    {
        UserData user;
        user.MISSION = c.missions;
        EXPECT_EQ(UILobbyNav::HasFinishedMission(user, now), c.on) << c.what;
    }
}
}  // namespace


namespace
{
TEST(ProfileRules, PageTextsMemoNamesAndTruncatedPercents)
{
    // Asserted, not just expected, because the next line reads through the result. Pages 0 and 5
    // lie outside the range and give nothing.
    ASSERT_TRUE(UIProfilePopUp::TextsOf(1));
    EXPECT_NE(UIProfilePopUp::TextsOf(1)->birth, UIProfilePopUp::TextsOf(1)->age) << "page 1 has a birth line of its own";
    EXPECT_EQ(UIProfilePopUp::TextsOf(2)->birth, 2560);
    EXPECT_EQ(UIProfilePopUp::TextsOf(4)->crimeRecord, 2543);
    EXPECT_FALSE(UIProfilePopUp::TextsOf(0));
    EXPECT_FALSE(UIProfilePopUp::TextsOf(5));
    EXPECT_EQ(UIProfilePopUp::MemoSpriteName(3, "KR"), "Img_Note_Memo03_KR");
    EXPECT_EQ(UIProfilePopUp::MemoSpriteName(1, "UN"), "Img_Note_Memo01_UN");
    struct Case
    {
        int favor, max, percent;
    };
    // Percents are cut, not rounded: 499 of 1000 is 49.9 and shows 49. A maximum of 0 gives 0.
    for (const Case& c : {Case{499, 1000, 49}, Case{50, 100, 50}, Case{1, 3, 33}, Case{0, 100, 0}, Case{5, 0, 0}})
        EXPECT_EQ(UIProfilePopUp::FavorPercent(c.favor, c.max), c.percent) << c.favor << " of " << c.max;
    EXPECT_FLOAT_EQ(UIProfilePopUp::FavorFill(5, 0), 0.0f);
}
}  // namespace
