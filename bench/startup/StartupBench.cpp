// Start-up to the interactive title, off-screen with a stepped clock and the bundle cache filled
// by a first run, against reading and parsing every JSON file that start-up loads. Each start-up
// runs in a forked process, so nothing a previous run loaded is still in memory.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/BundleManager.h"
#include "frame/GameManager.h"
#include "frame/Initialization.h"
#include "frame/UIBundle.h"
#include "frame/UINetworkLoading.h"
#include "platform/audio/AudioSystem.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Dispatcher.h"
#include "shell/UITitle.h"

namespace fs = std::filesystem;

// ---- what start-up reads: files opened by name, and assets taken out of bundles

namespace
{
bool g_Recording = false;
std::set<std::string>& JsonFiles()
{
    static std::set<std::string> files;
    return files;
}
std::set<std::string>& BundleFiles()
{
    static std::set<std::string> files;
    return files;
}
// (bundle name, asset name) of every JSON asset read.
std::set<std::pair<std::string, std::string>>& JsonAssets()
{
    static std::set<std::pair<std::string, std::string>> assets;
    return assets;
}

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void Opened(const char* path)
{
    if (!g_Recording || !path) return;
    g_Recording = false;  // the sets allocate, and allocation may open nothing, but stay safe
    std::error_code ec;
    std::string full = fs::absolute(path, ec).lexically_normal().string();
    if (EndsWith(full, ".json"))
        JsonFiles().insert(full);
    else if (full.find("BundleCache") != std::string::npos)
        BundleFiles().insert(full);
    g_Recording = true;
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode)
{
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen");
    Opened(path);
    return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen64");
    Opened(path);
    return real(path, mode);
}

extern "C" int open(const char* path, int flags, ...)
{
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE))
    {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if ((flags & O_ACCMODE) == O_RDONLY) Opened(path);
    return real(path, flags, mode);
}

using AssetBytes = std::optional<std::vector<uint8_t>>;
extern "C" AssetBytes _ZNK13BundleManager14LoadAssetBytesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_(
    const BundleManager* self, const std::string& bundle, const std::string& asset);
extern "C" AssetBytes __real__ZNK13BundleManager14LoadAssetBytesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_(
    const BundleManager* self, const std::string& bundle, const std::string& asset);
extern "C" AssetBytes __wrap__ZNK13BundleManager14LoadAssetBytesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_(
    const BundleManager* self, const std::string& bundle, const std::string& asset)
{
    if (g_Recording && EndsWith(asset, ".json")) JsonAssets().emplace(bundle, asset);
    return __real__ZNK13BundleManager14LoadAssetBytesERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_(
        self, bundle, asset);
}

namespace
{
std::string TempFolder()
{
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("game-bench-startup-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir.string();
}

// The title is interactive once its sign-in or touch-to-start buttons are up and nothing
// covers it: no download screen, no network-loading cover.
bool TitleInteractive()
{
    GameManager* gm = GameManager::Instance();
    if (!gm->IsActive<UITitle>() || gm->HasKey<UIBundle>() || gm->IsActive<UINetworkLoading>()) return false;
    for (UITitle* title : platform::GameObject::FindObjectsOfType<UITitle>())
        if (title->SignInButtonsShown() || title->TouchToStartShown()) return true;
    return false;
}

struct RunResult
{
    double seconds = -1;  // from CreateFirstScene to the interactive title; < 0 when it never was
    int frames = 0;
};

// The game's own start-up as main() does it, in this (forked) process.
RunResult StartGame(const std::string& dataDir, bool draw)
{
    using namespace platform;
    Log::SetConsoleLevel(LogLevel::Error);
    Log::SetFile(dataDir + "/game.log");
    sdk::Dispatcher::Get();
    device::SetDataFolder(dataDir);
    PreferenceStore::Configure(dataDir);
    bundles::BundleCache::Configure(dataDir);
    http::HttpClient::Get().ConfigureFromSettings();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const double dt = 1.0 / 60.0;
    Clock::Get().SetStepped(dt);
    render::RenderConfig rc;
    rc.offscreen = true;
    if (!render::Renderer::Get().Init(rc)) return {};
    // Without the frame hooks the frames run but nothing is drawn: the logic's own share.
    if (draw) render::InstallFrameHooks();
    audio::AudioConfig ac;
    ac.silent = true;
    audio::AudioSystem::Get().Init(ac);

    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    Initialization::CreateFirstScene();
    Engine& engine = Engine::Get();
    for (int frame = 0; frame < 60 * 120; ++frame)
    {
        engine.RunFrame(dt);
        if (TitleInteractive())
        {
            result.frames = frame + 1;
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // BENCH_STARTUP_SHOT=<file.png> keeps a picture of the title at the moment it counts as ready.
            if (const char* shot = std::getenv("BENCH_STARTUP_SHOT"); shot && draw)
                render::Renderer::Get().SaveScreenshot(shot);
            break;
        }
    }
    return result;
}

// Runs `work` in a child process and returns what it wrote.
template <class Work>
std::string InChild(Work&& work)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        const std::string out = work();
        size_t done = 0;
        while (done < out.size())
        {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        _exit(0);  // no destructors: the parent owns nothing the child built
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

std::string RunOnce(const std::string& dataDir, bool record, bool draw = true)
{
    return InChild([&] {
        g_Recording = record;
        RunResult r = StartGame(dataDir, draw);
        g_Recording = false;
        std::ostringstream out;
        out << "time " << r.seconds << "\nframes " << r.frames << "\n";
        for (const auto& f : JsonFiles()) out << "file " << f << "\n";
        for (const auto& f : BundleFiles()) out << "bundle " << f << "\n";
        for (const auto& [bundle, asset] : JsonAssets()) out << "asset " << bundle << "\t" << asset << "\n";
        return out.str();
    });
}

// One data folder with the cache filled by a first start-up; the list of what start-up reads.
struct Prepared
{
    std::string dataDir;
    std::vector<std::string> files;
    std::vector<std::string> bundles;
    std::vector<std::pair<std::string, std::string>> assets;
    std::vector<std::pair<std::string, std::vector<std::string>>> byBundle;  // cached file, its JSON assets
    bool ok = false;
    std::string error;
};

// Removes the data folder when the benchmark program ends (the children leave through _exit).
struct RemoveAtExit
{
    std::string folder;
    ~RemoveAtExit()
    {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
};

const Prepared& Prepare()
{
    static RemoveAtExit cleanup;
    static Prepared p = [] {
        Prepared p;
        p.dataDir = TempFolder();
        cleanup.folder = p.dataDir;
        RunOnce(p.dataDir, false);  // downloads every bundle into the cache
        std::istringstream in(RunOnce(p.dataDir, true));
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("time ", 0) == 0) p.ok = std::stod(line.substr(5)) >= 0;
            else if (line.rfind("file ", 0) == 0) p.files.push_back(line.substr(5));
            else if (line.rfind("bundle ", 0) == 0) p.bundles.push_back(line.substr(7));
            else if (line.rfind("asset ", 0) == 0)
            {
                size_t tab = line.find('\t');
                p.assets.emplace_back(line.substr(6, tab - 6), line.substr(tab + 1));
            }
        }
        for (const auto& path : p.bundles)
        {
            auto opened = platform::bundles::AssetBundle::Open(path, fs::path(path).parent_path().filename().string());
            if (!opened) continue;
            std::vector<std::string> mine;
            for (const auto& [bundle, asset] : p.assets)
                if (opened->Contains(asset)) mine.push_back(asset);
            // The manifest is read inside the bundle layer, past the wrapper above.
            if (opened->Contains(platform::bundles::BundleManifest::kAssetName))
                mine.push_back(platform::bundles::BundleManifest::kAssetName);
            if (!mine.empty()) p.byBundle.emplace_back(path, std::move(mine));
        }
        // BENCH_STARTUP_LIST=1 shows what the baseline reads.
        if (std::getenv("BENCH_STARTUP_LIST"))
        {
            for (const auto& f : p.files) std::fprintf(stderr, "file  %s\n", f.c_str());
            for (const auto& [path, assets] : p.byBundle)
                for (const auto& a : assets) std::fprintf(stderr, "asset %s : %s\n", path.c_str(), a.c_str());
        }
        if (!p.ok) p.error = "the title did not become interactive (see " + p.dataDir + "/game.log)";
        return p;
    }();
    return p;
}

void BM_StartupToTitle(benchmark::State& state)
{
    const Prepared& p = Prepare();
    if (!p.ok)
    {
        state.SkipWithError(p.error.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state)
    {
        std::istringstream in(RunOnce(p.dataDir, false, state.range(0) != 0));
        double seconds = -1;
        std::string key;
        in >> key >> seconds >> key >> frames;
        if (seconds < 0)
        {
            state.SkipWithError("the title did not become interactive");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

// Every JSON text start-up loads, read from where it lies and parsed with the plain parser.
void BM_StartupJsonBaseline(benchmark::State& state)
{
    const Prepared& p = Prepare();
    if (!p.ok)
    {
        state.SkipWithError(p.error.c_str());
        return;
    }
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        for (const auto& file : p.files)
        {
            const std::string text = ReadAll(file);
            bytes += text.size();
            benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
        }
        // Bundle assets: each cached bundle opened once, its JSON assets read out of it.
        for (const auto& [path, assets] : p.byBundle)
        {
            auto opened = platform::bundles::AssetBundle::Open(path, fs::path(path).parent_path().filename().string());
            if (!opened) continue;
            for (const auto& asset : assets)
            {
                auto text = opened->LoadText(asset);
                if (!text) continue;
                bytes += text->size();
                benchmark::DoNotOptimize(nlohmann::json::parse(*text, nullptr, false));
            }
        }
    }
    state.counters["files"] = static_cast<double>(p.files.size());
    size_t assets = 0;
    for (const auto& entry : p.byBundle) assets += entry.second.size();
    state.counters["assets"] = static_cast<double>(assets);
    state.counters["bytes"] = static_cast<double>(bytes);
}
}  // namespace

// 1: as the game runs, drawing every frame; 0: the same frames without drawing.
BENCHMARK(BM_StartupToTitle)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupJsonBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
