#pragma once
// AES-256-CBC with PKCS#7 padding, Base64 (standard alphabet, padded), random bytes and
// digests, all through OpenSSL. Failures come back as an empty optional and an error text;
// nothing here throws, and a failing random source is an error, never a fixed fallback.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto
{
using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string ToText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr size_t kAesKeySize = 32;
constexpr size_t kAesBlockSize = 16;

std::optional<Bytes> RandomBytes(size_t count, std::string* error = nullptr);

// Encrypts with the given IV; the result is the ciphertext only.
std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::string* error = nullptr);
std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, std::string* error = nullptr);

// Encrypts under a fresh random IV and returns IV followed by the ciphertext.
std::optional<Bytes> Encrypt(ByteView key, ByteView plain, std::string* error = nullptr);
// Decrypts what Encrypt made; a wrong key or damaged data fails (bad padding).
std::optional<Bytes> Decrypt(ByteView key, ByteView ivAndCipher, std::string* error = nullptr);

std::string Base64Encode(ByteView bytes);
// Strict: only the standard alphabet, length a multiple of 4, at most two '=' at the end.
std::optional<Bytes> Base64Decode(std::string_view text, std::string* error = nullptr);

std::array<uint8_t, 16> Md5(ByteView bytes);
std::array<uint8_t, 32> Sha256(ByteView bytes);
// Digest of a whole file, read in pieces; nothing when it cannot be read.
std::optional<std::array<uint8_t, 32>> Sha256File(const std::string& path);
// Lower-case hexadecimal; ParseHex accepts either case and fails on odd length or other text.
std::string Hex(ByteView bytes);
std::optional<Bytes> ParseHex(std::string_view text);
}  // namespace platform::crypto
