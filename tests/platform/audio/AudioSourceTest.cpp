/*
 * Drives an audio source on the silent backend, where playback time moves with stepped engine
 * frames instead of a sound device, so positions and endings can be checked to the frame. The
 * fixture loads two clips and puts one source on a new object before each test; the tests then
 * alternate source calls with Frames. A frame is 1/64 s, which binary floating point holds
 * exactly, so the sums do not drift.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::audio;

namespace
{
std::string Fixture(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/audio/" + name; }

class AudioSourceTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The frame counts below hold only if time comes from stepped frames, so the test ends
        // here on another backend.
        ASSERT_EQ(AudioSystem::Get().Backend(), AudioBackend::Silent);
        voice = AudioClip::LoadFile(Fixture("voice_short.wav"));  // 1.5 s = 96 frames of 1/64 s
        music = AudioClip::LoadFile(Fixture("music_loop.ogg"));
        ASSERT_TRUE(voice && music);
        source = GameObject::Create("Voice")->AddComponent<AudioSource>();
    }
    AudioClipPtr voice, music;
    AudioSource* source = nullptr;
};
}  // namespace

TEST_F(AudioSourceTest, SilentPlaybackFollowsTheSteppedClock)
{
    source->SetClip(voice);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 95 frames are 1.484 s of a 1.5 s clip; the 96th reaches the end exactly.
    Frames(95);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 95.f / 64.f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnpauseKeepThePosition)
{
    source->SetClip(voice);
    source->Play();
    Frames(32);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Frames(200);  // far past the clip's end while paused
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(32);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    // 32 frames before the pause, 32 after it and these 31 make 95 played, so the next one ends
    // the clip. The 200 paused frames do not count.
    Frames(31);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn)
{
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    Frames(64 * 3);
    EXPECT_TRUE(source->IsPlaying());
    // The music lasts 49613 / 22050, about 2.25 s, so after 3 s it stands about 0.75 s into its
    // second pass, with some 1.5 s left to play.
    EXPECT_NEAR(source->Time(), std::fmod(3.0, music->LengthExact()), 1e-4);
    // Turning the loop off lets the current pass finish, then the clip ends.
    source->SetLoop(false);
    EXPECT_TRUE(source->IsPlaying());
    Frames(64 * 3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapUntilTheLastEnds)
{
    source->PlayOneShot(voice);
    Frames(64);
    source->PlayOneShot(voice);  // the first has 0.5 s left
    Frames(32);
    EXPECT_TRUE(source->IsPlaying());
    // The second shot began at 1.0 s and has played 0.5 s; these 64 frames give it its last 1.0 s.
    Frames(64);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(voice);
    source->PlayOneShot(voice);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, APositionSetWhileStoppedIsWherePlayStarts)
{
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    Frames(40);
    float at = source->Time();
    // What the music channel does when the output is reset: remember, stop, restore, play.
    source->Stop();
    source->SetTime(at);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), at);
    Frames(8);
    EXPECT_FLOAT_EQ(source->Time(), at + 0.125f);
}

TEST_F(AudioSourceTest, PlayAfterPauseStartsOverAndChangingTheClipStopsIt)
{
    source->SetClip(voice);
    source->Play();
    Frames(32);
    source->Pause();
    // Play starts again from zero even on a paused source; UnPause is the call that resumes.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.f);
    source->SetClip(music);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceNeitherPlaysNorKeepsPlaying)
{
    source->SetClip(voice);
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    testsupport::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("[WARNING!]"));
}

TEST_F(AudioSourceTest, ResettingTheOutputStopsEverySourceAndChangesArriveOnTheMainThread)
{
    auto* other = GameObject::Create("Music")->AddComponent<AudioSource>();
    other->SetClip(music);
    other->SetLoop(true);
    other->Play();
    source->PlayOneShot(voice);
    // No frame is stepped after the two sources start, so neither can have run out by itself and
    // the reset must be what stops them.
    EXPECT_TRUE(AudioSystem::Get().ResetOutput());
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());

    std::vector<bool> seen;
    auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    auto token = AudioSystem::Get().OnAudioConfigurationChanged.Subscribe([&](bool changed) {
        seen.push_back(changed);
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    // The thread is joined before the check, so the change has been posted but must still be
    // waiting: handlers run when a frame is stepped.
    std::thread([] { AudioSystem::Get().PostConfigurationChanged(true); }).join();
    EXPECT_TRUE(seen.empty());
    Frames(1);
    // A second frame shows that the change is delivered once and not repeated.
    Frames(1);
    // The handler refers to locals of this test, so it must be removed before they go away.
    AudioSystem::Get().OnAudioConfigurationChanged.Unsubscribe(token);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(onMain);
}
