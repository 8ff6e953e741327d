/*
 * Checks the story manager's read-only questions: which episode comes next, which episodes belong
 * to a scene, caller or ending, and how far along the story line an episode lies. The fixture
 * loads an episode table and signs in a guest, and the tests then change the guest's scene number
 * and items to steer the answers. No story is played. Expected values are episode indexes from the
 * fixture folder, so a change to that table needs a change here too.
 */
#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "story/StoryManager.h"

namespace
{
// Only the episode table of tests/fixtures/story_flow in the scripts bundle, over a guest record.
class StoryQueries : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The bundle is filled and installed before the tables are cleared and loaded again, so
        // that they are read from it and hold no rows from an earlier test.
        m_Scripts.Clear();
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/story_flow", "Scripts/");
        m_Scripts.Install();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        SignInGuest();
    }
    StoryManager* S() { return StoryManager::Instance(); }
    // Turns a missing episode into 0, which lets the case tables write "none" as a plain number.
    // An episode with index 0 could not be told from none.
    static int Index(const DirectionData* d) { return d ? d->INDEX : 0; }
    static std::vector<int> Indexes(const std::vector<DirectionData>& l)
    {
        std::vector<int> out;
        for (const auto& d : l) out.push_back(d.INDEX);
        return out;
    }
};

TEST_F(StoryQueries, NextEpisodeFollowsSceneConditionsAndTheMostSpecificRoute)
{
    struct Case
    {
        const char* name;
        int scene, lawful, chaotic, expected;
    } cases[] = {
        {"new player gets the prologue", 0, 0, 0, 100},
        {"plain scene", 1, 0, 0, 101},
        {"route condition fails: plain episode", 2, 1, 0, 102},
        {"route condition holds: route wins", 2, 2, 0, 103},
        {"only conditional episode, failing: none", 3, 0, 0, 0},
        {"only conditional episode, holding", 3, 0, 3, 104},
        {"nothing at that scene", 7, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Scene and both item counts are set on each turn, so no case inherits from the one
        // before. At scene 2, one of item 205 still gives 102, while two give the route episode
        // 103.
        User().STORY.SCENE_NUMBER = c.scene;
        SetItem(205, c.lawful);
        SetItem(206, c.chaotic);
        EXPECT_EQ(Index(S()->GetNextDirectionData()), c.expected) << c.name;
    }
}

TEST_F(StoryQueries, ListsByKindSceneAndFileNumber)
{
    EXPECT_EQ(Indexes(*S()->GetDirectionFromScene(0)), (std::vector<int>{100}));
    EXPECT_EQ(Indexes(*S()->GetDirectionFromScene(2)), (std::vector<int>{102, 103}));
    // A scene without episodes gives an empty optional, unlike the call list below, which comes
    // back as an empty vector.
    EXPECT_FALSE(S()->GetDirectionFromScene(9).has_value());
    EXPECT_EQ(Indexes(S()->GetAllEndingDirection()), (std::vector<int>{136, 137, 138}));
    EXPECT_EQ(Indexes(S()->GetCharPhoneDirection(2)), (std::vector<int>{201}));  // caller number
    EXPECT_EQ(Indexes(S()->GetCallDirection(3)), (std::vector<int>{201}));       // character code
    EXPECT_TRUE(S()->GetCallDirection(1).empty());                               // "X1" is not a number
    EXPECT_EQ(Indexes(S()->GetInterrogateDirection(2)), (std::vector<int>{301}));
    EXPECT_EQ(S()->GetDirectionStoryType(999), 0);
    EXPECT_EQ(S()->GetDirectionSceneNumber(103), 2);
    EXPECT_EQ(S()->GetTypeWithSelect(504), 0);
    EXPECT_EQ(S()->GetTypeWithSelect(505), 4);
    // The number is read as decimal with its leading zero dropped. A name with too few parts gives
    // 0.
    EXPECT_EQ(StoryManager::FileEpisodeNumber("CALL_EPISODE_0201"), 201);
    EXPECT_EQ(StoryManager::FileThirdPartNumber("A_B"), 0);
}

TEST_F(StoryQueries, EndingsByKindAndTheirConditions)
{
    EXPECT_EQ(Index(S()->GetEndingDirectionData(kENDING_KIND::Normal)), 136);
    EXPECT_EQ(Index(S()->GetEndingDirectionData(kENDING_KIND::Hidden)), 137);
    EXPECT_EQ(Index(S()->GetEndingDirectionData(kENDING_KIND::Normal_Char3)), 138);
    // No episode has this kind, so the lookup returns null and does not fall back to the plain
    // Normal ending.
    EXPECT_EQ(Index(S()->GetEndingDirectionData(kENDING_KIND::Normal_Char2)), 0);
    EXPECT_TRUE(S()->TryGetEndingCondition(136));
    EXPECT_FALSE(S()->TryGetEndingCondition(137));  // no favour, no clear
    EXPECT_FALSE(S()->TryGetEndingCondition(999));
}

TEST_F(StoryQueries, SceneChainIsBoundedAndRatesOverNothingAreZero)
{
    // Must be in place before the count, which logs the loop while it walks the chain.
    testsupport::LogCapture log;
    // 100 -> 101 -> 102 -> (scene 3) 104 -> (scene 2) 102 again: the loop is cut.
    const int count = S()->GetCountStoryLine();
    EXPECT_GT(count, 0);
    EXPECT_LE(count, static_cast<int>(TableManager::Instance()->GetDirectionData().size()));
    EXPECT_TRUE(log.Contains("loops"));
    // The prologue is first in line, so its rate is one step of the total: with a count of 4 it
    // would be 0.25.
    EXPECT_FLOAT_EQ(S()->GetOrderStoryLine(100), 1.0f / count);

    // With no tables the count is 0, and the rate has to come out as 0 instead of dividing by it.
    TableManager::Instance()->Clear();
    EXPECT_EQ(S()->GetCountStoryLine(), 0);
    EXPECT_EQ(S()->GetOrderStoryLine(100), 0.0f);
    EXPECT_EQ(S()->GetNextDirectionData(), nullptr);
}
}  // namespace
