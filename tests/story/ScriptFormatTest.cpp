#include <gtest/gtest.h>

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
        testsupport::LogCapture log;
        EXPECT_FALSE(ParseStoryText(c.text, "Scripts/Story/EP_X")) << c.text;
        EXPECT_TRUE(log.Contains("Scripts/Story/EP_X")) << c.text;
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
    EXPECT_EQ(line.TextFor("Klingon"), "hello");
}
