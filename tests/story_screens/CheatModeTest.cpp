// The developer jump screen: only developer builds hold it; its buttons take the episodes by
// index, tolerate a count that differs from the table, and a jump lasts one episode.
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/UICheatMode.h"

namespace
{
class CheatMode : public flowtest::StoryFlowTest
{
};

#if GAME_DEV_TOOLS
// Episodes 100-102 and two endings; no interrogation episode, one of character 3.
constexpr const char* kEPISODES = R"([
 {"INDEX": 100, "TYPE": 0, "DIRECTION_FILE": "MAIN_EPISODE_100"},
 {"INDEX": 101, "TYPE": 1, "DIRECTION_FILE": "MAIN_EPISODE_101"},
 {"INDEX": 102, "TYPE": 1, "DIRECTION_FILE": "MAIN_EPISODE_102"},
 {"INDEX": 136, "TYPE": 3, "DIRECTION_FILE": "ENDING_EPISODE_136"},
 {"INDEX": 137, "TYPE": 3, "DIRECTION_FILE": "ENDING_EPISODE_137"},
 {"INDEX": 300, "TYPE": 4, "DIRECTION_FILE": "INTERROGATE_EPISODE_201"}
])";

std::vector<int> Indexes(const std::vector<UICheatButton*>& buttons)
{
    std::vector<int> out;
    for (UICheatButton* b : buttons) out.push_back(b->m_MyData ? b->m_MyData->INDEX : 0);
    return out;
}

TEST_F(CheatMode, ButtonsTakeEpisodesByIndexAndACountMismatchStillFillsEveryList)
{
    SetTable("Scripts/DIRECTION_SEQ", kEPISODES);
    GM()->Push<UICheatMode>(Constants::kPREFAB_UI_STORY_CHEAT_MODE);
    auto* screen = GM()->GetObject<UICheatMode>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_MainStoryBtnList.size(), 8u);
    EXPECT_EQ(Indexes(screen->m_MainStoryBtnList), (std::vector<int>{100, 101, 102, 0, 0, 0, 0, 0}));
    // Two endings for seven buttons: reported, and the rest of the screen is still set up.
    EXPECT_EQ(Indexes(screen->m_EndingBtnList), (std::vector<int>{136, 137, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Indexes(screen->m_DovrinBtnList), (std::vector<int>{300, 0, 0, 0}));
    EXPECT_TRUE(screen->IsEscapeEvent());

    // A button without an episode does nothing.
    screen->m_MainStoryBtnList[5]->OnClick();
    Frames(2);
    EXPECT_FALSE(DataManager::Instance()->a_IsCheat);
}

TEST_F(CheatMode, AJumpLastsOneEpisode)
{
    SetTable("Scripts/DIRECTION_SEQ", kEPISODES);
    GM()->Push<UICheatMode>(Constants::kPREFAB_UI_STORY_CHEAT_MODE);
    auto* screen = GM()->GetObject<UICheatMode>();
    ASSERT_NE(screen, nullptr);
    DataManager::Instance()->a_IsCheat = true;
    Story()->a_IsCheat = true;
    Story()->EscapeStory(false, false);
    EXPECT_FALSE(DataManager::Instance()->a_IsCheat);
    EXPECT_FALSE(Story()->a_IsCheat);
}
#else
TEST_F(CheatMode, ThePlayerBuildHoldsNoDeveloperScreen)
{
    EXPECT_FALSE(platform::ui::UITemplate::HasComponentType("UICheatMode"));
    EXPECT_FALSE(platform::ui::UITemplate::HasComponentType("UICheatButton"));
    EXPECT_FALSE(platform::ui::UITemplate::HasComponentType("UISampleTest"));
}
#endif
}  // namespace
