/*
 * Checks how a clip's length, format and name are worked out from sound data, and that unusable
 * data is turned down with a message. Two sound files come from the fixtures folder, while the odd
 * cases are built byte by byte in memory: Put16 and Put32 write the numbers that Wav and OggPage
 * lay out as headers. Those bytes go through AudioClip::LoadMemory, so a header can claim
 * something its data does not bear out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "support/EngineFixture.h"

using platform::audio::AudioClip;
using platform::audio::AudioFormat;

namespace
{
std::string Fixture(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/audio/" + name; }

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    // Lowest byte first, as WAV and Ogg store numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A minimal PCM WAV header claiming `declared` data bytes, followed by `actual` bytes.
std::vector<uint8_t> Wav(uint32_t rate, uint16_t channels, uint32_t declared, uint32_t actual)
{
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field, 36 header bytes plus the data. The sum is
    // unsigned and wraps for a huge claim: 0xFFFFFFF0 + 36 gives 20.
    Put32(b, 36 + declared);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, declared);
    b.resize(b.size() + actual, 0);
    return b;
}

// One Ogg page holding one packet (no CRC: the length reader does not need it).
void OggPage(std::vector<uint8_t>& b, int64_t granule, const std::vector<uint8_t>& packet)
{
    for (char c : std::string("OggS")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    b.push_back(0);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i)));
    Put32(b, 7);  // serial
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(1);
    // A single lacing byte gives the packet length, so a packet must stay under 255 bytes; 255
    // would mean that it goes on in another segment. The longest one here is the 19-byte Opus
    // head.
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}
}  // namespace

TEST(AudioClipTest, LengthsComeFromTheFilesThemselves)
{
    auto voice = AudioClip::LoadFile(Fixture("voice_short.wav"));
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->Name(), "voice_short");
    EXPECT_EQ(voice->Format(), AudioFormat::Wav);
    EXPECT_EQ(voice->Samples(), 33075);
    EXPECT_EQ(voice->Frequency(), 22050);
    EXPECT_DOUBLE_EQ(voice->LengthExact(), 1.5);

    auto music = AudioClip::LoadFile(Fixture("music_loop.ogg"));
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Format(), AudioFormat::OggVorbis);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_EQ(music->Samples(), 49613);
    EXPECT_NEAR(music->LengthExact(), 49613.0 / 22050.0, 1e-12);

    // Bundles hand over bytes: same clip, the name given.
    auto fromBytes = AudioClip::LoadMemory(ReadAll(Fixture("voice_short.wav")), "V_0001");
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->Name(), "V_0001");
    EXPECT_EQ(fromBytes->Samples(), voice->Samples());
}

TEST(AudioClipTest, OpusLengthLeavesOutThePreSkip)
{
    std::vector<uint8_t> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    // The pre-skip of 312 samples, then the input rate. Opus granules count at 48 kHz whatever
    // that rate is, so dividing by 44100 would give a wrong length.
    Put16(head, 312);
    Put32(head, 44100);
    Put16(head, 0);
    head.push_back(0);
    std::vector<uint8_t> ogg;
    OggPage(ogg, 0, head);
    OggPage(ogg, 0, {'O', 'p', 'u', 's', 'T', 'a', 'g', 's'});
    OggPage(ogg, 24000, {1, 2, 3});
    // The last granule includes the pre-skip: (48312 - 312) / 48000 = 1.0 s.
    OggPage(ogg, 48000 + 312, {4, 5, 6});
    auto clip = AudioClip::LoadMemory(ogg, "opus");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Format(), AudioFormat::OggOpus);
    EXPECT_DOUBLE_EQ(clip->LengthExact(), 1.0);
}

TEST(AudioClipTest, AStreamedWavCountsOnlyTheBytesPresent)
{
    // 8000 bytes of 16-bit mono are 4000 samples, or 0.5 s at 8000 Hz. Going by the declared size
    // would give about three days.
    auto clip = AudioClip::LoadMemory(Wav(8000, 1, 0xFFFFFFF0u, 8000), "streamed");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->LengthExact(), 0.5);
}

TEST(AudioClipTest, BrokenSoundsAreRefusedWithAReason)
{
    auto goodOgg = ReadAll(Fixture("music_loop.ogg"));
    std::vector<uint8_t> cutOgg(goodOgg.begin(), goodOgg.begin() + 60);
    auto noData = Wav(8000, 1, 0, 0);
    // The header is 44 bytes long; keeping 36 leaves the RIFF and fmt parts whole and drops the 8
    // bytes that open the data chunk.
    noData.resize(36);
    auto zeroRate = Wav(0, 1, 16, 16);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown", {'I', 'D', '3', 4, 0, 0}},
        {"riff-not-wave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"no-data-chunk", noData},
        {"zero-rate", zeroRate},
        {"ogg-cut-short", cutOgg},
    };
    for (auto& c : cases)
    {
        testsupport::LogCapture log;
        std::string error;
        EXPECT_FALSE(AudioClip::LoadMemory(c.bytes, c.name, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(log.Contains("[ERROR!]")) << c.name;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile(Fixture("no_such.wav"), &error));
    EXPECT_FALSE(error.empty());
}
