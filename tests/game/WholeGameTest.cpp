// The game's subsystems reaching each other in the running game: each case starts the whole game
// from a saved record and checks a link that used to be left empty, through the saved record, the
// screens and the analytics stand-in.
#include <algorithm>

#include "GameSession.h"
#include "data/Constants.h"
#include "data/EventManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "frame/FrameBridge.h"
#include "lobby/LobbyScreens.h"
#include "platform/ui/UIWidget.h"
#include "story/StoryManager.h"
#include "story_screens/UILog.h"
#include "lobby/UILobbyNav.h"
#include "platform/ui/UIEventSystem.h"
#include "shell/UIToast.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryOption.h"

namespace
{
using gametest::GameSession;
using gametest::Json;

// Prologue cleared with its second choice ("Only if the police pay my fee."); the ending of
// episode 136 reached, its notebook reward not yet taken.
constexpr const char* kRETURNING_PLAYER = R"({
    "NAME": "Mina", "CREATE_DT": 1,
    "TUTORIAL_CLEAR": {"LOBBY_DT": 1, "STORYMODE_DT": 1},
    "ITEM": [{"ITEM_CODE": 202, "QTY": 10}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0,
              "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}, {"INDEX": 136, "ROUND": 1, "SELECT": []}]},
    "MEMORY_ENDING": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": false}]
})";

// Rows of the prologue: 10 follows its first choice, 12 its second.
constexpr int kROW_AFTER_FIRST_CHOICE = 10;
constexpr int kROW_AFTER_SECOND_CHOICE = 12;

class WholeGame : public GameSession
{
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        SaveReturningGuest(kRETURNING_PLAYER);
        StartIntoLobby();
    }

    // Taps the dialogue box until `done` holds (one tap ends the typing, the next moves on).
    template <class F>
    bool ReadUntil(F done, int taps)
    {
        for (int i = 0; i < taps && !done(); ++i)
        {
            TapScreen(360, 1100);
            Frames(20);
        }
        return done();
    }
};

TEST_F(WholeGame, ReplayJumpsToTheChoiceTakenBefore)
{
    // Replays start from the notebook, which the lobby hides.
    GameManager::Instance()->Hide<UILobby>();
    StoryManager* story = StoryManager::Instance();
    bool entered = false;
    story->EnterReplay(100, [&] { entered = true; });
    ASSERT_TRUE(RunUntil([&] { return entered; }, 5));
    ASSERT_TRUE(ReadUntil([] { return UILog::HasLog(kROW_AFTER_FIRST_CHOICE) || UILog::HasLog(kROW_AFTER_SECOND_CHOICE); },
                          60));
    EXPECT_TRUE(UILog::HasLog(kROW_AFTER_SECOND_CHOICE)) << "the replay did not follow the choice taken before";
    EXPECT_FALSE(UILog::HasLog(kROW_AFTER_FIRST_CHOICE));
}

TEST_F(WholeGame, EndingReplayTakesItsNotebookRewardAndClosesTheNotebook)
{
    // The notebook screen is a placeholder layer here; the replay must close it.
    frame_detail::RegisterTemplate(Constants::kPREFAB_UI_NOTEBOOK_LOBBY, [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("UINoteBook", parent);
        go->AddComponent<platform::ui::UIPanel>();
        go->AddComponent<UINoteBook>();
        return go;
    });
    auto* gm = GameManager::Instance();
    gm->Push<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY);
    ASSERT_TRUE(gm->IsActive<UINoteBook>());

    const std::vector<MemoryEndingData> endings = TableManager::Instance()->GetEndingData();
    auto row = std::find_if(endings.begin(), endings.end(), [](const MemoryEndingData& r) { return r.DIRECTION_INDEX == 136; });
    ASSERT_NE(row, endings.end());
    auto* slot = platform::GameObject::Create("EndingSlot")->AddComponent<MemoryEnding>();
    slot->InitDefault(*row);
    slot->UpdateIcon(true);
    slot->TouchReplayEnding();
    Frames(10);

    const Json saved = SavedUser();
    bool taken = false;
    for (const Json& m : saved["MEMORY_ENDING"])
        if (m.value("INDEX", 0) == row->INDEX) taken = m.value("GETREWARD", false);
    EXPECT_TRUE(taken) << platform::json::Dump(saved["MEMORY_ENDING"]);
    EXPECT_FALSE(gm->IsActive<UINoteBook>());
    EXPECT_TRUE(StoryManager::Instance()->IsReplay());
    frame_detail::ClearRegisteredTemplates();
}

// The clear request carries the choices taken, and the achievement step on the way shows its toast.
TEST_F(WholeGame, EpisodeFromTheMapSavesItsChoicesAndShowsTheAchievementToast)
{
    auto* gm = GameManager::Instance();
    ASSERT_TRUE(EnterEpisodeFromMap(101));

    std::vector<std::string> toasts;
    std::vector<std::string> choices;
    for (int step = 0; step < 400 && StoryManager::Instance()->IsPlay(); ++step)
    {
        for (auto* toast : platform::GameObject::FindObjectsOfType<UIToast>())
            if (std::find(toasts.begin(), toasts.end(), toast->Text()) == toasts.end()) toasts.push_back(toast->Text());
        UISelect* select = gm->GetObject<UISelect>();
        if (select && gm->IsActive<UISelect>())
        {
            if (std::string caption = TapFirstFreeChoice(*select); !caption.empty()) choices.push_back(caption);
            Frames(60);
            continue;
        }
        TapScreen(360, 1100);
        Frames(20);
    }
    ASSERT_FALSE(StoryManager::Instance()->IsPlay()) << "episode 101 did not end";
    EXPECT_GE(choices.size(), 2u);

    const Json saved = SavedUser();
    std::vector<int> select;
    for (const Json& clear : saved["STORY"]["CLEAR"])
        if (clear.value("INDEX", 0) == 101) select = clear.value("SELECT", std::vector<int>{});
    EXPECT_EQ(select.size(), choices.size()) << platform::json::Dump(saved["STORY"]["CLEAR"]);
    bool unlocked = false;
    for (const Json& m : saved["MEMORY_ACHIEVE"]) unlocked |= m.value("INDEX", 0) == 1;
    EXPECT_TRUE(unlocked);
    EXPECT_NE(std::find_if(toasts.begin(), toasts.end(),
                           [](const std::string& t) { return t.find("Achievement unlocked") != std::string::npos; }),
              toasts.end());
}

TEST_F(WholeGame, AnalyticsCarryTheNextEpisodeAndTheEndingsSeen)
{
    EventManager::Instance()->AppEvent(EventManager::kEVENT_NAME::Store_open);
    ASSERT_FALSE(cloud->Events().empty());
    const auto& event = cloud->Events().back();
    EXPECT_EQ(event.name, "Store_open");
    auto param = [&](const std::string& key) -> std::string {
        for (const auto& p : event.parameters)
            if (p.name == key) return std::get<std::string>(p.value);
        return "(missing)";
    };
    EXPECT_EQ(param("episode_location"), "MAIN_EPISODE_101");
    EXPECT_EQ(param("saw_normal_ending"), "yes");
    EXPECT_EQ(param("saw_hidden_ending"), "no");
}

// The playthrough after an ending starts again at the prologue, which the map now offers: its
// rows were played before, so the skip button runs it to its choice and, after the choice, to its
// last line, and the episode still ends there and moves the story on.
class NextPlaythrough : public GameSession
{
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        SaveReturningGuest(R"({
            "NAME": "Mina", "CREATE_DT": 1,
            "TUTORIAL_CLEAR": {"LOBBY_DT": 1, "STORYMODE_DT": 1},
            "ITEM": [{"ITEM_CODE": 202, "QTY": 10}],
            "MEMORY_ACHIEVE": [{"INDEX": 1, "ISCLEAR": true, "GETREWARD": false}],
            "STORY": {"SCENE_NUMBER": 0, "ROUND": 1, "CLEAR": [],
                      "CHECKED_LIST": [{"INDEX": 100, "TORF": true}, {"INDEX": 101, "TORF": true}]}
        })");
        // Drawn, so the backgrounds have pictures and their transitions take their time.
        StartOffscreenRenderer();
        StartIntoLobby();
    }
};

TEST_F(NextPlaythrough, PrologueFromTheMapSkippedToItsEndIsCleared)
{
    auto* gm = GameManager::Instance();
    ASSERT_TRUE(EnterEpisodeFromMap(100)) << "the map did not offer the prologue";
    StoryManager* story = StoryManager::Instance();
    UIStoryOption* bar = gm->GetObject<UIStoryOption>();
    ASSERT_NE(bar, nullptr);
    Frames(60);
    bar->OnTouchSkip();
    ASSERT_TRUE(RunUntil([&] { return gm->IsActive<UISelect>(); }, 10)) << "the skip did not stop at the choice";
    Frames(60);
    ASSERT_FALSE(TapFirstFreeChoice(*gm->GetObject<UISelect>()).empty());
    Frames(60);
    bar->OnTouchSkip();
    Frames(60);
    for (int i = 0; i < 20 && story->IsPlay(); ++i)
    {
        TapScreen(360, 1100);
        Frames(20);
    }
    ASSERT_FALSE(story->IsPlay()) << "the prologue did not end after the skip, at row " << story->GetCurrentIndex();
    const Json saved = SavedUser();
    EXPECT_EQ(saved["STORY"].value("SCENE_NUMBER", -1), 1);
    bool cleared = false;
    for (const Json& clear : saved["STORY"]["CLEAR"]) cleared |= clear.value("INDEX", 0) == 100;
    EXPECT_TRUE(cleared) << platform::json::Dump(saved["STORY"]["CLEAR"]);
}
}  // namespace
