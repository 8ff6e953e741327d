// The game executable: parses the options, opens the window (or the off-screen surface),
// runs the frame loop and writes the last frame when asked.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "frame/Initialization.h"
#include "frame/TimeExtension.h"
#include "platform/audio/AudioSystem.h"
#include "platform/bundles/BundleCache.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Settings.h"
#include "platform/sdk/Dispatcher.h"
#include "platform/sdk/StandIn.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/Log.h"

using namespace platform;

// Exit status is 0 after a finished run or the help text, 2 for a bad option or an unusable
// settings file, input script or frame log, and 1 when the data folder, the renderer or the final
// screenshot fails.
int main(int argc, char** argv)
{
    // Skips argv[0], the program name, which the parser would refuse as an unknown option.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseAppOptions(args, &error);
    if (!parsed)
    {
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppUsage().c_str());
        return 2;
    }
    AppOptions opt = *parsed;
    if (opt.help)
    {
        std::printf("%s", AppUsage().c_str());
        return 0;
    }

    std::error_code ec;
    // With an error_code this overload reports failure instead of throwing, and a folder that
    // already exists is no error. The log file opened next lives in this folder.
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec)
    {
        std::fprintf(stderr, "cannot create the data folder %s: %s\n", opt.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    Log::SetFile(opt.dataDir + "/game.log");

    // The platform layer: the main thread, the data folder and the settings come first.
    sdk::Dispatcher::Get();
    device::SetDataFolder(opt.dataDir);
    PreferenceStore::Configure(opt.dataDir);
    bundles::BundleCache::Configure(opt.dataDir);
    // The override has to be loaded before the HTTP client takes its configuration from the
    // settings below.
    if (!opt.settings.empty() && !Settings::Get().LoadOverride(opt.settings, &error))
    {
        std::fprintf(stderr, "cannot use the settings file %s: %s\n", opt.settings.c_str(), error.c_str());
        return 2;
    }
    http::HttpClient::Get().ConfigureFromSettings();

    // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
    // when video starts, so this comes before the renderer's Init.
    if (opt.offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (opt.dt > 0) Clock::Get().SetStepped(opt.dt);

    render::RenderConfig rc;
    rc.offscreen = opt.offscreen;
    rc.width = opt.screenWidth;
    rc.height = opt.screenHeight;
    if (!render::Renderer::Get().Init(rc)) return 1;
    render::InstallFrameHooks();
    if (opt.offscreen) sdk::Placeholder::SetDrawnOffscreen(true);  // ads and store sheets wait for scripted taps
    audio::AudioConfig ac;
    // Asks the renderer rather than the option, so Init must have run by now.
    ac.silent = render::Renderer::Get().IsOffscreen();
    audio::AudioSystem::Get().Init(ac);
    Initialization::CreateFirstScene();
    // Off-screen runs without a stepped clock still advance by whole frames of 1/60 s.
    if (render::Renderer::Get().IsOffscreen() && !Clock::Get().IsStepped()) Clock::Get().SetStepped(1.0 / 60.0);

    std::optional<InputScript> script;
    if (!opt.inputScript.empty())
    {
        script = InputScript::Load(opt.inputScript, &error);
        if (!script)
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        script->onShot = [](const std::string& path) { render::Renderer::Get().SaveScreenshot(path); };
        script->onAway = [](double seconds) {
            Engine::Get().SimulateAway(seconds, [seconds] { WallClock::AddOffsetSeconds(seconds); });
        };
        // The hook holds a reference to the local script, which therefore has to outlive every
        // RunFrame call below.
        Engine::Get().AddFrameHook(FramePhase::EarlyUpdate, [&script] { script->Step(); });
    }

    std::FILE* frameLog = nullptr;
    if (!opt.frameLog.empty())
    {
        frameLog = std::fopen(opt.frameLog.c_str(), "w");
        if (!frameLog)
        {
            std::fprintf(stderr, "cannot write the frame log %s\n", opt.frameLog.c_str());
            return 2;
        }
        // Line buffering hands over each finished line, so a run that is killed still leaves its
        // log up to that point.
        std::setvbuf(frameLog, nullptr, _IOLBF, 0);
    }

    Engine& engine = Engine::Get();
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame)
    {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Each line pairs this frame's start with the time since the previous start, sleep
        // included. Frame 0 has no predecessor, so three frames give two lines; a gap of 0.02 s
        // prints as 20.000.
        if (frameLog && frame > 0)
            std::fprintf(frameLog, "%.6f %.3f\n",
                         std::chrono::duration<double>(now.time_since_epoch()).count(), dt * 1000);
        engine.RunFrame(dt);
        if (engine.QuitRequested()) break;
        // Keep to the target frame rate when vsync does not.
        if (!render::Renderer::Get().IsOffscreen())
        {
            // Measured from the start of this frame, so only the work just done counts against the
            // frame's time.
            auto spent = std::chrono::steady_clock::now() - now;
            std::this_thread::sleep_for(FrameSleep(spent, Clock::Get().TargetFrameRate()));
        }
    }
    if (frameLog) std::fclose(frameLog);
    // The picture is taken while the renderer is still up, before the teardown below.
    if (!opt.screenshot.empty() && !render::Renderer::Get().SaveScreenshot(opt.screenshot)) return 1;
    // Objects hear of the quit first and are destroyed next, while audio, renderer and preferences
    // still exist for them; SDL itself goes last.
    engine.SendQuit();
    engine.DestroyAll();
    render::RemoveFrameHooks();
    audio::AudioSystem::Get().Shutdown();
    render::Renderer::Get().Shutdown();
    PreferenceStore::Shutdown();
    SDL_Quit();
    return 0;
}
