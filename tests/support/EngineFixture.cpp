/*
 * Gives each engine test a clean scene, clock and input, and supplies the log capture and
 * temporary folder. The engine, clock and input are global, so SetUp resets them all before a
 * test, and TearDown clears the scene and input again.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Input.h"

namespace testsupport
{
LogCapture::LogCapture()
{
    // The sink holds this object's address, so the destructor must remove it before the lines go
    // away.
    m_Id = platform::Log::AddSink([this](platform::LogLevel, const std::string& line) { m_Lines.push_back(line); });
}

LogCapture::~LogCapture() { platform::Log::RemoveSink(m_Id); }

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line containing the text twice counts once.
size_t LogCapture::Count(const std::string& text) const
{
    size_t n = 0;
    for (auto& l : m_Lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void EngineTest::SetUp()
{
    platform::Engine::Get().DestroyAll();
    platform::Clock::Get().SetStepped(kStep);
    platform::Clock::Get().Reset();
    platform::Input::Get().Clear();
}

void EngineTest::TearDown()
{
    platform::Engine::Get().DestroyAll();
    platform::Input::Get().Clear();
}

TempDir::TempDir()
{
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(base);
    m_Path = base.string();
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}
}  // namespace testsupport
