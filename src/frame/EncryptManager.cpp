/*
 * Converts text to Base64 and back by way of its raw bytes, without any key.
 */
#include "frame/EncryptManager.h"

#include "platform/crypto/Crypto.h"
#include "platform/runtime/Log.h"

namespace crypto = platform::crypto;

// For example, "Hi" becomes "SGk=".
std::string EncryptManager::EncryptBase64(std::string_view text) const
{
    return crypto::Base64Encode(crypto::AsBytes(text));
}

std::optional<std::string> EncryptManager::TryDecryptBase64(std::string_view text) const
{
    auto bytes = crypto::Base64Decode(text);
    // Nothing is logged here, so callers can probe texts that may not be Base64.
    if (!bytes) return std::nullopt;
    return crypto::ToText(*bytes);
}

std::string EncryptManager::DecryptBase64(std::string_view text) const
{
    std::string error;
    auto bytes = crypto::Base64Decode(text, &error);
    if (!bytes)
    {
        platform::Log::Error("DecryptBase64: " + error);
        return {};
    }
    return crypto::ToText(*bytes);
}
