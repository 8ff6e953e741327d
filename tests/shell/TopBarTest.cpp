/*
 * Pushes a real top bar over a test user record and checks how its labels, flying indicators,
 * touches and tooltips respond. The tests change quantities in the record, which alone leaves the
 * labels as they were, then send the bar a notification and compare what it shows. The bar
 * measures a change from the quantity it last showed, so a label that was not refreshed keeps its
 * difference for a later notification. Indicators come from a pool and stay active for a while, so
 * a test lets them settle before it counts the next ones.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "frame/LocalizationSettings.h"
#include "shell/UITopTimer.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/UIOverlays.h"
#include "shell/UISetting.h"
#include "shell/UIShop.h"
#include "shell/UITopBar.h"

namespace
{
using Indicator = std::pair<int, int>;  // item code, quantity

class TopBar : public shelltest::Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        // Strength goes into the record before the push, because the first labels are filled from
        // it: the tests expect 30/30 with no notification sent.
        Held(202, 30);
        gm()->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
        bar = gm()->GetObject<UITopBar>();
        ASSERT_NE(bar, nullptr);
    }
    // Overwrites the entry with this code or appends one. It changes the record only; the bar
    // learns of it from the next Send.
    void Held(int code, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == code)
            {
                i.QTY = qty;
                return;
            }
        User().ITEM.emplace_back(code, qty);
    }
    // Collects only the indicators active right now, as pooled ones may exist but be inactive.
    // Sorting makes the result independent of search order, so expected lists must be written in
    // ascending order of code, then quantity.
    std::vector<Indicator> Indicators()
    {
        std::vector<Indicator> out;
        for (UIAssetDirection* d : platform::GameObject::FindObjectsOfType<UIAssetDirection>())
            if (d->GetGameObject()->IsActiveInHierarchy()) out.emplace_back(d->ItemCode(), d->Qty());
        std::sort(out.begin(), out.end());
        return out;
    }
    void Settle() { Frames(100); }  // indicators fly back to their pool
    void Send(UITopBar::kNOTIFY n) { gm()->Notify<UITopBar>(n); }
    static std::string Text(platform::ui::UILabel* l) { return l->GetText(); }
    // Builds the expected text from the same text table as the game, so a reworded entry does not
    // break the test.
    static std::string Fmt(int id, const std::string& arg) { return TextManager::FormatText(Bundle(id), {arg}); }

    UITopBar* bar = nullptr;
};

// All rows run on one bar and one record, so their order matters: each row starts from the labels
// and quantities the previous one left.
TEST_F(TopBar, NotificationsRefreshWhatTheyNameAndLaunchOneIndicatorPerChange)
{
    EXPECT_EQ(Text(bar->m_LabelOfStrength), "30/30");
    EXPECT_EQ(bar->m_LabelOfStrength->GetColor(), (platform::Color{1, 0, 0, 1})) << "full strength is red";
    EXPECT_FALSE(bar->IsEscapeEvent());
    EXPECT_FALSE(bar->IsTopCheckable());
    // `held` is written to the record before `notify` is sent; the other fields are what must be
    // visible afterwards, including labels the notification must leave alone.
    const struct
    {
        const char* name;
        std::vector<std::pair<int, int>> held;
        UITopBar::kNOTIFY notify;
        std::vector<Indicator> indicators;
        std::string strength, hint, cash, good, evil;
    } cases[] = {
        {"nothing changed", {}, UITopBar::kNOTIFY::UpdateAssetsWithSfx, {}, "30/30", "0", "0", "[5DA7EC]0[-] pt", "[E2595A]0[-] pt"},
        {"strength used", {{202, 25}}, UITopBar::kNOTIFY::UpdateAssetsWithSfx, {{202, -5}}, "25/30", "0", "0",
         "[5DA7EC]0[-] pt", "[E2595A]0[-] pt"},
        {"gains of every kind", {{201, 3}, {200, 120}, {205, 2}, {206, 4}}, UITopBar::kNOTIFY::UpdateAssetsWithSfx,
         {{200, 120}, {201, 3}, {205, 2}, {206, 4}}, "25/30", "3", "120", "[5DA7EC]2[-] pt", "[E2595A]4[-] pt"},
        {"losses: hint and pins show them, tendency does not", {{201, 1}, {200, 20}, {206, 1}},
         UITopBar::kNOTIFY::UpdateAssetsWithSfx, {{200, -100}, {201, -2}}, "25/30", "1", "20", "[5DA7EC]2[-] pt",
         "[E2595A]1[-] pt"},
        {"hint only", {{201, 5}, {200, 50}}, UITopBar::kNOTIFY::UpdateHint, {{201, 4}}, "25/30", "5", "20",
         "[5DA7EC]2[-] pt", "[E2595A]1[-] pt"},
        {"cash only", {}, UITopBar::kNOTIFY::UpdateCash, {{200, 30}}, "25/30", "5", "50", "[5DA7EC]2[-] pt",
         "[E2595A]1[-] pt"},
        {"strength without indicator", {{202, 28}}, UITopBar::kNOTIFY::UpdateStrength, {}, "28/30", "5", "50",
         "[5DA7EC]2[-] pt", "[E2595A]1[-] pt"},
        {"without indicators", {{202, 30}, {201, 9}, {205, 7}}, UITopBar::kNOTIFY::UpdateAssetsNoSfx, {}, "30/30", "9",
         "50", "[5DA7EC]7[-] pt", "[E2595A]1[-] pt"},
        {"no effect", {{201, 11}}, UITopBar::kNOTIFY::UseStrength, {}, "30/30", "9", "50", "[5DA7EC]7[-] pt",
         "[E2595A]1[-] pt"},
    };
    // The "hint only" row shows the carry-over: the record gets 5 hints and 50 pins, but
    // UpdateHint moves only the hint label, 1 to 5, with a +4 indicator. The pins label stays at
    // 20, so the next row writes nothing and UpdateCash still launches 50 - 20 = +30.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (auto [code, qty] : c.held) Held(code, qty);
        Send(c.notify);
        EXPECT_EQ(Indicators(), c.indicators);
        EXPECT_EQ(Text(bar->m_LabelOfStrength), c.strength);
        EXPECT_EQ(Text(bar->m_LabelOfHint), c.hint);
        EXPECT_EQ(Text(bar->m_LabelOfCash), c.cash);
        EXPECT_EQ(Text(bar->m_GoodLabel), c.good);
        EXPECT_EQ(Text(bar->m_EvilLabel), c.evil);
        // Must come after the checks and before the next row, or this row's indicators would be
        // counted there too.
        Settle();
        EXPECT_TRUE(Indicators().empty()) << "indicators go back to their pool";
    }
    // The "without indicators" row put strength back to 30 and the last row did not touch it, so
    // the label is red again; 3 of 30 must turn it white.
    EXPECT_EQ(bar->m_LabelOfStrength->GetColor(), (platform::Color{1, 0, 0, 1}));
    Held(202, 3);
    Send(UITopBar::kNOTIFY::UpdateStrength);
    EXPECT_EQ(bar->m_LabelOfStrength->GetColor(), platform::Color::White());
}

// The item code decides how a text is read. Strength takes the number before the slash, and the
// tendency codes 205 and 206 need the number inside the colour tag, so "9 pt" reads as nothing
// while the tagged 9 reads as 9.
TEST_F(TopBar, ReadsBackWhatItsLabelsShow)
{
    const struct
    {
        const char* text;
        int code;
        std::optional<int> value;
    } cases[] = {
        {"12", 201, 12},       {"+7", 200, 7},   {"", 200, std::nullopt},  {"abc", 201, std::nullopt},
        {"25/30", 202, 25},    {"+5/30", 202, 5}, {"-", 202, std::nullopt}, {"[5DA7EC]9[-] pt", 205, 9},
        {"[E2595A]-3[-] pt", 206, -3}, {"9 pt", 205, std::nullopt},
    };
    for (const auto& c : cases)
    {
        // The hint label is only a carrier here: texts of every kind go through it, and the code
        // passed along selects the format.
        bar->m_LabelOfHint->SetText(c.text);
        EXPECT_EQ(UITopBar::ReadShown(bar->m_LabelOfHint, c.code), c.value) << c.text;
    }
    // An unreadable strength label stops the strength refresh; the plain refresh mends it.
    bar->m_LabelOfStrength->SetText("-");
    Send(UITopBar::kNOTIFY::UpdateStrength);
    EXPECT_EQ(Text(bar->m_LabelOfStrength), "-");
    // The record still holds the 30 from SetUp, so the rewritten label is 30/30.
    Send(UITopBar::kNOTIFY::UpdateAssetsNoSfx);
    EXPECT_EQ(Text(bar->m_LabelOfStrength), "30/30");
}

// In temporary mode the tendency labels keep their own running count, apart from the record. It
// starts at the value held, 4, and moves only through TempUpdateEffect until the mode ends.
TEST_F(TopBar, TemporaryTendencyFreezesTheLabelsAndCountsTheStorysGains)
{
    Held(205, 4);
    Send(UITopBar::kNOTIFY::UpdateAssetsNoSfx);
    Send(UITopBar::kNOTIFY::HideTendency);
    EXPECT_FALSE(bar->IsActiveTendency());
    Send(UITopBar::kNOTIFY::SetTempTendency);
    EXPECT_TRUE(bar->IsActiveTendency());
    EXPECT_EQ(bar->Temp_Good, 4);
    Held(205, 6);
    Send(UITopBar::kNOTIFY::UpdateAssetsWithSfx);
    EXPECT_EQ(Text(bar->m_GoodLabel), "[5DA7EC]4[-] pt") << "frozen";
    EXPECT_TRUE(Indicators().empty());
    // The record already says 6 while the label is frozen at 4; adding 2 brings the label to 6
    // without reading the record.
    bar->TempUpdateEffect(205, 2, true);
    EXPECT_EQ(Text(bar->m_GoodLabel), "[5DA7EC]6[-] pt");
    EXPECT_EQ(Indicators(), (std::vector<Indicator>{{205, 2}}));
    // With false the label still moves, 0 to 1, but no indicator is launched: the list holds just
    // the earlier one, still in flight because no frame has run.
    bar->TempUpdateEffect(206, 1, false);
    EXPECT_EQ(Text(bar->m_EvilLabel), "[E2595A]1[-] pt");
    EXPECT_EQ(Indicators(), (std::vector<Indicator>{{205, 2}}));
    Send(UITopBar::kNOTIFY::EndTempTendency);
    EXPECT_FALSE(bar->m_IsTemp);
    // The good label proves little here, since the count 4 + 2 and the record are both 6. The evil
    // label does: its temporary 1 was never in the record, so it drops to 0.
    EXPECT_EQ(Text(bar->m_GoodLabel), "[5DA7EC]6[-] pt");
    EXPECT_EQ(Text(bar->m_EvilLabel), "[E2595A]0[-] pt") << "the record's value again";
}

TEST_F(TopBar, TouchesOpenTheShopTabsTheSettingsAndTheDeniedNotice)
{
    const struct
    {
        const char* handler;
        UIShop::kNOTIFY tab;
    } cases[] = {
        {"OnTouchHint", UIShop::kNOTIFY::ShowPackage},
        {"OnTouchCash", UIShop::kNOTIFY::ShowSingleItem},
        {"OnTouchStrength", UIShop::kNOTIFY::ShowStrength},
    };
    // The shop is not popped between rows, so the later handlers must switch the tab of a shop
    // that is already there.
    for (const auto& c : cases)
    {
        // As the template's buttons call them.
        ASSERT_TRUE(platform::ui::SendMessage(bar->GetGameObject(), c.handler)) << c.handler;
        ASSERT_TRUE(gm()->HasKey<UIShop>());
        EXPECT_EQ(gm()->GetObject<UIShop>()->CurrentTab(), static_cast<int>(c.tab));
    }
    // Popped first, so that finding the shop below proves the tap itself opened it.
    gm()->Pop<UIShop>();
    // The hint counter through its template binding.
    platform::ui::TapObject(bar->m_HintPanel);
    Frames(2);
    ASSERT_TRUE(gm()->HasKey<UIShop>());
    EXPECT_EQ(gm()->GetObject<UIShop>()->CurrentTab(), static_cast<int>(UIShop::kNOTIFY::ShowPackage));
    gm()->Pop<UIShop>();

    bar->CallDeniedPopUp();
    ASSERT_TRUE(gm()->IsActive<UIDeniedPopUp>());
    // Asking again while the notice is up must leave it up, not toggle it.
    bar->CallDeniedPopUp();
    EXPECT_TRUE(gm()->IsActive<UIDeniedPopUp>());
    gm()->Hide<UIDeniedPopUp>();
    bar->CallDeniedPopUp();
    EXPECT_TRUE(gm()->IsActive<UIDeniedPopUp>()) << "hidden, not popped: shown again";
    // Unlike Hide, this removes the notice altogether, which is why HasKey is checked and not
    // IsActive.
    gm()->GetObject<UIDeniedPopUp>()->ExitPopUp();
    EXPECT_FALSE(gm()->HasKey<UIDeniedPopUp>());

    // Comes last because it takes the bar off the screen.
    bar->OnTouchSetting();
    EXPECT_FALSE(gm()->IsActive<UITopBar>());
    EXPECT_TRUE(gm()->HasKey<UISetting>());
}

TEST_F(TopBar, TooltipsOpenOneAtATimeSizedToTheirText)
{
    bar->OnTouchEvilToolTip();
    EXPECT_TRUE(bar->IsEvilToolTipShown());
    EXPECT_EQ(Text(bar->m_EvilTipLabel), Bundle(1254));
    // The box is the printed text width plus 40, cut to a whole number.
    EXPECT_EQ(bar->m_EvilTipSprite->Width(), static_cast<int>(bar->m_EvilTipLabel->PrintedSize().x + 40));
    bar->OnTouchGoodToolTip();
    EXPECT_FALSE(bar->IsEvilToolTipShown());
    EXPECT_TRUE(bar->IsGoodToolTipShown());
    EXPECT_EQ(Text(bar->m_GoodTipLabel), Bundle(1253));
    bar->OnTouchGoodToolTip();
    EXPECT_TRUE(bar->IsGoodToolTipShown()) << "touching the open one again does nothing";
    // 200 frames pass with no call to close the tooltip; its own clip has to do it.
    Frames(64 * 3 + 8);
    EXPECT_FALSE(bar->IsGoodToolTipShown()) << "its clip ends by hiding it";
    bar->OnTouchEvilToolTip();
    // A tooltip left open when the bar is hidden must not come back with it.
    gm()->Hide<UITopBar>();
    gm()->Show<UITopBar>();
    EXPECT_FALSE(bar->IsEvilToolTipShown());
}

// The text sat at the right edge of its box (no margin there): it is centred in it, in either language.
TEST_F(TopBar, TooltipTextsSitInTheMiddleOfTheirBoxes)
{
    for (const char* language : {"English", "Korean"})
    {
        SCOPED_TRACE(language);
        LocalizationSettings::Instance()->SetLanguage(language);
        // The texts come from the server table, so it is loaded again after each language change,
        // before any tooltip opens.
        shell::LoadServerTextTable();
        ASSERT_NE(bar->m_Timer, nullptr);
        const std::function<void()> open[] = {[&] { bar->OnTouchGoodToolTip(); }, [&] { bar->OnTouchEvilToolTip(); },
                                              [&] { bar->m_Timer->OnTouchToolTip(); }};
        // Runs parallel to `open`: entry i must be the tooltip that opener i shows.
        const std::pair<platform::ui::UILabel*, platform::ui::UIWidget*> tips[] = {
            {bar->m_GoodTipLabel, bar->m_GoodTipSprite},
            {bar->m_EvilTipLabel, bar->m_EvilTipSprite},
            {bar->m_Timer->m_TipLabel, bar->m_Timer->m_TipSprite}};
        for (size_t i = 0; i < std::size(tips); ++i)
        {
            open[i]();
            auto [label, box] = tips[i];
            ASSERT_TRUE(label && box);
            ASSERT_FALSE(label->GetText().empty());
            auto text = label->WorldCorners();
            auto back = box->WorldCorners();
            // Corner 0 gives the left edge and corner 2 the right. A box 200 wide that spans 0.5
            // in world space gives a factor of 400, so a world gap of 0.05 counts as 20 units.
            const float design = static_cast<float>(box->Width()) / (back[2].x - back[0].x);  // world to screen units
            const float left = (text[0].x - back[0].x) * design, right = (back[2].x - text[2].x) * design;
            EXPECT_NEAR(left, right, 1.5f) << label->GetText();
            // Equal margins alone would also pass for text that touches or overruns both edges, so
            // a real gap is required as well.
            EXPECT_GT(left, 10) << label->GetText();
        }
        // Closed before the next language, because touching a tooltip that is already open does
        // nothing.
        bar->HideGoodToolTip();
        bar->HideEvilToolTip();
        bar->m_Timer->HideToolTip();
    }
    // The language setting is shared, so English is put back for the tests that follow.
    LocalizationSettings::Instance()->SetLanguage("English");
    shell::LoadServerTextTable();
}

// Takes indicators straight from the pool, without the bar. A tendency loss (206, -2) and a change
// of zero must stay hidden; a pins loss is shown but silent.
TEST_F(TopBar, IndicatorShowsGainsWithTheirTextAndSoundAndLossesSilently)
{
    const struct
    {
        int code, qty;
        bool shown;
        std::string text, sound;
    } cases[] = {
        {202, 5, true, Fmt(1063, "5"), "GET"},
        {200, -3, true, "-3", ""},
        {206, -2, false, "", ""},
        {205, 0, false, "", ""},
    };
    for (const auto& c : cases)
    {
        // Row two expects silence right after row one's "GET", so no earlier sound may be left
        // over when the indicator starts.
        LastSound();
        UIAssetDirection* d = PoolManager::Instance()->Pop<UIAssetDirection>();
        ASSERT_NE(d, nullptr);
        d->UpdateUI(c.code, c.qty);
        EXPECT_EQ(d->GetGameObject()->IsActiveInHierarchy(), c.shown) << c.code << " " << c.qty;
        if (c.shown)
        {
            EXPECT_EQ(d->Text(), c.text);
        }
        // Checked outside the `if`: the icon is set even when the indicator stays hidden.
        EXPECT_EQ(d->IconName(), std::to_string(c.code));
        EXPECT_EQ(LastSound(), c.sound);
        Settle();
        EXPECT_FALSE(d->GetGameObject()->IsActiveInHierarchy());
    }
}
}  // namespace
