// A quick-time event in the running game: the first choice point of episode 101 played as the hold
// game, won or lost; the clear saved for the episode holds the branch the game chose.
#include <algorithm>

#include "GameSession.h"
#include "frame/GameManager.h"
#include "lobby/UILobbyNav.h"
#include "platform/ui/UIEventSystem.h"
#include "story/StoryManager.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UIQTE.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryMode.h"

namespace
{
using gametest::GameSession;
using gametest::Json;

// Both tests take the same path through episode 101 and differ only in whether the button is held.
// The choice they expect in the saved clear is read from the select table, not written into the
// tests.
class QuickTimeGame : public GameSession
{
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        SaveReturningGuest(gametest::kPAST_THE_PROLOGUE);
        StartIntoLobby();
    }

    // Plays episode 101; its first choice point becomes the hold game, held to the end or not at all.
    // Returns the choices saved with its clear.
    std::vector<int> PlayWithQuickTime(bool win, std::vector<int>& branches)
    {
        auto* gm = GameManager::Instance();
        auto* story = StoryManager::Instance();
        // EXPECT is used throughout because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(EnterEpisodeFromMap(101));
        const auto table = StoryManager::LoadSelectTableText("Scripts/SELECT");
        EXPECT_TRUE(table.has_value());
        bool played = false;
        // The step limit ends the test when the story gets stuck; the IsPlay check after the loop
        // then reports it.
        for (int step = 0; step < 400 && story->IsPlay(); ++step)
        {
            UISelect* select = gm->GetObject<UISelect>();
            if (select && gm->IsActive<UISelect>())
            {
                if (!played)
                {
                    played = true;
                    std::vector<VNSelectData> pair;
                    // Collects the table rows of the choice point now on screen, in table order.
                    for (const VNSelectData& s : *table)
                        if (s.DIRECTION_INDEX == 101 && s.GROUP_CODE == select->m_GroupCode) pair.push_back(s);
                    EXPECT_EQ(pair.size(), 2u);
                    // The order is what the tests rely on: the first row is the branch for a win,
                    // the second the one for a loss.
                    branches = {pair[0].SELECT_INDEX, pair[1].SELECT_INDEX};
                    // The ordinary choice is hidden so that the game alone answers this choice
                    // point.
                    select->Hide();
                    story->StartCoroutine(story->QTEWait(pair, 2, "Hold on!"));
                    EXPECT_TRUE(RunUntil([&] { return gm->IsActive<UIQTE>(); }, 2));
                    UIQTE* qte = gm->GetObject<UIQTE>();
                    if (win)
                    {
                        const auto at = platform::ui::UIEventSystem::ScreenPointOf(qte->holdGame->holdButton);
                        platform::Input::Get().PushTouch(platform::TouchPhase::Began, at);
                        // 2 * 64 + 8 = 136 frames of 1/64 s, or 2.125 s: slightly longer than the
                        // 2 passed to QTEWait, so the hold is complete before the release.
                        Frames(2 * 64 + 8);
                        platform::Input::Get().PushTouch(platform::TouchPhase::Ended, at);
                    }
                    // When nothing was touched, this waits for the game to run out by itself.
                    EXPECT_TRUE(RunUntil([&] { return !gm->HasKey<UIQTE>(); }, 8));
                    continue;
                }
                // Later choice points are answered normally, just to reach the end of the episode.
                TapFirstFreeChoice(*select);
                Frames(60);
                continue;
            }
            TapScreen(360, 1100);
            Frames(20);
        }
        EXPECT_TRUE(played);
        EXPECT_FALSE(story->IsPlay()) << "episode 101 did not end";
        const Json saved = SavedUser();
        // The starting record already holds a clear for episode 100, so the entry is looked up by
        // INDEX. Without a clear for 101 the result is empty.
        for (const Json& clear : saved["STORY"]["CLEAR"])
            if (clear.value("INDEX", 0) == 101) return clear.value("SELECT", std::vector<int>{});
        return {};
    }
};

TEST_F(QuickTimeGame, AWonGameSavesTheSuccessChoice)
{
    std::vector<int> branches;
    const std::vector<int> saved = PlayWithQuickTime(true, branches);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_NE(std::find(saved.begin(), saved.end(), branches[0]), saved.end());
    EXPECT_EQ(std::find(saved.begin(), saved.end(), branches[1]), saved.end());
}

TEST_F(QuickTimeGame, ALostGameSavesTheFailureChoice)
{
    std::vector<int> branches;
    const std::vector<int> saved = PlayWithQuickTime(false, branches);
    ASSERT_EQ(branches.size(), 2u);
    // Both branches are checked, so a clear that saved the two of them would fail as well.
    EXPECT_EQ(std::find(saved.begin(), saved.end(), branches[0]), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), branches[1]), saved.end());
}
}  // namespace
