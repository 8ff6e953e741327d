/*
 * Types script lines through a bare script layer and checks how text is cut into tokens, revealed,
 * held at its end and reported as finished. A test hands a row to UpdateUI, mostly through Say,
 * and typing begins inside that call; frames or FinishDirection then carry it to the end callback,
 * which counts into ends. The counter, the layer and the sound stage are shared by the whole test,
 * so one that plays several lines must reset the count or allow for earlier lines.
 */
#include <gtest/gtest.h>

#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "story/StoryHarness.h"
#include "story/UIBaseScript.h"
#include "support/EngineFixture.h"

namespace
{
class LineLayer : public UIBaseScript
{
public:
    // No row gives nullopt, which differs from a row whose text is empty.
    std::optional<std::string> GetText() override { return m_Data ? std::optional(m_Data->ENGLISH) : std::nullopt; }
};

class DialogueLayer : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sound.Install();
        TextManager::Instance()->m_DicBundleText = {{7, "Mira"}};
        layer = platform::GameObject::Create("script")->AddComponent<LineLayer>();
    }
    void TearDown() override
    {
        // The text table belongs to a singleton that outlives the test, so names left here would
        // show up in the next one.
        TextManager::Instance()->m_DicBundleText.clear();
        EngineTest::TearDown();
    }
    void Say(const std::string& text, float speed = 0, bool autoLine = false)
    {
        VNScriptData d;
        d.ENGLISH = text;
        d.SPEED = speed;
        d.AUTO = autoLine;
        // The callback adds to the count and never resets it, so a second callback for the same
        // line is visible as 2.
        layer->UpdateUI(d, false, [this] { ++ends; });
    }
    // Frames from now until the end callback.
    int FramesToEnd(int limit = 2000)
    {
        // Gives 0 at once if ends is already above zero, and gives the limit itself when the line
        // never ends.
        int n = 0;
        while (ends == 0 && n < limit)
        {
            Frames(1);
            ++n;
        }
        return n;
    }
    LineLayer* layer = nullptr;
    SoundStage sound;
    int ends = 0;
};
}  // namespace

TEST_F(DialogueLayer, TokensAreWholeTagsOrUtf8Characters)
{
    using V = std::vector<std::string>;
    // A line opens with the default colour tag unless it brings its own. A colour that starts
    // inside default text first closes it with [-], and after an explicit [-] the default is put
    // back.
    struct Case
    {
        std::string text;
        V tokens;
    } cases[] = {
        {"abcde", {"[FFFFFF]", "a", "b", "c", "d", "e"}},
        {"[FF0000]ab[-]", {"[FF0000]", "a", "b", "[-]", "[FFFFFF]"}},
        {"a[b]b[/b]", {"[FFFFFF]", "a", "[b]", "b", "[/b]"}},
        {"안녕 ☕", {"[FFFFFF]", "안", "녕", " ", "☕"}},
        {"a[00FF00]b", {"[FFFFFF]", "a", "[-]", "[00FF00]", "b"}},
    };
    for (const Case& c : cases)
    {
        layer->SplitText(c.text);
        EXPECT_EQ(V(layer->GetTextQueue().begin(), layer->GetTextQueue().end()), c.tokens) << c.text;
    }
}

TEST_F(DialogueLayer, MonologueMarkIsRemovedAndALineOfOnlyTheMarkEndsAtOnce)
{
    Say("[t]I wonder[t]");
    EXPECT_TRUE(layer->IsMonoLogue());
    layer->FinishDirection();
    EXPECT_EQ(layer->GetShownText(), "[FFFFFF]I wonder");
    Say("[t]");
    // One call came from FinishDirection on the first line, the other from inside the second Say;
    // no frame has run in this test.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(layer->GetGameObject()->IsActiveSelf());
}

TEST_F(DialogueLayer, TypesOneTokenPerIntervalAndAtMostOnePerFrame)
{
    // 1/64 s frames at speed 1: 0.025 s per token gives 5 tokens over 8 frames (0.125 s).
    Say("abcdefghij");
    // Started before any frame: the first step inside UpdateUI adds no time.
    Frames(7);
    // Seven frames are 0.109 s, or 4.4 intervals, so four tokens are out: the colour tag counts as
    // one, then a, b and c.
    EXPECT_EQ(layer->GetShownText(), "[FFFFFF]abc");
    // Speed 4 would give 2.5 tokens a frame: capped at one.
    Say("abcdefghij", 4);
    // Frames have run by now, so the step inside Say has time to type the colour tag; three more
    // frames add a, b and c.
    Frames(3);
    EXPECT_EQ(layer->GetShownText(), "[FFFFFF]abc");
}

TEST_F(DialogueLayer, EndOfLineWaitByVoiceAndAuto)
{
    // W is counted from the typed time v: the time that passed while typing.
    struct Case
    {
        bool voice;
        bool autoMode;
        float voiceLength;
        double wait;  // seconds after typing ends
    } cases[] = {
        {true, true, 2.0f, 3.0},   // voice + 1 s, less v
        {true, false, 2.0f, 2.0},  // until the voice ends, less v
        {false, true, 0.0f, 0.25},
        {false, false, 0.0f, 0.0},
    };
    for (const Case& c : cases)
    {
        // FramesToEnd returns 0 without waiting if the previous case's count is still there.
        ends = 0;
        // The wait reads the voice channel when typing ends.
        if (c.voice)
            sound.StartVoice();
        else
            SoundManager::Instance()->StopVoice();
        layer->m_IsEndTypingDelay = c.autoMode;
        layer->ChangeAutoDelay(c.voiceLength);
        Say("a");
        int typing = 0;
        while (layer->GetIsScriptDirection())
        {
            Frames(1);
            ++typing;
        }
        int waited = FramesToEnd();
        double v = c.voice ? typing * testsupport::kStep : 0.0;
        // If typing took 4 frames, v is 0.0625 s and the first case waits 2.9375 s, or 188 frames,
        // give or take one.
        EXPECT_NEAR(waited * testsupport::kStep, c.wait - v, testsupport::kStep + 1e-9) << c.voice << c.autoMode;
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(DialogueLayer, TapCompletesUnlessTheLineIsAuto)
{
    Say("a long line", 0, true);
    layer->FinishDirection();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(layer->GetIsScriptDirection());
    Say("a long line");
    layer->FinishDirection();
    // Still one: the auto line was replaced before it ended, and its callback never ran.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(layer->GetShownText(), "[FFFFFF]a long line");
    EXPECT_FALSE(layer->IsEnableDirection());
    Frames(100);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogueLayer, NamePlateAndTalkBox)
{
    layer->m_ListOfPosition = {{VNScriptData::kTYPE::BottomTalkBox, {0, -400}}};
    VNScriptData d;
    d.ENGLISH = "hi";
    d.NAME_CODE = 7;
    d.TYPE = VNScriptData::kTYPE::BottomTalkBox;
    layer->UpdateUI(d, false, nullptr);
    EXPECT_EQ(layer->GetNameText(), "Mira");
    EXPECT_TRUE(layer->IsTalkBoxShown());
    EXPECT_EQ(layer->GetTalkBoxPosition().y, -400);
    // Code 8 is not in the table, so the plate shows the lookup's error text; code 0 below hides
    // the plate instead.
    d.NAME_CODE = 8;
    d.TYPE = VNScriptData::kTYPE::NoneTalkBox;
    layer->UpdateUI(d, false, nullptr);
    EXPECT_EQ(layer->GetNameText(), "[오류] 테이블 결과 없음");
    EXPECT_FALSE(layer->IsTalkBoxShown());
    d.NAME_CODE = 0;
    layer->UpdateUI(d, false, nullptr);
    EXPECT_FALSE(layer->IsNameShown());
}
