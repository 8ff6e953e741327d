#pragma once
// A sound clip: the encoded bytes of a WAV or Ogg (Vorbis or Opus) file and its exact length,
// read from the file's own headers so that a silent run reports the same lengths as a real one.
// The mixer decodes the bytes on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform::audio
{
enum class AudioFormat
{
    Wav,
    OggVorbis,
    OggOpus,
};

class AudioClip
{
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null (and a logged error) for a missing, unknown or broken file. The clip's name is the
    // file name without its folder and extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                 std::string* error = nullptr);

    const std::string& Name() const { return m_Name; }
    AudioFormat Format() const { return m_Format; }
    float Length() const { return static_cast<float>(m_LengthSeconds); }  // seconds
    double LengthExact() const { return m_LengthSeconds; }
    int64_t Samples() const { return m_Samples; }  // sample frames
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

    // The decoded chunk for the mixer (null when decoding fails); decoded once.
    Mix_Chunk* Chunk() const;

private:
    AudioClip() = default;
    std::string m_Name;
    AudioFormat m_Format = AudioFormat::Wav;
    std::vector<uint8_t> m_Bytes;
    int64_t m_Samples = 0;
    int m_Frequency = 0;
    int m_Channels = 0;
    double m_LengthSeconds = 0;
    mutable Mix_Chunk* m_Chunk = nullptr;
    mutable bool m_DecodeTried = false;
    mutable uint64_t m_DecodedFor = 0;  // the mixer's format generation
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Header readers, exposed for tests: they fill frequency, channels and sample frames, or give
// false with the reason.
struct AudioInfo
{
    AudioFormat format = AudioFormat::Wav;
    int frequency = 0;
    int channels = 0;
    int64_t samples = 0;
};
bool ReadWavInfo(const uint8_t* data, size_t size, AudioInfo* info, std::string* error);
bool ReadOggInfo(const uint8_t* data, size_t size, AudioInfo* info, std::string* error);
}  // namespace platform::audio
