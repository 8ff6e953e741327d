/*
 * Exercises the cloud service through a LocalCloud whose answers the tests script. Requests go in
 * through Cloud(), while the test keeps the local object at hand to set answers up and to read
 * back what was recorded. Completions do not run inside the call that asks for them, so a test
 * first sees no answer, then advances frames, then checks the result.
 */
#include <gtest/gtest.h>

#include <thread>

#include "SdkFixture.h"

using namespace platform::sdk;

namespace
{
class CloudTest : public SdkTest
{
protected:
    void SetUp() override
    {
        // The base set-up resets the services, so it has to run before the new cloud is installed.
        SdkTest::SetUp();
        cloud = std::make_shared<LocalCloud>();
        SetCloud(cloud);
    }
    std::shared_ptr<LocalCloud> cloud;
};
}  // namespace

TEST_F(CloudTest, TheDependencyCheckAnswersOnALaterFrame)
{
    cloud->SetDependencyStatus(DependencyStatus::UnavailableUpdateRequired);
    std::optional<DependencyStatus> got;
    Cloud().CheckAndFixDependencies([&](DependencyStatus s) { got = s; });
    EXPECT_FALSE(got);
    Frames(1);
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdateRequired);
}

TEST_F(CloudTest, ScriptedFunctionsAnswerInTheOrderAskedWithTheirArgumentRecorded)
{
    cloud->ScriptFunction("onUpdateActiveDT", {false, false, "{\"ok\":1}", ""});
    cloud->ScriptFunction("onUpdateActiveDT", {true, false, "", "permission denied"});
    std::vector<FunctionResult> results;
    Cloud().CallFunction("onUpdateActiveDT", "{\"UUID\":\"u\"}", [&](const FunctionResult& r) { results.push_back(r); });
    Cloud().CallFunction("onUpdateActiveDT", "", [&](const FunctionResult& r) { results.push_back(r); });
    // No script was added for this name, so it gets the fallback answer; the two scripts above are
    // used up in the order they were added.
    Cloud().CallFunction("other", "", [&](const FunctionResult& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    Frames(1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].data, "{\"ok\":1}");
    EXPECT_TRUE(results[1].error);
    EXPECT_EQ(results[2].data, "{}");  // the default answer
    ASSERT_EQ(cloud->FunctionCalls().size(), 3u);
    EXPECT_EQ(cloud->FunctionCalls()[0].argument, "{\"UUID\":\"u\"}");
}

TEST_F(CloudTest, ACompletionOnAWorkerThreadIsDeliveredOnTheMainThread)
{
    cloud->ScriptFunction("onGetServerData", {false, false, "[1,2]", ""}, 0.01, true);
    auto mainThread = std::this_thread::get_id();
    bool done = false, onMain = false;
    Cloud().CallFunction("onGetServerData", "", [&](const FunctionResult& r) {
        done = true;
        onMain = std::this_thread::get_id() == mainThread;
        EXPECT_EQ(r.data, "[1,2]");
    });
    // The worker finishes in real time, not frame time, so the loop sleeps as well as running
    // frames. It gives up after 500 rounds, at least one second, rather than hang when no answer
    // comes.
    for (int i = 0; i < 500 && !done; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(onMain);
}

TEST_F(CloudTest, EventsTopicsAndUserAreRecorded)
{
    Cloud().LogEvent("story_clear", {{"episode", int64_t{12}}, {"ratio", 1.5}, {"name", std::string("abc")}});
    ASSERT_EQ(cloud->Events().size(), 1u);
    // std::get throws if the variant holds another type, so this also checks that the parameter
    // was kept as an int64_t.
    EXPECT_EQ(std::get<int64_t>(cloud->Events()[0].parameters[0].value), 12);
    EXPECT_EQ(std::get<std::string>(cloud->Events()[0].parameters[2].value), "abc");

    Cloud().SubscribeTopic("Korean");
    Cloud().SubscribeTopic("English");
    Cloud().UnsubscribeTopic("Korean");
    EXPECT_EQ(cloud->Topics(), (std::set<std::string>{"English"}));

    EXPECT_EQ(Cloud().CurrentUserId(), "");
    bool ok = false;
    Cloud().SignInAnonymously([&](bool success, const std::string&) { ok = success; });
    Frames(1);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Cloud().CurrentUserId().empty());
    Cloud().SignOut();
    EXPECT_EQ(Cloud().CurrentUserId(), "");
}
