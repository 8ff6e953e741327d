// The tutorial overlay over its own template: placement on tall screens and notches, lifting named
// members of a live screen above the overlay and giving each back exactly what it had, tables with
// missing pieces, and the interrogation choice's skip.
#include <string>
#include <vector>

#include "shell/ShellFixture.h"
#include "shell/TutorialTargets.h"
#include "shell/UITopBar.h"
#include "shell/UITutorial.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"

namespace
{
using namespace shelltest;
using platform::GameObject;
using platform::ui::BoxCollider;
using platform::ui::UIButton;
using platform::ui::UIPanel;

TEST(TutorialPlacement, TallScreenNotchAndAnchorShiftTheHand)
{
    // 1080 x 2340: the fit ratio's y is 1.21875; a 40-unit notch.
    const float ratio = 2340.0f / 1080.0f / (1280.0f / 720.0f);
    const struct
    {
        const char* name;
        bool targets;
        int type;
        float expected;
    } cases[] = {
        {"top anchor", true, 1, 136.4f - 40.0f},
        {"bottom anchor", true, 2, -136.4f},
        {"centre anchor", true, 0, 0.0f},
        {"no targets", false, 2, 136.4f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UITutorial::VerticalCorrection(ratio, c.targets, c.type, 40.0f), c.expected, 0.2f) << c.name;
    EXPECT_EQ(UITutorial::VerticalCorrection(1.0f, true, 1, 40.0f), -40.0f) << "design shape: only the notch";
    // The notch from the safe area: the top 40 of 1560 units cut off.
    EXPECT_NEAR(UITutorial::NotchHeight({0, 0, 1080, 2340 - 60}, {1080, 2340}, 1560), 40.0f, 0.01f);
    EXPECT_EQ(UITutorial::NotchHeight({0, 0, 1080, 2340}, {1080, 2340}, 1560), 0.0f);
}

TEST(TutorialPlacement, HandAnglePerDirection)
{
    using D = MouseData::kDIRECTION;
    const std::pair<D, float> cases[] = {{D::Top, 0},        {D::RightUp, -45},  {D::Left, 90},     {D::RightDown, -135},
                                         {D::Bottom, 180},   {D::LeftDown, 135}, {D::Right, -90},   {D::LeftUp, 45},
                                         {static_cast<D>(12), 0}};
    for (const auto& [d, angle] : cases) EXPECT_EQ(UITutorial::HandAngle(d), angle) << static_cast<int>(d);
}

class Tutorial : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        auto* gm = GameManager::Instance();
        gm->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
        bar = gm->GetObject<UITopBar>();
        ASSERT_NE(bar, nullptr);
        // Fixture members on the bar: a panel with a disabled button, one without a panel, a list.
        lifted = Make("Lifted", true);
        auto* b = lifted->AddComponent<UIButton>();
        lifted->AddComponent<BoxCollider>();
        b->SetIsEnabled(false);
        bare = Make("Bare", false);
        listA = Make("ListA", true);
        listB = Make("ListB", true);
        GameObject* l = lifted;
        GameObject* n = bare;
        std::vector<GameObject*> list{listA, listB};
        TutorialTargets::Expose<UITopBar>("FixtureBar", "m_Lifted", [l](UITopBar&) { return std::vector<GameObject*>{l}; });
        TutorialTargets::Expose<UITopBar>("FixtureBar", "m_Bare", [n](UITopBar&) { return std::vector<GameObject*>{n}; });
        TutorialTargets::Expose<UITopBar>("FixtureBar", "m_List", [list](UITopBar&) { return list; });
        TutorialTargets::Expose<UITopBar>("FixtureBar", "m_Empty", [](UITopBar&) { return std::vector<GameObject*>{}; });
    }
    void TearDown() override
    {
        TutorialTargets::Forget("FixtureBar");
        Shell::TearDown();
    }
    GameObject* Make(const std::string& name, bool panel)
    {
        auto* go = GameObject::Create(name, bar->GetGameObject());
        if (panel) go->AddComponent<UIPanel>()->SetDepth(320);
        auto* child = GameObject::Create(name + "Child", go);
        child->AddComponent<UIButton>();
        child->AddComponent<BoxCollider>();
        return go;
    }
    static std::string Step(int text, const std::string& members, int type = 1)
    {
        return "{\"STRING_INDEX\": " + std::to_string(text) + ", \"MOUSE\": {\"DIRECTION\": 7, \"X\": 10, \"Y\": 20}," +
               "\"CIRCLE\": {\"X\": 10, \"Y\": 20}, \"TALK_BOX\": {\"X\": 0, \"Y\": -200}, \"OBJECT_LIST\": [" + members +
               "], \"IS_RATIO\": false}" + (type ? "" : "");
    }
    static std::string Member(const std::string& name, int type = 1)
    {
        return "{\"TYPE\": " + std::to_string(type) + ", \"CLASS_NAME\": \"FixtureBar\", \"OBJECT_NAME\": \"" + name + "\"}";
    }
    UITutorial* Start(const std::string& table, const std::string& rows, UITutorial::TUTORIALTYPE type)
    {
        m_Scripts.Replace(table, "[" + rows + "]");
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        auto* gm = GameManager::Instance();
        gm->Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL);
        gm->Notify<UITutorial>(type);
        return gm->GetObject<UITutorial>();
    }
    static int Depth(GameObject* go) { return go->GetComponent<UIPanel>()->GetDepth(); }
    static bool Enabled(GameObject* go) { return go->GetComponent<UIButton>()->GetIsEnabled(); }
    static bool ChildEnabled(GameObject* go) { return go->GetChild(0)->GetComponent<UIButton>()->GetIsEnabled(); }

    UITopBar* bar = nullptr;
    GameObject *lifted = nullptr, *bare = nullptr, *listA = nullptr, *listB = nullptr;
};

TEST_F(Tutorial, EachStepLiftsItsMembersAndGivesBackWhatTheyHad)
{
    UITutorial* t = Start("Scripts/TUTORIAL_INTERROGATE_2",
                          Step(21740, Member("m_Bare") + "," + Member("m_Lifted") + "," + Member("m_Nope") + "," +
                                          Member("m_Empty")) + "," +
                              Step(21741, Member("m_List")) + "," + Step(21742, Member("m_Lifted")),
                          UITutorial::TUTORIALTYPE::Interrogate_Lobby);
    ASSERT_NE(t, nullptr);
    // Step 1: the member without a panel is passed over, the one after it still comes up, inert.
    EXPECT_EQ(t->Targets(), std::vector<GameObject*>{lifted});
    EXPECT_EQ(Depth(lifted), 420);
    EXPECT_FALSE(ChildEnabled(lifted)) << "a lifted widget still takes touches in a middle step";
    EXPECT_EQ(t->m_ObjectOfMarker->GetTransform().LocalRotation(), -90.0f);
    t->OnTouchTutorial();
    // Step 2: step 1's widget is back as it was, its own disabled button included.
    EXPECT_EQ(Depth(lifted), 320);
    EXPECT_FALSE(Enabled(lifted)) << "a button that was off came back on";
    EXPECT_TRUE(ChildEnabled(lifted));
    EXPECT_EQ(t->Targets(), (std::vector<GameObject*>{listA, listB}));
    EXPECT_EQ(Depth(listA), 420);
    t->OnTouchTutorial();
    // The last step keeps its widget usable.
    EXPECT_EQ(Depth(listA), 320);
    EXPECT_EQ(Depth(lifted), 420);
    EXPECT_TRUE(ChildEnabled(lifted));
    // Closing the overlay gives the last step's widget back too.
    GameManager::Instance()->Pop<UITutorial>();
    Frames(2);
    EXPECT_EQ(Depth(lifted), 320);
    EXPECT_FALSE(Enabled(lifted));
}

TEST_F(Tutorial, EmptyTableCompletesAtOnce)
{
    Start("Scripts/TUTORIAL_STORYMODE", "", UITutorial::TUTORIALTYPE::StoryMode);
    Frames(5);
    EXPECT_GT(User().TUTORIAL_CLEAR.STORYMODE_DT, 0);
    EXPECT_FALSE(GameManager::Instance()->HasKey<UITutorial>());
}

TEST_F(Tutorial, InterrogationChoiceSkipShowsTheLastStepAndStaysOpen)
{
    UITutorial* t = Start("Scripts/TUTORIAL_INTERROGATE_1",
                          Step(21750, Member("m_List")) + "," + Step(21751, Member("m_Lifted", 0)),
                          UITutorial::TUTORIALTYPE::Interrogate_Select);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ChildEnabled(listA)) << "the choice's widgets stay usable";
    t->OnTouchSkip();
    Frames(5);
    EXPECT_EQ(t->Index(), 2);
    EXPECT_EQ(Depth(lifted), 420);
    EXPECT_GT(User().TUTORIAL_CLEAR.INTERROGATE_SELECT_DT, 0);
    EXPECT_TRUE(GameManager::Instance()->HasKey<UITutorial>()) << "the character choice closes it, not the answer";
    t->OnTouchTutorial();
    Frames(2);
    EXPECT_TRUE(GameManager::Instance()->HasKey<UITutorial>());
}
}  // namespace

namespace
{
// The interrogation tutorials name these screens; an unknown class leaves the overlay over the screen
// with nothing lifted, so the player's touches never reach the portrait or the room's buttons.
TEST(TutorialTargetsOfTheGame, InterrogationScreensAreKnownByTheirTableNames)
{
    TutorialTargets::RegisterGameMembers();
    for (const char* name : {"UIInterroSetting", "UIInterrogateNav"})
    {
        std::vector<platform::GameObject*> out;
        EXPECT_NE(TutorialTargets::Find(name, "m_TutoStoryPanel", out), TutorialTargets::Result::NoClass) << name;
    }
}
}  // namespace
