/*
 * Tests the coupon client from end to end: real HTTPS requests go to a local peer that decrypts
 * them, logs them to one file and replies with the answers a test has written to another. A
 * typical test writes answers, calls the manager, runs frames until the request is done, then
 * checks the callbacks, the manager's lists, the saved record and the peer's log. The key and the
 * peer are shared by the whole suite, while log, answers and settings are renewed for each test. A
 * changed host or key setting is followed by a call to Initialization, which puts it into effect.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpsTestServer.h"
#include "platform/resources/Settings.h"
#include "server/ServerFixture.h"
#include "services/ServiceManagers.h"

namespace
{
using servertest::J;
using servertest::Json;

// The real client against a local HTTPS peer that decrypts what it gets and answers as told.
class CouponService : public servertest::ServerTest
{
protected:
    // Order matters here: the directory must exist before the key file, and the key file before
    // the peer, which is given its path so that both ends share one key.
    static void SetUpTestSuite()
    {
        s_Dir = std::make_unique<testsupport::TempDir>();
        std::filesystem::create_directories(s_Dir->File("peer"));
        // A key made for this run only, readable by its owner alone.
        auto key = platform::crypto::RandomBytes(32);
        s_KeyFile = s_Dir->File("coupon.key");
        std::ofstream(s_KeyFile) << platform::crypto::Base64Encode(*key) << "\n";
        ::chmod(s_KeyFile.c_str(), 0600);
        s_Server = std::make_unique<testsupport::HttpsTestServer>(s_Dir->Path(), s_Dir->File("peer"),
                                                                  "http/coupon_server.py",
                                                                  std::vector<std::string>{s_KeyFile});
    }
    // The peer is stopped before the directory it works in is removed.
    static void TearDownTestSuite()
    {
        s_Server.reset();
        s_Dir.reset();
    }
    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_TRUE(s_Server->Ok()) << s_Server->Error();
        // The peer and its folder outlive a single test, so both files are removed to make request
        // counts start at zero and to keep old answers from being served.
        std::filesystem::remove(Peer("received.jsonl"));
        std::filesystem::remove(Peer("answers.json"));
        auto& http = platform::http::HttpClient::Get();
        // The client has to accept the peer's own certificate authority, or the HTTPS handshake
        // would fail.
        http.SetCaFile(s_Server->CaFile());
        http.SetDefaultTimeouts(20, 10);
        platform::Settings::Get().Set("COUPON.SERVICE_HOST", s_Server->Url(""));
        platform::Settings::Get().Set("COUPON.KEY_FILE", s_KeyFile);
        // Has to follow the two settings, because it loads the key that HasKey then reports.
        Coupon()->Initialization();
        ASSERT_TRUE(Coupon()->HasKey());
        SignInGuest();
    }
    // AbortAll comes first so that no late answer reaches the state being cleared. The manager is
    // a singleton, so its lists are emptied by hand, and Initialization runs after Reload to make
    // it drop this test's host and key.
    void TearDown() override
    {
        platform::http::HttpClient::Get().AbortAll();
        platform::http::HttpClient::Get().SetCaFile("");
        platform::Settings::Get().Reload();
        Coupon()->needConfirm = false;
        Coupon()->couponList.clear();
        Coupon()->itemCode.clear();
        Coupon()->itemCount.clear();
        Coupon()->Initialization();
        ServerTest::TearDown();
    }
    static CouponManager* Coupon() { return CouponManager::Instance(); }
    static std::string Peer(const std::string& name) { return s_Dir->File("peer/" + name); }
    // An array is served in order, one entry per request, and a newly written one starts at its
    // first entry. An object instead gives each request path its own array.
    static void Answers(const Json& list) { std::ofstream(Peer("answers.json")) << list.dump(); }
    // Reads the whole log anew on each call, one JSON object per line, so the size is the number
    // of requests since SetUp. While the file does not exist yet, the result is empty.
    static std::vector<Json> Received()
    {
        std::vector<Json> out;
        std::ifstream in(Peer("received.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(J(line));
        return out;
    }
    // Runs frames (with real waits for the peer) until `done` holds, at most ten seconds.
    void WaitFor(const std::function<bool()>& done)
    {
        // Returning does not mean that `done` held: on a timeout the loop simply ends, and the
        // caller's own check has to fail. The two extra frames give work started by the answer a
        // chance to run.
        for (int i = 0; i < 1000 && !done(); ++i)
        {
            platform::http::HttpClient::Get().WaitForActivity(10);
            Frames(1);
        }
        Frames(2);
    }
    // Until the peer has seen `requests` requests in all and every answer is in.
    void Wait(size_t requests)
    {
        // Both halves are needed: the active count is also zero before a request has started, and
        // the peer can log a request before the client has its answer.
        WaitFor([&] { return Received().size() >= requests && platform::http::HttpClient::Get().ActiveCount() == 0; });
    }
    // "success", "failure" or "" (neither ran).
    std::string FetchRewards()
    {
        // Appending instead of assigning makes a second callback visible: if both ran, the text
        // would be "successfailure", which matches no expectation. An empty text means the wait
        // timed out.
        std::string got;
        Coupon()->GetRewardList("device", [&] { got += "success"; }, [&] { got += "failure"; });
        WaitFor([&] { return !got.empty(); });
        return got;
    }

    static inline std::unique_ptr<testsupport::TempDir> s_Dir;
    static inline std::unique_ptr<testsupport::HttpsTestServer> s_Server;
    // Path of the good key. SetUp puts it back into the settings, so a test may point them at
    // another file.
    static inline std::string s_KeyFile;
};

TEST_F(CouponService, RequestsAreSealedWithAFreshIvInTheServicesWireFormat)
{
    std::string got;
    Coupon()->Regist("device-1", "GUEST", "", 1, [&] { got += "registered "; }, [&] { got += "failed "; });
    WaitFor([&] { return !got.empty(); });
    // Written only after the registration is done, so the single entry goes to the reward list
    // request.
    Answers(Json::array({Json{{"result", 200}}}));
    got += FetchRewards();
    EXPECT_EQ(got, "registered success") << "a result other than 100 still answers success";
    EXPECT_FALSE(Coupon()->needConfirm);

    auto seen = Received();
    ASSERT_EQ(seen.size(), 2u);
    for (const Json& r : seen)
    {
        EXPECT_FALSE(r.contains("error")) << r.dump();
        // The form has one field, `data`, whose envelope holds just the IV and the sealed value;
        // `body_text` below is what the peer got by decrypting it.
        EXPECT_EQ(r["fields"], Json::array({"data"}));
        EXPECT_EQ(r["envelope_keys"], Json::array({"iv", "value"}));
    }
    EXPECT_EQ(seen[0]["path"], "/api/corvinths/user/regist");
    // The empty nickname passed above goes out as null, not as "". The whole text is compared, so
    // the order of the keys counts too.
    EXPECT_EQ(seen[0]["body_text"], R"({"userid":"device-1","userType":"GUEST","server":1,"nickname":null})");
    EXPECT_EQ(seen[1]["path"], "/api/corvinths/coupon/get_reward_list");
    EXPECT_EQ(seen[1]["body_text"], R"({"userid":"device"})");
    // Under one key, a repeated IV would let equal bodies show up as equal sealed text.
    EXPECT_NE(seen[0]["iv"], seen[1]["iv"]) << "every request draws its own IV";
}

// A fetched list is summed per item, confirmed, and the rewards land in the saved record.
TEST_F(CouponService, RewardsAreSummedConfirmedAndSaved)
{
    const int before200 = Held(200), before201 = Held(201);
    Answers(Json::array({Json{{"result", 100}, {"rewards", {{"12", {{"200", 50}, {"201", 3}}}, {"13", {{"200", 5}}}}}},
                         Json{{"result", 100}}}));
    EXPECT_EQ(FetchRewards(), "success");
    // Coupon 12 gives 50 of item 200 and 3 of item 201, and coupon 13 gives 5 more of item 200.
    // Equal codes are added, 50 + 5 = 55, and itemCode and itemCount stay matched by position.
    EXPECT_EQ(Coupon()->couponList, (std::vector<int>{12, 13}));
    EXPECT_EQ(Coupon()->itemCode, (std::vector<int>{200, 201}));
    EXPECT_EQ(Coupon()->itemCount, (std::vector<int>{55, 3}));
    ASSERT_TRUE(Coupon()->needConfirm);

    // The queue's second entry, result 100, answers this request. It is that answer which adds the
    // items, clears needConfirm and empties the list; no callback is needed for it.
    Coupon()->ConfirmReward(nullptr);
    Wait(2);
    EXPECT_FALSE(Coupon()->needConfirm);
    EXPECT_TRUE(Coupon()->couponList.empty());
    EXPECT_EQ(Held(200), before200 + 55);
    EXPECT_EQ(Held(201), before201 + 3);
    EXPECT_EQ(SavedItem(Saved(), 200), before200 + 55) << "kept in the saved record";
    auto seen = Received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]["path"], "/api/corvinths/coupon/confirm_reward");
    // The list travels as text, "[12,13]", inside the JSON body and not as a JSON array.
    EXPECT_EQ(J(seen[1]["body_text"].get<std::string>())["couponList"], "[12,13]");
}

// The confirmation's answer is lost (the game stops, the line fails): the coupon is kept in the
// record as sent, and what the service says next (its reward list at the next start, or its
// answer to the lobby's second confirmation) tells whether it took the coupon.
TEST_F(CouponService, AConfirmationCutOffIsSettledByWhatTheServiceSaysNext)
{
    const Json list = {{"12", {{"200", 50}}}};
    struct Case
    {
        const char* name;
        bool restart;        // the next start's reward list, else a second confirmation in this run
        Json next;           // that list's rewards, or the second confirmation's answer
        bool givenThen;      // given by that answer
    };
    const Case cases[] = {
        {"next start, no longer listed", true, Json::object(), true},
        {"next start, still listed", true, list, false},
        {"confirmed again, already received", false, Json{{"result", -8}}, true},
        {"confirmed again, expired", false, Json{{"result", -9}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Coupon()->needConfirm = false;
        // Read again for each case, since the case before may have added 50.
        const int before = Held(200);
        // Status 503 leaves open whether the service took the coupon. The client must therefore
        // neither give the reward nor forget it, and keeps coupon 12 under PENDING_COUPON.
        Answers(Json{{"/api/corvinths/coupon/get_reward_list", Json::array({Json{{"result", 100}, {"rewards", list}}})},
                     {"/api/corvinths/coupon/confirm_reward", Json::array({Json{{"status", 503}}})}});
        ASSERT_EQ(FetchRewards(), "success");
        Coupon()->ConfirmReward(nullptr);
        Wait(Received().size() + 1);
        EXPECT_EQ(SavedItem(Saved(), 200), before) << "nothing is given before the service confirms";
        ASSERT_EQ(Saved()["PENDING_COUPON"].size(), 1u);
        EXPECT_EQ(Saved()["PENDING_COUPON"][0]["COUPON"], 12);

        if (c.restart)
        {
            SignInGuest();  // the record as saved
            Coupon()->needConfirm = false;
            Answers(Json::array({Json{{"result", 100}, {"rewards", c.next}}}));
            ASSERT_EQ(FetchRewards(), "success");
            // A coupon that is still listed was not taken, so it has to be confirmed again. One
            // that is gone from the list was taken, and its kept reward is given now.
            EXPECT_EQ(Coupon()->needConfirm, !c.givenThen);
        }
        else
        {
            // Result -8 means the coupon was already received, so the kept reward is due; -9 means
            // it has expired, so nothing is given.
            Answers(Json::array({c.next}));
            Coupon()->ConfirmReward(nullptr);
            Wait(Received().size() + 1);
        }
        EXPECT_EQ(SavedItem(Saved(), 200), before + (c.givenThen ? 50 : 0));
        // Whatever the outcome, the pending entry is gone once the service has spoken; if it
        // stayed, a later answer could give the same coupon again.
        EXPECT_TRUE(Saved()["PENDING_COUPON"].empty());
        // The coupon that was still listed now goes through an ordinary confirmation, answered
        // with 100, and only then adds its 50.
        if (c.restart && !c.givenThen)
        {
            Answers(Json::array({Json{{"result", 100}}}));
            Coupon()->ConfirmReward(nullptr);
            Wait(Received().size() + 1);
            EXPECT_EQ(SavedItem(Saved(), 200), before + 50) << "given once, when confirmed";
        }
        // A later list without the coupon gives nothing more.
        Answers(Json::array({Json{{"result", 100}, {"rewards", Json::object()}}}));
        ASSERT_EQ(FetchRewards(), "success");
        // Three cases end at 50 and only the expired one at 0. For "still listed" givenThen is
        // false, so it is `restart` that makes the expected value 50.
        EXPECT_EQ(SavedItem(Saved(), 200) - before, c.givenThen || c.restart ? 50 : 0);
    }
}

TEST_F(CouponService, AConfirmationTheServiceRefusesGrantsNothing)
{
    const int before = Held(200);
    // Writes the record out first, so that the saved count can be compared with the held one at
    // the end.
    Data()->SaveUserDataLocal();
    // Unlike a 503, result -4 is a definite refusal, so no pending entry is kept to be settled
    // later.
    Answers(Json::array({Json{{"result", 100}, {"rewards", {{"12", {{"200", 50}}}}}}, Json{{"result", -4}}}));
    ASSERT_EQ(FetchRewards(), "success");
    Coupon()->ConfirmReward([] { ADD_FAILURE() << "nothing to show"; });
    Wait(2);
    EXPECT_EQ(Held(200), before);
    EXPECT_EQ(SavedItem(Saved(), 200), before);
    EXPECT_TRUE(Saved()["PENDING_COUPON"].empty()) << "a refused coupon is not given at the next start";
    EXPECT_TRUE(Coupon()->needConfirm) << "the next lobby visit asks again";
}

// Every way a reward-list answer can go wrong ends in the failure callback and leaves the lists.
TEST_F(CouponService, BrokenRewardListAnswersReachTheFailureCallback)
{
    struct Case
    {
        const char* name;
        Json answer;
    };
    const Case cases[] = {
        {"HTTP 500", Json{{"status", 500}}},
        {"dropped connection", Json{{"drop", true}}},
        {"garbled envelope", Json{{"result", 100}, {"garbled", true}}},
        {"unknown item", Json{{"result", 100}, {"rewards", {{"12", {{"99999", 1}}}}}}},
        {"quantity 0", Json{{"result", 100}, {"rewards", {{"12", {{"200", 0}}}}}}},
        {"quantity above the cap", Json{{"result", 100}, {"rewards", {{"12", {{"200", 1000001}}}}}}},
        {"not a list", Json{{"result", 100}, {"rewards", Json::array({1, 2})}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No answer in the table names coupon 7, so a client that touched its lists before it had
        // checked the whole answer would be caught here.
        Coupon()->couponList = {7};
        Coupon()->needConfirm = true;
        Answers(Json::array({c.answer}));
        EXPECT_EQ(FetchRewards(), "failure");
        EXPECT_EQ(Coupon()->couponList, std::vector<int>{7});
        EXPECT_TRUE(Coupon()->needConfirm);
    }
}

TEST_F(CouponService, WithoutAUsableKeyNothingIsSent)
{
    struct Case
    {
        const char* name;
        std::string text;
        // Mode 0 means that no file is created at all.
        mode_t mode;
    };
    // A well-formed 32-byte key, so the first case fails for its file mode alone: 0644 lets others
    // read it. The second case is valid Base64 too, but holds only 16 bytes.
    const std::string good = platform::crypto::Base64Encode(*platform::crypto::RandomBytes(32));
    const Case cases[] = {
        {"readable by others", good, 0644},
        {"too short", platform::crypto::Base64Encode(*platform::crypto::RandomBytes(16)), 0600},
        {"not Base64", "not a key at all", 0600},
        {"missing", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One path per case, so no case finds the file or the mode of another.
        const std::string path = s_Dir->File(std::string("key-") + std::to_string(&c - cases));
        if (c.mode)
        {
            std::ofstream(path) << c.text;
            ::chmod(path.c_str(), c.mode);
        }
        platform::Settings::Get().Set("COUPON.KEY_FILE", path);
        Coupon()->Initialization();
        EXPECT_FALSE(Coupon()->HasKey());
        EXPECT_EQ(FetchRewards(), "failure");
        std::string reg;
        Coupon()->Regist("d", "GUEST", "", 1, [&] { reg = "success"; }, [&] { reg = "failure"; });
        // Checked with no wait in between: without a key, Regist answers failure before it
        // returns.
        EXPECT_EQ(reg, "failure");
    }
    EXPECT_TRUE(Received().empty());

    // No host at all (the demo): both answer success at once, without a request.
    platform::Settings::Get().Set("COUPON.SERVICE_HOST", "");
    // The key setting still names the missing file, so this also shows that without a host the
    // lack of a key is not a failure.
    Coupon()->Initialization();
    EXPECT_EQ(FetchRewards(), "success");
    EXPECT_TRUE(Received().empty());
}

TEST_F(CouponService, PurchaseLogs)
{
    Coupon()->SendPurchase("pin_pack_300", 4.99, true, "GPA.1234", "");
    Wait(1);
    Coupon()->SendPurchase("pin_pack_300", 1200.7, false, "", "UserCancelled");
    Wait(2);
    Coupon()->SendPurchase("no.such.product", 1, true, "x", "");
    // No third request should come, so this wait runs through all its turns. That gives an
    // unwanted log time to arrive before the count is checked.
    Wait(3);
    auto seen = Received();
    ASSERT_EQ(seen.size(), 2u) << "no log for a product without a shop row";
    Json ok = J(seen[0]["body_text"].get<std::string>());
    Json failed = J(seen[1]["body_text"].get<std::string>());
    EXPECT_EQ(seen[0]["path"], "/api/corvinths/log/billing");
    std::vector<std::string> keys;
    // Key order is compared as well; the expected list is not alphabetical, so it depends on a
    // Json type that keeps the order of the text.
    for (auto& [k, v] : ok.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "country", "itemcode", "cashAmount", "market", "insertDate",
                                              "receiptNo", "state"}));
    EXPECT_EQ(ok["itemcode"], "pin_pack_300");
    // The amount is cut to a whole number, not rounded: 4.99 becomes 4, and 1200.7 becomes 1200 in
    // the failed log.
    EXPECT_EQ(ok["cashAmount"], 4);
    EXPECT_EQ(ok["receiptNo"], "GPA.1234");
    EXPECT_EQ(ok["state"], 1);
    EXPECT_EQ(ok["market"], 2);
    // Only the length is checked, because the value depends on when the test runs.
    EXPECT_EQ(ok["insertDate"].get<std::string>().size(), 19u);
    EXPECT_EQ(failed["cashAmount"], 1200);
    EXPECT_TRUE(failed["receiptNo"].is_number_integer()) << "0 as a number, not text";
    EXPECT_EQ(failed["receiptNo"], 0);
    // A purchase that went through has state 1 and a failed one has state 2. Only the failed log
    // carries stateText, which is why the key list above does not have it.
    EXPECT_EQ(failed["state"], 2);
    EXPECT_EQ(failed["stateText"], "UserCancelled");
}

// A plain TEST is enough, since both functions are static and need neither the peer nor a
// signed-in player.
TEST(CouponRules, CountryCodesAndRewardLists)
{
    struct Case
    {
        const char* language;
        const char* code;
    };
    // Finnish, "Unknown" and the empty name all fall back to KR, so a caller gets a usable code
    // even for a language without its own entry.
    for (const Case& c : {Case{"English", "US"}, Case{"Korean", "KR"}, Case{"ChineseTraditional", "TW"},
                          Case{"ChineseSimplified", "CN"}, Case{"Swedish", "SE"}, Case{"Hindi", "IN"},
                          Case{"Finnish", "KR"}, Case{"Unknown", "KR"}, Case{"", "KR"}})
        EXPECT_EQ(CouponManager::GetCountryCode(c.language), c.code) << c.language;

    // Codes and counts are paired by position, so lists of different lengths give no result, and
    // neither do two empty ones. From {200, 201} and {5, 6}, the second entry is item 201 with
    // quantity 6.
    EXPECT_FALSE(CouponManager::MakeRewardList({}, {}));
    EXPECT_FALSE(CouponManager::MakeRewardList({200, 201}, {1}));
    auto list = CouponManager::MakeRewardList({200, 201}, {5, 6});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].ITEM_CODE, 201);
    EXPECT_EQ((*list)[1].QTY, 6);
}
}  // namespace
