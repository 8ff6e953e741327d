/*
 * Sends cloud function requests through the client against a scripted cloud, runs frames by hand,
 * and checks what the callback is given. The fixture's Start wraps a request in a coroutine and
 * records the call count, result and error flag that the tests read afterwards. An answer has to
 * be scripted before the request is started, and frames must run before the callback can be seen.
 */
#include <chrono>
#include <thread>

#include "frame/UINetworkLoading.h"
#include "server/ServerFixture.h"

namespace servertest
{
namespace
{
constexpr const char* kFunction = "onUpdateActiveDT";

class CloudFunction : public ServerTest
{
public:
    using ServerTest::Frames;

protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        PushProbe<UINetworkLoading>("loading");
    }

    void Start(Json node)
    {
        // The callback writes into the fixture through this, so a request must finish or be
        // dropped before the fixture goes away.
        Net()->StartCoroutine(Net()->RequestFunction(kFunction, std::move(node), [this](Json result, bool isError) {
            ++m_Calls;
            m_Result = std::move(result);
            m_Error = isError;
        }));
    }

    // Calling back() on an empty list is undefined, so a test confirms that a call was recorded
    // before it relies on this.
    const sdk::LocalCloud::FunctionCall& LastCall() const { return m_Cloud->FunctionCalls().back(); }

public:
    int m_Calls = 0;
    Json m_Result;
    bool m_Error = false;
};

TEST_F(CloudFunction, ResultArrivesOnAFrameAfterTheCall)
{
    // Answered on a worker thread of the client, as the real one may: the result waits for a frame.
    m_Cloud->ScriptFunction(kFunction, {false, false, R"({"ACTIVE_DT":5})", ""}, 0.2, true);
    Start(Json());
    ASSERT_EQ(m_Cloud->FunctionCalls().size(), 1u);
    EXPECT_EQ(LastCall().name, kFunction);
    EXPECT_EQ(LastCall().argument, "") << "a null argument is sent as the empty text";
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show"}));
    Frames(3);
    EXPECT_EQ(m_Calls, 0);
    // The worker's delay of 0.2 passes in real time, so each round sleeps 5 ms and then runs one
    // frame to deliver the answer. At most 400 rounds, about two seconds, keep a lost answer from
    // hanging the test.
    for (int i = 0; i < 400 && m_Calls == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_EQ(m_Calls, 1);
    EXPECT_FALSE(m_Error);
    EXPECT_EQ(m_Result["ACTIVE_DT"], 5);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "loading hide"}));
}

TEST_F(CloudFunction, FailureUnreadableDataAndTimeoutEndWithAnError)
{
    // Ten times the timeout, so the scripted answer cannot arrive first and the timeout alone ends
    // the request.
    const double kNever = NetworkManager::kFUNCTION_TIMEOUT_SECONDS * 10;
    // Counts 64 frames to a second plus two spare; a timeout of 10 seconds would give 642 frames.
    const int kTimeoutFrames = static_cast<int>(NetworkManager::kFUNCTION_TIMEOUT_SECONDS * 64) + 2;
    struct Case
    {
        const char* name;
        sdk::FunctionResult answer;
        double delay;
        int frames;
    };
    const Case cases[] = {
        {"failed", {true, false, "", "internal"}, 0, 3},
        {"cancelled", {true, true, "", ""}, 0, 3},
        {"not JSON", {false, false, "{oops", ""}, 0, 3},
        {"no answer", {false, false, "{}", ""}, kNever, kTimeoutFrames},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Calls = 0;
        // One fixture serves all the cases, so the screen log is emptied to leave just this case's
        // show and hide.
        m_Screens.clear();
        m_Cloud->ScriptFunction(kFunction, c.answer, c.delay);
        Start(J(R"({"UID":"a"})"));
        EXPECT_EQ(LastCall().argument, R"({"UID":"a"})");
        Frames(c.frames);
        EXPECT_EQ(m_Calls, 1);
        EXPECT_TRUE(m_Error);
        EXPECT_TRUE(m_Result.is_null());
        EXPECT_EQ(Screens(), (std::vector<std::string>{"loading show", "loading hide"}));
    }
}

TEST_F(CloudFunction, RecordUpdateHandsTheEndCallbackThrough)
{
    m_Cloud->ScriptFunction("onUpdateUserData", {false, false, R"({"ok":true})", ""});
    int ended = 0;
    Net()->RequestUpdate(J(R"({"A":1})"), [](Json result, bool isError, NetworkManager::Action end) {
        EXPECT_FALSE(isError);
        EXPECT_EQ(result.dump(), R"({"ok":true})");
        // The end callback runs because this handler calls it; the count of 1 below shows it was
        // passed on and ran once.
        end();
    }, [&] { ++ended; });
    ASSERT_FALSE(m_Cloud->FunctionCalls().empty());
    EXPECT_EQ(LastCall().name, "onUpdateUserData");
    EXPECT_EQ(LastCall().argument, R"({"A":1})");
    Frames(2);
    EXPECT_EQ(ended, 1);
}
}  // namespace
}  // namespace servertest
