#pragma once
// Command-line options of the game binary.
#include <optional>
#include <string>
#include <vector>

struct AppOptions
{
    bool offscreen = false;
    int frames = -1;          // stop after this many frames; -1 runs until quit
    double dt = 0;            // > 0: stepped clock with this frame time
    std::string dataDir;      // persistent data folder
    std::string screenshot;   // PNG of the last frame
    std::string inputScript;  // input script file
    std::string settings;     // settings file overriding the built-in one
    std::string frameLog;     // a line per frame: when it began, how long the one before took
    int screenWidth = 720;    // the device screen the game fits itself to
    int screenHeight = 1280;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
std::string AppUsage();
// The default persistent data folder: $XDG_DATA_HOME/story-game, else ~/.local/share/story-game.
std::string DefaultDataDir();
