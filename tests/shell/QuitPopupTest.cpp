/*
 * Checks the quit popup and the pooled custom button on top of the Shell fixture. The first test
 * swaps the launcher for a recorder, so opening a banner's link yields an argv list to compare.
 * The second follows the exit button from its sound through its callback to the engine's quit
 * flag. The third pops a custom button for each kind and compares its sprite, caption, sound and
 * action.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/device/Launcher.h"
#include "platform/ui/UILabel.h"
#include "platform/runtime/Engine.h"
#include "shell/UIQuitPopup.h"

namespace
{
using shelltest::Shell;

BaseAdData Ad(const std::string& banner, const std::string& url)
{
    BaseAdData d;
    d.BANNER_NAME = banner;
    d.AOS_URL = url;
    return d;
}

TEST_F(Shell, QuitPopupListsItsBannersAndEachOpensItsLink)
{
    std::vector<std::vector<std::string>> launched;
    // The recorder holds a reference to the local list, so the launcher has to be reset before the
    // test returns and that list goes away.
    platform::device::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Two ads share a banner name and differ only in link, so the size check below also shows that
    // equal names are not merged.
    UIQuitPopup::Open({Ad("House_Notebook", "https://example.org/a"), Ad("House_Phone", "https://example.org/b"),
                       Ad("House_Notebook", "https://example.org/c")},
                      nullptr);
    UIQuitPopup* popup = gm()->GetObject<UIQuitPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_List.size(), 3u);
    // Rows step down by 220 around a centre of 55: 275, then 275 - 220 = 55, then 55 - 220 = -165.
    const float ys[] = {275, 55, -165};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(popup->m_List[i]->GetGameObject()->GetTransform().LocalPosition().y, ys[i]) << i;
    popup->m_List[1]->OnBtn();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://example.org/b");
    // The back key closes it and its banners go back to their pool.
    UIQuitBanner* first = popup->m_List[0].Get();
    Back();
    EXPECT_FALSE(gm()->HasKey<UIQuitPopup>());
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(first->Data().AOS_URL.empty());
    platform::device::ResetLauncher();
}

TEST_F(Shell, QuitPopupExitRunsItsCallbackThenQuits)
{
    // Starts as true, so the false expected later can only come from the callback running before
    // the quit is requested.
    bool quitWhenCalled = true;
    int calls = 0;
    UIQuitPopup::Open(UIQuitPopup::LoadHouseAds(), [&] {
        ++calls;
        quitWhenCalled = platform::Engine::Get().QuitRequested();
    });
    UIQuitPopup* popup = gm()->GetObject<UIQuitPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_List.size(), 2u) << "the demo's two house ads";
    ASSERT_EQ(popup->m_Buttons.size(), 2u);
    // Empties the effect channel, so the sound read after the touch belongs to this button.
    LastSound();
    popup->m_Buttons[1]->OnTouch();
    EXPECT_EQ(LastSound(), "CONFIRM");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(quitWhenCalled);
    EXPECT_TRUE(platform::Engine::Get().QuitRequested());
}

TEST_F(Shell, CustomButtonSoundFollowsItsKindAndTheActionAlwaysRuns)
{
    // The fixture's SetUp creates no pool for this button type, so the test makes one before it
    // pops.
    PoolManager::Instance()->Create<UICustomButton>(Constants::kPREFAB_UI_POPUP_CUSTOM_BUTTON, 1);
    const struct
    {
        SpriteManager::kBUTTON kind;
        const char* sprite;
        const char* sound;
    } cases[] = {
        {SpriteManager::kBUTTON::Disable, "btn_02", "CANCEL"},   {SpriteManager::kBUTTON::Enable, "btn_01", "CONFIRM"},
        {SpriteManager::kBUTTON::BigEnable, "btn_01", "CONFIRM"}, {SpriteManager::kBUTTON::BigDisable, "btn_03", "CANCEL"},
        {SpriteManager::kBUTTON::Purple, "btn_03", "CANCEL"},
    };
    for (const auto& c : cases)
    {
        UICustomButton* b = PoolManager::Instance()->Pop<UICustomButton>();
        ASSERT_NE(b, nullptr);
        int ran = 0;
        b->UpdateUI(static_cast<int>(c.kind), 1124, true, [&] { ++ran; });
        EXPECT_EQ(b->m_Sprite->GetSpriteName(), c.sprite);
        EXPECT_EQ(b->m_Label->GetText(), Bundle(1124));
        LastSound();
        platform::ui::TapObject(b->GetGameObject());
        Frames(2);
        EXPECT_EQ(LastSound(), c.sound) << c.sprite;
        EXPECT_EQ(ran, 1);
        b->DisposeObject();
        EXPECT_FALSE(b->GetGameObject()->IsActiveSelf());
    }
    UICustomButton* local = PoolManager::Instance()->Pop<UICustomButton>();
    // The third argument picks the text source: false reads local text here, true read bundle text
    // in the loop above.
    local->UpdateUI(1, 1000, false, nullptr);
    EXPECT_EQ(local->m_Label->GetText(), Local(1000));
}
}  // namespace
