/*
 * Loads small JSON tables into TextManager and looks texts up by id, in two separate tables, local
 * and bundle. A load keeps one text per id, that of the language saved in the preferences, so the
 * tests save a language first and load afterwards. Later tests cover placeholder formatting and
 * the component that copies a text into a label. The last one reads the UI templates and the local
 * table straight from the resources folder and checks them against each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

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
    // Language names are saved in mixed case, such as "Korean", while the columns of a table are
    // in capitals.
    void UseLanguage(const char* language) { PreferenceManager::Instance()->SaveString("Kestrune_Localization", language); }
};

// Good rows follow the bad ones, so finding 9 and 3 proves that a bad row does not end the load.
// INDEX 3 stands last to show that rows need no ascending order.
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
    // The second argument picks the table, true for local and false for bundle; the third empties
    // that table before loading.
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
        // Presence is read from the dictionary because GetLocalText gives "" both for a missing id
        // and for an empty text: ids 6 and 7 look the same through it.
        EXPECT_EQ(tm().m_DicLocalText.count(c.id) == 1, c.present) << c.id;
        EXPECT_EQ(tm().GetLocalText(c.id), c.text) << c.id;
    }
    EXPECT_EQ(tm().GetBundleText(5), "");  // the other table is untouched
    // With both bounds at 3 there is one id to draw, which makes the random pick predictable.
    EXPECT_EQ(tm().GetRandomLocalText(3, 3), "three");
}

TEST_F(TextManagerTest, LanguageNameSelectsItsColumnInCapitals)
{
    UseLanguage("ChineseSimplified");
    tm().LoadJson(kTable, false, true);
    EXPECT_EQ(tm().GetBundleText(9), "zh");
    UseLanguage("English");
    // The table is loaded again because the entries hold plain text of the earlier language and do
    // not follow a change of the preference.
    tm().LoadJson(kTable, false, true);
    EXPECT_EQ(tm().GetBundleText(5), "first");
    EXPECT_EQ(tm().GetBundleText(7), "english only");
}

TEST_F(TextManagerTest, ReloadingWithoutClearKeepsTheFirstTexts)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"old"}}])", true, true);
    // Nothing is cleared here, so id 1 is already taken and keeps "old", while id 2 is new and is
    // added.
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"new"}},{"INDEX":2,"SCRIPT":{"ENGLISH":"two"}}])", true, false);
    EXPECT_EQ(tm().GetLocalText(1), "old");
    EXPECT_EQ(tm().GetLocalText(2), "two");
    // With clearing on, id 1 takes the new text and id 2 disappears, since this table does not
    // name it.
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"new"}}])", true, true);
    EXPECT_EQ(tm().GetLocalText(1), "new");
    EXPECT_EQ(tm().GetLocalText(2), "");
}

TEST_F(TextManagerTest, BrokenTablesLoadNothingAndAreLogged)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"kept"}}])", true, true);
    testsupport::LogCapture log;
    // Three ways to be unusable: JSON cut off, valid JSON whose root is an object instead of an
    // array, and no text at all.
    for (const char* broken : {"{", R"({"INDEX":1})", ""})
    {
        // Without this, the error logged for an earlier input would satisfy the check for the next
        // one.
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
    // The bundle loader takes the extension as an argument of its own; the local loader above is
    // given a path without one.
    tm().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
    EXPECT_EQ(tm().GetLocalText(8019), "offline");
    EXPECT_EQ(tm().GetBundleText(7501), "mail");
    // The overload with only a text replaces the bundle table, which is why 7501 is gone
    // afterwards.
    tm().LoadBundleTextFile(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"replaced"}}])");
    EXPECT_EQ(tm().GetBundleText(7501), "");
    EXPECT_EQ(tm().GetBundleText(1), "replaced");
}

TEST_F(TextManagerTest, ShippedLocalTableHasTheStartUpTexts)
{
    // Goes back to the resource root used before the fixture changed it, so the real table is read
    // and not a test file.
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
    // Arguments are chosen by number, not by order: "{1}-{0}" with "a" and "b" gives "b-a". The
    // text is walked once, so braces brought in by an argument stay as they are.
    for (const auto& c : cases) EXPECT_EQ(TextManager::FormatText(c.text, c.args), c.out) << c.text;
}

TEST_F(TextManagerTest, TextInitializerFillsItsLabelAndGoesAway)
{
    UseLanguage("English");
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"local"}}])", true, true);
    // Both tables use id 1 with different texts, so the label reveals which table was read.
    tm().LoadJson(R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"bundle"}}])", false, true);
    for (auto type : {TextInitializer::kTYPE::Local, TextInitializer::kTYPE::Bundle})
    {
        auto* go = platform::GameObject::Create("Label");
        auto* label = go->AddComponent<platform::ui::UILabel>();
        go->AddComponent<TextInitializer>(label, 1, type);
        // The text is already set when AddComponent returns; no frame has to pass first.
        EXPECT_EQ(label->GetText(), type == TextInitializer::kTYPE::Local ? "local" : "bundle");
        // One frame is enough for the component to remove itself, while the object and its label
        // remain.
        Frames(1);
        EXPECT_EQ(go->GetComponent<TextInitializer>(), nullptr);
    }
}

// Every caption a screen template writes out is a local text with a Korean entry, so no English
// stays on screen when the language is Korean.
TEST(ShippedTemplates, EveryCaptionIsALocalTextWithAKoreanEntry)
{
    namespace fs = std::filesystem;
    // The last argument of parse turns exceptions off, so an unreadable file gives a discarded
    // value here instead of throwing.
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    };
    const fs::path root = fs::path(GAME_SOURCE_DIR) / "resources";
    std::map<int, nlohmann::json> local;
    for (const auto& row : read(root / "Scripts/STRING_LOCAL.json")) local[row["INDEX"].get<int>()] = row["SCRIPT"];
    // A word, not a sign drawn with a letter ("X" to close, "V" to open).
    auto isCaption = [](const std::string& text) {
        // Markup goes first, or the letters inside its tags would count towards the two that make
        // a caption.
        std::string plain = platform::ui::StripMarkup(text);
        // Bytes with the high bit set count as letters, so UTF-8 text qualifies: one Hangul
        // syllable is three bytes and passes alone, while "X" counts one and does not.
        return std::count_if(plain.begin(), plain.end(), [](char c) {
                   return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80);
               }) >= 2;
    };
    int captions = 0;
    // A std::function lets the lambda call itself for the children. It returns void because the
    // ASSERT macros need that; a failed one leaves the current node and its children, and the walk
    // goes on elsewhere.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& where) {
        std::string path = where + "/" + node.value("name", std::string());
        const nlohmann::json comps = node.value("components", nlohmann::json::array());
        for (const auto& c : comps)
        {
            if (c.value("type", "") != "Label" || !isCaption(c.value("text", ""))) continue;
            ++captions;
            // The initializer has to sit on the same object as the label, so only this node's
            // components are searched.
            auto init = std::find_if(comps.begin(), comps.end(),
                                     [](const nlohmann::json& o) { return o.value("type", "") == "TextInitializer"; });
            ASSERT_TRUE(init != comps.end()) << path << " writes out " << c["text"];
            EXPECT_EQ(init->value("m_Type", ""), "Local") << path;
            int id = init->value("m_TextCode", 0);
            // This must come before the lookups below: operator[] would insert a null entry for an
            // unknown id, and value() throws on null.
            ASSERT_TRUE(local.count(id)) << path << ": no local text " << id;
            EXPECT_FALSE(local[id].value("KOREAN", "").empty()) << path << ": local text " << id;
            EXPECT_FALSE(local[id].value("ENGLISH", "").empty()) << path << ": local text " << id;
        }
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child, path);
    };
    for (const auto& file : fs::recursive_directory_iterator(root / "Prefabs/UI"))
        if (file.path().extension() == ".json") walk(read(file.path()), file.path().filename().string());
    // If the walk found no captions, the checks inside it would pass without testing anything.
    EXPECT_GT(captions, 20);
}
