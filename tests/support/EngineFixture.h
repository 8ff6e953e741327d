#pragma once
// A headless engine for tests: a stepped clock of 1/64 s (exact in binary), a fresh scene,
// and helpers to run frames and collect log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace testsupport
{
constexpr double kStep = 1.0 / 64.0;

// Collects log lines while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Contains(const std::string& text) const;
    size_t Count(const std::string& text) const;
    void Clear() { m_Lines.clear(); }

private:
    int m_Id;
    std::vector<std::string> m_Lines;
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void Frames(int n, double dt = kStep) { platform::Engine::Get().RunFrames(n, dt); }
    platform::Engine& engine() { return platform::Engine::Get(); }
};

// A fresh temporary folder, removed at the end of the test.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};
}  // namespace testsupport
