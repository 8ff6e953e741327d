#include <thread>

#include "server/ServerFixture.h"

namespace servertest
{
namespace
{
class CloudFunction : public ServerTest
{
public:
    using ServerTest::Frames;

protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ServerBridge& b = ServerBridge::Get();
        b.ShowNetworkLoading = [this] { ++m_Shown; };
        b.HideNetworkLoading = [this] { ++m_Hidden; };
        b.CallFunction = [this](const std::string& name, const std::string& argument,
                                std::function<void(bool, std::string)> done) {
            m_Name = name;
            m_Argument = argument;
            m_Done = std::move(done);
        };
    }

    void Start(Json node)
    {
        Net()->StartCoroutine(Net()->RequestFunction("onUpdateActiveDT", std::move(node), [this](Json result, bool isError) {
            ++m_Calls;
            m_Result = std::move(result);
            m_Error = isError;
        }));
    }

public:
    int m_Shown = 0, m_Hidden = 0, m_Calls = 0;
    std::string m_Name, m_Argument;
    std::function<void(bool, std::string)> m_Done;
    Json m_Result;
    bool m_Error = false;
};

TEST_F(CloudFunction, ResultArrivesOnAFrameAfterTheCall)
{
    Start(Json());
    EXPECT_EQ(m_Name, "onUpdateActiveDT");
    EXPECT_EQ(m_Argument, "") << "a null argument is sent as the empty text";
    EXPECT_EQ(m_Shown, 1);
    Frames(3);
    EXPECT_EQ(m_Calls, 0);
    std::thread([done = m_Done] { done(true, R"({"ACTIVE_DT":5})"); }).join();
    Frames(1);
    EXPECT_EQ(m_Calls, 1);
    EXPECT_FALSE(m_Error);
    EXPECT_EQ(m_Result["ACTIVE_DT"], 5);
    EXPECT_EQ(m_Hidden, 1);
}

TEST_F(CloudFunction, FailureUnreadableDataAndTimeoutEndWithAnError)
{
    struct Case
    {
        const char* name;
        std::function<void(CloudFunction&)> finish;
    };
    const Case cases[] = {
        {"failed", [](CloudFunction& t) { t.m_Done(false, ""); }},
        {"not JSON", [](CloudFunction& t) { t.m_Done(true, "{oops"); }},
        {"no answer", [](CloudFunction& t) { t.Frames(static_cast<int>(NetworkManager::kFUNCTION_TIMEOUT_SECONDS * 64) + 2); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Calls = m_Hidden = 0;
        Start(J(R"({"UID":"a"})"));
        EXPECT_EQ(m_Argument, R"({"UID":"a"})");
        c.finish(*this);
        Frames(1);
        EXPECT_EQ(m_Calls, 1);
        EXPECT_TRUE(m_Error);
        EXPECT_TRUE(m_Result.is_null());
        EXPECT_EQ(m_Hidden, 1);
    }
}

TEST_F(CloudFunction, RecordUpdateHandsTheEndCallbackThrough)
{
    int ended = 0;
    Net()->RequestUpdate(J(R"({"A":1})"), [](Json result, bool isError, NetworkManager::Action end) {
        EXPECT_FALSE(isError);
        EXPECT_EQ(result.dump(), R"({"ok":true})");
        end();
    }, [&] { ++ended; });
    EXPECT_EQ(m_Name, "onUpdateUserData");
    m_Done(true, R"({"ok":true})");
    Frames(1);
    EXPECT_EQ(ended, 1);
}
}  // namespace
}  // namespace servertest
