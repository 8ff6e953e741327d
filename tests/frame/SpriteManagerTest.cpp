/*
 * Pins the asset names and country codes that SpriteManager builds, since these texts have to
 * match the assets letter by letter.
 */
#include <gtest/gtest.h>

#include "frame/SpriteNames.h"

namespace
{
TEST(SpriteNames, NameRules)
{
    // The hint number is not the room number: 1 gives 05 and 3 gives 02.
    EXPECT_EQ(SpriteManager::RoomFaceName(1), "Icon_Story_Hint_05");
    EXPECT_EQ(SpriteManager::RoomFaceName(3), "Icon_Story_Hint_02");
    EXPECT_EQ(SpriteManager::DiaryTabName(3, true), "DIARY_TAB_03_ON");
    EXPECT_EQ(SpriteManager::DiaryTabName(12, false), "DIARY_TAB_12_OFF");
    EXPECT_EQ(SpriteManager::EmotionName(2, 3), "Emotion2_3");
    EXPECT_EQ(SpriteManager::PackageAtlasPath("KR"), "Atlas/13.PACKAGE_KR_UI/PACKAGE_KR");
    EXPECT_EQ(SpriteManager::PackageSpriteName(310, "KR", false), "Img_Shop_Package_310_KR");
    EXPECT_EQ(SpriteManager::PackageSpriteName(310, "KR", true), "Img_Shop_Popup_310_KR");
}

TEST(SpriteNames, CountryCodes)
{
    auto* sm = SpriteManager::Instance();
    struct Case
    {
        const char* language;
        const char* code;
    };
    // Names are matched whole: Chinese is ZH, but ChineseSimplified falls to UN, as Thai does.
    for (const Case& c : {Case{"English", "EN"}, Case{"Korean", "KR"}, Case{"Chinese", "ZH"}, Case{"Thai", "UN"},
                          Case{"ChineseSimplified", "UN"}, Case{"ChineseTraditional", "UN"}})
        EXPECT_EQ(sm->GetCountryCode(c.language), c.code) << c.language;
}
}  // namespace
