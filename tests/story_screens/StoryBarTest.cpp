// The option bar, the backlog screen, the title card's colours and the small story layer hooks,
// over the story player with the game's own templates.
#include "story_screens/StoryScreensHarness.h"

#include "data/Constants.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/UIDebug.h"
#include "story_screens/UIIllustSlot.h"
#include "story_screens/UILog.h"
#include "story_screens/UIStoryLogo.h"
#include "story_screens/UIStoryOption.h"

namespace
{
using DT = DirectionData::kTYPE;
using Auto = StoryManager::kAUTO;

// Each test starts from the harness stage, plus the real option bar template and a small set of
// name texts. Tests get the bar through Bar() and build their rows with Spoken().
class StoryBar : public StoryScreensHarness
{
protected:
    void SetUp() override
    {
        // This has to come first. The harness SetUp clears all registered templates and registers
        // a bare option bar, so a template registered before it would be lost.
        StoryScreensHarness::SetUp();
        const std::string bar = Constants::kPREFAB_UI_STORY_OPTION;
        // The path is captured by value because the factory is kept and runs at a later Push, when
        // the local string no longer exists.
        frame_detail::RegisterTemplate(bar, [bar](platform::GameObject* parent) {
            return platform::ui::UITemplate::Instantiate(bar, parent);
        });
        // Indexes 2, 3 and 900 are the name codes used below. Code 77 has no entry here, and the
        // backlog test needs it to stay that way. The {0} in 900 is where the player's name goes.
        TextManager::Instance()->LoadJson(R"([
          {"INDEX": 2, "SCRIPT": {"ENGLISH": "Leon"}}, {"INDEX": 3, "SCRIPT": {"ENGLISH": "Elise"}},
          {"INDEX": 900, "SCRIPT": {"ENGLISH": "{0}'s shadow"}}])",
                                          false, true);
    }
    // Pushes the bar only if the manager has none yet, so repeated calls in one test return the
    // same bar with its state kept.
    UIStoryOption* Bar()
    {
        GameManager* gm = GameManager::Instance();
        if (!gm->HasKey<UIStoryOption>()) gm->Push<UIStoryOption>(Constants::kPREFAB_UI_STORY_OPTION);
        return gm->GetObject<UIStoryOption>();
    }
    // A nameCode of 0 makes a row without a speaker. The Korean text stays empty unless given, and
    // it matters because the backlog reads the monologue mark from that column.
    static VNStoryData Spoken(int index, int nameCode, const std::string& english, const std::string& korean = "")
    {
        VNStoryData row = Row(index, english);
        row.SCRIPT.NAME_CODE = nameCode;
        row.SCRIPT.KOREAN = korean;
        return row;
    }
};
}  // namespace

// The replay flag changes the texts of an ending: {2556, 0} when replayed, {1025, 1027} when not.
// A replayed main episode still gets the common pair.
TEST_F(StoryBar, QuitTextsFollowTheEpisodeType)
{
    struct Case
    {
        DT type;
        bool replay;
        std::pair<int, int> texts;
    };
    for (Case c : {Case{DT::Interrogate, false, {1107, 1108}}, Case{DT::Ending, true, {2556, 0}},
                   Case{DT::Ending, false, {1025, 1027}}, Case{DT::Main_Normal, true, {1025, 1027}},
                   Case{DT::Phone, false, {1025, 1027}}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(UIStoryOption::QuitTexts(static_cast<int>(c.type), c.replay), c.texts);
    }
}

TEST_F(StoryBar, AutoTogglesAndTheLookAndTheBoxFollow)
{
    UIStoryOption* bar = Bar();
    // The tree objects are dereferenced right after this, so a template without them must stop the
    // test here.
    ASSERT_NE(bar->m_AutoTop, nullptr);
    EXPECT_FALSE(bar->m_AutoTop->IsActiveSelf());
    bar->OnTouchAuto();
    EXPECT_EQ(Story()->GetAuto(), Auto::Fast);
    EXPECT_TRUE(bar->m_AutoTop->IsActiveSelf());
    EXPECT_FALSE(bar->m_AutoBack->IsActiveSelf());
    EXPECT_TRUE(Script()->m_IsEndTypingDelay) << "the dialogue box follows the auto mode";
    // Fast2x is set directly, past the button, so that the next tap starts from it. The tap must
    // lead to None and not back to Fast.
    Story()->SetAuto(Auto::Fast2x);
    bar->OnTouchAuto();
    EXPECT_EQ(Story()->GetAuto(), Auto::None) << "Fast2x switches off";
    EXPECT_FALSE(bar->m_AutoTop->IsActiveSelf());
    EXPECT_FALSE(Script()->m_IsEndTypingDelay);
}

TEST_F(StoryBar, SubEventModeHidesSkipQuitAndShadowForGood)
{
    UIStoryOption* bar = Bar();
    EXPECT_TRUE(bar->m_RootOfSkip->IsActiveSelf());
    EXPECT_TRUE(bar->m_RootOEscape->IsActiveSelf());
    // HideSkip is the reversible case, since ShowAll brings the skip button back. It is checked
    // first because the sub event mode set below stays on.
    bar->Notify(UIStoryOption::kNOTIFY::HideSkip);
    EXPECT_FALSE(bar->m_RootOfSkip->IsActiveSelf());
    bar->Notify(UIStoryOption::kNOTIFY::ShowAll);
    EXPECT_TRUE(bar->m_RootOfSkip->IsActiveSelf());
    bar->Notify(UIStoryOption::kNOTIFY::SetSubEventMode);
    EXPECT_FALSE(bar->m_RootOfSkip->IsActiveSelf());
    EXPECT_FALSE(bar->m_RootOEscape->IsActiveSelf());
    EXPECT_FALSE(bar->m_Shadow->IsActiveSelf());
    EXPECT_TRUE(bar->IsSubEventMode());
    // A later request for the shadow must not take the bar out of sub event mode.
    bar->Notify(UIStoryOption::kNOTIFY::ShowShadow);
    EXPECT_TRUE(bar->IsSubEventMode());
}

TEST_F(StoryBar, BacklogListsRowsOncePerRowInFirstShownOrder)
{
    // One row for each kind of name: a known code, no name, a code without a text, and a name
    // containing the player's name. Row 2 carries its [t] mark in both languages.
    LoadRows({Spoken(1, 2, "Hello {0}."), Spoken(2, 0, "[t]Quiet.", "[t]조용."), Spoken(3, 77, "Who?"),
              Spoken(4, 900, "Me.")});
    Play();
    TapThrough();
    // A row shown again (a jump back) keeps its first place.
    UILog::AddLog(2, Spoken(2, 0, "again").SCRIPT);
    GameManager* gm = GameManager::Instance();
    Bar()->OnTouchLog();
    UILog* log = gm->GetObject<UILog>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->m_StoryType, 1);
    std::vector<UILogSlot*> slots = log->Slots();
    // Four slots and not five, because the second record for row 2 adds no slot of its own.
    ASSERT_EQ(slots.size(), 4u);
    auto name = [](UILogSlot* s) { return s->m_LabelOfName->GetText(); };
    EXPECT_EQ(name(slots[0]), "Leon");
    // Ari is the player name set by the harness, filled into {0} of the row's text.
    EXPECT_EQ(slots[0]->m_LabelOfScript->GetText(), "Hello Ari.");
    EXPECT_FALSE(slots[1]->a_IsHaveName);
    EXPECT_EQ(slots[1]->m_LabelOfScript->GetColor(), slots[1]->kMONOLOGUE_TEXT_COLOR) << "the Korean column's mark";
    EXPECT_EQ(name(slots[2]), "[오류] 77번 결과 없음");
    EXPECT_EQ(name(slots[3]), "Ari's shadow") << "a main character's name takes the player's name";
    EXPECT_EQ(slots[3]->m_LabelOfName->GetColor(), slots[3]->kPLAYERCHARACTER_TEXT_COLOR);
    // Each row sits below the one before; a row without a name 35 higher than its offset.
    const float first = slots[0]->Height();
    EXPECT_GT(first, 0);
    // Positions run downwards from 0, so a lower row has a smaller y. With a first row 120 high,
    // the nameless second row would stand at -120 + 35 = -85.
    EXPECT_FLOAT_EQ(slots[1]->GetGameObject()->GetTransform().LocalPosition().y, -first + 35);
    EXPECT_LT(slots[2]->GetGameObject()->GetTransform().LocalPosition().y, slots[1]->GetGameObject()->GetTransform().LocalPosition().y);

    // Closing the screen first makes the next tap build a new one. The record is static and
    // outlives the screen, so it needs its own Clear for the list to open empty.
    log->OnEscapeEvent();
    EXPECT_FALSE(gm->HasKey<UILog>());
    UILog::Clear();
    Bar()->OnTouchLog();
    EXPECT_TRUE(gm->GetObject<UILog>()->Slots().empty()) << "an emptied record opens empty";
}

TEST_F(StoryBar, CallBacklogNamesTheCallerAndLogsABadCode)
{
    // The capture collects lines only from its creation on, so it must exist before the tap that
    // logs.
    testsupport::LogCapture capture;
    UIStoryOption* bar = Bar();
    // In sub event mode the bar opens the backlog as story type 5, where the test above gets type
    // 1. No caller has been set on the bar yet, which is what gets logged.
    bar->Notify(UIStoryOption::kNOTIFY::SetSubEventMode);
    UILog::AddLog(1, Spoken(1, 0, "...").SCRIPT);
    bar->OnTouchLog();
    EXPECT_TRUE(capture.Contains("미지정된 캐릭터 코드"));
    UILog* log = GameManager::Instance()->GetObject<UILog>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->m_StoryType, 5);
    EXPECT_EQ(log->Slots().size(), 1u) << "still built";
    // The open backlog has to go before the second tap, so that its slots are built again with the
    // new caller.
    log->OnEscapeEvent();
    // The row's own name code is 0, so the name Elise can only come from the bar's caller code 3.
    bar->a_CharIdx = 3;
    bar->OnTouchLog();
    log = GameManager::Instance()->GetObject<UILog>();
    ASSERT_EQ(log->Slots().size(), 1u);
    EXPECT_EQ(log->Slots()[0]->m_LabelOfName->GetText(), "Elise");
}

TEST_F(StoryBar, TitleCardColoursByEntryTypeAndAShortListIsLogged)
{
    IfData lawful, chaotic, favour;
    lawful.NEED_TYPE = chaotic.NEED_TYPE = IfData::kTYPE::Tendency;
    lawful.NEED_INDEX = 205;
    chaotic.NEED_INDEX = 206;
    favour.NEED_TYPE = IfData::kTYPE::Favor;
    // smoke and subBG are positions in the card's m_SmokeColor and m_SubBGColor lists.
    struct Case
    {
        DT type;
        std::string file;
        std::vector<IfData> conditions;
        int smoke;  // -1: the character ending's own smoke, colour unchanged
        size_t subBG;
    };
    // The two lists are not in the same order: a lawful ending takes smoke 1 but sub background 2,
    // a chaotic one smoke 2 and sub background 1. Tendency episodes choose by file name, 12 giving
    // smoke 1 and 13 giving smoke 2, both with sub background 0.
    const std::vector<Case> cases = {
        {DT::Main_Normal, "D_EPISODE_4", {}, 0, 0},       {DT::Main_Tendency, "D_EPISODE_12", {}, 1, 0},
        {DT::Main_Tendency, "D_EPISODE_13", {}, 2, 0},    {DT::Ending, "E", {lawful}, 1, 2},
        {DT::Ending, "E", {chaotic}, 2, 1},               {DT::Ending, "E", {favour}, -1, 3},
    };
    GameManager* gm = GameManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file + std::to_string(c.subBG));
        // Each case needs a new card, or colours set by the case before could pass for its own.
        gm->Pop<UIStoryLogo>();
        gm->Push<UIStoryLogo>(Constants::kPREFAB_UI_STORY_LOGO);
        UIStoryLogo* card = gm->GetObject<UIStoryLogo>();
        // Guards the indexing below, where the cases go up to smoke 2 and sub background 3.
        ASSERT_GE(card->m_SmokeColor.size(), 3u);
        ASSERT_GE(card->m_SubBGColor.size(), 4u);
        DirectionData d;
        d.TYPE = c.type;
        d.DIRECTION_FILE = c.file;
        d.IF = c.conditions;
        card->InitMyData(&d, nullptr);
        auto* sub = platform::ui::FindOptional(card->GetGameObject(), "m_SubBGSprite")->GetComponent<platform::ui::UIWidget>();
        auto* smoke = platform::ui::FindOptional(card->GetGameObject(), "m_SmokeSprite")->GetComponent<platform::ui::UISprite>();
        EXPECT_EQ(sub->GetColor(), card->m_SubBGColor[c.subBG]);
        // The -1 must be kept away from the cast, which would turn it into a huge index.
        if (c.smoke >= 0)
        {
            EXPECT_EQ(card->SmokeSpriteName(), "Img_Story_Enter_Smoke");
            EXPECT_EQ(smoke->GetColor(), card->m_SmokeColor[static_cast<size_t>(c.smoke)]);
        }
        else
            EXPECT_EQ(card->SmokeSpriteName(), "Img_Story_Ending_Smoke");
    }
    testsupport::LogCapture capture;
    // Index 2 in a list of one colour gives no value instead of reading past the end, and the log
    // names the list and the index.
    EXPECT_EQ(UIStoryLogo::ColorAt({platform::Color::White()}, 2, "m_SmokeColor"), std::nullopt);
    EXPECT_TRUE(capture.Contains("m_SmokeColor has no colour 2"));
}

TEST_F(StoryBar, IllustrationTapDoesNothingInAutoAndEndsTheEpisodeAfterTheLastRow)
{
    LoadRows({Row(1, "one"), Row(2, "two")});
    Play();
    RunUntilIdle();
    auto* go = platform::GameObject::Create("Illust", nullptr);
    UIIllustSlot* slot = go->AddComponent<UIIllustSlot>();
    Story()->SetAuto(Auto::Fast);
    // The position is taken after auto mode is on, and no frame runs between here and the check,
    // so only the tap could change it.
    const int before = Story()->GetCurrentIndex();
    slot->OnTouch();
    EXPECT_EQ(Story()->GetCurrentIndex(), before);
    Story()->SetAuto(Auto::None);
    RunUntilIdle();
    // Auto mode may already have moved the story to row 2 while it ran. Tapping without this check
    // would then end the episode too early and spoil the count below.
    if (Story()->GetCurrentIndex() == 1)
    {
        slot->OnTouch();
        RunUntilIdle();
    }
    EXPECT_EQ(Story()->GetCurrentIndex(), 2);
    // Finishes are compared with the count just before the tap, so earlier ones do not matter.
    const size_t finishes = Finishes();
    slot->OnTouch();
    EXPECT_EQ(Finishes(), finishes + 1) << "the last row ends the episode";
    // The object was created without a parent and belongs to no screen, so the test removes it
    // itself.
    platform::GameObject::Destroy(go);
}

// A length of 0 would otherwise be a division by zero. Row 3 of 12 fills 3 / 12 = 0.25.
TEST(StoryDebug, GaugeOfALengthOfZeroFillsZeroAndTheTextNamesFileTypeAndRow)
{
    EXPECT_FLOAT_EQ(UIDebug::GaugeFill(3, 0), 0);
    EXPECT_FLOAT_EQ(UIDebug::GaugeFill(3, 12), 0.25f);
    EXPECT_EQ(UIDebug::Text("MAIN_EPISODE_101", 2, 3, 12), "FILE : MAIN_EPISODE_101\nSELECT TYPE : 2\n3/12");
}
