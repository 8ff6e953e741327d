// The small service wrappers against their SDK stand-ins: analytics and topics, attribution, the
// activity report, the mission notification and the permission, achievements and leaderboard.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frame/LocalizationSettings.h"
#include "frame/TimeExtension.h"
#include "platform/device/Device.h"
#include "platform/sdk/Notifications.h"
#include "server/ServerFixture.h"
#include "services/AchievementManager.h"
#include "services/ActiveUserTracker.h"
#include "services/AirBridgeManager.h"
#include "services/FirebaseManager.h"
#include "services/LocalPushManager.h"
#include "services/PushManager.h"

namespace
{
using servertest::J;
using servertest::Json;
namespace sdk = platform::sdk;

// Calls the service singletons directly and then reads back what the local SDK doubles recorded,
// or what changed in the user and setting data. Many answers arrive on later frames, so a test
// calls a manager, runs Frames() to let the answer in, and asserts after that. The notification
// double goes in before the guest signs in, and the fixture keeps its own pointer to it for
// inspection. The activity tracker and the achievement manager hold state between calls, so they
// are disposed before the base fixture is torn down. Counts of reports are cumulative, which is
// why tests compare them with a count taken earlier.
class PlatformServices : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        m_Notes = std::make_shared<sdk::LocalNotifications>();
        // The SDK and the test share this one object, so whatever the push code schedules shows up
        // in m_Notes.
        sdk::SetNotifications(m_Notes);
        SignInGuest();
    }
    void TearDown() override
    {
        // HasInstance skips the managers a test did not use. Both are disposed while the server
        // fixture still stands, before the base TearDown takes it away.
        if (ActiveUserTracker::HasInstance()) ActiveUserTracker::Instance()->DisposeObject();
        if (AchievementManager::HasInstance()) AchievementManager::Instance()->DisposeObject();
        ServerTest::TearDown();
    }
    size_t Reports() const
    {
        size_t n = 0;
        // The comparison adds 0 or 1, so calls to other cloud functions leave the count alone. The
        // total covers failed and timed-out reports too, since it counts calls and not answers.
        for (const auto& c : m_Cloud->FunctionCalls()) n += c.name == ActiveUserTracker::kFUNCTION;
        return n;
    }
    std::shared_ptr<sdk::LocalNotifications> m_Notes;
};

TEST_F(PlatformServices, AnalyticsParametersAreTypedByTheirText)
{
    using K = FirebaseManager::ParamKind;
    // A text is a number only when all of it parses: "12abc", " 7" and the comma in "1,5" make it
    // text, and so does "nan". The last entry is one above the largest signed 64-bit integer,
    // 9223372036854775807, so it falls over to Float instead of overflowing.
    const std::pair<const char*, K> cases[] = {
        {"12", K::Integer},  {"-3", K::Integer}, {"1.5", K::Float},  {"2e3", K::Float},
        {"abc", K::Text},    {"", K::Text},      {"12abc", K::Text}, {"nan", K::Text},
        {"1,5", K::Text},    {" 7", K::Text},    {"9223372036854775808", K::Float},
    };
    for (auto [text, kind] : cases) EXPECT_EQ(FirebaseManager::KindOf(text), kind) << "[" << text << "]";

    FirebaseManager::Instance()->Event("story_end", {{"episode", "12"}, {"ratio", "1.5"}, {"name", "abc"}});
    ASSERT_EQ(m_Cloud->Events().size(), 1u);
    // The parameters are expected in the order written in the call: ratio is at index 1 and name
    // at index 2, although name sorts first alphabetically.
    const auto& p = m_Cloud->Events()[0].parameters;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].name, "episode") << "the map's order";
    // std::get throws when the variant holds another type, so these lines check the kind of each
    // parameter as well as its value.
    EXPECT_EQ(std::get<int64_t>(p[0].value), 12);
    EXPECT_DOUBLE_EQ(std::get<double>(p[1].value), 1.5);
    EXPECT_EQ(std::get<std::string>(p[2].value), "abc");
}

TEST_F(PlatformServices, PushTopicFollowsTheSettingAndTheLanguage)
{
    auto* fb = FirebaseManager::Instance();
    const std::string language = LocalizationSettings::Instance()->GetCurrentLanguage();
    fb->SetPushable(true);
    EXPECT_EQ(m_Cloud->Topics(), (std::set<std::string>{language}));
    // Forgets the calls of the first subscription, so that the next check sees just what the
    // repeated SetPushable(true) does.
    m_Cloud->ClearCalls();
    fb->SetPushable(true);
    EXPECT_TRUE(m_Cloud->Calls().empty()) << "the same value changes no subscription";
    fb->SetPushable(false);
    EXPECT_TRUE(m_Cloud->Topics().empty());
    EXPECT_FALSE(fb->GetUUID().has_value()) << "no authentication handle in this game";
    // The fixture's TearDown does not dispose this manager, so the test does it and its push state
    // ends here.
    fb->DisposeObject();
}

TEST_F(PlatformServices, AttributionStoryTypesPurchasesAndTheUserId)
{
    // The upper-case start of the name decides the type, and the trailing underscore belongs to
    // it: "ENDING_LAWFUL" is an ending but "ENDING" is not. "CHARACTER_ENDING_2" must not be taken
    // for a plain ending, and the lower-case "main_episode_1" matches nothing.
    const std::pair<const char*, const char*> types[] = {
        {"MAIN_EPISODE_001", "main_episode"}, {"CHARACTER_ENDING_2", "character_ending"},
        {"ENDING_LAWFUL", "ending"},          {"ENDING", "other"},
        {"PHONE_EPISODE_201", "other"},       {"main_episode_1", "other"},
    };
    for (auto [name, type] : types) EXPECT_EQ(AirBridgeManager::StoryType(name), type) << name;

    auto* air = AirBridgeManager::Instance();
    // Each of these three calls lacks one required text. The transaction id is not among them: the
    // purchase with an empty one further down is still sent.
    air->StoryEvent("");
    air->IAP_PurchaseLog("", 1.0, "USD", "t");
    air->IAP_PurchaseLog("p", 1.0, "", "t");
    EXPECT_TRUE(m_Attribution->Events().empty()) << "nothing without a name, product or currency";
    air->StoryEvent("ENDING_LAWFUL");
    air->IAP_PurchaseLog("pack_1", 4.99, "USD", "");
    air->IAP_PurchaseLog("pack_1", 4.99, "USD", "GPA.1");
    ASSERT_EQ(m_Attribution->Events().size(), 3u);
    EXPECT_EQ(m_Attribution->Events()[0].attributes, J(R"({"episode":"ENDING_LAWFUL","story_type":"ending"})"));
    // The whole object is compared, so this also shows that an empty transaction id leaves the key
    // out instead of sending an empty text.
    EXPECT_EQ(m_Attribution->Events()[1].attributes,
              J(R"({"value":4.99,"currency":"USD","products":[{"productID":"pack_1"}]})"));
    EXPECT_EQ(m_Attribution->Events()[2].attributes["transactionID"], "GPA.1");

    air->SyncUserID();
    air->SyncUserID();
    EXPECT_EQ(m_Attribution->UserIds(), (std::vector<std::string>{platform::device::DeviceUniqueIdentifier()}))
        << "the device id, given once";
}

// The report goes out once the last accepted one is a minute old, never twice at once; a failure
// or a timeout leaves ACTIVE_DT and waits before the next try.
TEST_F(PlatformServices, ActivityReportOnceAMinuteOneInFlight)
{
    // The wall clock stands still while Frames() moves frame time on. That is why ACTIVE_DT can be
    // compared with the exact value of now even after several seconds of frames.
    ScopedFakeWallClock clock(DateTime(2026, 5, 1, 12, 0, 0));
    const int64_t now = ActiveUserTracker::NowMs();
    auto* tracker = ActiveUserTracker::Instance();
    struct Case
    {
        int64_t behind;
        size_t reports;
    };
    // The two cases sit on either side of the limit: 59,999 ms is too early and 60,000 ms is due.
    // The due case has to come last, because the checks after the loop read the report it sent.
    for (Case c : {Case{59'999, 0}, Case{60'000, 1}})
    {
        m_Cloud->ClearCalls();
        // Taken after ClearCalls and before the check, so the difference holds for this case
        // whatever the total was.
        const size_t before = Reports();
        User().ACTIVE_DT = now - c.behind;
        tracker->CheckActiveTime();
        Frames(3);
        EXPECT_EQ(Reports() - before, c.reports) << c.behind;
    }
    EXPECT_EQ(User().ACTIVE_DT, now) << "the accepted report's time";
    const Json argument = J(m_Cloud->FunctionCalls().back().argument);
    EXPECT_EQ(argument["PACKET"], std::to_string(now));
    EXPECT_EQ(argument["UUID"], platform::device::DeviceUniqueIdentifier());

    // Slow: checked every second while it waits, never sent again.
    User().ACTIVE_DT = now - 120'000;
    // The answer takes 5 seconds. At 64 frames a second the first 192 frames end at 3 seconds with
    // the report still in flight, and the next 192 go past the 5 seconds and let it finish.
    m_Cloud->ScriptFunction(ActiveUserTracker::kFUNCTION, {false, false, "{}", ""}, 5.0);
    const size_t before = Reports();
    tracker->CheckActiveTime();
    Frames(64 * 3);
    EXPECT_TRUE(tracker->IsNetworkConnect());
    // ACTIVE_DT is still two minutes old during the wait, so the report stays due by age. What
    // holds back a second call is the one in flight.
    EXPECT_EQ(Reports() - before, 1u);
    Frames(64 * 3);
    EXPECT_FALSE(tracker->IsNetworkConnect());
    EXPECT_EQ(User().ACTIVE_DT, now);

    // A failure and a timeout: ACTIVE_DT stays, the next try waits.
    clock.Advance(120);
    const int64_t later = ActiveUserTracker::NowMs();
    User().ACTIVE_DT = later - 60'000;
    // The scripted answers are used in order: the first try fails at once, and the second would be
    // answered after four times the timeout, so the tracker has to give up by itself.
    m_Cloud->ScriptFunction(ActiveUserTracker::kFUNCTION, {true, false, "", "internal"}, 0);
    m_Cloud->ScriptFunction(ActiveUserTracker::kFUNCTION, {false, false, "{}", ""}, ActiveUserTracker::kTIMEOUT_SECONDS * 4);
    const size_t beforeFailures = Reports();
    tracker->CheckActiveTime();
    Frames(3);
    EXPECT_EQ(tracker->Failures(), 1);
    // The last accepted report is still a minute old, so by age this check would send again. The
    // wait after the failure is what stops it.
    tracker->CheckActiveTime();
    EXPECT_EQ(Reports() - beforeFailures, 1u) << "backing off";
    Frames(64 * 3);
    EXPECT_EQ(Reports() - beforeFailures, 2u) << "tried again after the wait";
    // One second more than the timeout, counted from a point after the second try went out, so the
    // timeout has passed however early in the preceding three seconds that try started.
    Frames(static_cast<int>(64 * (ActiveUserTracker::kTIMEOUT_SECONDS + 1)));
    EXPECT_FALSE(tracker->IsNetworkConnect()) << "the unanswered report timed out";
    EXPECT_EQ(tracker->Failures(), 2);
    // Neither the failure nor the timeout moved the time, so the report stays due.
    EXPECT_EQ(User().ACTIVE_DT, later - 60'000);
}

TEST_F(PlatformServices, MissionNotificationOnLeavingOneAtATime)
{
    ScopedFakeWallClock clock(DateTime(2026, 5, 1, 12, 0, 0));
    // Puts the notification double on the same fake clock as the mission times; otherwise it would
    // judge what is due by another time.
    m_Notes->SetNow([] { return ActiveUserTracker::NowMs(); });
    auto* push = PushManager::Instance();
    push->Initialization();
    ASSERT_TRUE(m_Notes->GetChannel(LocalPushManager::push_Id).has_value());
    // Mission end times are in ticks while notifications fire at a time in milliseconds. The same
    // ten minutes are 600 * kTicksPerSecond here and 600,000 in the check of fireTimeMs below.
    const int64_t inTenMinutes = DateTime::Now().Ticks + 600 * DateTime::kTicksPerSecond;
    struct Case
    {
        const char* name;
        double eddt;  // 0: no mission running
        bool pushOn;
        size_t scheduled;
    };
    // One condition changes at a time: the mission must run, its end must lie ahead and the push
    // setting must be on. The finished mission ended one second ago.
    const Case cases[] = {
        {"running mission", static_cast<double>(inTenMinutes), true, 1},
        {"push setting off", static_cast<double>(inTenMinutes), false, 0},
        {"mission over", static_cast<double>(DateTime::Now().Ticks - DateTime::kTicksPerSecond), true, 0},
        {"no mission", 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        User().MISSION = {UserMissionData{2, c.eddt, 0, {}, true}};
        Data()->SettingData().PUSH = c.pushOn;
        push->OnApplicationFocus(false);
        push->OnApplicationFocus(false);
        EXPECT_EQ(m_Notes->Pending().size(), c.scheduled) << "leaving twice leaves one";
        // Pending() is empty in the other cases, so index 0 may be read only here.
        if (c.scheduled)
        {
            const auto n = m_Notes->Pending()[0].notification;
            EXPECT_EQ(n.smallIcon, "small_icon");
            EXPECT_EQ(n.fireTimeMs, ActiveUserTracker::NowMs() + 600'000);
        }
        // Coming back also empties the list for the next case, which therefore starts with nothing
        // pending.
        push->OnApplicationFocus(true);
        EXPECT_TRUE(m_Notes->Pending().empty()) << "coming back cancels, due or not";
    }
}

TEST_F(PlatformServices, PermissionAnswerBecomesThePushSetting)
{
    using S = sdk::PermissionStatus;
    struct Case
    {
        S answer;
        bool push;
    };
    // Allowed is the one answer that turns the setting on; the other three turn it off.
    for (Case c : {Case{S::Allowed, true}, Case{S::Denied, false}, Case{S::DeniedDontAskAgain, false},
                   Case{S::NotificationsBlocked, false}})
    {
        // Starts from the opposite of the expected value and saves it, so the checks fail if the
        // answer is not applied or is applied without being saved.
        Data()->SettingData().PUSH = !c.push;
        Data()->SaveSettingData();
        // The answer comes after 0.1 seconds. Two frames of 1/64 second are about 0.03, so it is
        // still pending; 16 more make about 0.28, so it has come. The callback holds a reference
        // to calls and must run before this pass of the loop ends.
        m_Notes->SetPermissionAnswer(c.answer, 0.1);
        int calls = 0;
        PushManager::Instance()->RequestNotificationPermission([&calls] { ++calls; });
        Frames(2);
        EXPECT_EQ(calls, 0) << "pending";
        Frames(16);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Data()->SettingData().PUSH, c.push);
        EXPECT_EQ(J(platform::PreferenceStore::Get().GetString("SettingData"))["PUSH"], c.push) << "saved";
    }
}

TEST_F(PlatformServices, AchievementsLoadOnceAndReportsNeedTheService)
{
    m_Games->DefineAchievement("ach_first", 0, false);
    m_Games->DefineAchievement("ach_other", 0, false);
    m_Games->SetSignedIn(true);
    auto* ach = AchievementManager::Instance();
    // One key against two ids cannot be paired, so the call leaves the list empty and a later,
    // correct call can still fill it.
    ach->Initialization({"FIRST"}, {"a", "b"});
    Frames(64 * 2);
    EXPECT_TRUE(ach->List().empty()) << "lists of different length are ignored";
    // "MISSING" points to an id the service does not define, so it gets no entry and the list has
    // one element instead of two.
    ach->Initialization({"FIRST", "MISSING"}, {"ach_first", "ach_missing"});
    Frames(64 * 2);
    ASSERT_EQ(ach->List().size(), 1u) << "signed in before the set-up, the list still loads";
    EXPECT_EQ(ach->List()[0].KEY, "FIRST");
    int loaded = 0;
    // With the list filled, this callback is not called at all. A caller must not wait for it to
    // learn that the list is ready.
    ach->LoadAchievements([&loaded] { ++loaded; });
    Frames(3);
    EXPECT_EQ(loaded, 0) << "a filled list is not loaded again";

    int reported = 0;
    // The callback runs on failure too, so it tells that the report ended and not that it
    // succeeded. COMPLETE carries the result.
    m_Games->FailNextReport();
    ach->ReportProgress("FIRST", [&reported] { ++reported; });
    Frames(3);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(ach->List()[0].COMPLETE) << "complete only once the service took it";
    ach->ReportProgress("FIRST", [&reported] { ++reported; });
    // A key without an entry in the list still gets its callback: one from the failed report and
    // two from here make the 3 below.
    ach->ReportProgress("MISSING", [&reported] { ++reported; });
    Frames(3);
    EXPECT_EQ(reported, 3);
    EXPECT_TRUE(ach->List()[0].COMPLETE);
    EXPECT_EQ(ach->List()[0].PROGRESS, 100);
    EXPECT_TRUE(m_Games->Achievements()[0].completed);

    // A declined sign-in during a score report stops reports until a screen signs in again.
    m_Games->SignOut();
    m_Games->SetAuthenticateResult(false, "declined");
    std::vector<bool> scores;
    ach->ReportScore(10, "board", [&scores](bool ok) { scores.push_back(ok); });
    Frames(3);
    EXPECT_TRUE(ach->IsCancelAuthenticate());
    ach->ReportScore(20, "board", [&scores](bool ok) { scores.push_back(ok); });
    Frames(3);
    EXPECT_EQ(scores, (std::vector<bool>{false, false}));
    // Neither refused score reached the board.
    EXPECT_EQ(m_Games->BestScore("board"), std::nullopt);
    // Opening the leaderboard is the player's own request, so it signs in despite the earlier
    // refusal and clears the flag. The score of 30 then goes through.
    ach->ShowLeaderboardUI();
    Frames(3);
    EXPECT_FALSE(ach->IsCancelAuthenticate());
    ach->ReportScore(30, "board", [&scores](bool ok) { scores.push_back(ok); });
    Frames(3);
    EXPECT_EQ(scores.back(), true);
    EXPECT_EQ(m_Games->BestScore("board"), std::optional<int64_t>(30));
}
}  // namespace
