// The game's dialogue box over the story player: language column, player name, name plate,
// face-chip layout, frames and the backlog record.
#include "story_screens/StoryScreensHarness.h"

#include "frame/LocalizationSettings.h"
#include "platform/ui/UISprite.h"
#include "story_screens/UILog.h"

namespace
{
class DialogueBox : public StoryScreensHarness
{
protected:
    // Code 0 stands for a line without a speaker and chip 0 for a line without a face, so a plain
    // line needs neither argument.
    VNStoryData Line(int index, const std::string& english, int nameCode = 0, int faceChip = 0)
    {
        VNStoryData row = Row(index, english);
        row.SCRIPT.NAME_CODE = nameCode;
        row.SCRIPT.FACE_CHIP = faceChip;
        return row;
    }
    // Nothing is tapped here: the first row is typed out and the story waits on it. One Tap and
    // another RunUntilIdle bring the next row.
    void PlayRows(std::vector<VNStoryData> rows)
    {
        LoadRows(std::move(rows));
        Play();
        RunUntilIdle();
    }
};
}  // namespace

TEST_F(DialogueBox, TypesTheLineInTheLanguageColumnIntoTheTalkBox)
{
    struct Case
    {
        std::string language;
        std::string shown;
    };
    // Only ChineseTraditional reads the zt text. Chinese and the unknown Klingon both expect the
    // English one.
    const Case cases[] = {{"English", "en"}, {"Korean", "ko"}, {"Malay", "ms"},
                          {"Chinese", "en"}, {"ChineseTraditional", "zt"}, {"Klingon", "en"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        // The language the player chose, as the settings keep it.
        LocalizationSettings::Instance()->SaveData(c.language);
        // The settings hand back even an unknown language unchanged, so the fall back to English
        // happens later, when the line is chosen.
        ASSERT_EQ(LocalizationSettings::Instance()->GetCurrentLanguage(), c.language);
        VNStoryData row = Line(1, "en");
        row.SCRIPT.KOREAN = "ko";
        row.SCRIPT.MALAY = "ms";
        row.SCRIPT.CHINESETRADITIONAL = "zt";
        PlayRows({row});
        EXPECT_EQ(LabelText("m_LabelOfTalkBoxScript"), c.shown);
        EXPECT_TRUE(Script()->GetGameObject()->IsActiveSelf());
        Story()->DisposeObject();
        LoadScreens();
    }
}

TEST_F(DialogueBox, PlayerNameInLinesAndOnTheNamePlate)
{
    // Text 8 has a name mark of its own, to show that plates are filled in like lines. Text 9 is
    // left unset on purpose: row 4 asks for it and expects the lookup's error text on the plate.
    SetText(7, "Mira");
    SetText(8, "{0}'s friend");
    User().NAME = "";
    User().PREV_NAME = "Old";
    PlayRows({Line(1, "Hello {0}, {0}!", 1), Line(2, "x", 7), Line(3, "y", 8), Line(4, "z", 9), Line(5, "w", 0)});
    // Lines fall back to the previous name; the plate of code 1 does not.
    EXPECT_EQ(LabelText("m_LabelOfTalkBoxScript"), "Hello Old, Old!");
    // Code 1 is not 0, so the plate is up even though the current name, and with it the plate's
    // text, is empty.
    EXPECT_TRUE(Script()->IsNameShown());
    EXPECT_EQ(Script()->GetNameText(), "");

    // The name changes while row 1 is on screen. Row 3 must pick up the new one, which shows that
    // the name is read when a row is shown and not when the story is loaded.
    User().NAME = "Ari";
    struct Case
    {
        int index;
        bool shown;
        std::string plate;
    };
    const Case cases[] = {{2, true, "Mira"}, {3, true, "Ari's friend"}, {4, true, "[오류] 9번 결과 없음"}, {5, false, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Each case moves the story on by one row, so the cases must stay in row order, starting
        // at row 2.
        Tap();
        RunUntilIdle();
        ASSERT_EQ(Story()->GetCurrentIndex(), c.index);
        EXPECT_EQ(Script()->IsNameShown(), c.shown);
        EXPECT_EQ(Script()->GetNameText(), c.plate);
    }
}

TEST_F(DialogueBox, SubstitutedNameStaysInTheRecordedLine)
{
    VNScriptData line;
    line.ENGLISH = "Hi {0}";
    UIScript::CheckUserName(line);
    EXPECT_EQ(line.ENGLISH, "Hi Ari");
    User().NAME = "Bo";
    // The first call wrote the name into the line itself, so no mark is left and the new name has
    // nothing to replace.
    UIScript::CheckUserName(line);
    EXPECT_EQ(line.ENGLISH, "Hi Ari");
    // Without a record there is no name to put in; the mark goes.
    DataManager::Instance()->m_UserData.reset();
    // This overload takes plain text and returns the result, where the one above changes the
    // script record in place.
    EXPECT_EQ(UIScript::CheckUserName(std::string("Yo {0}")), "Yo ");
}

TEST_F(DialogueBox, FaceChipAndNameDecideTheLabelLayout)
{
    UIScript* s = Script();
    struct Case
    {
        int nameCode;
        int faceChip;
        platform::Vec3 labelAt;
        int width;
        bool chip;
    };
    // A face chip decides first, even without a name. A name without a chip gets the default
    // place, and a line with neither moves to the no-name position but keeps the default width.
    // The values are copied into the cases, so they outlast the screens reloaded in the loop.
    const Case cases[] = {
        {0, 3, s->kFACE_CHIP_LABEL_POSIION, s->kFACE_CHIP_LABEL_WIDTH, true},
        {7, 0, s->kDEFAULT_LABEL_POSITION, s->kDEFAULT_LABEL_WIDTH, false},
        {0, 0, s->kNON_NAME_LABEL_POSITION, s->kDEFAULT_LABEL_WIDTH, false},
    };
    // If both positions had stayed at the same unread value, the loop below could not tell one
    // layout from another.
    ASSERT_NE(s->kFACE_CHIP_LABEL_POSIION.x, s->kDEFAULT_LABEL_POSITION.x) << "template values not read";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nameCode) + "/" + std::to_string(c.faceChip));
        PlayRows({Line(1, "line", c.nameCode, c.faceChip)});
        platform::GameObject* label = s->m_LabelOfTalkBoxScript->GetGameObject();
        EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().x, c.labelAt.x);
        EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().y, c.labelAt.y);
        EXPECT_EQ(s->m_LabelOfTalkBoxScript->Width(), c.width);
        EXPECT_EQ(s->m_RootOfFaceChip->IsActiveSelf(), c.chip);
        // The face-chip atlas names its pictures by the character number alone.
        if (c.chip)
        {
            EXPECT_EQ(s->m_SpriteOfFaceChip->GetSpriteName(), std::to_string(c.faceChip));
        }
        Story()->DisposeObject();
        LoadScreens();
        // The pointer belongs to the screens just replaced, so it is fetched again before the next
        // case.
        s = Script();
    }
}

TEST_F(DialogueBox, MonologueUsesItsOwnFrame)
{
    // The [t] mark picks the monologue frame and is cut from the shown text. The second row has no
    // mark, so the box must switch back.
    PlayRows({Line(1, "[t]thinking"), Line(2, "talking")});
    EXPECT_EQ(LabelText("m_LabelOfTalkBoxScript"), "thinking");
    EXPECT_TRUE(Script()->m_MonologueBox->IsActiveSelf());
    EXPECT_FALSE(Script()->m_ConversationBox->IsActiveSelf());
    Tap();
    RunUntilIdle();
    EXPECT_FALSE(Script()->m_MonologueBox->IsActiveSelf());
    EXPECT_TRUE(Script()->m_ConversationBox->IsActiveSelf());
}

TEST_F(DialogueBox, EndOfLineWaitFollowsAutoMode)
{
    EXPECT_TRUE(Script()->m_IsEndTypingDelay) << "set at creation";
    Story()->m_Auto = StoryManager::kAUTO::None;
    // Changing the auto mode does not touch the flag by itself; the box reads the mode when it
    // gets CheckAuto.
    Script()->Notify(UIScript::kNOTIFY::CheckAuto);
    EXPECT_FALSE(Script()->m_IsEndTypingDelay);
    Story()->m_Auto = StoryManager::kAUTO::Fast2x;
    Script()->Notify(UIScript::kNOTIFY::CheckAuto);
    EXPECT_TRUE(Script()->m_IsEndTypingDelay);
    // Another screen's value with the same number is not a CheckAuto.
    Story()->m_Auto = StoryManager::kAUTO::None;
    Script()->Notify(UISelect::kNOTIFY::TimeOut);
    EXPECT_TRUE(Script()->m_IsEndTypingDelay);

    Script()->Notify(UIScript::kNOTIFY::UpdateChar6Position);
    EXPECT_FLOAT_EQ(Script()->m_RootOfTalkBox->GetTransform().LocalPosition().y, Script()->kBOX_POSITION_FOR_CHAR_6.y);
}

TEST_F(DialogueBox, BacklogRecordsEveryRowGivenToTheBox)
{
    UILog::AddLog(9, VNScriptData{});  // left over from another story
    UILog::Clear();
    PlayRows({Line(1, "a {0}"), Line(2, ""), Line(3, "c")});
    // PlayRows shows row 1 and two taps bring rows 2 and 3, which makes the three records expected
    // below.
    for (int i = 0; i < 2; ++i)
    {
        Tap();
        RunUntilIdle();
    }
    ASSERT_EQ(UILog::m_DicOfLog.size(), 3u);
    EXPECT_EQ(UILog::GetLog(1)->ENGLISH, "a Ari") << "the line as shown";
    EXPECT_NE(UILog::GetLog(2), nullptr) << "an empty line is still recorded";
    EXPECT_FALSE(UILog::HasLog(9));
}

// The log is static and this test has no fixture, so it clears the log at both ends to keep other
// tests' rows out and its own from staying behind.
TEST(Backlog, KeepsTheFirstRecordOfARowInFirstShownOrder)
{
    UILog::Clear();
    auto line = [](const std::string& text) {
        VNScriptData d;
        d.ENGLISH = text;
        return d;
    };
    // A jump back shows row 1 again after row 3.
    UILog::AddLog(5, line("five"));
    UILog::AddLog(1, line("one"));
    UILog::AddLog(3, line("three"));
    UILog::AddLog(1, line("one again"));
    std::vector<int> order;
    for (const auto& entry : UILog::m_DicOfLog) order.push_back(entry.first);
    // Neither sorted by row, which would give 1, 3, 5, nor moved by the second showing of row 1: a
    // repeat changes neither place nor text.
    EXPECT_EQ(order, (std::vector<int>{5, 1, 3}));
    EXPECT_EQ(UILog::GetLog(1)->ENGLISH, "one");
    UILog::Clear();
    EXPECT_TRUE(UILog::m_DicOfLog.empty());
}
