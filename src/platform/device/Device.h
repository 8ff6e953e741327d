#pragma once
// Services of the device the game runs on: its folders, language, identifiers, network state,
// screen, clipboard, vibration and screenshots. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace platform::device
{
// The persistent data folder, given by the app (--data-dir); empty until set.
void SetDataFolder(const std::string& path);
const std::string& DataFolder();
// The app's read-only data (its built-in resources).
void SetAppDataFolder(const std::string& path);
const std::string& AppDataFolder();

// The device language as an English name ("Korean", "English", "ChineseSimplified", ...), or
// "Unknown" when it cannot be named. Read from LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
std::string DeviceLanguage();
// The same for one locale text such as "ko_KR.UTF-8"; exposed for tests.
std::string LanguageFromLocale(const std::string& locale);
// The English name of the device's culture, "Malay (MY)" for ms_MY; "" when there is none.
std::string CultureEnglishName();
std::string CultureNameFromLocale(const std::string& locale);

// A random identifier made once and kept in the data folder (never the machine's own id).
std::string DeviceUniqueIdentifier();
// The advertising identifier: the same kind, kept apart; Reset makes a new one.
std::string AdvertisingIdentifier();
void ResetAdvertisingIdentifier();
// A new random UUID text (version 4).
std::string NewUuid();

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};
NetworkReachability InternetReachability();
void SetInternetReachability(NetworkReachability reachability);

// Screen size in pixels (the render target unless set) and the safe area within it
// (x, y from the lower-left corner; the whole screen unless set).
Vec2 ScreenSize();
void SetScreenSize(int width, int height);  // 0, 0: follow the renderer again
Rect SafeArea();
void SetSafeArea(const Rect& area);
void ClearSafeArea();

std::string DeviceModel();
std::string PlatformName();

// The system clipboard (an in-process one when there is no window).
std::string Clipboard();
void SetClipboard(const std::string& text);

// One vibration; the desktop has no motor, so it is only logged.
void Vibrate();
// Writes the last drawn frame as a PNG; false (logged) when it cannot.
bool CaptureScreenshot(const std::string& path);

// Writes a file so that it holds either the old or the whole new content, never a part.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Forgets identifiers, overrides and the clipboard (tests).
void ResetForTests();
}  // namespace platform::device
