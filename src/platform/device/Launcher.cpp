/*
 * Opens https and mailto links by handing them to a separate opener process. OpenURL and OpenMail
 * check the text, Launch puts it in an argument vector, and the current launcher, SpawnDetached
 * unless replaced, starts the program. SpawnDetached records the child's pid and, on its first
 * success, hooks ReapLaunchedProcesses into the frame loop to collect exit statuses. The launcher
 * and the pid list are shared without locks, so calls belong on one thread.
 */
#include "platform/device/Launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

extern char** environ;

namespace platform::device
{
namespace
{
std::vector<pid_t>& Children()
{
    // Allocated once and not freed, so the list stays usable while other statics are destroyed at
    // exit.
    static auto* children = new std::vector<pid_t>();
    return *children;
}

Engine::HookId g_ReapHook = 0;

bool SpawnDetached(const std::vector<std::string>& args)
{
    if (args.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers borrow from args, which must outlive the spawn call; the closing null marks the
    // end of the vector.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0)
    {
        Log::Error("cannot start " + args[0] + ": " + std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    if (!g_ReapHook) g_ReapHook = Engine::Get().AddFrameHook(FramePhase::PostUpdate, [] { ReapLaunchedProcesses(); });
    return true;
}

Launcher& CurrentLauncher()
{
    static auto* launcher = new Launcher(SpawnDetached);
    return *launcher;
}

bool HasControlCharacters(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The prefix must be lower case, since only s is folded.
bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool Launch(const std::string& link)
{
    if (!CurrentLauncher()(std::vector<std::string>{"xdg-open", link}))
    {
        Log::Error("cannot open the link: the opener did not start");
        return false;
    }
    return true;
}
}  // namespace

void SetLauncher(Launcher launcher) { CurrentLauncher() = launcher ? std::move(launcher) : Launcher(SpawnDetached); }
void ResetLauncher() { CurrentLauncher() = SpawnDetached; }

bool OpenURL(const std::string& url)
{
    // Only web pages over TLS: anything else could start a local handler.
    bool https = StartsWithNoCase(url, "https://") && url.size() > 8 && url[8] != '/';
    if (!https || HasControlCharacters(url))
    {
        Log::Warning("refused to open a link that is not an https address");
        return false;
    }
    return Launch(url);
}

bool OpenMail(const std::string& mailtoLink)
{
    if (!StartsWithNoCase(mailtoLink, "mailto:") || mailtoLink.size() <= 7 || HasControlCharacters(mailtoLink))
    {
        Log::Warning("refused to open a mail link that is not a mailto address");
        return false;
    }
    return Launch(mailtoLink);
}

std::string EscapeURL(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            // High half first: "/" is 0x2F and becomes "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void ReapLaunchedProcesses()
{
    auto& children = Children();
    for (auto it = children.begin(); it != children.end();)
    {
        int status = 0;
        // WNOHANG keeps the frame from blocking; a result of 0 means the child is still running.
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == 0)
        {
            ++it;
            continue;
        }
        // The status is filled in only when waitpid returned this pid; on an error (-1) the entry
        // is just dropped.
        if (r == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning("the link opener could not open the link (status " + std::to_string(WEXITSTATUS(status)) +
                         ")");
        it = children.erase(it);
    }
}
}  // namespace platform::device
