/*
 * Wraps OpenSSL for encryption, random bytes and digests, and adds its own Base64 decoder and
 * hexadecimal conversion. Encrypt draws an IV from RandomBytes, runs Cipher in the encrypting
 * direction and puts the IV in front; Decrypt splits that layout again and runs Cipher the other
 * way. Functions that take an error pointer report through SetError, which adds OpenSSL's own
 * reason when there is one. No state is kept between calls apart from OpenSSL's error queue.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>

namespace platform::crypto
{
namespace
{
// Takes the oldest entry of OpenSSL's error queue as the detail, then empties the queue so that
// leftovers do not end up in the text of a later, unrelated failure.
void SetError(std::string* error, std::string text)
{
    if (!error) return;
    unsigned long code = ERR_get_error();
    if (code != 0)
    {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += " (";
        text += buffer;
        text += ")";
    }
    ERR_clear_error();
    *error = std::move(text);
}

// Deleter for the unique_ptr in Cipher, so the early returns there free the context as well.
struct CipherFree
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Both directions share this body; `encrypt` picks the mode and the wording of the failure.
std::optional<Bytes> Cipher(bool encrypt, ByteView key, ByteView iv, ByteView in, std::string* error)
{
    // OpenSSL gets the key and the IV as bare pointers without a length, so a shorter buffer would
    // be read past its end. Both sizes must be exact.
    if (key.size() != kAesKeySize)
    {
        SetError(error, "AES-256 needs a 32-byte key, got " + std::to_string(key.size()));
        return std::nullopt;
    }
    if (iv.size() != kAesBlockSize)
    {
        SetError(error, "AES-CBC needs a 16-byte IV, got " + std::to_string(iv.size()));
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    {
        SetError(error, "AES-256-CBC set-up failed");
        return std::nullopt;
    }
    // Padding adds between 1 and 16 bytes, so one extra block is enough: 20 bytes become 32, 16
    // bytes also become 32, and empty input becomes 16. The vector is cut to the real size at the
    // end.
    Bytes out(in.size() + kAesBlockSize);
    int written = 0;
    int tail = 0;
    // The size test comes first because the || chain stops there, before the length is narrowed to
    // int. EVP_CipherFinal_ex writes the padded last block when encrypting; when decrypting it
    // checks the padding and strips it, which is where a wrong key usually shows.
    if (in.size() > static_cast<size_t>(INT32_MAX - kAesBlockSize) ||
        EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    {
        SetError(error, encrypt ? "AES-256-CBC encryption failed" : "AES-256-CBC decryption failed: wrong key or damaged data");
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

// Gives the 6-bit value of a character, or -1. '=' also gives -1, so Base64Decode rejects padding
// anywhere but in the final places it has counted.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<Bytes> RandomBytes(size_t count, std::string* error)
{
    Bytes out(count);
    // OpenSSL takes the count as an int, hence the upper limit. A count of zero gives an empty
    // vector without asking the random source.
    if (count > static_cast<size_t>(INT32_MAX) || (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1))
    {
        SetError(error, "the random source failed");
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::string* error)
{
    return Cipher(true, key, iv, plain, error);
}

std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, std::string* error)
{
    return Cipher(false, key, iv, cipher, error);
}

// The ciphertext is appended to the IV's own buffer, which becomes the result: 5 bytes of plain
// text give 16 + 16 = 32 bytes. The fresh IV makes two encryptions of the same text differ.
std::optional<Bytes> Encrypt(ByteView key, ByteView plain, std::string* error)
{
    auto iv = RandomBytes(kAesBlockSize, error);
    if (!iv) return std::nullopt;
    auto cipher = AesCbcEncrypt(key, *iv, plain, error);
    if (!cipher) return std::nullopt;
    iv->insert(iv->end(), cipher->begin(), cipher->end());
    return iv;
}

std::optional<Bytes> Decrypt(ByteView key, ByteView ivAndCipher, std::string* error)
{
    // The shortest valid input is 32 bytes, the IV and one block, because even empty plain text is
    // padded to a full block.
    if (ivAndCipher.size() < 2 * kAesBlockSize || ivAndCipher.size() % kAesBlockSize != 0)
    {
        SetError(error, "encrypted data has a bad length (" + std::to_string(ivAndCipher.size()) + " bytes)");
        return std::nullopt;
    }
    return AesCbcDecrypt(key, ivAndCipher.first(kAesBlockSize), ivAndCipher.subspan(kAesBlockSize), error);
}

std::string Base64Encode(ByteView bytes)
{
    // Each started group of 3 bytes takes 4 characters, so 4 bytes need 4 * ((4 + 2) / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    // EVP_EncodeBlock works on int lengths; go in chunks of whole 3-byte groups.
    constexpr size_t kChunk = 3 * 1024 * 1024;
    size_t at = 0;
    for (size_t done = 0; done < bytes.size(); done += kChunk)
    {
        size_t n = std::min(kChunk, bytes.size() - done);
        // EVP_EncodeBlock also writes a terminating zero that its return value leaves out. The
        // next chunk overwrites it, and the last one falls on the string's own terminator. Only
        // the final chunk can end in a partial group, so '=' cannot appear in the middle.
        at += static_cast<size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + at), bytes.data() + done, static_cast<int>(n)));
    }
    out.resize(at);
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text, std::string* error)
{
    if (text.size() % 4 != 0)
    {
        SetError(error, "Base64 text length is not a multiple of 4");
        return std::nullopt;
    }
    // Counts '=' in the last two places only: "TWE=" has one, "TQ==" has two. The loop below
    // covers the characters before them.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    size_t end = text.size() - padding;
    for (size_t i = 0; i < end; ++i)
    {
        int v = Base64Value(text[i]);
        if (v < 0)
        {
            SetError(error, "Base64 text has a bad character at " + std::to_string(i));
            return std::nullopt;
        }
        group = (group << 6) | static_cast<uint32_t>(v);
        // Four characters fill 24 bits, which leave as three bytes, high byte first.
        if (i % 4 == 3)
        {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // Three characters hold 18 bits, of which the top 16 are data: "TWE=" gives "Ma".
    if (padding == 1)
    {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    else if (padding == 2)
    {
        // Two characters hold 12 bits, of which the top 8 are data: "TQ==" gives 19 * 64 + 16 =
        // 1232, and 1232 >> 4 is 77, the letter M.
        out.push_back(static_cast<uint8_t>(group >> 4));
    }
    return out;
}

namespace
{
// N must equal the digest size of `md`, since EVP_Digest writes that many bytes into `out`
// whatever the array holds.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, ByteView bytes)
{
    std::array<uint8_t, N> out{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr);
    return out;
}
}  // namespace

std::array<uint8_t, 16> Md5(ByteView bytes)
{
    return Digest<16>(EVP_md5(), bytes);
}

std::array<uint8_t, 32> Sha256(ByteView bytes)
{
    return Digest<32>(EVP_sha256(), bytes);
}

std::optional<std::array<uint8_t, 32>> Sha256File(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<uint8_t> buffer(1 << 16);
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), n) != 1) return std::nullopt;
    // fread returns 0 both at the end of the file and on a read error; without this test a partly
    // read file would yield a digest of its first part.
    if (std::ferror(file.get())) return std::nullopt;
    std::array<uint8_t, 32> out{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &size) != 1) return std::nullopt;
    return out;
}

std::string Hex(ByteView bytes)
{
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes)
    {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// Empty text gives an empty vector, not a failure. The pair "a7" becomes 10 * 16 + 7 = 167, and a
// "0x" prefix is refused because x is not a digit.
std::optional<Bytes> ParseHex(std::string_view text)
{
    if (text.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        int hi = nibble(text[i]);
        int lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}
}  // namespace platform::crypto
