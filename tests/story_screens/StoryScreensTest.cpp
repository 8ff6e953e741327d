// The title card, the in-call screen, the name rule and an off-screen picture of the dialogue
// box and the choice buttons.
#include <filesystem>

#include "story_screens/StoryScreensHarness.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIPhoneCallPlay.h"
#include "story_screens/UIStoryLogo.h"

namespace
{
using DT = DirectionData::kTYPE;
using Entry = UIStoryLogo::StoryType;

// Adds the texts for titles and names to the harness stage, with helpers that push a title card
// and build an episode for it.
class StoryScreens : public StoryScreensHarness
{
protected:
    void SetUp() override
    {
        StoryScreensHarness::SetUp();
        // 4001 to 4003 are the title texts, with {0} taking the scene number. 145 is the title
        // expected for interrogation 213, and 3 is the caller's name on the call screen.
        TextManager::Instance()->LoadJson(R"([
          {"INDEX": 3, "SCRIPT": {"ENGLISH": "Dovrin"}},
          {"INDEX": 145, "SCRIPT": {"ENGLISH": "Room three"}},
          {"INDEX": 4001, "SCRIPT": {"ENGLISH": "Episode {0}"}},
          {"INDEX": 4002, "SCRIPT": {"ENGLISH": "Ending"}},
          {"INDEX": 4003, "SCRIPT": {"ENGLISH": "Prologue"}},
          {"INDEX": 900, "SCRIPT": {"ENGLISH": "The long night"}}])",
                                          false, true);
    }
    UIStoryLogo* PushCard()
    {
        GameManager::Instance()->Push<UIStoryLogo>(Constants::kPREFAB_UI_STORY_LOGO);
        return GameManager::Instance()->GetObject<UIStoryLogo>();
    }
    // Index 77 is the one the checked list refers to below, and scene 4 is what turns "Episode
    // {0}" into "Episode 4".
    static DirectionData Episode(DT type, const std::string& file, int scene = 4)
    {
        DirectionData d;
        d.INDEX = 77;
        d.TYPE = type;
        d.DIRECTION_FILE = file;
        d.SCENE_NUMBER.CURRENT = scene;
        d.STRING_INDEX = 900;
        return d;
    }
};
}  // namespace

TEST_F(StoryScreens, TitleCardTakesItsLookAndTitleFromTheEpisode)
{
    IfData favour, lawful, item;
    favour.NEED_TYPE = IfData::kTYPE::Favor;
    lawful.NEED_TYPE = IfData::kTYPE::Tendency;
    lawful.NEED_INDEX = 205;
    item.NEED_TYPE = IfData::kTYPE::Item;
    // look is false where the card finds no look for the episode. The title is then empty and the
    // entry type stays Normal.
    struct Case
    {
        const char* name;
        DirectionData data;
        std::vector<IfData> conditions;
        Entry entry;
        std::string title;
        bool look;
    };
    // For tendency episodes the number in the file name decides: 12 is lawful, 14 falls back to
    // the normal look, and "x" cannot be parsed, so no look is set. Endings go by their condition
    // instead: none is neutral, favour is a character ending, tendency 205 is lawful, and an item
    // condition has no look.
    const Case cases[] = {
        {"prologue", Episode(DT::Prologue, "D_EPISODE_0"), {}, Entry::Prologue, "Prologue", true},
        {"main", Episode(DT::Main_Normal, "D_EPISODE_4"), {}, Entry::Normal, "Episode 4", true},
        {"tendency 2", Episode(DT::Main_Tendency, "D_EPISODE_12"), {}, Entry::TendencyLawful, "Episode 4", true},
        {"tendency 4", Episode(DT::Main_Tendency, "D_EPISODE_14"), {}, Entry::Normal, "Episode 4", true},
        {"tendency unparsed", Episode(DT::Main_Tendency, "D_EPISODE_x"), {}, Entry::Normal, "", false},
        {"interrogation 213", Episode(DT::Interrogate, "D_EPISODE_213"), {}, Entry::Interrogate, "Room three", true},
        {"ending", Episode(DT::Ending, "E"), {}, Entry::EndingNeutral, "Ending", true},
        {"ending favour", Episode(DT::Ending, "E"), {favour}, Entry::EndingCharacter, "Ending", true},
        {"ending lawful", Episode(DT::Ending, "E"), {lawful}, Entry::EndingLawful, "Ending", true},
        {"ending by item", Episode(DT::Ending, "E"), {item}, Entry::Normal, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case is const, so its conditions go into a copy. The card receives the copy's
        // address and is popped before the copy goes out of scope.
        DirectionData data = c.data;
        data.IF = c.conditions;
        UIStoryLogo* card = PushCard();
        ASSERT_NE(card, nullptr);
        card->InitMyData(&data, nullptr);
        EXPECT_EQ(card->EntryType(), c.entry);
        EXPECT_EQ(card->Title(), c.title);
        EXPECT_EQ(card->IsLookSet(), c.look);
        // Without this the next case would meet a card that already has a look and a title.
        GameManager::Instance()->Pop<UIStoryLogo>();
    }
}

TEST_F(StoryScreens, TitleCardEndSetsUpTheBarRunsTheActionAndGoes)
{
    struct Case
    {
        const char* name;
        DT type;
        bool checked;
        int round;
        bool skipHidden;
    };
    // Skip is shown only for an episode already checked, and a main episode also needs a ROUND
    // above 0. So the checked main episode hides it at round 0 and shows it at round 1, while the
    // checked interrogation shows it at round 0.
    const Case cases[] = {
        {"main, unchecked", DT::Main_Normal, false, 1, true},
        {"main, checked, first playthrough", DT::Main_Normal, true, 0, true},
        {"main, checked, later playthrough", DT::Main_Normal, true, 1, false},
        {"interrogation, checked", DT::Interrogate, true, 0, false},
    };
    GameManager* gm = GameManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DirectionData data = Episode(c.type, "D_EPISODE_211");
        // The story manager and the card are given the same episode, so the type and index agree
        // wherever the bar setup reads them.
        Story()->m_CurrentDirection = data;
        // The user data lives through the whole loop, so a mark from the case before must be
        // cleared.
        User().STORY.CHECKED_LIST.clear();
        if (c.checked) User().STORY.CHECKED_LIST.push_back({77, true});
        User().STORY.ROUND = c.round;
        // With the old bar gone, a bar found after the card's time must have come from the card.
        gm->Pop<UIStoryOption>();
        int runs = 0;
        UIStoryLogo* card = PushCard();
        card->InitMyData(&data, [&] { ++runs; });
        // The clock is driven to both sides of the end: 0.2 s before it nothing has run, 0.05 s
        // after it the action has run and the card is still there, and 0.2 s after it the card is
        // gone.
        Advance(UIStoryLogo::kDURATION - 0.2);
        EXPECT_EQ(runs, 0);
        Advance(0.25);
        EXPECT_EQ(runs, 1);
        ASSERT_TRUE(gm->HasKey<UIStoryOption>());
        EXPECT_EQ(gm->GetObject<UIStoryOption>()->m_IsSkipHidden, c.skipHidden);
        EXPECT_TRUE(gm->HasKey<UIStoryLogo>()) << "the card stays a moment";
        Advance(0.15);
        EXPECT_FALSE(gm->HasKey<UIStoryLogo>());
        // Taking the card away must not run the action a second time.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(StoryScreens, TitleCardWithoutAnEpisodeStillEnds)
{
    // Created before InitMyData, which is the call that logs the missing episode.
    testsupport::LogCapture log;
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIStoryOption>();
    UIStoryLogo* card = PushCard();
    // Neither an episode nor an end action is given. The card must still run out its time, bring
    // the bar and remove itself, or the story would stay behind it.
    card->InitMyData(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("[ERROR!] 비어있는 디렉션 데이터 참조 시도"));
    EXPECT_FALSE(card->IsLookSet());
    Advance(UIStoryLogo::kDURATION + 0.2);
    EXPECT_TRUE(gm->HasKey<UIStoryOption>());
    EXPECT_FALSE(gm->HasKey<UIStoryLogo>());
}

TEST_F(StoryScreens, CallScreenShowsOnlyTheFourCallers)
{
    GameManager* gm = GameManager::Instance();
    gm->Push<UIPhoneCallPlay>(Constants::kPREFAB_UI_PHONE_CALL_PLAY);
    UIPhoneCallPlay* call = gm->GetObject<UIPhoneCallPlay>();
    ASSERT_NE(call, nullptr);
    // Looks the label up on each call, so it reads the text as it is after the latest Init.
    auto name = [&] {
        auto* go = platform::ui::FindOptional(call->GetGameObject(), "m_NameLabel");
        return go->GetComponent<platform::ui::UILabel>()->GetText();
    };
    // 7 is not a caller, so the code falls back to 0 and the name stays empty. The same screen
    // then takes caller 3, which shows that a refused code does not block a later one.
    call->Init(7);
    EXPECT_EQ(call->CharacterCode(), 0);
    EXPECT_EQ(name(), "");
    call->Init(3);
    EXPECT_EQ(name(), "Dovrin");
    EXPECT_EQ(call->IllustPath(), "Textures/ILLUST/call_dovrin");
    // No bundle here: the picture view is switched off and the call goes on.
    auto* view = platform::ui::FindOptional(call->GetGameObject(), "m_BG_Texture");
    EXPECT_FALSE(view->GetComponent<platform::ui::UITexture>()->IsEnabled());
}

TEST_F(StoryScreens, OffscreenPictureOfALineAndOfTheChoices)
{
    // Must come before the rows are loaded and played, because it replaces the dialogue and choice
    // layers.
    StartRenderer();
    auto& renderer = platform::render::Renderer::Get();
    // A backdrop in place of a story background.
    auto* back = platform::GameObject::Create("Backdrop", GameManager::Instance()->GetUIRoot()->GetGameObject());
    auto* tex = back->AddComponent<platform::ui::UITexture>();
    tex->SetMainTexture(platform::ui::UIResources::LoadTexture("Textures/UI/white"));
    tex->SetDimensions(720, 1280);
    tex->SetColor(platform::Color::FromRGBA8(0x4a, 0x6a, 0x8c));
    // The negative depth puts the backdrop behind the story layers, which would otherwise be
    // covered by it.
    tex->SetDepth(-10);

    SetText(7, "Mira");
    VNStoryData line = Row(1, "The rain had not stopped for days, {0}. Are you sure you want to go out?");
    line.SCRIPT.NAME_CODE = 7;
    LoadRows({line});
    Play();
    RunUntilIdle();
    // Frames are run once the typing has finished, so the picture holds the whole line.
    Frames(2);
    const std::string linePng = GAME_TEST_BINARY_DIR "/story_dialogue.png";
    ASSERT_TRUE(renderer.SaveScreenshot(linePng));
    EXPECT_GT(std::filesystem::file_size(linePng), 1000u);
    // The talk box darkens the bottom of the screen; the top keeps the backdrop.
    platform::Color box = renderer.PixelAt(100, 640 + 440 + 60);
    platform::Color top = renderer.PixelAt(100, 100);
    // Compares the channel sums instead of exact colours, so the check holds whatever the precise
    // shade of the box.
    EXPECT_LT(box.r + box.g + box.b, top.r + top.g + top.b);
    // The first episode is ended and its layers replaced, so nothing of it shows in the second
    // picture.
    Story()->DisposeObject();
    LoadScreens();

    // A choice point as the first row: its buttons show once the question is typed.
    std::vector<VNStoryData> rows = {Row(1, "Where now?"), Row(2, "Stay inside"), Row(3, "a"),
                                     Row(4, "Go out into the rain"), Row(5, "b")};
    // The group code on the row has to equal the GROUP_CODE of the choices below, since this is
    // what ties them to the question.
    rows[0].SELECT.GROUP_CODE = 10;
    std::vector<VNSelectData> choices(2);
    for (int i = 0; i < 2; ++i)
    {
        choices[i].GROUP_CODE = 10;
        choices[i].SELECT_INDEX = 300 + i;
        // Points at the row holding the button's text: i = 0 gives row 2, "Stay inside", and i = 1
        // gives row 4, "Go out into the rain".
        choices[i].BUTTON_INDEX = 2 + 2 * i;
    }
    LoadRows(rows, choices);
    Play();
    RunUntilIdle();
    ASSERT_EQ(Select()->Slots().size(), 2u);
    Frames(2);
    const std::string choicePng = GAME_TEST_BINARY_DIR "/story_choices.png";
    ASSERT_TRUE(renderer.SaveScreenshot(choicePng));
    // The size only shows that a real picture was written; what it looks like is left to the eye.
    EXPECT_GT(std::filesystem::file_size(choicePng), 1000u);
}
