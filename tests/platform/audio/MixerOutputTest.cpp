/*
 * Plays a looping music clip and a one-shot voice through the mixer while SDL writes the sound to
 * a raw file, then reads that file and counts the loud samples. The engine is stepped and cleared
 * by hand here, and the audio system goes back to the silent backend before the file is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::audio;

// The mixer backend through SDL's file-writing audio driver: what would reach the speakers.
TEST(MixerOutputTest, AVoiceAndMusicReachTheOutput)
{
    testsupport::TempDir dir;
    std::string out = dir.File("speakers.raw");
    std::string oldDriver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    // SDL looks at these variables when audio is opened, so they must be set before Init.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    AudioConfig config;
    config.frequency = 22050;
    AudioBackend backend = AudioSystem::Get().Init(config);
    setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    if (backend != AudioBackend::Mixer) GTEST_SKIP() << "no file audio driver in this SDL build";

    Engine::Get().DestroyAll();
    auto voice = AudioClip::LoadFile(std::string(GAME_FIXTURES_DIR) + "/audio/voice_short.wav");
    auto music = AudioClip::LoadFile(std::string(GAME_FIXTURES_DIR) + "/audio/music_loop.ogg");
    ASSERT_TRUE(voice && music);
    auto* bgm = GameObject::Create("BGM")->AddComponent<AudioSource>();
    bgm->SetClip(music);
    bgm->SetLoop(true);
    bgm->Play();
    auto* v = GameObject::Create("Voice")->AddComponent<AudioSource>();
    v->PlayOneShot(voice);
    for (int i = 0; i < 30; ++i)
    {
        // The mixer works in real time, so about 300 ms must really pass for it to write enough
        // output; stepping frames alone would not do.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Engine::Get().RunFrame(0.01);
        // Seeking and pausing go through the mixer too.
        if (i == 10) bgm->SetTime(1.0f);
        if (i == 15) bgm->Pause();
        if (i == 17) bgm->UnPause();
    }
    EXPECT_TRUE(bgm->IsPlaying());
    Engine::Get().DestroyAll();
    AudioSystem::Get().Init(AudioConfig{true});  // back to silence for the other tests

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    size_t loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        // Joins two bytes, low one first, into a signed sample: 17 FC gives 0xFC17, which is -1001
        // and counts as loud. Without the unsigned casts, a byte of 0x80 or more could sign-extend
        // and spoil the upper bits.
        auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loud += (sample > 1000 || sample < -1000);
    }
    EXPECT_GT(loud, 100u);
}
