#pragma once
// Encodings of stored texts.
#include <optional>
#include <string>
#include <string_view>

#include "frame/Enum.h"
#include "frame/Singleton.h"

class EncryptManager : public SingletonObject<EncryptManager>
{
public:
    // MD5 is stored like None.
    GAME_NESTED_ENUM(kTYPE, None = 0, Base64 = 1, MD5 = 2)

    // Standard Base64 (RFC 4648) of the text's bytes.
    std::string EncryptBase64(std::string_view text) const;
    // The text the Base64 decodes to; "" with an error logged when it is not Base64.
    std::string DecryptBase64(std::string_view text) const;
    // The same, telling a bad text apart from an empty one.
    std::optional<std::string> TryDecryptBase64(std::string_view text) const;
};
