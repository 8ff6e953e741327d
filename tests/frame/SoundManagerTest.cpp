/*
 * Drives SoundManager against audio sources, with short WAV clips on disk and in bundles. A key
 * passes through a root path and a clip cache to a source that was found by its tag, and the tests
 * look at that source: its clip, volume and playing state. Music, effects, story effects and
 * voices each have their own channel. Default frames last 1/64 s, so clip lengths and frame counts
 * are chosen together to stop before or after a clip's end.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "platform/audio/AudioSource.h"

using frametest::AssetTest;
using frametest::MakeWav;
using platform::audio::AudioSource;

namespace
{
class SoundManagerTest : public AssetTest
{
protected:
    // The tagged channels exist before the manager is given the tags it finds them by. Files and
    // bundles only have to be there before the first play.
    void SetUp() override
    {
        AssetTest::SetUp();
        WriteBytes("Sounds/SFX/CONFIRM.wav", MakeWav(0.5));
        WriteBytes("Sounds/SFX/CANCEL.wav", MakeWav(0.5));
        WriteBytes("Sounds/BGM/TITLE.wav", MakeWav(2));
        WriteBytes("Sounds/BGM/LOBBY.wav", MakeWav(2));
        WriteBytes("Story/thunder.wav", MakeWav(1));
        // COUNT and door exist only in the bundle, and BUY is in neither place, which makes it the
        // missing clip of the tests below.
        LoadBundle("SFX", {{"Sounds/SFX/COUNT.wav", MakeWav(0.5)}, {"Sounds/SFX/door.wav", MakeWav(1)}});
        LoadBundle("BGM", {{"Sounds/BGM/story_theme.ogg", MakeWav(3)}});
        LoadBundle("VOICE", {{"Sounds/VOICE/v001.wav", MakeWav(1.25)}, {"Sounds/VOICE/v002.wav", MakeWav(0.75)}});
        // This order fixes the indexes in bgm(), fx(), story() and voice(); change both together.
        for (kTAG tag : {kTAG::AudioSourceForBGM, kTAG::AudioSourceForEffect, kTAG::AudioSourceForStoryEffect,
                         kTAG::AudioSourceForVoice})
        {
            auto* go = platform::GameObject::Create(EnumName(tag));
            go->SetTag(EnumName(tag));
            m_Channels.push_back(go->AddComponent<AudioSource>());
        }
        auto* s = SoundManager::Instance();
        s->SetAudioSourceForBGMTag(kTAG::AudioSourceForBGM);
        s->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
        s->SetAudioSourceForStoryEffectTag(kTAG::AudioSourceForStoryEffect);
        s->SetAudioSourceForVoiceTag(kTAG::AudioSourceForVoice);
        s->SetAudioSourceForVoiceTag(kTAG::AudioSourceForVoice);  // a name already present is not added twice
        s->SetBGMRootPath("Sounds/BGM/");
        s->SetEffectRootPath("Sounds/SFX/");
        s->SetVoiceRootPath("Sounds/VOICE/");
    }
    SoundManager& sm() { return *SoundManager::Instance(); }
    AudioSource* bgm() { return m_Channels[0]; }
    AudioSource* fx() { return m_Channels[1]; }
    AudioSource* story() { return m_Channels[2]; }
    AudioSource* voice() { return m_Channels[3]; }
    // No clip reads as an empty name, so a table row can say that nothing was played.
    static std::string ClipName(AudioSource* s) { return s->Clip() ? s->Clip()->Name() : ""; }

    // Plain pointers, so the accessors must not be used after a test has destroyed the channels.
    std::vector<AudioSource*> m_Channels;
};
}  // namespace

TEST_F(SoundManagerTest, VolumesComeFromTheSettings)
{
    // SetUp gave the voice tag twice, yet there is one entry.
    EXPECT_EQ(sm().m_DicOfAudioSourceForVoice.size(), 1u);
    sm().ApplyVolumes({0.25f, 0.5f});
    EXPECT_FLOAT_EQ(bgm()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sm().GetBGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(fx()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(sm().GetEffectVolume(), 0.5f);
    sm().SetVoiceVolume(0.75f);
    sm().SetStoryEffectVolume(0.125f);
    EXPECT_FLOAT_EQ(voice()->Volume(), 0.75f);
    EXPECT_FLOAT_EQ(story()->Volume(), 0.125f);
}

TEST_F(SoundManagerTest, EffectsPlayOneShotFromTheirSources)
{
    const struct
    {
        const char* name;
        std::function<void(SoundManager&)> play;
        const char* clip;  // "" : nothing played
    } cases[] = {
        {"built-in by enum", [](SoundManager& s) { s.PlayEffect(kSFX::CONFIRM); }, "CONFIRM"},
        {"built-in by text", [](SoundManager& s) { s.PlayEffect(std::string("CANCEL"), 1); }, "CANCEL"},
        {"bundle by text", [](SoundManager& s) { s.PlayEffect(kBUNDLE::SFX, std::string("COUNT"), 1); }, "COUNT"},
        {"bundle by name", [](SoundManager& s) { s.PlayEffect(std::string("SFX"), std::string("door"), 1); }, "door"},
        {"empty key", [](SoundManager& s) { s.PlayEffect(std::string(), 1); }, ""},
        {"no value", [](SoundManager& s) { s.PlayEffect(Enum(), 1); }, ""},
        {"missing clip", [](SoundManager& s) { s.PlayEffect(kSFX::BUY); }, ""},
    };
    for (const auto& c : cases)
    {
        // Each row starts from a silent channel without a clip, otherwise the clip of the row
        // before could pass for its result.
        sm().StopEffect();
        fx()->SetClip(nullptr);
        c.play(sm());
        EXPECT_EQ(ClipName(fx()), c.clip) << c.name;
        EXPECT_EQ(fx()->IsPlaying(), *c.clip != 0) << c.name;
    }
    // One-shots overlap: a second effect does not cut the first.
    sm().StopEffect();
    sm().PlayEffect(kSFX::CONFIRM);
    Frames(16);  // 0.25 s
    sm().PlayEffect(kSFX::CANCEL);
    Frames(24);  // 0.625 s: the first is over, the second still sounds
    EXPECT_TRUE(fx()->IsPlaying());
    // CANCEL began at 0.25 s and lasts 0.5 s, so it ends at 0.75 s; 56 frames reach 0.875 s.
    Frames(16);
    EXPECT_FALSE(fx()->IsPlaying());
}

TEST_F(SoundManagerTest, EffectVolumeZeroStartsNoEffectButMusicAndVoiceStillPlay)
{
    sm().SetEffectVolume(0);
    sm().PlayEffect(kSFX::CONFIRM);
    sm().PlayEffect(kBUNDLE::SFX, std::string("COUNT"), 1);
    EXPECT_FALSE(fx()->IsPlaying());
    sm().PlayBGM(kBGM::TITLE);
    EXPECT_TRUE(bgm()->IsPlaying());
    // PlayVoice returns the clip length, so a result above 0 means that a voice was started.
    EXPECT_GT(sm().PlayVoice("v001", false), 0);
    EXPECT_TRUE(sm().IsPlayVoice());
    // A volume other than 1 becomes the channel's and stays.
    sm().SetEffectVolume(1);
    sm().PlayEffect(kSFX::CONFIRM, 0.5f);
    EXPECT_FLOAT_EQ(fx()->Volume(), 0.5f);
    // A volume of 1 leaves the channel as it is; it does not undo the 0.5 of the call before.
    sm().PlayEffect(kSFX::CANCEL, 1);
    EXPECT_FLOAT_EQ(fx()->Volume(), 0.5f);
}

TEST_F(SoundManagerTest, MissingClipStaysCachedAsMissingUntilCleared)
{
    testsupport::LogCapture log;
    sm().PlayEffect(kSFX::BUY);
    // The count comes first because operator[] on the next line would itself add a null entry.
    ASSERT_EQ(sm().m_DicOfEffect.count("BUY"), 1u);
    EXPECT_EQ(sm().m_DicOfEffect["BUY"], nullptr);
    WriteBytes("Sounds/SFX/BUY.wav", MakeWav(0.5));
    // The file exists now, but the cached null answers before the disk is asked.
    sm().PlayEffect(kSFX::BUY);
    EXPECT_FALSE(fx()->IsPlaying());
    EXPECT_EQ(log.Count("no clip BUY"), 1u);  // looked up once
    sm().Clear();
    sm().PlayEffect(kSFX::BUY);
    EXPECT_EQ(ClipName(fx()), "BUY");
    // Music is cached the same way.
    sm().PlayBGM(std::string("NOT_THERE"));
    EXPECT_EQ(sm().m_DicOfBGM.count("NOT_THERE"), 1u);
    EXPECT_FALSE(bgm()->IsPlaying());
}

TEST_F(SoundManagerTest, MusicChannel)
{
    sm().PlayBGM(kBGM::TITLE);
    EXPECT_EQ(ClipName(bgm()), "TITLE");
    EXPECT_TRUE(bgm()->Loop());
    Frames(64);
    EXPECT_TRUE(bgm()->IsPlaying());
    // The same music while paused stays paused; StopBGM on a paused channel changes nothing.
    sm().PauseBGM();
    sm().PlayBGM(kBGM::TITLE);
    EXPECT_FALSE(bgm()->IsPlaying());
    sm().StopBGM();
    EXPECT_EQ(ClipName(bgm()), "TITLE");
    // Playing again goes on from the paused position.
    float at = bgm()->Time();
    // The music was paused about 1 s in, so a start from 0 would miss the expected position.
    sm().PlayBGM();
    EXPECT_TRUE(bgm()->IsPlaying());
    EXPECT_NEAR(bgm()->Time(), at, 1e-3);
    // Other music replaces it; StopBGM while playing removes the clip.
    sm().PlayBGM(kBGM::LOBBY);
    EXPECT_EQ(ClipName(bgm()), "LOBBY");
    sm().CheckPlayBGM(kBGM::LOBBY);
    EXPECT_EQ(ClipName(bgm()), "LOBBY");
    sm().StopBGM();
    EXPECT_EQ(bgm()->Clip(), nullptr);
    // Without a clip there is nothing to go on with, so the channel stays silent.
    sm().PlayBGM();
    EXPECT_FALSE(bgm()->IsPlaying());
    sm().SetBGMLoopChange();
    EXPECT_FALSE(bgm()->Loop());
}

TEST_F(SoundManagerTest, BundleMusicKeyCase)
{
    // The bundle form takes the key in lower case; the text form keeps it.
    sm().PlayBGM(kBUNDLE::BGM, "STORY_THEME");
    EXPECT_EQ(ClipName(bgm()), "story_theme");
    EXPECT_TRUE(bgm()->IsPlaying());
    // Both forms cache by the key as given, so the text form is tried on empty caches.
    sm().Clear();
    sm().PlayBGM(std::string("BGM"), std::string("STORY_THEME"));
    EXPECT_EQ(bgm()->Clip(), nullptr);
    // The failed upper-case try is cached under its own key and does not hide this one.
    sm().PlayBGM(std::string("BGM"), std::string("story_theme"));
    EXPECT_EQ(ClipName(bgm()), "story_theme");
    sm().StopBGM();
    sm().PlayBGM(kBUNDLE::BGM, "");
    EXPECT_EQ(bgm()->Clip(), nullptr);
}

TEST_F(SoundManagerTest, VoiceLengthAndOverlap)
{
    EXPECT_FLOAT_EQ(sm().PlayVoice("v001", false), 1.25f);
    EXPECT_FLOAT_EQ(sm().PlayVoice(kBUNDLE::VOICE, "v002", ".wav", true), 0.75f);
    Frames(52);  // 0.8125 s: the short one is over, the long one goes on
    EXPECT_TRUE(sm().IsPlayVoice());
    sm().StopVoice();
    EXPECT_FALSE(sm().IsPlayVoice());
    EXPECT_EQ(voice()->Clip(), nullptr);

    // Without overlap the first voice stops.
    sm().PlayVoice("v001", false);
    sm().PlayVoice("v002", false);
    // v002 is over after 0.75 s, so any sound left at 0.8125 s would be v001, which lasts 1.25 s.
    Frames(52);
    EXPECT_FALSE(sm().IsPlayVoice());

    // A missing file gives 0 and leaves the channel stopped.
    sm().PlayVoice("v001", false);
    EXPECT_EQ(sm().PlayVoice("v404", false), 0);
    EXPECT_FALSE(sm().IsPlayVoice());
    EXPECT_EQ(sm().m_DicOfEffect.count("v001"), 0u);  // voices are not cached
}

TEST_F(SoundManagerTest, StoryEffectReplacesWhatItPlays)
{
    sm().PlayStoryEffect(kBUNDLE::SFX, "door", 1);
    EXPECT_EQ(ClipName(story()), "door");
    sm().PlayStoryEffect("Story/thunder", 1);  // a built-in path as it is
    // The clip is named after the last part of the path, and it takes the place of the door
    // effect.
    EXPECT_EQ(ClipName(story()), "thunder");
    EXPECT_TRUE(story()->IsPlaying());
    sm().StopStoryEffect();
    EXPECT_FALSE(story()->IsPlaying());
    sm().SetStoryEffectVolume(0);
    sm().PlayStoryEffect(kBUNDLE::SFX, "door", 1);
    EXPECT_FALSE(story()->IsPlaying());
}

TEST_F(SoundManagerTest, GoneChannelsAndNoVoiceChannel)
{
    for (auto* c : m_Channels) platform::GameObject::Destroy(c->GetGameObject());
    // The frame lets the destruction finish; after it the calls below must cope with sources that
    // are gone, and the voice length and effect volume read 0.
    Frames(1);
    sm().PlayBGM(kBGM::TITLE);
    sm().PlayEffect(kSFX::CONFIRM);
    sm().PlayStoryEffect(kBUNDLE::SFX, "door", 1);
    sm().SetBGMVolume(0.5f);
    EXPECT_EQ(sm().PlayVoice("v001", false), 0);
    EXPECT_FALSE(sm().IsPlayVoice());
    EXPECT_FLOAT_EQ(sm().GetEffectVolume(), 0);
}

TEST_F(SoundManagerTest, DisposeGivesAFreshManager)
{
    // Fills the cache, so that the empty one of the next manager means something.
    sm().PlayEffect(kSFX::CONFIRM);
    sm().Initialization();
    SoundManager* old = &sm();
    old->DisposeObject();
    // Asked before sm(), which would create the next manager.
    EXPECT_FALSE(SoundManager::HasInstance());
    EXPECT_TRUE(sm().m_DicOfEffect.empty());
    // A new manager knows no channel until the tags are set again.
    EXPECT_EQ(sm().m_AudioSourceForEffect.Get(), nullptr);
    // The old manager's focus handler is gone with it.
    GameManager::OnApplicationFocusEvent.Invoke(true);
}

TEST_F(SoundManagerTest, FocusPausesAndResumesTheMusic)
{
    sm().Initialization();
    sm().PlayBGM(kBGM::TITLE);
    Frames(16);
    GameManager::OnApplicationFocusEvent.Invoke(false);
    EXPECT_FALSE(bgm()->IsPlaying());
    // Capturing starts after the pause, so the notice can only come from the resume.
    testsupport::LogCapture log;
    GameManager::OnApplicationFocusEvent.Invoke(true);
    EXPECT_TRUE(bgm()->IsPlaying());
    EXPECT_TRUE(log.Contains("[NOTICE!]"));
    // The focus event is static and outlives the test, so the manager is disposed to take its
    // handler off.
    sm().DisposeObject();
}
