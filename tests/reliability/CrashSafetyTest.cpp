// A process applying requests is killed at random moments; the store must always hold a whole
// record: the one after the last completed request, or the one after the request before it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "MoneyLoop.h"
#include "ReliabilitySupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpsTestServer.h"

using namespace reliability;

namespace
{
// The child: a fresh game over `folder`, clearing the episode again and again and reporting
// each completed request (its count) on `out`. Never returns.
[[noreturn]] void RequestLoop(const std::string& folder, int out)
{
    StartGame(folder);
    SignInGuest();
    for (int32_t n = 1;; ++n)
    {
        if (!ClearEpisode()) _exit(3);
        if (write(out, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Reads what is there without waiting; returns the last whole count seen (or `last`).
int32_t DrainCounts(int in, int32_t last)
{
    int32_t n = 0;
    while (read(in, &n, sizeof n) == sizeof n) last = n;
    return last;
}
}  // namespace

TEST(CrashSafety, KilledMidRequestLeavesTheLastOrThePreviousRecord)
{
    // The records after 0, 1, 2, ... requests, replayed here in memory on the same rules.
    std::vector<Json> expected;
    {
        StartGame("");
        SignInGuest();
        expected.push_back(J(RecordText()));
        for (int i = 0; i < 3000; ++i)
        {
            ASSERT_TRUE(ClearEpisode());
            expected.push_back(J(RecordText()));
        }
        StopGame();
    }

    std::mt19937 dice(20240611);
    int kills = 0;
    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::TempDir dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            RequestLoop(dir.Path(), fds[1]);
        }
        close(fds[1]);

        // Wait for the first completed request, then kill at a random moment after it.
        int32_t last = 0;
        ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(dice)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the request loop ended by itself, status " << status;
        ++kills;
        last = DrainCounts(fds[0], last);
        close(fds[0]);
        ASSERT_LT(static_cast<size_t>(last) + 1, expected.size()) << "the loop ran past the replayed records";

        // The game's store opens on the file as it was left, and "user" reads whole.
        testsupport::LogCapture log;
        platform::PreferenceStore store(dir.File("prefs.sqlite"));
        EXPECT_TRUE(store.MovedAsidePath().empty()) << "the store was damaged";
        const std::string text = store.GetString("user");
        const Json saved = J(text);
        ASSERT_TRUE(saved.is_object()) << "\"user\" does not parse: " << text.substr(0, 200);
        const bool isLast = saved == expected[last];
        const bool isNext = saved == expected[last + 1];  // committed, not yet reported
        EXPECT_TRUE(isLast || isNext) << "after request " << last << " the store holds another record";
        EXPECT_FALSE(log.Contains("[ERROR!]"));
    }
    EXPECT_EQ(kills, 50);
}

// ---------------------------------------------------------------- the money paths

namespace
{
// Kills aimed at each money path in turn: the step after the report the kill waits for.
constexpr MoneyStep kTARGETS[] = {MoneyStep::StorePurchase, MoneyStep::PinPurchase, MoneyStep::Costume,
                                  MoneyStep::MissionReward, MoneyStep::CouponGrant};
constexpr int kCYCLES = 3;                              // kills land in one of the first cycles
constexpr int kREPLAYED = (kCYCLES + 1) * kMONEY_STEPS;  // steps replayed for the expected records

int ReadInt(int fd)
{
    int32_t n = -1;
    return read(fd, &n, sizeof n) == sizeof n ? n : -1;
}

void WriteInt(int fd, int32_t n)
{
    if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
}

// Store transaction ids are drawn at random and play time follows the real waits for the peer:
// both are replaced, the ids by their order of grant, so records of two runs compare.
Json Comparable(Json record)
{
    if (!record.is_object()) return record;
    record.erase("PLAY_TIME");
    if (auto it = record.find("GRANTED_TRANSACTION"); it != record.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) (*it)[i] = "T" + std::to_string(i + 1);
    return record;
}

int HeldIn(const Json& record, int code)
{
    if (!record.contains("ITEM")) return 0;
    for (const Json& i : record["ITEM"])
        if (i.value("ITEM_CODE", 0) == code) return i.value("QTY", 0);
    return 0;
}

std::vector<std::string> TextList(const Json& record, const char* field)
{
    std::vector<std::string> out;
    if (record.contains(field))
        for (const Json& v : record[field])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t LineCount(const std::string& path)
{
    std::ifstream in(path);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
}

// The coupon peer, as the service keeps its ledger.
class ServicePeer
{
public:
    ServicePeer()
    {
        std::filesystem::create_directories(m_Dir.File("peer"));
        m_KeyFile = m_Dir.File("coupon.key");
        std::ofstream(m_KeyFile) << platform::crypto::Base64Encode(*platform::crypto::RandomBytes(32)) << "\n";
        ::chmod(m_KeyFile.c_str(), 0600);
        std::ofstream(File("service.json")) << R"({"reward": {")" << kCOUPON_ITEM << R"(": )" << kCOUPON_QTY << "}}";
        m_Server = std::make_unique<testsupport::HttpsTestServer>(m_Dir.Path(), m_Dir.File("peer"),
                                                                  "http/coupon_server.py",
                                                                  std::vector<std::string>{m_KeyFile});
    }
    bool Ok() const { return m_Server->Ok(); }
    CouponPeer Peer() const { return {m_Server->Url(""), m_Server->CaFile(), m_KeyFile}; }
    std::string File(const std::string& name) const { return m_Dir.File("peer/" + name); }
    // A new ledger for the next game.
    void Clear()
    {
        for (const char* f : {"ledger.json", "received.jsonl", "answered.jsonl"}) std::filesystem::remove(File(f));
    }
    // Waits until every request the peer took in is answered (a killed client's last one too). A killed
    // client's request can still sit in the peer's queue, not yet read: on a loaded machine the peer may
    // take it in well after the kill, so the peer must stay quiet for a while, not for one glance.
    bool WaitIdle()
    {
        constexpr int kQUIET_TICKS = 25;
        int quiet = 0;
        for (int i = 0; i < 1500 && quiet < kQUIET_TICKS; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            quiet = LineCount(File("received.jsonl")) == LineCount(File("answered.jsonl")) ? quiet + 1 : 0;
        }
        return quiet >= kQUIET_TICKS;
    }
    // Coupons the service counts as given: confirmed by the game.
    size_t Confirmed() const
    {
        const Json ledger = J(ReadFile(File("ledger.json")));
        return ledger.is_object() ? ledger["confirmed"].size() : 0;
    }
    // Coupons a reward list showed that still wait for the game's confirmation (a killed game's
    // last request may open one after the next start fetched its list).
    size_t ListedUnconfirmed() const
    {
        const Json ledger = J(ReadFile(File("ledger.json")));
        size_t n = 0;
        if (ledger.is_object())
            for (auto& [user, coupons] : ledger["open"].items())
                for (auto& [coupon, reward] : coupons.items())
                    n += ledger["opened_after"].value(coupon, 0) < ledger.value("fetches", 0);
        return n;
    }

private:
    testsupport::TempDir m_Dir;
    std::string m_KeyFile;
    std::unique_ptr<testsupport::HttpsTestServer> m_Server;
};

// Runs `body` in a child process of its own (every game with the HTTP client runs in one, so no
// connection is shared across a fork); its exit status, or -1 when it was killed.
template <class F>
int InChild(F body)
{
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t KillSeed()
{
    if (const char* fixed = std::getenv("CRASH_SAFETY_SEED")) return static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10));
    return std::random_device{}();
}
}  // namespace

// A game buying, being rewarded and given coupons is killed at random moments, aimed at each money
// path in turn. What it left must be whole (the record after the last step or the one before),
// and its next start must give what was paid for or confirmed exactly once.
TEST(CrashSafety, KilledOnTheMoneyPathsLosesNoGrantAndGivesNoneTwice)
{
    ServicePeer service;
    ASSERT_TRUE(service.Ok());
    const CouponPeer peer = service.Peer();

    // The records after 0, 1, 2, ... steps and how long each step took, from an unkilled run.
    testsupport::TempDir replay;
    service.Clear();
    ASSERT_EQ(InChild([&] {
        MoneyGame game;
        if (!game.Start(replay.Path(), peer)) return 1;
        std::ofstream(replay.File("expected-0.json")) << RecordText();
        for (int n = 1; n <= kREPLAYED; ++n)
        {
            const auto begin = std::chrono::steady_clock::now();
            if (!game.Step(n)) return 10 + n;
            const auto took = std::chrono::steady_clock::now() - begin;
            std::ofstream(replay.File("expected-" + std::to_string(n) + ".json")) << RecordText();
            std::ofstream(replay.File("took-" + std::to_string(n))) << std::chrono::duration_cast<std::chrono::microseconds>(took).count();
        }
        return 0;
    }), 0) << "the money loop does not run unkilled";
    std::vector<Json> expected;
    std::map<MoneyStep, int64_t> longest;
    for (int n = 0; n <= kREPLAYED; ++n)
    {
        expected.push_back(Comparable(J(ReadFile(replay.File("expected-" + std::to_string(n) + ".json")))));
        ASSERT_TRUE(expected.back().is_object()) << "replayed record " << n;
        if (n == 0) continue;
        int64_t& t = longest[StepOf(n)];
        t = std::max<int64_t>(t, std::stoll(ReadFile(replay.File("took-" + std::to_string(n)))));
    }
    ASSERT_EQ(HeldIn(expected.back(), kCOUPON_ITEM), (kCYCLES + 1) * kCOUPON_QTY) << "every coupon was given";

    const uint32_t seed = KillSeed();
    std::cout << "[ CRASH    ] kill times drawn with CRASH_SAFETY_SEED=" << seed << std::endl;
    SCOPED_TRACE("CRASH_SAFETY_SEED=" + std::to_string(seed));
    std::mt19937 dice(seed);
    std::map<MoneyStep, int> kills, committed;
    int grantedLater = 0, confirmedLater = 0;
    int64_t couponsLater = 0;
    for (int round = 0; round < 50; ++round)
    {
        const MoneyStep target = kTARGETS[round % std::size(kTARGETS)];
        const int after = std::uniform_int_distribution<int>(0, kCYCLES - 1)(dice) * kMONEY_STEPS + static_cast<int>(target);
        // Every other wait is log-uniform, so the short ones (the request and its write) come up as
        // often as the late ones (the store's and the service's answers).
        const double longestWait = std::max<double>(20.0, static_cast<double>(longest[target]) * 1.5);
        std::uniform_real_distribution<double> uniform(0, longestWait), logUniform(std::log(10.0), std::log(longestWait));
        const auto wait = std::chrono::microseconds(static_cast<int64_t>(round % 2 ? uniform(dice) : std::exp(logUniform(dice))));
        SCOPED_TRACE("round " + std::to_string(round) + ": killed " + std::to_string(wait.count()) + " us after step " +
                     std::to_string(after));
        testsupport::TempDir dir;
        service.Clear();

        // The loop reports each completed step (0: started); it is killed `wait` after step `after`.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            MoneyGame game;
            if (!game.Start(dir.Path(), peer)) _exit(3);
            WriteInt(fds[1], 0);
            for (int n = 1;; ++n)
            {
                if (!game.Step(n)) _exit(5);
                WriteInt(fds[1], n);
            }
        }
        close(fds[1]);
        int last = -1;
        while (last < after)
        {
            const int n = ReadInt(fds[0]);
            ASSERT_GE(n, 0) << "the money loop stopped by itself";
            last = n;
        }
        std::this_thread::sleep_for(wait);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the money loop ended by itself, status " << status;
        for (int n; (n = ReadInt(fds[0])) >= 0;) last = n;
        close(fds[0]);
        ASSERT_LT(last + 2, static_cast<int>(expected.size())) << "the loop ran past the replayed records";
        ASSERT_TRUE(service.WaitIdle()) << "the peer did not finish the killed game's requests";
        const MoneyStep cut = StepOf(last + 1);
        ++kills[cut];

        // The data folder as the kill left it: a whole record, the last or the one being written.
        Json saved;
        {
            testsupport::LogCapture log;
            StartGame(dir.Path());
            EXPECT_TRUE(platform::PreferenceStore::Get().MovedAsidePath().empty()) << "the store was damaged";
            saved = J(platform::PreferenceStore::Get().GetString("user"));
            StopGame();
            EXPECT_FALSE(log.Contains("[ERROR!]"));
        }
        // Nothing is written before the first step's grant.
        const bool none = saved.is_null() && last == 0;
        ASSERT_TRUE(saved.is_object() || none) << "\"user\" does not parse";
        const bool isNext = Comparable(saved) == expected[last + 1];
        EXPECT_TRUE(Comparable(saved) == expected[last] || isNext || none)
            << "killed in the " << kMONEY_STEP_NAMES[static_cast<int>(cut)] << " after step " << last
            << ", the store holds another record: " << saved.dump().substr(0, 400);
        committed[cut] += isNext;
        const std::vector<std::string> granted = TextList(saved, "GRANTED_TRANSACTION");
        EXPECT_EQ(std::set<std::string>(granted.begin(), granted.end()).size(), granted.size())
            << "a store transaction was granted twice";
        // What the store had taken payment for but not heard confirmed, and what the service gave.
        std::vector<std::string> unconfirmed;
        for (const Json& p : J(ReadFile(StorePendingFile(dir.Path()))))
            if (p.is_object()) unconfirmed.push_back(p.value("transactionId", ""));
        for (const std::string& t : unconfirmed)
            ++(std::find(granted.begin(), granted.end(), t) == granted.end() ? grantedLater : confirmedLater);
        couponsLater += std::max<int64_t>(0, static_cast<int64_t>(service.Confirmed()) - HeldIn(saved, kCOUPON_ITEM) / kCOUPON_QTY);

        // The next start takes what the store still holds and what the service confirmed or offers.
        ASSERT_EQ(InChild([&] {
            MoneyGame game;
            return game.Restart(dir.Path(), peer) ? 0 : 1;
        }), 0) << "the next start did not settle";
        ASSERT_TRUE(service.WaitIdle());
        Json again;
        {
            StartGame(dir.Path());
            again = J(platform::PreferenceStore::Get().GetString("user"));
            StopGame();
        }
        ASSERT_TRUE(again.is_object() || none);
        // A coupon whose confirmation was not sent yet is confirmed and given by the next start.
        const bool couponGiven = cut == MoneyStep::CouponSent && Comparable(again) == expected[last + 2];
        EXPECT_TRUE(Comparable(again) == expected[last] || Comparable(again) == expected[last + 1] || couponGiven ||
                    (again.is_null() && none))
            << "after the next start the record is neither the last nor the next one: " << again.dump().substr(0, 400);
        const Json pending = J(ReadFile(StorePendingFile(dir.Path())));
        EXPECT_TRUE(!pending.is_array() || pending.empty()) << "the store still holds an unconfirmed purchase";
        const std::vector<std::string> grantedAgain = TextList(again, "GRANTED_TRANSACTION");
        EXPECT_EQ(std::set<std::string>(grantedAgain.begin(), grantedAgain.end()).size(), grantedAgain.size())
            << "a store transaction was granted twice";
        std::vector<std::string> paidFor = granted;
        paidFor.insert(paidFor.end(), unconfirmed.begin(), unconfirmed.end());
        for (const std::string& t : paidFor)
            EXPECT_NE(std::find(grantedAgain.begin(), grantedAgain.end(), t), grantedAgain.end())
                << "store transaction " << t << " was paid for and never granted";
        EXPECT_EQ(service.ListedUnconfirmed(), 0u) << "the next start left a listed coupon unconfirmed; the ledger: "
                                                   << ReadFile(service.File("ledger.json")) << "\nrequests: "
                                                   << ReadFile(service.File("received.jsonl"));
        EXPECT_EQ(static_cast<size_t>(HeldIn(again, kCOUPON_ITEM)), service.Confirmed() * kCOUPON_QTY)
            << "coupons confirmed at the service: " << service.Confirmed() << ", given: "
            << HeldIn(again, kCOUPON_ITEM) / kCOUPON_QTY;
    }
    for (int s = 0; s < kMONEY_STEPS; ++s)
        std::cout << "[ CRASH    ] " << kMONEY_STEP_NAMES[s] << ": " << kills[MoneyStep(s)] << " kills, "
                  << committed[MoneyStep(s)] << " of them after its write was committed" << std::endl;
    std::cout << "[ CRASH    ] left unconfirmed at the store: " << grantedLater << " granted by the next start, "
              << confirmedLater << " granted before and only confirmed; confirmed coupons not yet given: "
              << couponsLater << std::endl;
}
