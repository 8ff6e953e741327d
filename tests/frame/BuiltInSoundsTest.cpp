// The interface sounds are generated into the build tree; the game must find them as built-in
// resources by the names it plays, and a test that points the root elsewhere must not.
#include <gtest/gtest.h>

#include <string>

#include "frame/SoundManager.h"
#include "platform/resources/ResourceAssets.h"
#include "platform/resources/Resources.h"

namespace
{
struct RootScope
{
    std::string saved = platform::Resources::Root();
    ~RootScope() { platform::Resources::SetRoot(saved); }
};
}  // namespace

TEST(BuiltInSounds, EveryPlayedNameLoadsFromTheGeneratedResources)
{
    struct Case
    {
        std::string path;
        float minSeconds;
    };
    // Enum names, the popup's own lower-case settings, and music loops (Vorbis).
    const Case cases[] = {{"Sounds/SFX/" + Enum(kSFX::CONFIRM).Name(), 0.05f}, {"Sounds/SFX/TOAST", 0.05f},
                          {"Sounds/SFX/confirm", 0.05f}, {"Sounds/SFX/cancel", 0.05f},
                          {"Sounds/BGM/" + Enum(kBGM::TITLE).Name(), 2.0f}, {"Sounds/BGM/SOI", 2.0f}};
    for (const Case& c : cases)
    {
        auto clip = platform::LoadResourceAudioClip(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_GE(clip->Length(), c.minSeconds) << c.path;
        EXPECT_LT(clip->Length(), 20.0f) << c.path;
    }
    std::string found = platform::Resources::Find("Sounds/SFX/CONFIRM", platform::Resources::AudioExtensions());
    EXPECT_EQ(found, std::string(GAME_BINARY_DIR) + "/generated-resources/Sounds/SFX/CONFIRM.wav");
}

TEST(BuiltInSounds, AnotherRootDoesNotSeeTheGeneratedFolder)
{
    RootScope scope;
    platform::Resources::SetRoot(std::string(GAME_FIXTURES_DIR) + "/resources");
    EXPECT_EQ(platform::Resources::Find("Sounds/SFX/CONFIRM", platform::Resources::AudioExtensions()), "");
    platform::Resources::SetRoot(scope.saved);
    EXPECT_NE(platform::Resources::Find("Sounds/SFX/CONFIRM", platform::Resources::AudioExtensions()), "");
}
