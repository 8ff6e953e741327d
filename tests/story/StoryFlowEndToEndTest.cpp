// Whole episodes played headless through the story flow, the local server and the saved record.
#include <gtest/gtest.h>

#include "story/StoryFlowFixture.h"

#include <functional>

#include "lobby/UILobbyNav.h"
#include "platform/ui/UITemplate.h"
#include "server/LocalServerRules.h"

namespace
{
using flowtest::Json;
namespace C = Constants;

class StoryFlow : public flowtest::StoryFlowTest
{
protected:
    // A record with the prologue and the map's tutorial behind it and a name, as saved.
    void AfterPrologue(int scene = 1)
    {
        User().NAME = "Ari";
        User().TUTORIAL_CLEAR.STORYMODE_DT = 1;
        User().STORY.SCENE_NUMBER = scene;
        UserClearData prologue;
        prologue.INDEX = 100;
        prologue.ROUND = 1;
        User().STORY.CLEAR.push_back(prologue);
        SaveRecord();
    }
    // Taps through the episode until it is left; a choice row is answered with button `choice`.
    void PlayToEnd(size_t choice = 0)
    {
        for (int guard = 0; guard < 5 && Story()->IsPlay(); ++guard)
        {
            ASSERT_TRUE(TapThrough());
            if (!Story()->IsPlay() || Story()->State() != StoryManager::kSTATE::Select) return;
            PressChoice(choice);
        }
    }
};

TEST_F(StoryFlow, FreshRecordPlaysThePrologueThroughTheNamePromptToTheLobby)
{
    ASSERT_TRUE(User().NAME.empty());
    bool entered = false;
    Story()->EnterStory([&] { entered = true; });
    EXPECT_TRUE(entered);
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_START_V2), 1);
    ASSERT_NE(Story()->GetCurrentDirectionData(), nullptr);
    EXPECT_EQ(Story()->GetCurrentDirectionData()->INDEX, 100);

    // The episode waits for the name.
    UIInputName* prompt = GM()->GetObject<UIInputName>();
    ASSERT_NE(prompt, nullptr);
    Frames(5);
    EXPECT_FALSE(Story()->IsPlay());
    // What the prompt's confirmed submit does: store the name, then close.
    NetworkManager::Instance()->ReqInputName("Ari", [] { GameManager::Instance()->Pop<UIInputName>(); });
    EXPECT_FALSE(GM()->HasKey<UIInputName>());
    EXPECT_EQ(Saved()["NAME"], "Ari");

    ASSERT_TRUE(GM()->HasKey<UIStoryLogo>());
    ASSERT_TRUE(WaitForPlay());
    PlayToEnd();
    // The prologue marker on row 2 does not end the episode.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(WaitForLeave());

    const Json saved = Saved();
    const Json* clear = SavedClear(saved, 100);
    ASSERT_NE(clear, nullptr) << SavedText();
    EXPECT_EQ((*clear)["ROUND"], 1);
    EXPECT_EQ(saved["STORY"]["SCENE_NUMBER"], 1);
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_CLEAR_V2), 1);

    // First playthrough: the lobby, with the map waiting hidden behind it.
    EXPECT_TRUE(GM()->IsActive<UILobby>());
    UIStoryMode* map = GM()->GetObject<UIStoryMode>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(GM()->IsActive<UIStoryMode>());
    EXPECT_TRUE(map->m_CheckInterrogateOpen);
    EXPECT_FALSE(map->m_CheckPackage);
    EXPECT_FALSE(GM()->HasKey<UIStoryOption>());
    EXPECT_EQ(Story()->GetCurrentDirectionData(), nullptr);
}
}  // namespace

namespace
{
TEST_F(StoryFlow, MainEpisodeWithAFavourChoiceSavesTheClearChoicesFavourAndTendency)
{
    AfterPrologue();
    Story()->EnterStory(nullptr);
    ASSERT_NE(Story()->GetCurrentDirectionData(), nullptr);
    EXPECT_EQ(Story()->GetCurrentDirectionData()->INDEX, 101);
    ASSERT_TRUE(WaitForPlay());
    PlayToEnd(0);  // wave back: favour of character 2 and lawful points
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 8}));
    ASSERT_TRUE(WaitForLeave());

    const Json saved = Saved();
    const Json* clear = SavedClear(saved, 101);
    ASSERT_NE(clear, nullptr) << SavedText();
    EXPECT_EQ((*clear)["ROUND"], 1);
    EXPECT_EQ((*clear)["SELECT"], Json::parse("[11]"));
    EXPECT_EQ(SavedFavor(saved, 2), 5);
    EXPECT_EQ(SavedItem(saved, 205), 2);
    EXPECT_EQ(SavedItem(saved, 206), 0);
    EXPECT_EQ(saved["STORY"]["SCENE_NUMBER"], 2);
    EXPECT_TRUE(Story()->GetSelectIndexs().empty());

    // Back on the map with the three checks.
    ASSERT_TRUE(GM()->IsActive<UIStoryMode>());
    UIStoryMode* map = GM()->GetObject<UIStoryMode>();
    EXPECT_TRUE(map->m_CheckPackage);
    EXPECT_TRUE(map->m_CheckReviewPopup);
    EXPECT_TRUE(map->m_CheckInterrogateOpen);
}

// A replay of a cleared episode and a give-up of a new one leave the saved record as it was.
TEST_F(StoryFlow, ReplayAndGiveUpSaveNothing)
{
    struct Case
    {
        const char* name;
        bool replay;
    } cases[] = {{"replay of a cleared episode", true}, {"give-up in the middle", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfterPrologue();
        if (c.replay)
        {
            UserClearData done;
            done.INDEX = 101;
            done.ROUND = 1;
            User().STORY.CLEAR.push_back(done);
            User().STORY.SCENE_NUMBER = 2;
            SaveRecord();
            GM()->Push<UINoteBook>(C::kPREFAB_UI_NOTEBOOK_LOBBY);
            Story()->EnterReplay(101, nullptr);
            EXPECT_FALSE(GM()->HasKey<UIStoryLogo>());
        }
        else
            Story()->EnterStory(101, nullptr);
        ASSERT_TRUE(WaitForPlay());
        const std::string before = SavedText();
        m_ApiTypes.clear();

        if (c.replay)
            PlayToEnd(1);
        else
        {
            RunUntilIdle();
            Tap();
            Story()->FinishEpisode(VNStoryData::kESCAPE::None, true);  // the option bar's quit
        }
        ASSERT_TRUE(WaitForLeave());
        EXPECT_EQ(SavedText(), before);
        EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_CLEAR_V2), 0);
        EXPECT_TRUE(Story()->GetSelectIndexs().empty());
        if (c.replay)
        {
            ASSERT_NE(GM()->GetObject<UINoteBook>(), nullptr);
            EXPECT_EQ(GM()->GetObject<UINoteBook>()->MyType(), UINoteBook::ShowType::Ending);
            GM()->Pop<UINoteBook>();
        }
        else
        {
            // Back on the map, without the checks of a finished episode.
            ASSERT_TRUE(GM()->IsActive<UIStoryMode>());
            EXPECT_FALSE(GM()->GetObject<UIStoryMode>()->m_CheckPackage);
        }
        GM()->Pop<UIStoryMode>();
        GM()->Pop<UINetworkLoading>();
        User() = UserData{};
    }
}

// Without a character for the ending only the picture is missing: the playthrough still ends.
TEST_F(StoryFlow, FinishedEndingSavesTheRoundAndStartsANewPlaythrough)
{
    struct Case
    {
        const char* name;
        int ending;
        bool illustration;
    } cases[] = {{"ending of character 2", 136, true}, {"ending no character names", 137, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfterPrologue(24);
        UserClearData main;
        main.INDEX = 101;
        main.ROUND = 1;
        User().STORY.CLEAR.push_back(main);
        SaveRecord();
        m_ApiTypes.clear();

        Story()->EnterEnding(nullptr, Story()->GetDirectionData(c.ending));
        EXPECT_TRUE(GM()->HasKey<UIStoryLogo>());
        ASSERT_TRUE(WaitForPlay());
        PlayToEnd();
        ASSERT_TRUE(WaitForLeave());

        EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_CLEAR_V2), 1);
        EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_REACH_RNDING), 1);
        EXPECT_EQ(GM()->HasKey<UIEndingIllust>(), c.illustration);
        if (!c.illustration)
        {
            EXPECT_TRUE(GM()->IsActive<UILobby>());
        }
        const Json saved = Saved();
        EXPECT_EQ(saved["STORY"]["ROUND"], 1) << SavedText();
        EXPECT_EQ(saved["NAME"], "");
        EXPECT_EQ(saved["STORY"]["SCENE_NUMBER"], 0);
        EXPECT_EQ(SavedClear(saved, 100), nullptr);
        EXPECT_EQ(SavedClear(saved, 101), nullptr);
        EXPECT_EQ(SavedClear(saved, c.ending), nullptr);
        // The next entry is the prologue of the new playthrough.
        ASSERT_NE(Story()->GetNextDirectionData(), nullptr);
        EXPECT_EQ(Story()->GetNextDirectionData()->INDEX, 100);

        GM()->Pop<UIEndingIllust>();
        GM()->Pop<UILobby>();
        User() = UserData{};
    }
}

TEST_F(StoryFlow, PhoneCallEndsInTheCallHistory)
{
    struct Case
    {
        const char* name;
        bool hangUp;
    } cases[] = {{"call played to its end", false}, {"hung up in the middle", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfterPrologue();
        SetText(1239, "Mina hung up.");
        testsupport::LogCapture log;
        Story()->EnterCallStory(201, 3, nullptr);
        ASSERT_TRUE(GM()->HasKey<UIPhoneCallPlay>());
        EXPECT_TRUE(Story()->IsPlay());
        const std::string before = SavedText();
        if (c.hangUp)
        {
            RunUntilIdle();
            Story()->FinishEpisode(VNStoryData::kESCAPE::None, true);
            // At once, without a fade.
            EXPECT_FALSE(GM()->HasKey<UIFade>());
            EXPECT_TRUE(log.Contains("Mina hung up."));
        }
        else
        {
            for (int i = 0; i < 20 && !Story()->m_IsCallLast; ++i)
            {
                RunUntilIdle();
                Tap();
            }
            ASSERT_TRUE(Story()->m_IsCallLast);
            RunUntilIdle();
        }
        ASSERT_TRUE(WaitForLeave());
        EXPECT_TRUE(GM()->IsActive<UIPhoneCallHistory>());
        EXPECT_FALSE(GM()->HasKey<UIPhoneCallPlay>());
        EXPECT_FALSE(GM()->HasKey<UIStoryOption>());
        const Json saved = Saved();
        if (c.hangUp)
            EXPECT_EQ(SavedText(), before);
        else
            EXPECT_NE(SavedClear(saved, 201), nullptr) << SavedText();
        GM()->Pop<UIPhoneCallHistory>();
        User() = UserData{};
    }
}

TEST_F(StoryFlow, QuittingDuringAShakeGivesTheCameraBack)
{
    ASSERT_NE(m_Camera, nullptr);
    AfterPrologue(2);
    Story()->EnterStory(102, nullptr);
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(Story()->m_ScreenEffect->IsEnableDirection());  // the endless shake runs
    bool moved = false;
    for (int i = 0; i < 30; ++i)
    {
        Frames(1);
        platform::Vec3 p = m_Camera->GetTransform().LocalPosition();
        moved = moved || p.x != 0 || p.y != 0;
    }
    EXPECT_TRUE(moved);

    Story()->FinishEpisode(VNStoryData::kESCAPE::None, true);
    ASSERT_TRUE(WaitForLeave());
    EXPECT_EQ(m_Camera->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_FALSE(Story()->m_ScreenEffect->IsEnableDirection());
    Frames(10);
    EXPECT_EQ(m_Camera->GetTransform().LocalPosition(), (platform::Vec3{0, 0, 0}));
}

// A choice the server's table does not know gets no answer to the clear: the player is told and
// taken back to the map instead of being left on the last row, and nothing is saved.
TEST_F(StoryFlow, UnansweredClearLeavesWithoutSaving)
{
    AfterPrologue();
    Story()->EnterStory(101, nullptr);
    ASSERT_TRUE(WaitForPlay());
    const std::string before = SavedText();
    testsupport::LogCapture log;
    Story()->AddSelectIndex(99);
    PlayToEnd(0);
    EXPECT_TRUE(log.Contains("leaving without saving"));
    ASSERT_TRUE(WaitForLeave());
    EXPECT_EQ(SavedText(), before);
    EXPECT_TRUE(GM()->IsActive<UIStoryMode>());
    EXPECT_FALSE(GM()->GetObject<UIStoryMode>()->m_CheckPackage);
}

// A screen whose template is missing must not leave a blank screen: the story has already been
// left, so the player lands in the lobby, and the lobby's own story button keeps the lobby up.
TEST_F(StoryFlow, AScreenThatCannotOpenLeavesThePlayerInTheLobby)
{
    for (const char* path : {C::kPREFAB_UI_ENDINGMODE, C::kPREFAB_UI_PHONE_CALL_HISTORY})
        frame_detail::RegisterTemplate(path, [](platform::GameObject* parent) {
            return platform::ui::UITemplate::Instantiate("Prefabs/UI/NotMadeYet/Screen", parent);
        });
    struct Case
    {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"the last main episode cleared: the ending selection",
         [this] {
             // This clear takes the player to the last scene.
             LocalServer::OverrideEndpoint("story", [](const LocalRequest& r) {
                 std::optional<Json> answer = LocalServerRules::Story(r);
                 if (answer && r.ApiType() == C::kAPI_TYPE_STORY_CLEAR_V2)
                     (*answer)["STORY"]["SCENE_NUMBER"] = C::kSCENE_LAST;
                 return answer;
             });
             Story()->EnterStory(101, nullptr);
             ASSERT_TRUE(WaitForPlay());
             PlayToEnd(0);
         }},
        {"a call played to its end: the call history",
         [this] {
             Story()->EnterCallStory(201, 3, nullptr);
             for (int i = 0; i < 20 && !Story()->m_IsCallLast; ++i)
             {
                 RunUntilIdle();
                 Tap();
             }
             RunUntilIdle();
         }},
        {"the lobby's story button at the last scene: the ending selection",
         [this] {
             User().STORY.SCENE_NUMBER = C::kSCENE_LAST;
             SaveRecord();
             Story()->ShowLobby();
             ASSERT_TRUE(GM()->IsActive<UILobby>());
             auto* nav = GM()->GetObject<UILobbyNav>();
             ASSERT_NE(nav, nullptr);
             nav->OnTouchEnterStory();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfterPrologue();
        testsupport::LogCapture log;
        c.leave();
        ASSERT_TRUE(WaitForLeave());
        Frames(2);
        EXPECT_TRUE(log.Contains("[ERROR!] no screen template Prefabs/UI/NotMadeYet/Screen"));
        EXPECT_FALSE(GM()->HasKey<UIEndingMode>());
        EXPECT_FALSE(GM()->HasKey<UIPhoneCallHistory>());
        EXPECT_TRUE(GM()->IsActive<UILobby>());
        EXPECT_FALSE(GM()->IsActive<UIStoryMode>());
        EXPECT_FALSE(Story()->IsPlay());

        LocalServer::ClearOverrides();
        GM()->Pop<UILobby>();
        GM()->Pop<UIStoryMode>();
        Frames(1);
        User() = UserData{};
    }
}
}  // namespace
