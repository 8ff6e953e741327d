/*
 * Answers questions about the machine and the app's surroundings: folders, language, identifiers,
 * screen, clipboard and network state. Nearly everything settable lives in one State object
 * reached through S(), and the setters override or stand in for what would otherwise come from the
 * renderer or SDL. Language queries run from the environment through CurrentLocale and ParseLocale
 * to the Languages table. The two identifiers go through KeptId, which reads them from the data
 * folder or makes them and stores them with WriteFileAtomically, so SetDataFolder should run
 * before they are first asked for.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>

#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"

namespace platform::device
{
namespace
{
// Values shared by the functions below. An empty identifier means not loaded yet, a screen size of
// 0 means not set, and an empty safeArea means the whole screen.
struct State
{
    std::string dataFolder;
#ifdef GAME_SOURCE_DIR
    std::string appDataFolder = std::string(GAME_SOURCE_DIR) + "/resources";
#else
    // A relative path, so it is resolved against the working directory of the process.
    std::string appDataFolder = "resources";
#endif
    std::string deviceId, adId;
    // Nothing here probes the network; this is simply the last value given to
    // SetInternetReachability.
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int screenW = 0, screenH = 0;
    std::optional<Rect> safeArea;
    std::string clipboard;
};

// The object is made on first use and deliberately never deleted, so it can still be used by
// destructors of static objects at exit.
State& S()
{
    static State* s = new State();
    return *s;
}

struct Lang
{
    const char* english;  // culture English name of the language
    const char* device;   // device-language name, or null when the device list cannot name it
};

// Keys are lower-case codes, matching what ParseLocale produces. Older codes sit beside the
// current ones, such as iw with he and in with id, so either spelling finds the same language.
const std::map<std::string, Lang>& Languages()
{
    static const std::map<std::string, Lang> table = {
        {"af", {"Afrikaans", "Afrikaans"}}, {"ar", {"Arabic", "Arabic"}}, {"eu", {"Basque", "Basque"}},
        {"be", {"Belarusian", "Belarusian"}}, {"bg", {"Bulgarian", "Bulgarian"}}, {"ca", {"Catalan", "Catalan"}},
        {"cs", {"Czech", "Czech"}}, {"da", {"Danish", "Danish"}}, {"nl", {"Dutch", "Dutch"}},
        {"en", {"English", "English"}}, {"et", {"Estonian", "Estonian"}}, {"fo", {"Faroese", "Faroese"}},
        {"fi", {"Finnish", "Finnish"}}, {"fr", {"French", "French"}}, {"de", {"German", "German"}},
        {"el", {"Greek", "Greek"}}, {"he", {"Hebrew", "Hebrew"}}, {"iw", {"Hebrew", "Hebrew"}},
        {"hu", {"Hungarian", "Hungarian"}}, {"is", {"Icelandic", "Icelandic"}},
        {"id", {"Indonesian", "Indonesian"}}, {"in", {"Indonesian", "Indonesian"}},
        {"it", {"Italian", "Italian"}}, {"ja", {"Japanese", "Japanese"}}, {"ko", {"Korean", "Korean"}},
        {"lv", {"Latvian", "Latvian"}}, {"lt", {"Lithuanian", "Lithuanian"}},
        {"nb", {"Norwegian", "Norwegian"}}, {"nn", {"Norwegian", "Norwegian"}}, {"no", {"Norwegian", "Norwegian"}},
        {"pl", {"Polish", "Polish"}}, {"pt", {"Portuguese", "Portuguese"}}, {"ro", {"Romanian", "Romanian"}},
        {"ru", {"Russian", "Russian"}}, {"sk", {"Slovak", "Slovak"}}, {"sl", {"Slovenian", "Slovenian"}},
        {"es", {"Spanish", "Spanish"}}, {"sv", {"Swedish", "Swedish"}}, {"th", {"Thai", "Thai"}},
        {"tr", {"Turkish", "Turkish"}}, {"uk", {"Ukrainian", "Ukrainian"}}, {"vi", {"Vietnamese", "Vietnamese"}},
        {"hi", {"Hindi", "Hindi"}}, {"zh", {"Chinese", "ChineseSimplified"}},
        // Languages the device list cannot name: "Unknown", the culture name still tells them.
        {"sq", {"Albanian", nullptr}}, {"am", {"Amharic", nullptr}}, {"hy", {"Armenian", nullptr}},
        {"as", {"Assamese", nullptr}}, {"az", {"Azerbaijani", nullptr}}, {"bn", {"Bangla", nullptr}},
        {"bs", {"Bosnian", nullptr}}, {"hr", {"Croatian", nullptr}}, {"fil", {"Filipino", nullptr}},
        {"gl", {"Galician", nullptr}}, {"ha", {"Hausa", nullptr}}, {"haw", {"Hawaiian", nullptr}},
        {"ga", {"Irish", nullptr}}, {"kl", {"Kalaallisut", nullptr}}, {"kk", {"Kazakh", nullptr}},
        {"km", {"Khmer", nullptr}}, {"ky", {"Kyrgyz", nullptr}}, {"mk", {"Macedonian", nullptr}},
        {"ms", {"Malay", nullptr}}, {"mn", {"Mongolian", nullptr}}, {"ne", {"Nepali", nullptr}},
        {"om", {"Oromo", nullptr}}, {"ps", {"Pashto", nullptr}}, {"fa", {"Persian", nullptr}},
        {"rm", {"Romansh", nullptr}}, {"sr", {"Serbian", nullptr}}, {"si", {"Sinhala", nullptr}},
        {"so", {"Somali", nullptr}}, {"bo", {"Tibetan", nullptr}}, {"ti", {"Tigrinya", nullptr}},
        {"tk", {"Turkmen", nullptr}}, {"ur", {"Urdu", nullptr}}, {"uz", {"Uzbek", nullptr}},
        {"cy", {"Welsh", nullptr}}, {"yo", {"Yoruba", nullptr}},
    };
    return table;
}

// The parts of a locale name as ParseLocale splits them; a part that was not given stays empty.
struct Locale
{
    std::string language, region, script;
};

// "ko_KR.UTF-8", "zh-Hant-TW", "sr_RS@latin" -> parts; empty language for "C", "POSIX" or junk.
Locale ParseLocale(const std::string& text)
{
    Locale out;
    // Drops the encoding and the modifier, so "sr_RS@latin" continues as "sr_RS" and leaves no
    // script behind.
    std::string s = text.substr(0, text.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s)
    {
        if (c == '_' || c == '-')
        {
            parts.push_back(cur);
            cur.clear();
        }
        else
            cur += c;
    }
    parts.push_back(cur);
    if (parts.empty()) return out;
    std::string lang;
    for (char c : parts[0]) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C" fails on its length of one and "POSIX" on its length of five. The early return leaves
    // `language` empty, which callers read as no usable locale.
    if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix") return out;
    for (char c : lang)
        if (!std::isalpha(static_cast<unsigned char>(c))) return out;
    out.language = lang;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        std::string p = parts[i];
        // Length tells the parts apart: four characters are a script, and the first other
        // non-empty part is the region. "zh-Hant-TW" gives zh, Hant and TW; "es-419" gives the
        // region 419. Later parts do not replace the region.
        if (p.size() == 4)
            out.script = p;
        else if (!p.empty() && out.region.empty())
        {
            for (auto& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.region = p;
        }
    }
    return out;
}

// Returns the first setting that is present and not empty, with LANGUAGE ahead of the LC_
// variables and LANG. An empty result ends as "Unknown" in DeviceLanguage and as "" in
// CultureEnglishName.
std::string CurrentLocale()
{
    if (const char* l = std::getenv("LANGUAGE"); l && *l)
    {
        std::string first(l);
        // LANGUAGE is a list in order of preference, so "de:en" gives "de". If the first item is
        // empty, the search goes on with the variables below.
        first = first.substr(0, first.find(':'));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

// Trailing white space is cut because KeptId stores a newline after the identifier, and
// LooksLikeUuid insists on exactly 36 characters. No value means the file could not be opened; an
// empty file gives an empty string.
std::optional<std::string> ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// Checks the shape only: dashes at places 8, 13, 18 and 23, and hexadecimal digits of either case
// elsewhere. The version digit is not looked at.
bool LooksLikeUuid(const std::string& s)
{
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i)
    {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// The identifier kept in `file` of the data folder, made on first use.
std::string KeptId(std::string* cache, const char* file, const char* what)
{
    // `cache` points at the matching field of State, so the file is read at most once until that
    // field is cleared.
    if (!cache->empty()) return *cache;
    const std::string& folder = S().dataFolder;
    // With nowhere to store it, the identifier lives in memory only. A later SetDataFolder with a
    // real path clears it, and the next call then reads or creates the kept one.
    if (folder.empty())
    {
        Log::Warning(std::string("no data folder yet: the ") + what + " is not kept");
        *cache = NewUuid();
        return *cache;
    }
    std::string path = folder + "/" + file;
    if (auto text = ReadSmallFile(path))
    {
        // A missing file passes silently to the creation below, as on first use. A file that can
        // be read but has the wrong shape is warned about and then overwritten.
        if (LooksLikeUuid(*text))
        {
            *cache = *text;
            return *cache;
        }
        Log::Warning(std::string("the kept ") + what + " is damaged: a new one is made");
    }
    *cache = NewUuid();
    std::string error;
    // A failed write is logged but the new identifier is still returned. It holds for this run,
    // and the next run will make another if the file is still missing.
    if (!WriteFileAtomically(path, *cache + "\n", &error))
        Log::Error(std::string("cannot keep the ") + what + ": " + error);
    return *cache;
}
}  // namespace

void SetDataFolder(const std::string& path)
{
    // The identifiers belong to the folder they were read from, so a different folder must drop
    // them. Setting the same path again keeps them.
    if (S().dataFolder != path)
    {
        S().deviceId.clear();
        S().adId.clear();
    }
    S().dataFolder = path;
}
const std::string& DataFolder() { return S().dataFolder; }
void SetAppDataFolder(const std::string& path) { S().appDataFolder = path; }
const std::string& AppDataFolder() { return S().appDataFolder; }

// Maps a locale to the device-language name: "ko_KR.UTF-8" gives "Korean". A locale without a
// usable language, an unlisted code and a table entry without a device name all give "Unknown".
std::string LanguageFromLocale(const std::string& locale)
{
    Locale l = ParseLocale(locale);
    if (l.language.empty()) return "Unknown";
    // Chinese is settled before the table lookup because the language code alone cannot tell the
    // two written forms apart. "zh_TW" gives ChineseTraditional, while plain "zh" gives
    // ChineseSimplified.
    if (l.language == "zh")
    {
        bool traditional = l.script == "Hant" || l.region == "TW" || l.region == "HK" || l.region == "MO";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    auto it = Languages().find(l.language);
    if (it == Languages().end() || !it->second.device) return "Unknown";
    return it->second.device;
}

std::string DeviceLanguage() { return LanguageFromLocale(CurrentLocale()); }

// Unlike LanguageFromLocale, this also names languages without a device name, and falls back to
// the bare code for those not listed. "sr_RS" gives "Serbian (RS)" and "eo" gives "eo".
std::string CultureNameFromLocale(const std::string& locale)
{
    Locale l = ParseLocale(locale);
    if (l.language.empty()) return "";
    auto it = Languages().find(l.language);
    std::string name = it != Languages().end() ? it->second.english : l.language;
    if (!l.region.empty()) name += " (" + l.region + ")";
    return name;
}

std::string CultureEnglishName() { return CultureNameFromLocale(CurrentLocale()); }

std::string NewUuid()
{
    unsigned char b[16];
    // If OpenSSL cannot deliver random bytes, std::random_device fills the array, so the function
    // has no failure result for callers to handle.
    if (RAND_bytes(b, sizeof b) != 1)
    {
        std::random_device rd;
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    // Sets the version to 4 and the variant bits to 10, as a random UUID requires. A byte 6 of
    // 0xab becomes 0x4b, and a byte 8 of 0xff becomes 0xbf; the other 122 bits stay random.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // 32 digits, 4 dashes and the terminating zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

std::string DeviceUniqueIdentifier() { return KeptId(&S().deviceId, "device_id", "device identifier"); }
// Stored in a file of its own, so resetting it leaves the device identifier as it was.
std::string AdvertisingIdentifier() { return KeptId(&S().adId, "advertising_id", "advertising identifier"); }

// Both copies have to go: with only the memory cleared, KeptId would read the old value back from
// the file. The new identifier is made when AdvertisingIdentifier is next called.
void ResetAdvertisingIdentifier()
{
    S().adId.clear();
    if (!S().dataFolder.empty())
    {
        std::error_code ec;
        std::filesystem::remove(S().dataFolder + "/advertising_id", ec);
    }
}

NetworkReachability InternetReachability() { return S().reachability; }
void SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

// A size from SetScreenSize wins, but only when both sides are positive, so SetScreenSize(0, 0)
// hands the answer back to the renderer. Until the renderer is ready, a portrait size of 720 by
// 1280 is returned, so callers never get a zero size from this fallback.
Vec2 ScreenSize()
{
    if (S().screenW > 0 && S().screenH > 0)
        return {static_cast<float>(S().screenW), static_cast<float>(S().screenH)};
    auto& r = render::Renderer::Get();
    if (r.IsReady()) return {static_cast<float>(r.Width()), static_cast<float>(r.Height())};
    return {720, 1280};
}

void SetScreenSize(int width, int height)
{
    S().screenW = width;
    S().screenH = height;
}

// Without an explicit area the whole screen is worked out anew on each call, so it follows later
// changes of ScreenSize.
Rect SafeArea()
{
    if (S().safeArea) return *S().safeArea;
    Vec2 size = ScreenSize();
    return {0, 0, size.x, size.y};
}
void SetSafeArea(const Rect& area) { S().safeArea = area; }
void ClearSafeArea() { S().safeArea.reset(); }

// Joins the kernel name and the machine type, for example "Desktop Linux x86_64".
std::string DeviceModel()
{
    utsname u{};
    if (uname(&u) != 0) return "Desktop";
    return std::string("Desktop ") + u.sysname + " " + u.machine;
}

std::string PlatformName() { return "Linux"; }

std::string Clipboard()
{
    // SDL's clipboard needs its video part running. Without it, as in a run with no window, the
    // text last given to SetClipboard is returned instead.
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        if (!SDL_HasClipboardText()) return "";
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocates the text for the caller, so it is copied first and then released with
        // SDL_free, not free.
        SDL_free(text);
        return out;
    }
    return S().clipboard;
}

void SetClipboard(const std::string& text)
{
    // Kept in memory first, whatever SDL answers, so the text is there for Clipboard when video is
    // not running.
    S().clipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("the system clipboard is not available: ") + SDL_GetError());
}

void Vibrate() { Log::Info("vibrate (no vibration motor on this device)"); }

bool CaptureScreenshot(const std::string& path)
{
    auto& r = render::Renderer::Get();
    // The renderer must be ready before an image can be saved; the two failures are logged with
    // different texts because both return the same false.
    if (!r.IsReady())
    {
        Log::Error("cannot take a screenshot: nothing is drawn yet");
        return false;
    }
    if (!r.SaveScreenshot(path))
    {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

// Writes a complete temporary file and then renames it over the target, so a reader finds either
// the old contents or the new ones, never a half-written file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::filesystem::path target(path);
    std::error_code ec;
    // The error is not tested here; if the folder is missing after this, the fopen below fails and
    // reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Placed next to the target because a rename cannot cross file systems. The process id keeps
    // two processes that write the same file from sharing a temporary one.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot create " + tmp);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before `&& ok` so that it runs even after an earlier failure; in the other
    // order a failed write would skip fclose and leak the file.
    ok = std::fflush(f) == 0 && ok;
    // Pushes the data to the disk before the rename. Otherwise a power loss could leave the new
    // name pointing at data that was never stored.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        std::filesystem::remove(tmp, ec);
        return fail("cannot write " + tmp);
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec)
    {
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace " + path + ": " + ec.message());
    }
    return true;
}

// Both folders stay as set, and files on disk are not touched. An identifier already kept in the
// data folder is therefore read back unchanged on the next call.
void ResetForTests()
{
    auto& s = S();
    s.deviceId.clear();
    s.adId.clear();
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s.screenW = s.screenH = 0;
    s.safeArea.reset();
    s.clipboard.clear();
}
}  // namespace platform::device
