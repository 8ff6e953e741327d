/*
 * Drives the engine frame by frame to check focus and pause events, scripted input, script parse
 * errors and off-screen drawing. Two small components record what the callbacks or the input state
 * hand them, and the tests compare those records afterwards. For scripted input, one frame hook
 * begins the input frame, another steps the script, and the component reads the result in its
 * Update. The renderer is a shared object that its own test starts and shuts down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/InputScript.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace
{
class FocusListener : public Component
{
public:
    std::vector<bool> focus, pause;
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};

class TouchRecorder : public Component
{
public:
    std::vector<TouchEvent> touches;
    bool back = false;
    std::string text;

protected:
    // Touches and text pile up and the back flag latches, so the test can check them after the run
    // instead of in the one frame where the input arrived.
    void Update() override
    {
        for (auto& t : Input::Get().Touches()) touches.push_back(t);
        back = back || Input::Get().BackPressed();
        text += Input::Get().Text();
    }
};

using ApplicationTest = testsupport::EngineTest;
}  // namespace

TEST_F(ApplicationTest, FocusEventsReportTheTimeAway)
{
    auto* l = GameObject::Create("l")->AddComponent<FocusListener>();
    std::vector<std::pair<bool, double>> events;
    auto token = engine().OnFocusChanged.Subscribe([&](bool f, double away) { events.push_back({f, away}); });
    Frames(3);
    engine().SimulateAway(30.0);
    engine().OnFocusChanged.Unsubscribe(token);
    // Leaving takes focus away and pauses, and returning does the reverse. The two lists are
    // separate, so the order between a focus call and a pause call is not checked.
    EXPECT_EQ(l->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(l->pause, (std::vector<bool>{true, false}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].first);
    EXPECT_TRUE(events[1].first);
    EXPECT_DOUBLE_EQ(events[1].second, 30.0);
}

TEST_F(ApplicationTest, InputScriptTapsDragsAndBackReachAComponent)
{
    std::string error;
    // Two spaces follow "type" and one ends its line; the expected text drops both leading ones
    // and keeps the last.
    auto script = InputScript::Parse("# demo\nwait 0.25\ntap 100 200\ndrag 10 10 110 10 0.25\nback\ntype  Mina Park \nquit\n", &error);
    ASSERT_TRUE(script) << error;
    auto* rec = GameObject::Create("r")->AddComponent<TouchRecorder>();
    auto hook = engine().AddFrameHook(FramePhase::PollInput, [] { Input::Get().BeginFrame(); });
    auto step = engine().AddFrameHook(FramePhase::EarlyUpdate, [&] { script->Step(); });
    // The script's quit line ends the run. Its two quarter-second parts take about 32 frames at
    // 1/64 s, well inside the limit of 200.
    engine().RunUntil([&] { return engine().QuitRequested(); }, 200, testsupport::kStep);
    engine().RemoveFrameHook(hook);
    // This hook refers to the local script, so it has to go before the script is destroyed.
    engine().RemoveFrameHook(step);
    // The tap gives two touches and the drag at least its first and last. The number of moves
    // between is left open, which is why the end is read with back().
    ASSERT_GE(rec->touches.size(), 4u);
    EXPECT_EQ(rec->touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(rec->touches[0].position, (Vec2{100, 200}));
    EXPECT_EQ(rec->touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(rec->touches[2].position, (Vec2{10, 10}));
    EXPECT_EQ(rec->touches.back().phase, TouchPhase::Ended);
    EXPECT_EQ(rec->touches.back().position, (Vec2{110, 10}));
    EXPECT_TRUE(rec->back);
    EXPECT_EQ(rec->text, "Mina Park ") << "type keeps inner and trailing spaces, drops the separator";
}

TEST(InputScriptParse, BadLinesNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // The second case fails on its second line, which shows that lines are counted from 1 and that
    // valid ones count too.
    for (const Case& c : {Case{"wait\n", "line 1: wait needs SECONDS"}, Case{"tap 1 2\njump 3\n", "line 2: unknown command"},
                          Case{"drag 1 2 3 4\n", "line 1: drag needs"}, Case{"shot\n", "line 1: shot needs PATH"},
                          Case{"type   \n", "line 1: type needs TEXT"}})
    {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(OffscreenRenderer, DrawsSortedQuadsAndWritesAScreenshot)
{
    auto& r = render::Renderer::Get();
    render::RenderConfig rc;
    rc.offscreen = true;
    ASSERT_TRUE(r.Init(rc));
    r.SetClearColor(Color::Black());
    // The red quad is submitted last but lies deeper, so blue covers it where they overlap.
    r.SubmitRect(5, nullptr, {0, 0, 100, 100}, Color{0, 0, 1, 1});
    r.SubmitRect(1, nullptr, {50, 50, 100, 100}, Color{1, 0, 0, 1});
    // The last argument clips the quad to 300..350 on both axes, so (320, 320) is green while
    // (380, 380), also inside the quad, keeps the clear colour.
    r.SubmitRect(2, nullptr, {300, 300, 100, 100}, Color{0, 1, 0, 1}, Rect{300, 300, 50, 50});
    r.EndFrame();
    // Both quads cover (75, 75), and order 5 wins over 1. Blue ends at 100, so (125, 125) shows
    // red.
    EXPECT_EQ(r.PixelAt(75, 75), (Color{0, 0, 1, 1}));
    EXPECT_EQ(r.PixelAt(125, 125), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.PixelAt(320, 320), (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.PixelAt(380, 380), Color::Black()) << "the clip rectangle hides the rest";
    testsupport::TempDir dir;
    EXPECT_TRUE(r.SaveScreenshot(dir.File("shot.png")));
    auto tex = r.LoadTexture(dir.File("shot.png"));
    ASSERT_TRUE(tex);
    // No size was set in the config, so these are its defaults, and the file must hold the full
    // frame.
    EXPECT_EQ(tex->Width(), 720);
    EXPECT_EQ(tex->Height(), 1280);
    r.Shutdown();
}
