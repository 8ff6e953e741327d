#pragma once
// Opening web pages and mail. Only https links (and mailto for mail) are opened, by starting
// "xdg-open" with an argument vector: no shell sees the link.
#include <functional>
#include <string>
#include <vector>

namespace platform::device
{
// Starts a program from an argument vector; true when it was started. Tests inject a fake.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void SetLauncher(Launcher launcher);
void ResetLauncher();

// False (and logged) for a refused link or a failed start.
bool OpenURL(const std::string& url);
bool OpenMail(const std::string& mailtoLink);

// Form-style escaping: letters, digits and "-_.~" stay, a space becomes "+", the rest %XX.
std::string EscapeURL(const std::string& text);

// Collects finished launcher processes; runs once per frame after the first launch.
void ReapLaunchedProcesses();
}  // namespace platform::device
