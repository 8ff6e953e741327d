/*
 * Tests the prompts that ask the player for something: consent with an age, a review and a name.
 * The fixture adds a toast pool and replaces the device launcher, so a link that would open is
 * only recorded. The tests call the popups' touch handlers directly and then compare three things:
 * which popups remain, how often the end callback ran, and what was really stored. The last test
 * needs no shell and checks the name rules alone.
 */
#include <string>

#include "ShellFixture.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "platform/device/Launcher.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/resources/Settings.h"
#include "frame/PreferenceManager.h"
#include "frame/EncryptManager.h"
#include "shell/NameRules.h"
#include "shell/UIAgePopup.h"
#include "shell/UIInputName.h"
#include "shell/UIPrivacyPopup.h"
#include "shell/UIReviewPopup.h"

namespace
{
using shelltest::Json;
class Prompts : public shelltest::Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
        // Stands in for the device: it keeps the last argument, which is the address, and answers
        // with launcherWorks, so a test can make a launch fail.
        platform::device::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return launcherWorks;
        });
    }
    void TearDown() override
    {
        // The launcher holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away.
        platform::device::ResetLauncher();
        Shell::TearDown();
    }
    // Ended toasts can still be found as objects, so only active ones count.
    std::vector<std::string> ShownToasts()
    {
        std::vector<std::string> out;
        for (UIToast* t : platform::GameObject::FindObjectsOfType<UIToast>())
            if (t->GetGameObject()->IsActiveInHierarchy())
                out.push_back(t->Text());
        return out;
    }
    ::SettingData StoredSettings()
    {
        // Reads the settings back from the preferences, not from DataManager's memory, so a change
        // that was never saved shows up.
        return PreferenceManager::Instance()->Load<::SettingData>(EncryptManager::kTYPE::None);
    }
    // ShowAgePopup opens the consent popup; the age picker is a separate one that OnTouchAge
    // opens. The counter is kept by pointer and must outlive the popup.
    UIPrivacyPopup* OpenConsent(int* ends)
    {
        PopupManager::Instance()->ShowAgePopup([ends] { ++*ends; });
        return gm()->GetObject<UIPrivacyPopup>();
    }

    std::vector<std::string> opened;
    bool launcherWorks = true;
};

// Continuing works only with both an age and the tick. Without them the popup stays, nothing is
// stored and the end callback does not run.
TEST_F(Prompts, ConsentStoresAgeAndConsentOnlyWithAnAgeAndTheTick)
{
    struct Case
    {
        const char* name;
        int age;  // 0: none chosen
        bool tick;
        bool closes;
        bool personalAd;
    };
    const Case cases[] = {
        {"no age, ticked: toast", 0, true, false, false},
        {"age 30, not ticked: nothing", 30, false, false, false},
        {"age 15 ticked: no personal ads", 15, true, true, false},
        {"age 16 ticked: personal ads", 16, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Resets the settings in memory and in storage, so a consent from the row before can't
        // pass for this one.
        DataManager::Instance()->SettingData() = ::SettingData{};
        DataManager::Instance()->SaveSettingData();
        int ends = 0;
        UIPrivacyPopup* popup = OpenConsent(&ends);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_TitleLabel->GetText(), Local(10042));
        if (c.age > 0)
        {
            popup->OnTouchAge();
            auto* picker = gm()->GetObject<UIAgePopup>();
            ASSERT_NE(picker, nullptr);
            ASSERT_EQ(picker->m_ListOfAgeSlot.size(), 99u);
            // Slots start at age 1, so age 30 is slot 29 and the 99 slots end at age 99.
            picker->m_ListOfAgeSlot[c.age - 1]->OnTouchSlot();
            EXPECT_FALSE(gm()->HasKey<UIAgePopup>()) << "a slot closes the picker";
            EXPECT_EQ(popup->m_Age, c.age);
            EXPECT_EQ(popup->m_BtnSprite->GetSpriteName(), "Btn_Common_Red");
        }
        if (c.tick) popup->OnTouchAgreePersonal();
        popup->OnTouchContinue();
        EXPECT_EQ(gm()->HasKey<UIPrivacyPopup>(), !c.closes);
        EXPECT_EQ(ends, c.closes ? 1 : 0);
        const ::SettingData stored = StoredSettings();
        EXPECT_EQ(stored.AGE, c.closes ? c.age : 0);
        EXPECT_EQ(stored.IS_DO_NOT_SELL, c.closes);
        // Personal ads depend on the age alone once consent is given: 15 stores false, 16 stores
        // true.
        EXPECT_EQ(stored.IS_PERSONAL_AD, c.personalAd);
        if (c.age == 0)
        {
            EXPECT_EQ(ShownToasts(), std::vector<std::string>{Local(10060)});
        }
        // A refused consent is still open and would get in the way of the next row. Popping it
        // comes after the checks on ends, so a callback run by the pop can't disturb them.
        if (gm()->HasKey<UIPrivacyPopup>()) gm()->Pop<UIPrivacyPopup>();
        Frames(200);  // toasts end
    }
}

TEST_F(Prompts, AgePickerScrollsToTheChosenAgeAndTheLinksFollowTheLanguage)
{
    // 0.29 is (30 - 1) / 100. Age 0 means none chosen and has no slot, so it gets a starting
    // position of 0.13 instead of a negative one.
    EXPECT_FLOAT_EQ(UIAgePopup::ScrollAmountFor(30), 0.29f);
    EXPECT_FLOAT_EQ(UIAgePopup::ScrollAmountFor(0), 0.13f);
    struct Case
    {
        const char* language;
        const char* suffix;
        float x;
    };
    // French stands for the languages without a page of their own, which fall back to "en".
    for (const Case& c : {Case{"Korean", "ko", 33}, Case{"Japanese", "ja", 63}, Case{"French", "en", -15}})
    {
        SCOPED_TRACE(c.language);
        auto place = UIPrivacyPopup::LinkPlacementFor(c.language);
        EXPECT_EQ(place.suffix, c.suffix);
        EXPECT_EQ(place.x, c.x);
    }
    int ends = 0;
    UIPrivacyPopup* popup = OpenConsent(&ends);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchCkeckPrivacyPolicy();
    ASSERT_EQ(opened.size(), 1u);
    // The address is the configured one plus an underscore and the language suffix.
    EXPECT_EQ(opened[0], platform::Settings::Get().String("LEGAL.PRIVACY_URL") + "_en");
    // The back key leaves the consent open.
    popup->OnEscapeEvent();
    EXPECT_TRUE(gm()->HasKey<UIPrivacyPopup>());
}

// The link row moves by language; in Korean the terms link ran past the line and almost off the box.
TEST_F(Prompts, ConsentLinksStayOverTheirLineInEveryLanguage)
{
    for (const char* language : {"English", "Korean"})
    {
        SCOPED_TRACE(language);
        LocalizationSettings::Instance()->SetLanguage(language);
        // Changing the language alone doesn't swap the texts already loaded, so they are read
        // again before the popup opens.
        TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        int ends = 0;
        UIPrivacyPopup* popup = OpenConsent(&ends);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->m_ThirdLine, nullptr);
        ASSERT_EQ(popup->m_LinkList.size(), 2u);
        popup->UpdateUI();
        auto* lineWidget = popup->m_ThirdLine->GetComponent<platform::ui::UIWidget>();
        auto line = lineWidget->WorldCorners();
        const float design = static_cast<float>(lineWidget->Width()) / (line[2].x - line[0].x);  // world to screen units
        for (platform::GameObject* link : popup->m_LinkList)
        {
            auto* label = link->GetComponent<platform::ui::UILabel>();
            ASSERT_FALSE(label->GetText().empty());
            auto box = label->WorldCorners();
            // Corner 0 gives the left edge and corner 2 the right one, so the two checks keep the
            // link between both ends of the line.
            EXPECT_GE((box[0].x - line[0].x) * design, -0.5f) << label->GetText();
            EXPECT_LE((box[2].x - line[2].x) * design, 0.5f) << label->GetText();
        }
        gm()->Pop<UIPrivacyPopup>();
    }
    LocalizationSettings::Instance()->SetLanguage("English");
}

// The prompt can end by closing, by coming back from the store, or by a failed launch. Each way
// must run the callback, and none may run it a second time.
TEST_F(Prompts, ReviewRunsItsEndCallbackExactlyOnce)
{
    struct Case
    {
        const char* name;
        bool goReview;
        bool launcherWorks;
        bool closeBeforeFocus;
    };
    const Case cases[] = {
        {"close", false, true, false},
        {"store, then back in the game", true, true, false},
        {"store, then close before the focus returns", true, true, true},
        {"a store page the device refuses", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The launcher reads this member at the moment of the launch, so setting it per row is
        // enough.
        launcherWorks = c.launcherWorks;
        int ends = 0;
        // Starts before the popup is opened, so errors logged while its template is being set up
        // are caught.
        testsupport::LogCapture log;
        PopupManager::Instance()->ReviewPopup([&ends] { ++ends; });
        auto* review = gm()->GetObject<UIReviewPopup>();
        ASSERT_NE(review, nullptr);
        EXPECT_FALSE(log.Contains("[ERROR!]")) << "the prompt's template lacks a part it looks up";
        if (!c.goReview)
        {
            review->OnEscapeEvent();
        }
        else
        {
            // If the launch fails, no focus return will follow, so the prompt has to close and
            // call back within this call.
            review->OnTouchGoReview();
            if (c.launcherWorks)
            {
                EXPECT_TRUE(gm()->HasKey<UIReviewPopup>()) << "the prompt waits while the store is open";
                // Closing here already ends the prompt; the focus return on the next line must
                // then find nothing left to do.
                if (c.closeBeforeFocus) review->OnEscapeEvent();
                engine().SimulateAway(5);
            }
        }
        EXPECT_FALSE(gm()->HasKey<UIReviewPopup>());
        EXPECT_EQ(ends, 1);
        // Leaving and returning once more would reveal a focus handler that outlived the prompt.
        engine().SimulateAway(1);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Prompts, NameEntrySavesTheTrimmedNameAndCancelLeavesItEmpty)
{
    User().NAME = "";
    bool disposed = false, stored = false;
    gm()->Push<UIInputName>(Constants::kPREFAB_UI_POPUP_INPUT_NAME, [&] { disposed = true; });
    gm()->GetObject<UIInputName>()->SetEndCallback([&] { stored = true; });
    // The hyphen makes the name invalid: a toast explains it and no confirmation opens.
    gm()->GetObject<UIInputName>()->OnTouchSubmit("A-b");
    EXPECT_TRUE(Open().empty()) << "a refused name asks nothing";
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Local(10031)});
    gm()->GetObject<UIInputName>()->OnTouchSubmit("  하늘 ");
    auto popups = Open();
    ASSERT_EQ(popups.size(), 1u);
    // Button 1 confirms. Only then is the name stored and the entry closed.
    Press(popups[0], 1);
    EXPECT_TRUE(disposed && stored);
    EXPECT_FALSE(gm()->HasKey<UIInputName>());
    Json saved;
    // Looks into the stored JSON, so the check covers the saved name and not just the one in
    // memory.
    ASSERT_TRUE(platform::json::Parse(platform::PreferenceStore::Get().GetString("user"), saved));
    EXPECT_EQ(saved.value("NAME", ""), "하늘");

    // Cancel: only the opener's dispose callback runs.
    User().NAME = "";
    disposed = stored = false;
    gm()->Push<UIInputName>(Constants::kPREFAB_UI_POPUP_INPUT_NAME, [&] { disposed = true; });
    gm()->GetObject<UIInputName>()->SetEndCallback([&] { stored = true; });
    gm()->GetObject<UIInputName>()->OnTouchCancle();
    EXPECT_TRUE(disposed);
    // The end callback belongs to a stored name, so cancelling must not run it even though the
    // popup is disposed.
    EXPECT_FALSE(stored);
}

TEST(NameRule, AcceptsLettersAndDigitsOfAnyScript)
{
    struct Case
    {
        const char* text;
        bool valid;
        // Null leaves Trim unchecked for that row. For invalid names with a value, Trim still
        // removes only the outer spaces: "A ri" keeps its inner one.
        const char* trimmed;
    };
    // Covers spaces inside a name, punctuation, an emoji, a cut-off UTF-8 sequence and the wide
    // ideographic space, which is trimmed like a normal one. That literal is split before "Ari"
    // because A is a hex digit and would otherwise join the escape.
    const Case cases[] = {
        {"  Ari  ", true, "Ari"},     {"Ari7", true, "Ari7"},      {"하늘", true, "하늘"},
        {"さくら", true, "さくら"}, {"Zoë", true, "Zoë"},        {"A ri", false, "A ri"},
        {"Ari-B", false, "Ari-B"},    {"Ari\xF0\x9F\x98\x80", false, nullptr}, {"", false, ""},
        {"   ", false, ""},           {"a\"b", false, nullptr},    {"a\\b", false, nullptr},
        {"\xC3", false, nullptr},      {"\xE3\x80\x80" "Ari\t", true, "Ari"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NameRules::IsValidName(c.text), c.valid);
        if (c.trimmed) { EXPECT_EQ(NameRules::Trim(c.text), c.trimmed); }
    }
}

}  // namespace
