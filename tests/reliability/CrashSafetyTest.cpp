// A process applying requests is killed at random moments; the store must always hold a whole
// record: the one after the last completed request, or the one after the request before it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "ReliabilitySupport.h"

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
