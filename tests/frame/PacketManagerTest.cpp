/*
 * Checks the packet queue against the local server and, without a network, the request that a
 * packet builds. The fixture serves three small text files and records each OnConnect value.
 * Result handlers append to the journal, so the order of events can be compared as a whole once
 * RunQueue has returned. Handlers refer to locals and to the fixture, so the queue has to be
 * drained or emptied within the test.
 */
#include <gtest/gtest.h>

#include "NetworkFixture.h"

namespace
{
class PacketManagerTest : public frametest::NetworkTest
{
protected:
    void SetUp() override
    {
        // Comes first because the base SetUp wipes the served folder; files written before it
        // would be lost.
        NetworkTest::SetUp();
        WriteFile(Www() + "/a.txt", "alpha");
        WriteFile(Www() + "/b.txt", "beta");
        WriteFile(Www() + "/c.txt", "gamma");
        // OnConnect is static and outlives the test, while the handler holds this fixture, so the
        // token is kept for TearDown.
        m_Token = PacketManager::OnConnect.Subscribe([this](bool c) { connects.push_back(c); });
    }
    void TearDown() override
    {
        // Done before the base TearDown disposes of the manager, so values raised during that are
        // not recorded.
        PacketManager::OnConnect.Unsubscribe(m_Token);
        NetworkTest::TearDown();
    }
    std::shared_ptr<BytesPacket> Bytes(const std::string& path, std::function<void(const std::string&, std::string)> f)
    {
        auto p = std::make_shared<BytesPacket>([f](const std::string& error, const std::vector<uint8_t>* data) {
            f(error, data ? std::string(data->begin(), data->end()) : std::string("<none>"));
        });
        p->SetPath(Url(path));
        return p;
    }
    std::vector<bool> connects;
    std::vector<std::string> journal;
    platform::Event<bool>::Token m_Token = 0;
};

// The packet for c joins while b is still waiting, so the run does not go idle in between: three
// starts, then one end.
TEST_F(PacketManagerTest, RunsPacketsOneAtATimeInQueueOrderIncludingOnesAddedFromAHandler)
{
    auto* q = PacketManager::Instance();
    q->AddPacket(Bytes("/a.txt", [&](const std::string&, std::string body) {
        journal.push_back("a:" + body);
        // Queued from a result handler: runs after everything already waiting.
        q->AddPacket(Bytes("/c.txt", [&](const std::string&, std::string b) { journal.push_back("c:" + b); }));
    }));
    q->AddPacket(Bytes("/b.txt", [&](const std::string&, std::string body) { journal.push_back("b:" + body); }));
    EXPECT_FALSE(q->IsDownloading());  // starts on a later frame
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:alpha", "b:beta", "c:gamma"}));
    // true at each packet's start, false once when the run ends.
    EXPECT_EQ(connects, (std::vector<bool>{true, true, true, false}));
}

TEST_F(PacketManagerTest, AnHttpErrorGivesTheErrorTextAndTheNextPacketStillRuns)
{
    auto* q = PacketManager::Instance();
    // Neither value can come from the packet, so reading an empty body later shows that the
    // handler did run.
    std::string textError = "unset";
    std::string textBody = "unset";
    auto missingText = std::make_shared<TextPacket>([&](const std::string& e, const std::string& t) {
        textError = e;
        textBody = t;
    });
    missingText->SetPath(Url("/missing.txt"));
    q->AddPacket(Bytes("/missing.txt", [&](const std::string& e, std::string body) { journal.push_back(e + "|" + body); }));
    q->AddPacket(missingText);
    q->AddPacket(Bytes("/b.txt", [&](const std::string& e, std::string body) { journal.push_back(e + "|" + body); }));
    ASSERT_TRUE(RunQueue());
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_NE(journal[0].find("404"), std::string::npos) << journal[0];
    EXPECT_NE(journal[0].find("|<none>"), std::string::npos);
    EXPECT_NE(textError.find("404"), std::string::npos);
    // On failure a text packet gives an empty string where a bytes packet gives null.
    EXPECT_EQ(textBody, "");
    // Nothing stands before the bar: the packet after the two failures reports no error.
    EXPECT_EQ(journal[1], "|beta");
}

TEST_F(PacketManagerTest, AServerWithAnUntrustedCertificateFails)
{
    // Replaces the certificate authority set in SetUp; the next test's SetUp puts the right one
    // back.
    platform::http::HttpClient::Get().SetCaFile(s_Dir->File("other.pem"));
    std::string error;
    auto p = std::make_shared<TextPacket>([&](const std::string& e, const std::string&) { error = e; });
    p->SetPath(Url("/a.txt"));
    PacketManager::Instance()->AddPacket(p);
    ASSERT_TRUE(RunQueue());
    // The wording depends on the TLS library, so the test asks just for some error text.
    EXPECT_FALSE(error.empty());
}

TEST_F(PacketManagerTest, ErrorPathEmptiesTheQueueRaisesIdleOnceAndTheQueueGoesOn)
{
    auto* q = PacketManager::Instance();
    for (const char* path : {"/a.txt", "/b.txt", "/c.txt"})
        q->AddPacket(Bytes(path, [&](const std::string&, std::string b) { journal.push_back(b); }));
    int called = 0;
    // No frame has run yet, so the three packets are still waiting. They are dropped without
    // calling their handlers, which is why the journal later holds "beta" alone. The callback runs
    // before this call returns.
    q->ResDownloadError([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(q->QueueCount(), 0u);
    EXPECT_EQ(connects, (std::vector<bool>{false}));
    // The manager is not left in a failed state: a packet added afterwards runs as usual.
    q->AddPacket(Bytes("/b.txt", [&](const std::string&, std::string b) { journal.push_back(b); }));
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (std::vector<std::string>{"beta"}));
}

TEST(PacketRequestTest, RequestKindFollowsFormAndBody)
{
    // The callback may be null because the request is built but not sent. No fixture is needed for
    // the same reason.
    BytesPacket get(nullptr);
    get.SetPath("https://h/x");
    EXPECT_EQ(get.CreateWWW().method, platform::http::Method::Get);

    BytesPacket emptyBody(nullptr);
    // An empty body counts as no body, so the request stays a GET.
    emptyBody.AddBody("");
    EXPECT_EQ(emptyBody.CreateWWW().method, platform::http::Method::Get);

    BytesPacket json(nullptr);
    json.AddBody("{\"a\":1}");
    auto r = json.CreateWWW();
    EXPECT_EQ(r.method, platform::http::Method::Post);
    // A missing body would read as an empty string here and fail the comparison.
    EXPECT_EQ(r.body.value_or(""), "{\"a\":1}");
    EXPECT_EQ(r.contentType, "application/json");

    BytesPacket header(nullptr);
    header.AddHeader("X-Key", "v");  // a header alone makes it a form POST
    auto h = header.CreateWWW();
    EXPECT_EQ(h.method, platform::http::Method::Post);
    // Stops the test before the first header is read from an empty list.
    ASSERT_EQ(h.headers.size(), 1u);
    EXPECT_EQ(h.headers[0].first, "X-Key");
}
}  // namespace
