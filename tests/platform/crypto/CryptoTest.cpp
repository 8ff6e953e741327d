/*
 * Checks the crypto functions against published results and against their own inverses. One fixed
 * key drives the AES cases: the raw CBC calls take the IV from the caller, while Encrypt picks its
 * own and puts it in front of the cipher text, where Decrypt finds it. Failure shows as an empty
 * result that tests false.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Crypto.h"

namespace pc = platform::crypto;

namespace
{
// The result is dereferenced unchecked, so pass only an even number of valid hex digits.
pc::Bytes H(std::string_view hex)
{
    return *pc::ParseHex(hex);
}
const pc::Bytes kKey = H("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
}  // namespace

TEST(Crypto, AesCbcMatchesNistVector)
{
    // SP 800-38A F.2.5 (CBC-AES256.Encrypt); padding adds one whole block after the four.
    pc::Bytes iv = H("000102030405060708090a0b0c0d0e0f");
    pc::Bytes plain = H(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    auto cipher = pc::AesCbcEncrypt(kKey, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 80u);
    // Only the first 64 bytes have published values; the padding block after them is covered by
    // the decryption below.
    EXPECT_EQ(pc::Hex(pc::ByteView(*cipher).first(64)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    auto back = pc::AesCbcDecrypt(kKey, iv, *cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(Crypto, RoundTripsPadAndUseFreshIvs)
{
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 1000u})
    {
        std::string plain(size, 'x');
        auto a = pc::Encrypt(kKey, pc::AsBytes(plain));
        auto b = pc::Encrypt(kKey, pc::AsBytes(plain));
        ASSERT_TRUE(a && b);
        // IV, then whole blocks with at least one byte of padding: 15 bytes give 16 + 16 = 32, 16
        // bytes give 16 + 32 = 48.
        EXPECT_EQ(a->size(), 16 + (size / 16 + 1) * 16) << size;
        EXPECT_NE(pc::Hex(pc::ByteView(*a).first(16)), pc::Hex(pc::ByteView(*b).first(16))) << size;
        auto back = pc::Decrypt(kKey, *a);
        ASSERT_TRUE(back) << size;
        EXPECT_EQ(pc::ToText(*back), plain);
    }
}

TEST(Crypto, BadKeysAndDamagedDataFail)
{
    std::string error;
    EXPECT_FALSE(pc::Encrypt(pc::AsBytes("short"), pc::AsBytes("x"), &error));
    EXPECT_NE(error.find("32-byte key"), std::string::npos);
    auto sealed = *pc::Encrypt(kKey, pc::AsBytes("secret text"));
    pc::Bytes otherKey = kKey;
    otherKey[0] ^= 1;
    // The sealed text is 16 + 16 = 32 bytes; dropping one leaves 31, which is no whole number of
    // blocks.
    pc::Bytes truncated(sealed.begin(), sealed.end() - 1);
    // CBC carries no check of its own: under the wrong key the padding is usually bad, and about one
    // time in 256 it happens to read as valid. Either way the text must not come back.
    auto wrong = pc::Decrypt(otherKey, sealed, &error);
    EXPECT_TRUE(!wrong || pc::ToText(*wrong) != "secret text");
    EXPECT_FALSE(pc::Decrypt(kKey, truncated, &error));
    // The first 16 bytes are the IV alone. Even an empty text has one padding block, so this is an
    // error and not an empty result.
    EXPECT_FALSE(pc::Decrypt(kKey, pc::ByteView(sealed).first(16), &error));
}

TEST(Crypto, Base64IsStandardAndStrict)
{
    struct Case
    {
        const char* plain;
        const char* encoded;
    };
    for (Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                   Case{"\xfb\xff", "+/8="}})
    {
        EXPECT_EQ(pc::Base64Encode(pc::AsBytes(c.plain)), c.encoded);
        auto back = pc::Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(pc::ToText(*back), c.plain);
    }
    // In turn: short padding, no padding, too much padding, a trailing newline, the URL alphabet,
    // padding in the middle, padding alone.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm-v", "Z=9v", "===="})
        EXPECT_FALSE(pc::Base64Decode(bad)) << bad;
}

TEST(Crypto, DigestsAndRandom)
{
    EXPECT_EQ(pc::Hex(pc::Md5(pc::AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(pc::Hex(pc::Sha256(pc::AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    auto a = pc::RandomBytes(32);
    auto b = pc::RandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_FALSE(pc::ParseHex("abc"));
    EXPECT_FALSE(pc::ParseHex("zz"));
}
