/*
 * Turns the command line into one AppOptions value or one error message. ParseAppOptions starts
 * from the defaults, walks the arguments from left to right and stops at the first bad one. A
 * repeated option overwrites the earlier value. Nothing is kept between calls; outside input comes
 * only from the environment variables behind the default data folder.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <sstream>

namespace
{
bool ParseInt(const std::string& s, int* out)
{
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12a" leaves end on 'a' and is
    // refused. Empty text needs its own test because there end already sits on the terminator. The
    // upper bound keeps the cast to int in range and also catches the clamped result of an
    // overflow.
    if (s.empty() || *end != '\0' || v < 0 || v > 100000000) return false;
    *out = static_cast<int>(v);
    return true;
}

bool ParseDouble(const std::string& s, double* out)
{
    std::istringstream in(s);
    // The classic locale fixes the decimal point as '.', whatever the global locale says.
    in.imbue(std::locale::classic());
    double v = 0;
    // eof() holds only if the number used up all the text: "0.5" passes, "0.5s" does not.
    if (!(in >> v) || !in.eof() || v <= 0 || v > 10) return false;
    *out = v;
    return true;
}
}  // namespace

std::string AppUsage()
{
    return "usage: game [options]\n"
           "  --offscreen          draw into an off-screen surface instead of a window\n"
           "  --frames N           stop after N frames\n"
           "  --dt SECONDS         stepped clock: every frame lasts SECONDS\n"
           "  --data-dir DIR       persistent data folder (default: " +
           DefaultDataDir() +
           ")\n"
           "  --screenshot PATH    write the last frame as a PNG\n"
           "  --input FILE         play an input script (wait, tap, drag, back, shot, quit)\n"
           "  --settings FILE      settings file overriding the built-in one\n"
           "  --screen WxH         device screen size the game fits itself to (default 720x1280)\n"
           "  --frame-log FILE     write a line per frame: its start (monotonic s), the last frame's ms\n"
           "  --help               this text\n";
}

std::string DefaultDataDir()
{
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/story-game";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/story-game";
    return "story-game-data";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error)
{
    AppOptions o;
    o.dataDir = DefaultDataDir();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            // Moving i here makes the loop step over the value. The next argument is taken
            // whatever it looks like, even with leading dashes.
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames")
        {
            if (!value(&v) || !ParseInt(v, &o.frames)) return fail("--frames needs a whole number");
        }
        else if (a == "--dt")
        {
            if (!value(&v) || !ParseDouble(v, &o.dt)) return fail("--dt needs seconds between 0 and 10");
        }
        else if (a == "--data-dir")
        {
            if (!value(&o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        }
        else if (a == "--screenshot")
        {
            if (!value(&o.screenshot)) return fail("--screenshot needs a path");
        }
        else if (a == "--input")
        {
            if (!value(&o.inputScript)) return fail("--input needs a file");
        }
        else if (a == "--settings")
        {
            if (!value(&o.settings)) return fail("--settings needs a file");
        }
        else if (a == "--frame-log")
        {
            if (!value(&o.frameLog) || o.frameLog.empty()) return fail("--frame-log needs a file");
        }
        else if (a == "--screen")
        {
            size_t x = std::string::npos;
            // The tests run in order, so x is known before substr uses it. "720x1280" gives x = 3,
            // then "720" and "1280"; a second 'x' stays in the height text and fails ParseInt.
            if (!value(&v) || (x = v.find('x')) == std::string::npos || !ParseInt(v.substr(0, x), &o.screenWidth) ||
                !ParseInt(v.substr(x + 1), &o.screenHeight) || o.screenWidth < 100 || o.screenHeight < 100)
                return fail("--screen needs WIDTHxHEIGHT");
        }
        else
            return fail("unknown option " + a);
    }
    return o;
}
