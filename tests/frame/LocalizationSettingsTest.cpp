/*
 * Checks how the game picks its language, how that choice is saved and which font follows from it.
 * Two inputs drive the tests: the string saved under Kestrune_Localization and the device language
 * and culture given to OverrideDevice. LocalizationSettings is reached through Instance(), so a
 * test that swaps the asset file or the resource root calls Unload first to have the next access
 * load again. The later tests follow a font name into the font library, to glyphs and collection
 * faces, and at last to pixels read back from an offscreen renderer.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "frame/LocalizationSettings.h"
#include "frame/PreferenceManager.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

using frametest::AssetTest;

namespace
{
class LocalizationSettingsTest : public AssetTest
{
protected:
    // Asks for the instance on each call, so a test may call Unload between two uses without
    // holding an old pointer.
    LocalizationSettings& ls() { return *LocalizationSettings::Instance(); }
    // An empty result means either no key or an empty saved string; use HasKey where the two must
    // be told apart.
    std::string Saved() { return PreferenceManager::Instance()->LoadString("Kestrune_Localization", ""); }
};
}  // namespace

// The rows fix the order of precedence: a saved choice, then the device language, then, for an
// "Unknown" device, the name in the culture, then the default. "Unknown" with "Malay (MY)" gives
// Malay, but "Unknown" with "Welsh (GB)" falls through to English.
TEST_F(LocalizationSettingsTest, CurrentLanguageResolution)
{
    // The fixture's asset: English (default), Korean; Malay among the extra names.
    const struct
    {
        const char* saved;
        const char* device;
        const char* culture;
        const char* expected;
    } cases[] = {
        {"", "Korean", "Korean (KR)", "Korean"},
        {"", "English", "English (US)", "English"},
        {"", "Thai", "Thai (TH)", "English"},           // unsupported: the default
        {"", "Unknown", "Malay (MY)", "Malay"},         // named through the culture
        {"", "Unknown", "Welsh (GB)", "English"},       // an extra name that is not listed
        {"", "Unknown", "", "English"},
        {"", "Malay", "Malay (MY)", "Malay"},           // an extra name asked for directly
        {"", "korean", "Korean (KR)", "English"},       // names compare exactly
        {"Korean", "English", "English (US)", "Korean"},
        {"Klingon", "English", "English (US)", "Klingon"},  // a saved choice is returned as it is
    };
    for (const auto& c : cases)
    {
        // Rows with an empty string still write the key, so they also show that an empty saved
        // value counts as no choice.
        PreferenceManager::Instance()->SaveString("Kestrune_Localization", c.saved);
        LocalizationSettings::OverrideDevice(c.device, c.culture);
        EXPECT_EQ(ls().GetCurrentLanguage(), c.expected) << c.saved << "/" << c.device;
    }
}

TEST_F(LocalizationSettingsTest, SetLanguageSavesOnlyAChange)
{
    LocalizationSettings::OverrideDevice("English", "English (US)");
    // The device already resolves to English, so this call changes nothing and must not write the
    // key.
    ls().SetLanguage("English");
    // Saved() would give an empty string even for a key that holds one, so the absence of the key
    // itself is checked.
    EXPECT_FALSE(PreferenceManager::Instance()->HasKey("Kestrune_Localization"));
    ls().SetLanguage("Korean");
    EXPECT_EQ(Saved(), "Korean");
    EXPECT_TRUE(ls().IsCurrentLanguage("Korean"));
    // An unsupported name does not leave the old choice in place: the default, English, is saved
    // over Korean.
    ls().SetLanguage("Thai");
    EXPECT_EQ(Saved(), "English");
}

// Without a marked entry the first one in the list is the default; with an empty list the answer
// is still a name, English, and not an empty string.
TEST_F(LocalizationSettingsTest, DefaultLanguageWhenNoneOrNothingIsMarked)
{
    // Changes the loaded instance directly. An Unload after this line would bring the list of the
    // asset file back.
    ls().m_List = {{"Korean", false}, {"Japanese", false}};
    EXPECT_EQ(ls().GetDefaultLanguage(), "Korean");
    ls().m_List.clear();
    EXPECT_EQ(ls().GetDefaultLanguage(), "English");
}

TEST_F(LocalizationSettingsTest, BrokenAssetFallsBackToEnglish)
{
    testsupport::LogCapture log;
    WriteText("LocalizationSettings.json", "{ not json");
    // Drops an instance that may have been loaded from the good file; otherwise the broken text
    // might never be read.
    LocalizationSettings::Unload();
    // The fixture's asset supports Korean, so getting English below shows that its list is not in
    // use.
    LocalizationSettings::OverrideDevice("Korean", "Korean (KR)");
    EXPECT_EQ(ls().GetCurrentLanguage(), "English");
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

// For Korean, levels 1 to 6 each pick a weight, while 0 and the out-of-range 9 fall back to the
// Regular font of level 3. The English rows give one font for levels 1 and 6, so the level has no
// effect there.
TEST_F(LocalizationSettingsTest, FontPerLanguageAndBoldLevel)
{
    const struct
    {
        const char* language;
        int level;
        const char* font;
    } cases[] = {
        {"Korean", 0, "Font/The Jamsil 3 Regular"}, {"Korean", 1, "Font/The Jamsil 1 Thin"},
        {"Korean", 2, "Font/The Jamsil 2 Light"},   {"Korean", 3, "Font/The Jamsil 3 Regular"},
        {"Korean", 4, "Font/The Jamsil 4 Medium"},  {"Korean", 5, "Font/The Jamsil 5 Bold"},
        {"Korean", 6, "Font/The Jamsil 6 ExtraBold"}, {"Korean", 9, "Font/The Jamsil 3 Regular"},
        {"English", 1, "Font/IBMPlexSansJP"},       {"English", 6, "Font/IBMPlexSansJP"},
        {"Japanese", 3, "Font/IBMPlexSansJP"},
    };
    for (const auto& c : cases)
    {
        PreferenceManager::Instance()->SaveString("Kestrune_Localization", c.language);
        EXPECT_EQ(ls().GetFont(c.level), c.font) << c.language << " " << c.level;
    }
}

TEST_F(LocalizationSettingsTest, FontLocalizerSetsTheLabelFont)
{
    PreferenceManager::Instance()->SaveString("Kestrune_Localization", "Korean");
    testsupport::LogCapture log;
    auto* go = platform::GameObject::Create("Label");
    auto* label = go->AddComponent<platform::ui::UILabel>();
    go->AddComponent<FontLocalizer>(nullptr, 5);  // takes the label of its own object
    // Checked before any frame has run: the font is set while the component is being added.
    EXPECT_EQ(label->GetFontName(), "Font/The Jamsil 5 Bold");
    EXPECT_FALSE(log.Contains("PLEASE SET THE BOLD LEVEL"));
    // Level 0 counts as not set. It logs the warning, yet still sets a font, so the Bold from the
    // first localizer is replaced by Regular.
    go->AddComponent<FontLocalizer>(label, 0);
    EXPECT_TRUE(log.Contains("[WARN!] PLEASE SET THE BOLD LEVEL!"));
    EXPECT_EQ(label->GetFontName(), "Font/The Jamsil 3 Regular");
    // One frame later neither localizer is left on the object; the label keeps the font it was
    // given.
    Frames(1);
    EXPECT_EQ(go->GetComponent<FontLocalizer>(), nullptr);
}

TEST_F(LocalizationSettingsTest, ShippedFontsDrawKoreanAndEnglish)
{
    // Returns to the root that was set before the fixture's own, and the Unload after it makes the
    // settings load from there.
    platform::Resources::SetRoot(m_OldRoot);
    LocalizationSettings::Unload();
    auto& fonts = platform::render::FontLibrary::Get();
    // Without a font library there are no glyphs to look up, so the test is skipped and not
    // failed.
    if (!fonts.Available()) GTEST_SKIP() << "no font library";
    // Each language's font has the glyphs of its own script.
    const struct
    {
        const char* language;
        char32_t glyph;
    } cases[] = {{"Korean", U'\uD55C'}, {"Korean", U'A'}, {"English", U'A'}, {"English", U'g'}};
    for (const auto& c : cases)
    {
        PreferenceManager::Instance()->SaveString("Kestrune_Localization", c.language);
        std::string font = ls().GetFont(3);
        // A name that the library does not know fails here first, which separates a missing font
        // from a font that lacks the glyph.
        EXPECT_TRUE(fonts.HasFont(font)) << font;
        EXPECT_TRUE(fonts.Glyph(font, 28, platform::render::kFontNormal, c.glyph).found) << c.language;
    }
    // The shipped table puts the two on different faces: Korean and Japanese forms of CJK.
    EXPECT_EQ(fonts.Family("Font/The Jamsil 3 Regular").regular.index, 1);
    EXPECT_EQ(fonts.Family("Font/IBMPlexSansJP").regular.index, 0);
}

// Labels that name no font follow the language: Korean takes the Korean face of the CJK
// collection (not its first, Japanese face), English keeps the Latin font.
TEST_F(LocalizationSettingsTest, UnnamedLabelFontFollowsTheLanguage)
{
    platform::Resources::SetRoot(m_OldRoot);
    auto& fonts = platform::render::FontLibrary::Get();
    // Korean appears twice so that the family is also checked on the way back from English.
    const struct
    {
        const char* language;
        const char* file;
        int index;
    } cases[] = {{"Korean", platform::render::SystemFonts::kNotoSansCJKRegular, 1},
                 {"English", platform::render::SystemFonts::kDejaVuSans, 0},
                 {"Korean", platform::render::SystemFonts::kNotoSansCJKRegular, 1}};
    for (const auto& c : cases)
    {
        // At start-up and when the player switches in the settings.
        LocalizationSettings::Unload();
        // The choice has to be saved before the next line, because loading the settings is what
        // applies it to the "Default" family.
        PreferenceManager::Instance()->SaveString("Kestrune_Localization", c.language);
        // Called for its side effect alone: it creates the instance, which points "Default" at the
        // font of the saved language.
        ls();
        EXPECT_EQ(fonts.Family("Default").regular.file, c.file) << c.language;
        EXPECT_EQ(fonts.Family("Default").regular.index, c.index) << c.language;
    }
    // No Unload from here on: SetLanguage has to move the family on the living instance, for the
    // regular and the bold face.
    ls().SetLanguage("English");
    EXPECT_EQ(fonts.Family("Default").regular.file, platform::render::SystemFonts::kDejaVuSans);
    ls().SetLanguage("Korean");
    EXPECT_EQ(fonts.Family("Default").regular.index, 1);
    EXPECT_EQ(fonts.Family("Default").bold.file, platform::render::SystemFonts::kNotoSansCJKBold);
    // The font library is shared by the whole program, so the test ends with "Default" back on the
    // Latin font.
    ls().SetLanguage("English");
}

namespace
{
// Bright pixels inside a rectangle of a 720-pixel-wide frame (x, y from the top left).
int InkIn(const std::vector<uint32_t>& frame, int x0, int y0, int w, int h)
{
    // The rectangle must lie inside the frame, as nothing is clipped here.
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            // The row length is fixed at 720, so pixel (160, 410) is element 410 * 720 + 160 =
            // 295360.
            uint32_t v = frame[static_cast<size_t>(y) * 720 + x];
            // Reading through a byte pointer takes the first byte in memory, whatever the byte
            // order of the machine.
            if (reinterpret_cast<const uint8_t*>(&v)[0] > 128) ++ink;  // red byte of RGBA32
        }
    return ink;
}
}  // namespace

TEST_F(LocalizationSettingsTest, KoreanAndEnglishLabelsDrawInTheirFonts)
{
    platform::Resources::SetRoot(m_OldRoot);
    LocalizationSettings::Unload();
    if (!platform::render::FontLibrary::Get().Available()) GTEST_SKIP() << "no font library";
    platform::render::RenderConfig rc;
    rc.offscreen = true;
    // Must succeed before the guard below is created, since that guard shuts the renderer down.
    ASSERT_TRUE(platform::render::Renderer::Get().Init(rc));
    // Other suites of this program run without a renderer: leave none behind.
    struct Shutdown
    {
        // Being a destructor, this also runs when a failed ASSERT leaves the test early. The fonts
        // are cleared first, while the renderer still exists.
        ~Shutdown()
        {
            platform::render::FontLibrary::Get().Clear();
            platform::render::Renderer::Get().Shutdown();
        }
    } shutdown;
    platform::ui::UIEventSystem::Install();
    // On a black background a bright pixel has to come from something that was drawn.
    platform::render::Renderer::Get().SetClearColor(platform::Color::Black());
    auto* root = platform::ui::UIRoot::CreateDefault();

    struct Case
    {
        const char* language;
        const char* text;
        float y;  // UI units, centre of the label
    };
    // The Korean text is written as UTF-8 byte escapes, so it does not depend on how the compiler
    // reads the source file.
    const Case cases[] = {{"Korean", "\xED\x95\x9C\xEA\xB8\x80 \xEC\x9D\xB4\xEC\x95\xBC\xEA\xB8\xB0", 200},
                          {"English", "A short story", -200}};
    std::vector<platform::ui::UILabel*> labels;
    for (const auto& c : cases)
    {
        // The localizer reads the current language when it is added, so saving it per row lets two
        // labels with different fonts stand on one screen.
        PreferenceManager::Instance()->SaveString("Kestrune_Localization", c.language);
        auto* go = platform::GameObject::Create(c.language, root);
        go->GetTransform().SetLocalPosition(0, c.y);
        auto* label = go->AddComponent<platform::ui::UILabel>();
        label->SetFont("", 48);
        label->SetOverflow(platform::ui::UILabel::Overflow::ResizeFreely);
        label->SetText(c.text);
        go->AddComponent<FontLocalizer>(label, 3);
        labels.push_back(label);
    }
    EXPECT_EQ(labels[0]->GetFontName(), "Font/The Jamsil 3 Regular");
    EXPECT_EQ(labels[1]->GetFontName(), "Font/IBMPlexSansJP");
    Frames(1);
    platform::render::Renderer::Get().EndFrame();
    // Each label puts ink in its own band of the screen: 1280 px high, UI y up from the centre.
    auto frame = platform::render::Renderer::Get().ReadPixels();
    // InkIn indexes by 720 columns and 1280 rows, so a frame of another size must stop the test
    // here.
    ASSERT_EQ(frame.size(), 720u * 1280u);
    // A label at y = 200 is centred on row 640 - 200 = 440, and the band covers rows 410 to 469.
    // The English one at -200 gives rows 810 to 869. Columns 160 to 559 are centred on 360, the
    // middle of the screen.
    EXPECT_GT(InkIn(frame, 160, 640 - 200 - 30, 400, 60), 200);
    EXPECT_GT(InkIn(frame, 160, 640 + 200 - 30, 400, 60), 200);
    // No label reaches the top 100 rows. Without this check a frame that is bright all over would
    // pass the two above.
    EXPECT_EQ(InkIn(frame, 0, 0, 720, 100), 0);
}
