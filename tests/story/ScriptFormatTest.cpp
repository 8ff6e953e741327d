/*
 * Feeds script text to the story, call and choice parsers and checks both the records that come
 * out and the faults that are logged. A parser returns either the whole list of rows or nothing,
 * so one bad value anywhere rejects the script. Missing fields fall back to defaults, while a
 * value of the wrong kind is an error and is never converted. The last test picks a line's text by
 * language name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "story/VNStoryData.h"
#include "support/EngineFixture.h"

TEST(ScriptFormat, SingleCharacterAndIllustBecomeOneElementLists)
{
    auto rows = ParseStoryText(R"([
        {"INDEX": 1, "CHARACTER": {"CODE": 3, "POSITION": 2, "DURATION": 0.5}, "ILLUST": {"IMAGE_NAME": "cg", "TYPE": 2}},
        {"INDEX": 2, "CHARACTER": null},
        {"INDEX": 3}
    ])", "ep");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const VNStoryData& a = (*rows)[0];
    ASSERT_EQ(a.CHARACTER.size(), 1u);
    EXPECT_EQ(a.CHARACTER[0].CODE, 3);
    // Enumerations are stored as plain integers: 2 is Right for a position and Video for an
    // illustration type.
    EXPECT_EQ(a.CHARACTER[0].POSITION, VNCharacterData::kPOSITION::Right);
    ASSERT_EQ(a.ILLUST.size(), 1u);
    EXPECT_EQ(a.ILLUST[0].TYPE, VNIllustData::kTYPE::Video);
    EXPECT_TRUE((*rows)[1].CHARACTER.empty());
    // Absent nested records read as all-default records.
    const VNStoryData& c = (*rows)[2];
    EXPECT_EQ(c.SELECT.GROUP_CODE, 0);
    EXPECT_EQ(c.BG.IMAGE_NAME, "");
    EXPECT_EQ(c.SCRIPT.SELECT_TYPE, 0);
    EXPECT_TRUE(c.SCRIPT.ENGLISH.empty());
    EXPECT_TRUE(c.ILLUST.empty());
    EXPECT_EQ(c.ESCAPE, VNStoryData::kESCAPE::None);
}

TEST(ScriptFormat, MalformedScriptsAreReportedByNameAndCountAsMissing)
{
    // The second case is refused although CHARACTER is a list in memory: the text must hold a
    // single object. The fourth has one good row, which does not save the script.
    struct Case
    {
        const char* text;
    } cases[] = {
        {R"([{"INDEX": "two"}])"},
        {R"([{"INDEX": 1, "CHARACTER": [ {"CODE": 1} ]}])"},
        {R"([{"INDEX": 1, "ILLUST": "cg"}])"},
        {R"([{"INDEX": 1}, 5])"},
        {R"({"INDEX": 1})"},
        {R"([{"INDEX": 1,)"},
        {""},
    };
    for (const Case& c : cases)
    {
        // A fresh capture per case keeps an earlier case's message from satisfying this one.
        testsupport::LogCapture log;
        EXPECT_FALSE(ParseStoryText(c.text, "Scripts/Story/EP_X")) << c.text;
        EXPECT_TRUE(log.Contains("Scripts/Story/EP_X")) << c.text;
    }
}

// What a cut download or a slip in an editor leaves: the text stops anywhere, a value has the wrong
// kind, nesting goes far deeper than any row. The script counts as missing and the log names it
// and the fault; nothing is half-loaded.
TEST(ScriptFormat, BrokenEpisodesCountAsMissingWithTheirFault)
{
    auto fixture = [](const char* name) {
        std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/story/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string demo = fixture("episode_demo.json");
    // The whole episode must parse, or the failures of its cut copies below would prove nothing.
    // An unreadable fixture file gives empty text and stops here too.
    ASSERT_TRUE(ParseStoryText(demo, "demo"));
    // Left unclosed it fails as syntax. Closed, it parses and must be rejected by kind, or passed
    // over under an unknown key, without exhausting the stack.
    const std::string deep(100000, '[');
    struct Case
    {
        // Rows are counted from 0 in the messages. Syntax is judged for the whole text first, so a
        // wrong INDEX in a script that is also cut is reported as not parsing.
        std::string text;
        const char* fault;
    } cases[] = {
        {fixture("episode_bad_type.json"), "row 1: INDEX: expected integer, got text \"two\""},
        {R"([{"INDEX": 1, "CHARACTER": {"CODE": 2, "FACE": "smile"}}])", "row 0: CHARACTER.FACE: expected integer"},
        {R"([{"INDEX": 1, "SCRIPT": {"ENGLISH": 5}}])", "row 0: SCRIPT.ENGLISH: expected text, got integer 5"},
        {R"([{"INDEX": 1, "BG": ["park"]}])", "row 0: BG: expected object, got list [\"park\"]"},
        {R"([{"INDEX": 1, "SCRIPT": {"ENGLISH": "cut)", "does not parse: line 1, column"},
        {R"([{"INDEX": "x"}, {"INDEX": 2)", "does not parse"},
        {deep, "does not parse"},
        {"[{\"INDEX\": " + deep + std::string(100000, ']') + "}]", "row 0: INDEX: expected integer, got list [[[["},
        {"[{\"NOTE\": " + deep + std::string(100000, ']') + ", \"INDEX\": \"x\"}]", "row 0: INDEX: expected integer"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Cuts the episode at every 13th byte, starting with nothing at all. At least two bytes are
    // always missing, since losing just a final newline would leave a valid script.
    for (size_t n = 0; n + 1 < demo.size(); n += 13)
        all.push_back({demo.substr(0, n), n == 0 ? "is missing or empty" : "does not parse"});
    for (const Case& c : all)
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(ParseStoryText(c.text, "Scripts/Story/EP_Y")) << c.fault;
        // Name and fault are searched for as one string, so they have to stand in the same
        // message.
        EXPECT_TRUE(log.Contains(std::string("script Scripts/Story/EP_Y ") + c.fault)) << c.fault;
    }
}

TEST(ScriptFormat, CallRowsAndChoiceRows)
{
    auto calls = ParseCallText(R"([{"INDEX": 1, "SOUND": {"VOICE": "c1"}, "SCRIPT": {"ENGLISH": "hi"}, "ESCAPE": 2}])", "call");
    ASSERT_TRUE(calls);
    EXPECT_EQ((*calls)[0].SOUND.VOICE, "c1");
    EXPECT_EQ((*calls)[0].ESCAPE, CallStoryData::kESCAPE::Failure);
    EXPECT_FALSE(ParseCallText(R"([{"INDEX": 1, "VIB": true}])", "call"));

    auto choices = ParseSelectText(R"([{"GROUP_CODE": 10, "SELECT_INDEX": 101, "BUTTON_INDEX": 3}])", "sel");
    ASSERT_TRUE(choices);
    // The row has no jump record, and TORF 0 is what a choice without a jump carries.
    EXPECT_EQ((*choices)[0].TORF_JUMP.TORF, 0);
    EXPECT_FALSE(ParseSelectText(R"([{"GROUP_CODE": "x"}])", "sel"));
}

TEST(ScriptFormat, LanguageColumns)
{
    VNScriptData line;
    line.ENGLISH = "hello";
    line.KOREAN = "안녕";
    line.CHINESETRADITIONAL = "你好";
    EXPECT_EQ(line.TextFor("Korean"), "안녕");
    EXPECT_EQ(line.TextFor("ChineseTraditional"), "你好");
    // An unknown language name falls back to the English column.
    EXPECT_EQ(line.TextFor("Klingon"), "hello");
}
