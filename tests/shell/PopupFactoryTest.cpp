/*
 * Checks the popups that PopupManager builds, from their texts and buttons to their layout and
 * closing. The main test is a table: a row holds a function that opens one kind of popup and the
 * state expected from it, and a single loop opens it, tries the back key, then opens it again for
 * each button. Callbacks write words into a log, so a check can tell which one ran and how often.
 * The later tests cover what the table can't express: looks that depend on remaining ads,
 * positions, pool reuse, callback order and a second package offer.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "server/VNSelectData.h"
#include "shell/UIPackagePopup.h"
#include "story_screens/UIRewardSlot.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace
{
using shelltest::Shell;
using Kind = UIPopUp::ButtonType;

std::string Fmt(const std::string& text, std::vector<std::string> args) { return TextManager::FormatText(text, args); }

// What one button should show and do. The rows list the left button first, because entry i is
// compared with Buttons()[i] and pressed by the same index.
struct Button
{
    std::string label;
    int look;
    Kind kind;
    std::string costRoot;  // "" none, "AD", "PIN", "STR"
    std::string costText;
    std::string sound;  // played when pressed
    std::string runs;   // callback run when pressed ("" none)
};

// One row of the table. The two flags at the end default to false, so only rows with a close
// button or an item slot spell them out.
struct Case
{
    const char* name;
    // Called once for the back key and once more per button, with a different log each time, so it
    // must build a new popup on every call and keep nothing between calls.
    std::function<UIPopUp*(std::vector<std::string>&)> open;
    std::string title, content, tip;
    std::vector<Button> buttons;
    std::string openSound;
    bool backCloses;
    // This and backRuns are compared only when backCloses is true. An empty backRuns then means
    // the popup closes without running a callback.
    std::string backSound;
    std::string backRuns;
    bool redTitle;
    bool closeButton = false;
    bool itemSlot = false;
};

platform::Color Red() { return platform::Color{0xe3 / 255.f, 0x59 / 255.f, 0x59 / 255.f, 1}; }

// Compares with a tolerance of 0.01, about 2.5 steps of a 0 to 255 channel, so rounding in the
// colour conversion doesn't matter. Alpha is not compared.
bool Same(platform::Color a, platform::Color b)
{
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// The returned callback holds a reference to the log, so the log must outlive the popup that keeps
// the callback.
std::function<void()> Note(std::vector<std::string>& log, const char* what)
{
    return [&log, what] { log.push_back(what); };
}

TEST_F(Shell, EveryFactoryKindFillsTextsButtonsSoundsAndBackKey)
{
    auto* pm = PopupManager::Instance();
    // The hint ad rows depend on this count: it is the "2" in their expected cost text, and with
    // ads left their right button has look 2.
    User().AD.HINT_AD_COUNT = 2;
    const VNSelectPayData key{204, 1};
    const std::vector<Case> cases = {
        {"one button, blocked back key", [&](auto& log) { return pm->OneBtnLocalPopup(0, 8019, 0, true, Note(log, "confirm")); },
         "", Local(8019), "", {{Local(1000), 1, Kind::Default, "", "", "CONFIRM", "confirm"}}, "TOAST", false, "", "", true},
        {"one button, back key confirms",
         [&](auto& log) { return pm->OneBtnLocalPopup(8050, 8051, 8019, false, Note(log, "confirm")); }, Local(8050),
         Local(8051), Local(8019), {{Local(1000), 1, Kind::Default, "", "", "CONFIRM", "confirm"}}, "TOAST", true,
         "CONFIRM", "confirm", true},
        {"two local buttons take the right label first",
         [&](auto& log) {
             // The right label comes before the left one in the arguments, as do the callbacks. So
             // 8052 is expected on button 1 and 8053 on button 0.
             return pm->TwoBtnLocalPopup(8050, 8051, 0, 8052, 8053, false, Note(log, "right"), Note(log, "left"));
         },
         Local(8050), Local(8051), "",
         {{Local(8053), 0, Kind::Default, "", "", "CANCEL", "left"}, {Local(8052), 1, Kind::Default, "", "", "CONFIRM", "right"}},
         "TOAST", true, "CANCEL", "left", true},
        {"two bundle buttons",
         [&](auto& log) {
             // Same right-before-left order as the local version, but the ids are looked up in the
             // bundle texts: 1123 lands on the right, 1124 on the left.
             return pm->TwoBtnBundlePopup(1047, 1051, 0, 1123, 1124, false, Note(log, "right"), Note(log, "left"));
         },
         Bundle(1047), Bundle(1051), "",
         {{Bundle(1124), 0, Kind::Default, "", "", "CANCEL", "left"}, {Bundle(1123), 1, Kind::Default, "", "", "CONFIRM", "right"}},
         "TOAST", true, "CANCEL", "left", true},
        {"two string buttons, blocked back key",
         [&](auto& log) {
             // With plain strings the left label comes first, yet the right callback still
             // precedes the left one. Swapping either pair would compile without complaint, and
             // this row would catch it.
             return pm->TwoBtnStringPopup("T", "C", "", "L", "R", true, Note(log, "right"), Note(log, "left"));
         },
         "T", "C", "", {{"L", 0, Kind::Default, "", "", "CANCEL", "left"}, {"R", 1, Kind::Default, "", "", "CONFIRM", "right"}},
         "TOAST", false, "", "", true},
        {"buy with pins",
         [&](auto& log) {
             // The price 25 goes on the right button as a pin cost and changes its sound to BUY;
             // the left button stays an ordinary cancel.
             return pm->TwoBtnStringBuyPopup("T", "C", "tip", 25, "L", "R", false, Note(log, "confirm"), Note(log, "cancel"));
         },
         "T", "C", "tip", {{"L", 0, Kind::Default, "", "", "CANCEL", "cancel"}, {"R", 3, Kind::ShowPin, "PIN", "25", "BUY", "confirm"}},
         "TOAST", true, "CANCEL", "cancel", true},
        {"hint ad with close button: the back key only closes",
         [&](auto& log) {
             // The first flag shows the close button, the second blocks the back key. With both
             // set the back key still closes the popup, but it runs neither callback, so backRuns
             // is empty.
             return pm->ShowHintADPopup("T", "C", "", "L", "R", true, true, Note(log, "confirm"), Note(log, "cancel"));
         },
         "T", "C", "",
         {{"L", 1, Kind::Default, "", "", "CANCEL", "cancel"},
          {"R", 2, Kind::ShowAD, "AD", Fmt(Bundle(999), {"2", "3"}), "CONFIRM", "confirm"}},
         "TOAST", true, "CANCEL", "", true, true},
        {"hint ad without close button follows its flag",
         [&](auto& log) {
             // The same call without the close button: now the blocking flag takes effect and the
             // back key does nothing.
             return pm->ShowHintADPopup("T", "C", "", "L", "R", false, true, Note(log, "confirm"), Note(log, "cancel"));
         },
         "T", "C", "",
         {{"L", 1, Kind::Default, "", "", "CANCEL", "cancel"},
          {"R", 2, Kind::ShowAD, "AD", Fmt(Bundle(999), {"2", "3"}), "CONFIRM", "confirm"}},
         "TOAST", false, "", "", true},
        {"object purchase shows the charged price and the item",
         [&](auto& log) { return pm->ShowNewBuyObjectPopup(key, false, Note(log, "right"), Note(log, "left")); },
         Bundle(1047), Fmt(Bundle(1049), {"100", Bundle(204)}), Bundle(1051),
         {{Bundle(1124), 0, Kind::Default, "", "", "CANCEL", "left"}, {Bundle(1123), 1, Kind::Default, "", "", "BUY", "right"}},
         "TOAST", true, "CANCEL", "left", true, false, true},
        {"phone call for pins",
         [&](auto& log) { return pm->PhoneBuyPopup(2, 200, 30, Note(log, "right"), Note(log, "left")); },
         Fmt(Bundle(1242), {Bundle(2)}), Fmt(Bundle(1243), {"30"}), "",
         {{Bundle(1124), 0, Kind::Default, "", "", "PHONE3", "left"}, {Bundle(1123), 3, Kind::ShowPin, "PIN", "30", "PHONE4", "right"}},
         "PHONE2", false, "", "", true},
        {"phone call for strength",
         [&](auto& log) { return pm->PhoneBuyPopup(3, 202, 5, Note(log, "right"), Note(log, "left")); },
         Fmt(Bundle(1242), {Bundle(3)}), Fmt(Bundle(1249), {"5"}), "",
         {{Bundle(1124), 0, Kind::Default, "", "", "PHONE3", "left"}, {Bundle(1123), 3, Kind::ShowStr, "STR", "5", "PHONE4", "right"}},
         "PHONE2", false, "", "", true},
        {"settings popup reversed swaps only the looks",
         [&](auto& log) {
             // The last argument reverses the looks to 1 and 0. Labels, sounds and callbacks stay
             // on their sides, so the left button still cancels.
             return pm->SettingTwoBtnPopup("T", "C", "", "L", "R", false, Note(log, "right"), Note(log, "left"), true);
         },
         "T", "C", "", {{"L", 1, Kind::Default, "", "", "CANCEL", "left"}, {"R", 0, Kind::Default, "", "", "CONFIRM", "right"}},
         "TOAST", true, "CANCEL", "left", false},
        {"account link: closing without a choice still answers",
         [&](auto& log) {
             // Three callbacks: left, right, and one for closing without a choice. The back key
             // must run the third, not the left one as in the ordinary two-button popups.
             return pm->ShowAccountLinkPopUp(Note(log, "left"), Note(log, "right"), Note(log, "cancel"));
         },
         "", Local(9000), "",
         {{Local(9001), 4, Kind::Default, "", "", "CANCEL", "left"}, {Local(9002), 1, Kind::Default, "", "", "CONFIRM", "right"}},
         "TOAST", true, "CANCEL", "cancel", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        // The result is dropped on purpose: reading here keeps a sound from the row before out of
        // the openSound check.
        LastSound();
        UIPopUp* p = c.open(log);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(LastSound(), c.openSound);
        EXPECT_EQ(p->TitleText(), c.title);
        // A title id of 0 or an empty title must leave the popup without a title, not with a blank
        // one.
        EXPECT_EQ(p->HasTitle(), !c.title.empty());
        EXPECT_EQ(p->ContentText(), c.content);
        EXPECT_EQ(p->TipText(), c.tip);
        EXPECT_EQ(p->IsCloseButtonShown(), c.closeButton);
        EXPECT_EQ(p->IsItemSlotShown(), c.itemSlot);
        EXPECT_EQ(Same(p->TitleColor(), Red()), c.redTitle);
        EXPECT_TRUE(Same(p->ContentColor(), platform::Color::White()));
        // Stops the test on a mismatch, since the loop below indexes the popup's buttons by the
        // row's count.
        ASSERT_EQ(p->Buttons().size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i)
        {
            const Button& want = c.buttons[i];
            const UIPopUpButton* b = p->Buttons()[i].Get();
            EXPECT_EQ(b->LabelText(), want.label) << i;
            EXPECT_EQ(b->SpriteIndex(), want.look) << i;
            EXPECT_EQ(b->Type(), want.kind) << i;
            EXPECT_EQ(b->CostRoot(), want.costRoot) << i;
            EXPECT_EQ(b->CostText(), want.costText) << i;
        }
        // The back key.
        Back();
        EXPECT_EQ(Open().empty(), c.backCloses);
        if (c.backCloses)
        {
            EXPECT_EQ(LastSound(), c.backSound);
            // Comparing the whole log also catches a callback that runs twice or a second one that
            // runs as well.
            EXPECT_EQ(log, c.backRuns.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.backRuns});
        }
        else
        {
            EXPECT_TRUE(log.empty());
            // A popup that refused the back key is still open. It has to be closed by hand, or it
            // would still count as active in the check below and in the button presses.
            p->DisposeObject();
        }
        EXPECT_FALSE(gm()->IsActivePopup());
        // Each button: its sound, its callback while the popup is open, then the close.
        for (size_t i = 0; i < c.buttons.size(); ++i)
        {
            std::vector<std::string> pressed;
            // A press closes the popup, so each button gets a fresh one with its own log.
            UIPopUp* again = c.open(pressed);
            // Clearing the log and reading the sound after opening leaves only what the press
            // itself causes.
            pressed.clear();
            LastSound();
            Press(again, i);
            EXPECT_EQ(LastSound(), c.buttons[i].sound) << i;
            EXPECT_EQ(pressed, std::vector<std::string>{c.buttons[i].runs}) << i;
            EXPECT_TRUE(Open().empty()) << i;
            EXPECT_FALSE(gm()->IsActivePopup()) << i;
        }
    }
}

// Covers the state of the ad button at zero ads, the fallback for an unknown look, and null
// callbacks, all on one popup.
TEST_F(Shell, ButtonLooksFollowWhatIsLeft)
{
    User().AD.HINT_AD_COUNT = 0;
    UIPopUp* p = PopupManager::Instance()->ShowHintADPopup("T", "C", "", "L", "R", false, false, nullptr, nullptr);
    // The table expects look 2 for this button with two ads left; at zero it must switch to 5.
    EXPECT_EQ(p->Buttons()[1]->SpriteIndex(), 5) << "no hint ads left: the no-ads look";
    EXPECT_EQ(p->Buttons()[1]->SpriteName(), "btn_ad_off");
    EXPECT_EQ(p->Buttons()[1]->CostText(), Fmt(Bundle(999), {"0", "3"}));
    // A look the template lacks gives the plain look and says so.
    testsupport::LogCapture logs;
    // The factory already made two buttons, so this one is added as the third, at index 2. The log
    // capture has to exist before the call to see its message.
    p->RightButtonStringSetting("X", 9, nullptr);
    EXPECT_EQ(p->Buttons()[2]->SpriteIndex(), -1);
    EXPECT_TRUE(logs.Contains("no button look 9"));
    // A null callback only closes.
    Press(p, 0);
    EXPECT_TRUE(Open().empty());
}

TEST_F(Shell, LayoutFollowsThePrintedTexts)
{
    auto* pm = PopupManager::Instance();
    // Content only: the content takes the title's place, the line and buttons follow it.
    UIPopUp* shortOne = pm->OneBtnLocalPopup(0, 1000, 0, false, nullptr);
    // Works back from the line: the content starts at y 150 and the line sits 30 below its end.
    // With a LineY of 80, for instance, the content would be 150 - 80 - 30 = 40 high.
    const float contentH = 150 - shortOne->LineY() - 30;
    EXPECT_FLOAT_EQ(shortOne->ContentY(), 150);
    EXPECT_GT(contentH, 0);
    EXPECT_FLOAT_EQ(shortOne->Buttons()[0]->GetGameObject()->GetTransform().LocalPosition().y,
                    shortOne->LineY() - 62);
    const int shortBox = shortOne->BoxHeight();
    // With the same LineY of 80 the box would be 200 - 80 + 2 + 135 = 257 high.
    EXPECT_EQ(shortBox, static_cast<int>(200 - shortOne->LineY() + 2 + 135));
    // The root moves by half the difference from a height of 400, cut toward zero. A box of 257
    // gives -71.5 and so -71; rounding down would give -72 and fail.
    EXPECT_FLOAT_EQ(shortOne->RootY(), std::trunc((shortBox - 400) * 0.5f));
    // Kept before the popup is disposed, because the pool may hand the same object out again for
    // the long text.
    const float shortRoot = shortOne->RootY();
    shortOne->DisposeObject();
    // A long text grows the box downwards and lifts the root by half the growth.
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "A line of text that wraps inside the popup box. ";
    UIPopUp* longOne = pm->TwoBtnStringPopup("Title", longText, "tip", "L", "R", false, nullptr, nullptr);
    EXPECT_GT(longOne->BoxHeight(), shortBox + 100);
    EXPECT_FLOAT_EQ(longOne->RootY(), std::trunc((longOne->BoxHeight() - 400) * 0.5f));
    EXPECT_GT(longOne->RootY(), shortRoot);
    // Y falls going down the box, so these two checks put the content above the tip and the tip
    // above the line.
    EXPECT_LT(longOne->TipY(), longOne->ContentY());
    EXPECT_LT(longOne->LineY(), longOne->TipY());
    for (const auto& b : longOne->Buttons())
        EXPECT_FLOAT_EQ(b->GetGameObject()->GetTransform().LocalPosition().y, longOne->LineY() - 62);
    longOne->DisposeObject();
    // The item slot moves the title up and switches the corners.
    const VNSelectPayData gift{2051, 2};
    UIPopUp* withItem = pm->ShowNewBuyObjectPopup(gift, false, nullptr, nullptr);
    // 180 instead of the 150 that the plain popup below has.
    EXPECT_FLOAT_EQ(withItem->TitleY(), 180);
    EXPECT_TRUE(withItem->IsSpecialCornerShown());
    const float slotY = withItem->ItemSlot()->GetGameObject()->GetTransform().LocalPosition().y;
    EXPECT_LT(slotY, 180 - 70 - 30);
    // With an item the content hangs 100 below the slot, not at a fixed height.
    EXPECT_FLOAT_EQ(withItem->ContentY(), slotY - 100);
    UIRewardSlot* slot = withItem->ItemSlot();
    EXPECT_EQ(slot->m_Qty_Label->GetText(), "2");
    EXPECT_EQ(slot->m_SD_Sprite->GetSpriteName(), "Icon_Story_Hint_04") << "a gift shows its character's face";
    withItem->DisposeObject();
    // Back in the pool, the next use starts plain.
    UIPopUp* plain = pm->OneBtnLocalPopup(8050, 8051, 0, false, nullptr);
    // The item slot, the corners and the raised title all come from the popup before, so each must
    // be undone on reuse.
    EXPECT_FALSE(plain->IsItemSlotShown());
    EXPECT_FALSE(plain->IsSpecialCornerShown());
    EXPECT_FLOAT_EQ(plain->TitleY(), 150);
    plain->DisposeObject();
}

// Records the close as three steps: the button's action, the dispose callback while the popup
// still counts as open, and the exit callback once its object is inactive.
TEST_F(Shell, CloseOrderDisposeCallbackFirstExitCallbackLast)
{
    std::vector<std::string> order;
    UIPopUp* p = PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, false, [&] { order.push_back("action"); });
    p->DisposeEventSetting([&] { order.push_back(std::string("dispose, open ") + (Open().empty() ? "no" : "yes")); });
    p->ExitEventSetting([&] {
        // The popup is already out of use here, but the pooled object still exists, so its active
        // flag can be read through p.
        order.push_back(std::string("exit, pooled ") + (p->GetGameObject()->IsActiveSelf() ? "no" : "yes"));
    });
    Press(p, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "dispose, open yes", "exit, pooled yes"}));
}

TEST_F(Shell, PackageOfferAskedForWhileOneIsOpenStillRunsItsCallback)
{
    int first = 0, second = 0;
    PopupManager::Instance()->PackagePopup(250, [&] { ++first; });
    ASSERT_TRUE(gm()->HasKey<UIPackagePopup>());
    // With an offer already open, this callback has to run at once, while the first one keeps
    // waiting for its own popup to be popped.
    PopupManager::Instance()->PackagePopup(251, [&] { ++second; });
    EXPECT_EQ(second, 1) << "the second caller's chain goes on";
    EXPECT_EQ(first, 0);
    gm()->Pop<UIPackagePopup>();
    EXPECT_EQ(first, 1);
}
}  // namespace
