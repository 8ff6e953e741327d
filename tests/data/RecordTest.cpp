// The saved form of the records: every key, in order, under its exact name, and back.
#include <gtest/gtest.h>

#include "data/SettingData.h"
#include "data/UserData.h"
#include "DataTestSupport.h"

namespace pj = platform::json;
using datatest::Fixture;
using datatest::ParseJson;

namespace
{
// Key paths in document order, so a reordered or renamed field shows as a diff.
void KeyPaths(const pj::Json& j, const std::string& prefix, std::vector<std::string>& out)
{
    // Only object keys produce an entry; list positions just lengthen the prefix. {"A": [{"B":
    // 1}]} gives "A" and "A.0.B". Plain values and empty lists leave no trace of their own, so
    // tests that must cover values compare the dumped text too.
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            out.push_back(prefix + it.key());
            KeyPaths(it.value(), prefix + it.key() + ".", out);
        }
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) KeyPaths(j[i], prefix + std::to_string(i) + ".", out);
}

std::vector<std::string> KeyPaths(const pj::Json& j)
{
    std::vector<std::string> out;
    KeyPaths(j, "", out);
    return out;
}
}  // namespace

TEST(UserRecordFormat, NewRecordWritesEveryFieldInDeclarationOrder)
{
    const pj::Json expected = ParseJson(Fixture("empty_user.json"));
    const pj::Json written = pj::Write(UserData{});
    // The paths come first because a mismatch there names the key; the dumped text then covers the
    // values.
    EXPECT_EQ(KeyPaths(written), KeyPaths(expected));
    EXPECT_EQ(pj::Dump(written), pj::Dump(expected));
}

TEST(UserRecordFormat, EveryNestedRecordKeepsItsKeyOrderAndRoundTrips)
{
    const pj::Json expected = ParseJson(Fixture("full_user.json"));
    pj::ReadResult r;
    const UserData user = pj::ReadNew<UserData>(expected, &r);
    // Stops here if the reader reports a problem, since the comparisons below would otherwise run
    // on a partly filled record.
    ASSERT_TRUE(r.Ok()) << r.Message();
    const pj::Json written = pj::Write(user);
    EXPECT_EQ(KeyPaths(written), KeyPaths(expected));
    EXPECT_EQ(pj::Dump(written), pj::Dump(expected));
    // Reading the written form back must give an equal record, so no field is lost in either
    // direction.
    EXPECT_EQ(pj::ReadNew<UserData>(written), user);
}

TEST(UserRecordFormat, LowerCaseNeedSubEventIsTheOnlySpellingRead)
{
    UserData upper = pj::ReadNew<UserData>(ParseJson(R"({"STORY": {"NEEDSUBEVENT": true}})"));
    // Keys are matched by exact case: the upper-case one is ignored without an error, and the flag
    // keeps its default of false.
    EXPECT_FALSE(upper.STORY.needSubEvent);
    UserData lower = pj::ReadNew<UserData>(ParseJson(R"({"STORY": {"needSubEvent": true}})"));
    EXPECT_TRUE(lower.STORY.needSubEvent);
}

TEST(SettingRecordFormat, DefaultsAndKeyOrder)
{
    const pj::Json expected = ParseJson(Fixture("default_settings.json"));
    EXPECT_EQ(pj::Dump(pj::Write(SettingData{})), pj::Dump(expected));
}

TEST(SettingRecordFormat, MissingKeysKeepDefaultsAndExtraKeysAreIgnored)
{
    // The unknown key must not make the read fail, so settings that contain additional entries can
    // still be loaded.
    SettingData s = pj::ReadNew<SettingData>(ParseJson(R"({"LOGIN_TYPE": 1, "VIB": false, "NEW_THING": 3})"));
    EXPECT_EQ(s.LOGIN_TYPE, SettingData::kLOGIN_TYPE::Google);
    EXPECT_FALSE(s.VIB);
    EXPECT_TRUE(s.PUSH);
    EXPECT_TRUE(s.NEED_SERVER_DATA);
    EXPECT_FLOAT_EQ(s.BGM_VOLUME, 1.0f);
}

TEST(ServerRecordFormat, NoticesAreNotPartOfTheJsonForm)
{
    ServerData server;
    // With one notice present, a missing NOTICE key shows that the field is left out on purpose
    // and not just because the list is empty.
    server.NOTICE.push_back(NoticeData{});
    const pj::Json j = pj::Write(server);
    EXPECT_FALSE(j.contains("NOTICE"));
    // The expected list fixes the order too: the keys inside VERSION follow it directly, before
    // OPEN_POPUP_BANNER.
    EXPECT_EQ(KeyPaths(j),
              (std::vector<std::string>{"DT", "ESSENTIAL_VERSION", "REVIEW_VERSION", "URL", "VERSION",
                                        "VERSION.VERSION_NAME", "VERSION.STATE", "VERSION.SERVER_VERSION",
                                        "VERSION.BUNDLE_VERSION", "VERSION.VERSION_CODE", "OPEN_POPUP_BANNER"}));
    EXPECT_EQ(ServerData{}.VERSION.SERVER_VERSION, 0);
    EXPECT_EQ(ServerData{}.ESSENTIAL_VERSION, 0);
}
