/*
 * Loads WAV and Ogg sounds, reads their length from the headers and decodes them only when a chunk
 * is first asked for. LoadFile reads the bytes and passes them to LoadMemory, which picks a header
 * reader by the leading signature and builds a clip only if that reader succeeds. The clip keeps
 * the encoded bytes, because Chunk may have to decode them again when the mixer's output format
 * changes.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"

namespace platform::audio
{
namespace
{
// Reads little-endian values byte by byte, so alignment and the host's byte order don't matter: 44
// AC in hex gives 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    // Each byte is widened before shifting, because a high byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// The constant false lets a reader report and leave in one return statement.
bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}
}  // namespace

// Walks the RIFF chunks until the data chunk, checking sizes before each read. info is written
// only on success.
bool ReadWavInfo(const uint8_t* data, size_t size, AudioInfo* info, std::string* error)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    size_t pos = 12;
    bool haveFmt = false;
    uint16_t channels = 0, blockAlign = 0;
    uint32_t rate = 0;
    while (pos + 8 <= size)
    {
        const uint8_t* id = data + pos;
        uint64_t len = U32(data + pos + 4);
        size_t body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0)
        {
            if (len < 16 || body + 16 > size) return Fail(error, "short fmt chunk");
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            blockAlign = U16(data + body + 12);
            if (channels == 0 || rate == 0 || blockAlign == 0) return Fail(error, "invalid fmt chunk");
            haveFmt = true;
        }
        else if (std::memcmp(id, "data", 4) == 0)
        {
            // The frame size from the fmt chunk is needed to turn bytes into samples.
            if (!haveFmt) return Fail(error, "data chunk before fmt chunk");
            // Writers that stream leave the size open; the bytes present are what plays.
            uint64_t available = size - body;
            if (len > available) len = available;
            info->format = AudioFormat::Wav;
            info->frequency = static_cast<int>(rate);
            info->channels = channels;
            // Counts samples per channel: 176400 bytes of 16-bit stereo, with a block of 4, are
            // 44100 samples.
            info->samples = static_cast<int64_t>(len / blockAlign);
            return true;
        }
        // Chunks are padded to an even length, so a chunk of 5 bytes takes up 6.
        pos = body + static_cast<size_t>(len) + (len & 1);
        if (pos < body) break;  // overflow
    }
    return Fail(error, haveFmt ? "no data chunk" : "no fmt chunk");
}

// Finds the length without decoding: it steps from page to page and keeps the last position
// recorded for the first stream.
bool ReadOggInfo(const uint8_t* data, size_t size, AudioInfo* info, std::string* error)
{
    if (size < 27 || std::memcmp(data, "OggS", 4) != 0) return Fail(error, "not an Ogg file");
    size_t pos = 0;
    bool first = true;
    uint32_t serial = 0;
    int64_t lastGranule = -1;
    int channels = 0;
    int rate = 0;
    int64_t preSkip = 0;
    bool opus = false;
    while (pos + 27 <= size)
    {
        const uint8_t* page = data + pos;
        if (std::memcmp(page, "OggS", 4) != 0) return Fail(error, "broken Ogg page");
        uint8_t segments = page[26];
        // The segment table follows the 27 fixed bytes and must be in range before it is summed.
        if (pos + 27 + segments > size) return Fail(error, "truncated Ogg page header");
        size_t bodyLen = 0;
        // Each entry is at most 255, so a larger body is a sum: 255, 255 and 10 make 520 bytes.
        for (int i = 0; i < segments; ++i) bodyLen += page[27 + i];
        size_t body = pos + 27 + segments;
        if (body + bodyLen > size) return Fail(error, "truncated Ogg page");
        uint32_t pageSerial = U32(page + 14);
        // A granule of -1 means no packet ends on the page, so such pages don't move the end
        // position; nor do pages of another stream.
        auto granule = static_cast<int64_t>(U64(page + 6));
        if (first)
        {
            // The first page fixes which stream is measured and must hold its codec header.
            serial = pageSerial;
            const uint8_t* p = data + body;
            if (bodyLen >= 30 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0)
            {
                channels = p[11];
                rate = static_cast<int>(U32(p + 12));
            }
            else if (bodyLen >= 19 && std::memcmp(p, "OpusHead", 8) == 0)
            {
                opus = true;
                channels = p[9];
                preSkip = U16(p + 10);
                rate = 48000;  // Opus granules always count 48 kHz samples
            }
            else
                return Fail(error, "Ogg stream is neither Vorbis nor Opus");
            if (channels == 0 || rate <= 0) return Fail(error, "invalid Ogg stream header");
            first = false;
        }
        else if (pageSerial == serial && granule != -1)
            lastGranule = granule;
        pos = body + bodyLen;
    }
    if (first) return Fail(error, "empty Ogg file");
    if (lastGranule < 0) return Fail(error, "Ogg stream without audio pages");
    info->format = opus ? AudioFormat::OggOpus : AudioFormat::OggVorbis;
    info->frequency = rate;
    info->channels = channels;
    // Opus counts its discarded lead-in samples too: 48312 less a pre-skip of 312 leaves 48000,
    // one second. Vorbis subtracts 0, and a result below zero becomes 0.
    info->samples = std::max<int64_t>(0, lastGranule - preSkip);
    return true;
}

AudioClip::~AudioClip()
{
    if (m_Chunk) Mix_FreeChunk(m_Chunk);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::string why = "cannot open the sound file " + path;
        Log::Error(why);
        if (error) *error = why;
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the file without folder or extension.
    return LoadMemory(std::move(bytes), std::filesystem::path(path).stem().string(), error);
}

std::shared_ptr<AudioClip> AudioClip::LoadMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                 std::string* error)
{
    AudioInfo info;
    std::string why;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        ok = ReadWavInfo(bytes.data(), bytes.size(), &info, &why);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        ok = ReadOggInfo(bytes.data(), bytes.size(), &info, &why);
    else
        why = bytes.empty() ? "empty sound data" : "unknown sound format";
    // A failure is logged here for both formats, and the caller gets null plus the reason if it
    // passed a string.
    if (!ok)
    {
        Log::Error("cannot read the sound " + name + ": " + why);
        if (error) *error = why;
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Name = name;
    clip->m_Format = info.format;
    clip->m_Bytes = std::move(bytes);
    clip->m_Frequency = info.frequency;
    clip->m_Channels = info.channels;
    clip->m_Samples = info.samples;
    // Both readers refuse a rate of zero, so the division is defined.
    clip->m_LengthSeconds = static_cast<double>(info.samples) / info.frequency;
    return clip;
}

// The clip owns the returned chunk: it stays valid until the clip dies or a call after a format
// change replaces it. Null means a closed mixer or a failed decode.
Mix_Chunk* AudioClip::Chunk() const
{
    auto& system = AudioSystem::Get();
    // Leaves m_DecodeTried alone, so a call after the mixer opens can still decode.
    if (!system.IsMixerOpen()) return nullptr;
    // A failed attempt is remembered as well, so a broken sound is not decoded and logged again on
    // every call in the same format.
    if (m_DecodeTried && m_DecodedFor == system.FormatGeneration()) return m_Chunk;
    if (m_Chunk) Mix_FreeChunk(m_Chunk);  // decoded for another output format
    m_Chunk = nullptr;
    m_DecodeTried = true;
    m_DecodedFor = system.FormatGeneration();
    // The stream reads m_Bytes in place; the 1 passed to the loader makes it close the stream,
    // even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
    m_Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!m_Chunk) Log::Error("cannot decode the sound " + m_Name + ": " + Mix_GetError());
    return m_Chunk;
}
}  // namespace platform::audio
