/*
 * Covers the story endpoint: clearing episodes, buying and previewing choices, names, episode
 * rewards, and object and side story purchases. Ask builds a request and calls the local server
 * directly, so the answer is only inspected and the record stays as it was; the Net() calls apply
 * their answer to the record. Clear adds to Ask the choices made in an episode, which travel
 * outside the request. The clock is fixed, so answers with a time can be compared as whole texts.
 */
#include "server/ServerFixture.h"
#include "support/EngineFixture.h"

namespace servertest
{
namespace
{
// Appears in the answers as "DT":777000.
constexpr int64_t kClock = 777000;

class StoryEndpoint : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        LocalServer::SetGameClock([] { return kClock; });
        // Signing in creates the record that SetItem then changes, so it comes first. The 1000 of
        // item 200 covers the prices below.
        SignInGuest();
        SetItem(200, 1000);
        SetItem(201, 5);
    }

    // Starts from the default node for the request number and lays `keys` over it, so a key of the
    // same name replaces the default. `keys` has to be a JSON object.
    Json Ask(int api, const std::string& keys = "{}")
    {
        Json node = NetworkManager::GetDefaultNode(api);
        const Json extra = J(keys);
        for (auto it = extra.begin(); it != extra.end(); ++it) node[it.key()] = it.value();
        return LocalServer::Answer("story", node);
    }

    Json Clear(int index, std::vector<int> choices, int scene = 4)
    {
        // The choices are not part of the request: the server takes them from where SetChoices
        // puts them. They stay set afterwards, and a later ReqClearStory uses them too.
        SetChoices(std::move(choices));
        return Ask(11, R"({"INDEX":)" + std::to_string(index) + R"(,"SCENE_NUMBER":)" + std::to_string(scene) + "}");
    }
};

TEST_F(StoryEndpoint, ClearOfAMainEpisodeGrantsItsChoices)
{
    // Choice 5 gives favour 2 to each of the characters 2 to 5, and choice 7 gives 3 of item 205.
    // TORF false means the episode's own reward is still to be collected.
    const Json first = Clear(10, {5, 7}, 3);
    EXPECT_EQ(first.dump(), J(R"({
        "STORY": {
            "CHECKED_STORY": {"INDEX": 10, "TORF": false},
            "SCENE_NUMBER": 3,
            "CLEAR": {"10": {"INDEX": 10, "ROUND": 1, "DT": 777000, "SELECT": {"5": 5, "7": 7}}},
            "FAVOR": {"2": {"QTY": 2, "INDEX": 2}, "3": {"QTY": 2, "INDEX": 3},
                      "4": {"QTY": 2, "INDEX": 4}, "5": {"QTY": 2, "INDEX": 5}}},
        "ITEM": {"205": {"ITEM_CODE": 205, "QTY": 3}},
        "OBTAIN_ITEM": {"205": {"ITEM_CODE": 205, "QTY": 3}}})")
                                .dump());

    // Applied through the builder: the next clear is the second round and grants again.
    std::deque<ItemQtyData> obtained;
    DirectionData episode;
    episode.INDEX = 10;
    episode.TYPE = DirectionData::kTYPE::Main_Normal;
    // Works with the choices 5 and 7 left by the Clear above. The round is still 1 afterwards,
    // because that Clear only asked and stored nothing.
    Net()->ReqClearStory(episode, [&](std::deque<ItemQtyData> q) { obtained = std::move(q); });
    ASSERT_EQ(obtained.size(), 1u);
    EXPECT_EQ(obtained[0].ITEM_CODE, 205);
    EXPECT_EQ(obtained[0].QTY, 3);
    EXPECT_EQ(Held(205), 3);
    EXPECT_EQ(Data()->GetClearStoryRound(10), 1);

    const Json second = Clear(10, {5, 7});
    EXPECT_EQ(second["STORY"]["CLEAR"]["10"]["ROUND"], 2);
    // A second round does not reopen the episode's reward state, though the items of the choices
    // are granted again.
    EXPECT_FALSE(second["STORY"].contains("CHECKED_STORY"));
    EXPECT_EQ(second["ITEM"]["205"]["QTY"], 3);
}

// Episode 30 remembers which choices were rewarded, unlike main episode 10, which grants again
// each round. The stored SELECT holds 8, so only the new choice 13 gives its favour 4. The two log
// texts say that the reward of choice 8 was already received and that of choice 13 was not.
TEST_F(StoryEndpoint, InterrogationChoiceIsRewardedOnce)
{
    UserClearData earlier;
    earlier.INDEX = 30;
    earlier.ROUND = 1;
    earlier.SELECT = {8};
    User().STORY.CLEAR.push_back(earlier);
    testsupport::LogCapture log;
    const Json answer = Clear(30, {8, 13});
    EXPECT_TRUE(log.Contains("8번 선택지 보상 이미 수령"));
    EXPECT_TRUE(log.Contains("13번 선택지 보상 수령하지 않음!!!"));
    EXPECT_EQ(answer["STORY"]["CHECKED_STORY"].dump(), R"({"INDEX":30,"TORF":true})");
    EXPECT_FALSE(answer["STORY"].contains("SCENE_NUMBER"));
    EXPECT_EQ(answer["STORY"]["FAVOR"].dump(), R"({"3":{"QTY":4,"INDEX":3}})");
    EXPECT_EQ(answer["ITEM"].dump(), "{}") << "choice 8's items are not granted again";
    EXPECT_EQ(answer["OBTAIN_ITEM"].dump(), "{}");
    EXPECT_EQ(answer["STORY"]["CLEAR"]["30"]["ROUND"], 2);
}

TEST_F(StoryEndpoint, ClearShapesByEpisodeType)
{
    struct Case
    {
        const char* name;
        int index;
        std::vector<int> choices;
        const char* expected;
    };
    // Choices 5 and 7 reward in episode 10, but the ending and phone episodes only record them.
    // Without choices SELECT is an empty string and not an object. Choice 7 gives 3 of item 205
    // and choice 8 gives 4, so together 7; item 204 is granted but left out of OBTAIN_ITEM.
    const Case cases[] = {
        {"ending", 20, {5}, R"({"STORY":{"CHECKED_STORY":{"INDEX":20,"TORF":true},
            "CLEAR":{"20":{"INDEX":20,"ROUND":1,"DT":777000,"SELECT":{"5":5}}}}})"},
        {"phone", 40, {7}, R"({"STORY":{"CHECKED_STORY":{"INDEX":40,"TORF":true},
            "CLEAR":{"40":{"INDEX":40,"ROUND":1,"DT":777000,"SELECT":{"7":7}}}}})"},
        {"prologue without choices", 1, {}, R"({"STORY":{"CHECKED_STORY":{"INDEX":1,"TORF":true},
            "SCENE_NUMBER":4,"CLEAR":{"1":{"INDEX":1,"ROUND":1,"DT":777000,"SELECT":""}}}})"},
        {"two grants of one item add up", 11, {7, 8}, R"({"STORY":{"CHECKED_STORY":{"INDEX":11,"TORF":false},
            "SCENE_NUMBER":4,"CLEAR":{"11":{"INDEX":11,"ROUND":1,"DT":777000,"SELECT":{"7":7,"8":8}}}},
            "ITEM":{"205":{"ITEM_CODE":205,"QTY":7},"204":{"ITEM_CODE":204,"QTY":1}},
            "OBTAIN_ITEM":{"205":{"ITEM_CODE":205,"QTY":7}}})"},
        {"first row of a choice index", 10, {5}, R"({"STORY":{"CHECKED_STORY":{"INDEX":10,"TORF":false},
            "SCENE_NUMBER":4,"CLEAR":{"10":{"INDEX":10,"ROUND":1,"DT":777000,"SELECT":{"5":5}}},
            "FAVOR":{"2":{"QTY":2,"INDEX":2},"3":{"QTY":2,"INDEX":3},"4":{"QTY":2,"INDEX":4},"5":{"QTY":2,"INDEX":5}}},
            "ITEM":{},"OBTAIN_ITEM":{}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clear stores nothing, so each case starts from the same record and ROUND is 1
        // throughout.
        EXPECT_EQ(Clear(c.index, c.choices).dump(), J(c.expected).dump());
    }
}

TEST_F(StoryEndpoint, ClearWithoutItsTablesHasNoAnswer)
{
    testsupport::LogCapture log;
    // A single choice without a row leaves the whole clear unanswered.
    EXPECT_TRUE(Clear(10, {99}).is_null());
    EXPECT_TRUE(log.Contains("99foundData is null"));
    EXPECT_TRUE(Ask(11, R"({"INDEX":"ten"})").is_null());

    SetTable("Scripts/SELECT", std::nullopt);
    EXPECT_TRUE(Clear(10, {5}).is_null());
    EXPECT_TRUE(log.Contains("selectData is null"));
    EXPECT_FALSE(Clear(20, {}).is_null()) << "no choices: the table is not needed";

    int calls = 0;
    DirectionData episode;
    episode.INDEX = 10;
    episode.TYPE = DirectionData::kTYPE::Main_Normal;
    SetChoices({5});
    // The table is still missing, so the answer is null. The caller's callback is then not run at
    // all, not even with an empty list.
    Net()->ReqClearStory(episode, [&](std::deque<ItemQtyData>) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Data()->IsClearStory(10)) << "nothing of a missing answer is applied";
}

TEST_F(StoryEndpoint, ChoicePurchaseAndPreview)
{
    // Compared with a literal text, so the order of the members counts as well. The price of 10 is
    // sent as a negative amount.
    EXPECT_EQ(Ask(3, R"({"INDEX":5})").dump(),
              R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":-10}},"STORY":{"PURCHASE_SELECT":{"5":{"INDEX":5}}}})");
    EXPECT_TRUE(Ask(3, R"({"INDEX":99})").is_null());

    // TYPE tells how to read ITEM_CODE. With TYPE 2 it is an item, with TYPE 1 a character: the
    // entry 3 with QTY 5 is favour 5 for character 3.
    EXPECT_EQ(Ask(4, R"({"INDEX":9,"INSTANT":true})").dump(),
              R"({"STORY":{"SELECT_REWARD":{"0":{"ITEM_CODE":204,"QTY":2,"TYPE":2},)"
              R"("1":{"ITEM_CODE":3,"QTY":5,"TYPE":1},"2":{"ITEM_CODE":206,"QTY":1,"TYPE":2}}}})")
        << "every favour and tendency reward, in the row's order";
    // The index may come as a number or as its text.
    EXPECT_EQ(Ask(4, R"({"INDEX":"9"})"), Ask(4, R"({"INDEX":9})"));
    EXPECT_EQ(Ask(4, R"({"INDEX":12})").dump(), "{}") << "a choice without rewards";
    EXPECT_EQ(Ask(4).dump(), "{}") << "no index";
    // Text that is not a number counts as no index and gives "{}", while a proper number without a
    // row gives null.
    EXPECT_EQ(Ask(4, R"({"INDEX":"x"})").dump(), "{}");
    EXPECT_TRUE(Ask(4, R"({"INDEX":99})").is_null());
    // A table that cannot be read is treated like a missing one, for the preview and the purchase
    // alike.
    SetTable("Scripts/SELECT", "not json");
    EXPECT_TRUE(Ask(4, R"({"INDEX":9})").is_null());
    EXPECT_TRUE(Ask(3, R"({"INDEX":5})").is_null());
}

TEST_F(StoryEndpoint, NamesComeBackAsTheSameText)
{
    // Texts that break when put into JSON without escaping, or that look like a number, a boolean
    // or a closing brace, and one outside ASCII.
    for (const char* name : {"Ari Vale", "say \"hi\"", "}{", "back\\slash", "12345", "true", "이름"})
    {
        SCOPED_TRACE(name);
        Json node = NetworkManager::GetDefaultNode(6);
        node["NAME"] = name;
        const Json answer = LocalServer::Answer("story", node);
        // "12345" and "true" must not turn into a number or a boolean. The check also keeps
        // get<std::string> below from throwing on another type.
        ASSERT_TRUE(answer["NAME"].is_string());
        EXPECT_EQ(answer["NAME"].get<std::string>(), name);
        Net()->ReqInputName(name, nullptr);
        EXPECT_EQ(User().NAME, name);
    }
}

TEST_F(StoryEndpoint, EpisodeEndReward)
{
    struct Case
    {
        const char* name;
        int ad;
        std::optional<bool> checked;  // the record's reward state of episode 10
        int cash;
        bool sendsState;
    };
    // The base reward is 50 of item 200 and an ad makes it 100. The amount does not depend on the
    // state; only the STORY part does, and it is sent just when the record has an entry that is
    // still false.
    const Case cases[] = {
        {"plain, reward pending", 0, false, 50, true},
        {"ad doubles", 1, false, 100, true},
        {"already taken", 0, true, 50, false},
        {"no state", 1, std::nullopt, 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the entry of the case before would remain, and "no state" could not be
        // tested.
        User().STORY.CHECKED_LIST.clear();
        if (c.checked) User().STORY.CHECKED_LIST.push_back(RewardGetData{10, *c.checked});
        const Json answer = Ask(10, R"({"AD":)" + std::to_string(c.ad) + R"(,"INDEX":10})");
        EXPECT_EQ(answer["ITEM"]["200"]["QTY"], c.cash);
        EXPECT_EQ(answer.contains("STORY"), c.sendsState);
        if (c.sendsState)
        {
            EXPECT_EQ(answer["STORY"]["CHECKED_STORY"].dump(), R"({"INDEX":10,"TORF":true})");
        }
    }
    User().STORY.CHECKED_LIST = {RewardGetData{10, false}};
    Net()->ReqObtainEpisodeReward(10, true);
    // 1000 + 2 * 50. The state entry is changed in place, so the list still has one element.
    EXPECT_EQ(Held(200), 1100);
    ASSERT_EQ(User().STORY.CHECKED_LIST.size(), 1u);
    EXPECT_TRUE(User().STORY.CHECKED_LIST[0].TORF);
}

TEST_F(StoryEndpoint, ObjectPurchaseChargesAndGrantsTheFirstReward)
{
    struct Case
    {
        int index;
        const char* expected;
    };
    // The price is negative and the first reward positive in the same ITEM object. Row 777 shows a
    // reward whose code equals the index. For 502 the text "null" is parsed to a null value, so a
    // refused purchase goes through the same comparison.
    const Case cases[] = {
        {500, R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":-40},"700":{"ITEM_CODE":700,"QTY":1}}})"},
        {777, R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":-100},"777":{"ITEM_CODE":777,"QTY":1}}})"},
        // Price and reward of one item are added: the purchase is never free.
        {501, R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":-6}}})"},
        {502, "null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Ask(13, R"({"INDEX":)" + std::to_string(c.index) + "}").dump(), J(c.expected).dump());
    }
}

TEST_F(StoryEndpoint, SideStoryRoundAndCalls)
{
    // The request's numbers come back as text here, while DT from the clock stays a number. QTY is
    // already negative in the request.
    EXPECT_EQ(Ask(14, R"({"INDEX":30,"ITEM_CODE":200,"QTY":-30})").dump(),
              R"({"ITEM":{"200":{"ITEM_CODE":"200","QTY":"-30"}},"STORY":{"PURCHASE_STORY":{"INDEX":"30","DT":777000}}})");
    // Without an item there is no ITEM part, and the purchase is still recorded.
    EXPECT_EQ(Ask(14, R"({"INDEX":30})").dump(), R"({"STORY":{"PURCHASE_STORY":{"INDEX":"30","DT":777000}}})");
    EXPECT_EQ(Ask(15, R"({"ROUND":2})").dump(), R"({"STORY":{"ROUND":"2"}})");
    EXPECT_EQ(Ask(16, R"({"INDEX":42})").dump(), R"({"STORY":{"OPEN_CALL":{"INDEX":"42"}}})");
    EXPECT_EQ(Ask(17, R"({"INDEX":42})").dump(), R"({"STORY":{"CHECKED_CALL":{"INDEX":"42"}}})");
    EXPECT_EQ(Ask(12, R"({"INDEX":10})").dump(), R"({"STORY":{"TEMP_FAVOR":null,"TEMP_REWARD":null}})");
    // This request costs one of item 201 without being told so by the request.
    EXPECT_EQ(Ask(8).dump(), R"({"ITEM":{"201":{"ITEM_CODE":201,"QTY":-1}}})");
    for (int unanswered : {0, 1, 2, 5, 7, 9, 18})
        EXPECT_TRUE(Ask(unanswered).is_null()) << unanswered;

    SetItem(200, 20);
    // 20 held against a price of 30 refuses the whole request, so there is no PURCHASE_STORY
    // either.
    EXPECT_TRUE(Ask(14, R"({"INDEX":30,"ITEM_CODE":200,"QTY":-30})").is_null()) << "more than is held";
}
}  // namespace
}  // namespace servertest
