#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "frame/PreferenceManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"

using frametest::AssetTest;

namespace
{
class TextManagerTest : public AssetTest
{
protected:
    TextManager& tm() { return *TextManager::Instance(); }
    void UseLanguage(const char* language) { PreferenceManager::Instance()->SaveString("Kestrune_Localization", language); }
};

constexpr const char* kTable = R"([
  {"INDEX": 5, "SCRIPT": {"KOREAN": "A", "ENGLISH": "first"}},
  {"INDEX": 5, "SCRIPT": {"KOREAN": "B", "ENGLISH": "second"}},
  {"INDEX": 6},
  {"INDEX": 7, "SCRIPT": {"ENGLISH": "english only"}},
  {"INDEX": "x", "SCRIPT": {"KOREAN": "bad id"}},
  {"INDEX": 8, "SCRIPT": {"KOREAN": 12}},
  {"INDEX": 9, "SCRIPT": {"KOREAN": "Hello {0}, {1}{2}", "CHINESESIMPLIFIED": "zh"}},
  {"INDEX": 3, "SCRIPT": {"KOREAN": "three"}, "NOTE": "ignored"}
])";
}  // namespace

TEST_F(TextManagerTest, RowsInTheCurrentLanguage)
{
    UseLanguage("Korean");
    tm().LoadJson(kTable, true, true);
    const struct
    {
        int id;
        bool present;
        const char* text;
    } cases[] = {
        {5, true, "A"},           // the first row of an INDEX wins
        {6, false, ""},           // no SCRIPT: no entry
        {7, true, ""},            // SCRIPT without the language: present, empty
        {8, false, ""},           // a text that is not a text: that row only is skipped
        {9, true, "Hello {0}, {1}{2}"},
        {3, true, "three"},
        {404, false, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(tm().m_DicLocalText.count(c.id) == 1, c.present) << c.id;
        EXPECT_EQ(tm().GetLocalText(c.id), c.text) << c.id;
    }
    EXPECT_EQ(tm().GetBundleText(5), "");  // the other table is untouched
    EXPECT_EQ(tm().GetRandomLocalText(3, 3), "three");
}

TEST_F(TextManagerTest, LanguageNameSelectsItsColumnInCapitals)
{
    UseLanguage("ChineseSimplified");
    tm().LoadJson(kTable, false, true);
    EXPECT_EQ(tm().GetBundleText(9), "zh");
    UseLanguage("English");
    tm().LoadJson(kTable, false, true);
    EXPECT_EQ(tm().GetBundleText(5), "first");
    EXPECT_EQ(tm().GetBundleText(7), "english only");
}

TEST_F(TextManagerTest, ReloadingWithoutClearKeepsTheFirstTexts)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"old"}}])", true, true);
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"new"}},{"INDEX":2,"SCRIPT":{"ENGLISH":"two"}}])", true, false);
    EXPECT_EQ(tm().GetLocalText(1), "old");
    EXPECT_EQ(tm().GetLocalText(2), "two");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"new"}}])", true, true);
    EXPECT_EQ(tm().GetLocalText(1), "new");
    EXPECT_EQ(tm().GetLocalText(2), "");
}

TEST_F(TextManagerTest, BrokenTablesLoadNothingAndAreLogged)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"kept"}}])", true, true);
    testsupport::LogCapture log;
    for (const char* broken : {"{", R"({"INDEX":1})", ""})
    {
        log.Clear();
        tm().LoadJson(broken, true, false);
        EXPECT_EQ(tm().GetLocalText(1), "kept");
        EXPECT_TRUE(log.Contains("[ERROR!]")) << broken;
    }
    // A missing table still empties when asked to.
    tm().LoadLocalTextFile("Scripts/NOT_THERE", true);
    EXPECT_EQ(tm().GetLocalText(1), "");
}

TEST_F(TextManagerTest, LocalAndDownloadedTablesFromTheirSources)
{
    UseLanguage("English");
    WriteText("Scripts/STRING_LOCAL.json", R"([{"INDEX":8019,"SCRIPT":{"ENGLISH":"offline"}}])");
    LoadBundle("Scripts", {{"Scripts/STRING_SERVER.json", Bytes(R"([{"INDEX":7501,"SCRIPT":{"ENGLISH":"mail"}}])")}});
    tm().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
    tm().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
    EXPECT_EQ(tm().GetLocalText(8019), "offline");
    EXPECT_EQ(tm().GetBundleText(7501), "mail");
    tm().LoadBundleTextFile(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"replaced"}}])");
    EXPECT_EQ(tm().GetBundleText(7501), "");
    EXPECT_EQ(tm().GetBundleText(1), "replaced");
}

TEST_F(TextManagerTest, ShippedLocalTableHasTheStartUpTexts)
{
    platform::Resources::SetRoot(m_OldRoot);
    LocalizationSettings::Unload();
    for (const char* language : {"English", "Korean"})
    {
        UseLanguage(language);
        tm().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        for (int id : {8019, 10000}) EXPECT_FALSE(tm().GetLocalText(id).empty()) << language << " " << id;
    }
}

TEST(TextFormatTest, PlaceholdersAreReplacedLiterally)
{
    const struct
    {
        const char* text;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"Hello {0}!", {"you"}, "Hello you!"},
        {"{1}-{0}", {"a", "b"}, "b-a"},
        {"{0}", {"{1}"}, "{1}"},             // an argument is not scanned again
        {"{0} {5}", {"x"}, "x {5}"},         // no such argument: left as it is
        {"{x} {} {", {"a"}, "{x} {} {"},
        {"100%s {0:N0}", {"n"}, "100%s {0:N0}"},  // no format specifiers of any kind
        {"{0}{0}", {"ab"}, "abab"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextManager::FormatText(c.text, c.args), c.out) << c.text;
}

TEST_F(TextManagerTest, TextInitializerFillsItsLabelAndGoesAway)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"local"}}])", true, true);
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"bundle"}}])", false, true);
    for (auto type : {TextInitializer::kTYPE::Local, TextInitializer::kTYPE::Bundle})
    {
        auto* go = platform::GameObject::Create("Label");
        auto* label = go->AddComponent<platform::ui::UILabel>();
        go->AddComponent<TextInitializer>(label, 1, type);
        EXPECT_EQ(label->GetText(), type == TextInitializer::kTYPE::Local ? "local" : "bundle");
        Frames(1);
        EXPECT_EQ(go->GetComponent<TextInitializer>(), nullptr);
    }
}
