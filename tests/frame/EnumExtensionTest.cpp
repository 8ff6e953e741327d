/*
 * Checks conversion into an enumeration from another enumeration's name, from text and from
 * integers, and how values outside the declared set are reported. A last test checks that waits
 * are shared by duration.
 */
#include <gtest/gtest.h>

#include "frame/EnumExtension.h"
#include "frame/YieldManager.h"
#include "support/EngineFixture.h"

namespace
{
// Values are None 0, Refresh 1, Close 5 and Hidden 6. Refresh and Close have other numbers in
// kNOTIFY (10 and 11), so only matching by name can pass, and Hidden has no counterpart there.
GAME_ENUM(kSENDER, None, Refresh, Close = 5, Hidden)

struct SomeLayer
{
    GAME_NESTED_ENUM(kNOTIFY, Refresh = 10, Close, Open)
};
}  // namespace

TEST(EnumExtensionTest, ParseByNameAcrossEnumerations)
{
    EXPECT_EQ(EnumExtension::Parse<SomeLayer::kNOTIFY>(Enum(kSENDER::Refresh)), SomeLayer::kNOTIFY::Refresh);
    EXPECT_EQ(EnumExtension::Parse<SomeLayer::kNOTIFY>(Enum(kSENDER::Close)), SomeLayer::kNOTIFY::Close);
    EXPECT_EQ(EnumExtension::Parse<SomeLayer::kNOTIFY>(Enum(SomeLayer::kNOTIFY::Open)), SomeLayer::kNOTIFY::Open);
}

TEST(EnumExtensionTest, UnknownNameIsLoggedAndMatchesNoValue)
{
    testsupport::LogCapture log;
    auto v = EnumExtension::Parse<SomeLayer::kNOTIFY>(Enum(kSENDER::Hidden));
    EXPECT_FALSE(EnumExtension::IsDefined(v));
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    EXPECT_TRUE(log.Contains("Hidden"));
    EXPECT_FALSE(EnumExtension::TryParse<SomeLayer::kNOTIFY>(Enum()).has_value());
}

TEST(EnumExtensionTest, ParseFromIntegersAndText)
{
    const struct
    {
        const char* text;
        // Names are case-sensitive. Whole signed numbers are accepted even where no member has
        // that value, such as 7 or -3, so a successful parse does not imply IsDefined.
        std::optional<int> value;
    } cases[] = {{"Close", 5}, {"Hidden", 6}, {"close", std::nullopt}, {"7", 7}, {"-3", -3},
                 {"+2", 2},   {"", std::nullopt}, {"5x", std::nullopt}};
    for (const auto& c : cases)
    {
        auto v = EnumExtension::TryParse<kSENDER>(std::string_view(c.text));
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v)
        {
            EXPECT_EQ(static_cast<int>(*v), *c.value) << c.text;
        }
    }
    EXPECT_EQ(static_cast<int>(EnumExtension::Parse<kSENDER>(42)), 42);
    EXPECT_TRUE(EnumExtension::IsDefined<kSENDER>(5));
    EXPECT_FALSE(EnumExtension::IsDefined<kSENDER>(2));
    EXPECT_FALSE(EnumExtension::IsDefined<kSENDER>(42));
}

TEST(YieldManagerTest, SameDurationGivesTheSameWait)
{
    auto& a = YieldManager::Instance()->GetYield(1.5f);
    auto& b = YieldManager::Instance()->GetYield(1.5f);
    // Comparing addresses shows that one object is shared, not merely that two are equal.
    EXPECT_EQ(&a, &b);
    EXPECT_DOUBLE_EQ(a.seconds, 1.5);
    EXPECT_NE(&a, &YieldManager::Instance()->GetYield(2.0f));
}
