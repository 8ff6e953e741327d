#pragma once
// A writer killed at a chosen moment: `writes` runs in a forked child (and never ends there),
// which is killed with SIGKILL after `delay`. True when the child died of the kill.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace prefstest
{
template <class Writes>
bool KillWriterAfter(std::chrono::milliseconds delay, Writes&& writes)
{
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0)
    {
        writes();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}
}  // namespace prefstest
