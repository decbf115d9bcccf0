/*
 * Checks the script-facing hashes, HMAC-SHA1 and AES block encryption against published vectors,
 * and checks which script exception each kind of bad argument raises. Inputs are turned into
 * script byte arrays by small helpers, and results are compared as lower-case hex text so that a
 * mismatch is readable. The failure tests run a call through ClassRaisedBy and compare the exact
 * class of the exception, which separates null arguments, wrong element types and wrong sizes.
 */
#include "platform/brisol/ByteArray.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Aes.h"
#include "platform/brisol/HMACSHA1.h"
#include "platform/brisol/HashAlgorithm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

Ref<Array> Bytes(const std::string& text)
{
    // The length comes from the string's size, not from a terminator, so zero bytes in the text
    // are kept and an empty string gives an empty array.
    return NewByteArray({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

Ref<Array> Repeated(uint8_t byte, size_t count)
{
    return Bytes(std::string(count, static_cast<char>(byte)));
}

std::string Hex(const Ref<Array>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : ByteArrayBytes(bytes, "bytes"))
    {
        // High half first, so each byte always gives two digits: 0x0b becomes "0b".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

Ref<Array> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    // Reads two digits per byte, so "0102" gives the bytes 1 and 2. A last odd digit is dropped
    // silently, so literals passed here need an even length.
    for (size_t index = 0; index + 1 < hex.size(); index += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(index, 2), nullptr, 16)));
    return NewByteArray(bytes);
}

const Class* ClassRaisedBy(const std::function<void()>& call)
{
    // Answers null when the call returns normally, so an expected exception that never comes fails
    // the comparison. Exceptions of other C++ types pass through to the test framework.
    try
    {
        call();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(HashAlgorithm, DigestsMatchThePublishedVectors)
{
    // This message is 56 bytes long. With the padding byte and the 8-byte length it needs 65, one
    // more than a 64-byte block, so padding spills into a second block.
    const std::string quarter = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // A million bytes fill exactly 15625 blocks of 64, so the padding gets a block of its own
    // after a long run of full ones.
    const std::string million(1000000, 'a');
    struct Case
    {
        const char* algorithm;
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"MD5", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"MD5", "a", "0cc175b9c0f1b6a831c399e269772661"},
        {"MD5", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"MD5", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"MD5", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"MD5", million, "7707d6ae4e027c70eea2a935c2296f21"},
        {"SHA1", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"SHA1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA1", quarter, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"SHA1", million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"SHA256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"SHA256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"SHA256", quarter, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"SHA256", million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& digestCase : cases)
    {
        Ref<HashAlgorithm> algorithm = HashAlgorithm::Create(NewStringFromUTF8(digestCase.algorithm));
        // Create answers null for a name it does not know, so this stops the test before the
        // pointer is used.
        ASSERT_TRUE(algorithm) << digestCase.algorithm;
        EXPECT_EQ(Hex(algorithm->ComputeHash(Bytes(digestCase.message))), digestCase.digest)
            << digestCase.algorithm << " of " << digestCase.message.size() << " bytes";
        // Each hex digit stands for four bits: MD5's 32 digits give a hash size of 128.
        EXPECT_EQ(algorithm->get_HashSize(), static_cast<int32_t>(std::string(digestCase.digest).size() * 4));
    }
}

TEST(HashAlgorithm, NamesAreTheCryptoConfigurationsAndAnotherNameGivesNull)
{
    const char* abcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    for (const char* name : {"SHA256", "sha256", "SHA-256", "Sha-256"})
    {
        Ref<HashAlgorithm> algorithm = HashAlgorithm::Create(NewStringFromUTF8(name));
        ASSERT_TRUE(algorithm) << name;
        EXPECT_EQ(Hex(algorithm->ComputeHash(Bytes("abc"))), abcSha256) << name;
    }
    EXPECT_TRUE(HashAlgorithm::Create(NewStringFromUTF8("md5")));
    EXPECT_TRUE(HashAlgorithm::Create(NewStringFromUTF8("SHA-1")));
    // An unknown name gives null and does not raise. The name with a trailing space shows that
    // names are not trimmed, while the list above shows that case and the hyphen are ignored.
    for (const char* name : {"", "SHA512", "MD4", "SHA256 ", "RIPEMD160"})
        EXPECT_FALSE(HashAlgorithm::Create(NewStringFromUTF8(name))) << name;
    // A null name is an error, unlike an unknown one.
    EXPECT_EQ(ClassRaisedBy([] { HashAlgorithm::Create(nullptr); }), ClassOf<ArgumentNullException>());
}

TEST(HMACSHA1, SignaturesMatchThePublishedVectors)
{
    struct Case
    {
        Ref<Array> key;
        Ref<Array> message;
        const char* mac;
    };
    const Case cases[] = {
        {Repeated(0x0b, 20), Bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Repeated(0xaa, 20), Repeated(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeated(0xcd, 50),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        // A key longer than the block is hashed first.
        {Repeated(0xaa, 80), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Bytes(""), Bytes(""), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const Case& macCase : cases)
    {
        Ref<HMACSHA1> hmac = New<HMACSHA1>();
        // The key is given through an explicit ctor call after New, and must be set before
        // ComputeHash.
        hmac->ctor(macCase.key);
        EXPECT_EQ(Hex(hmac->ComputeHash(macCase.message)), macCase.mac);
    }
}

TEST(HMACSHA1, TheKeyIsCopiedWhenTheSignerIsMade)
{
    Ref<Array> key = Bytes("Jefe");
    Ref<HMACSHA1> hmac = New<HMACSHA1>();
    hmac->ctor(key);
    // Changes the caller's array after the signer has its key but before it signs. A signer that
    // kept a reference to the array would sign with "Xeff" and miss the expected value.
    key->GetData()[0] = 'X';
    EXPECT_EQ(Hex(hmac->ComputeHash(Bytes("what do ya want for nothing?"))),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(Aes, EcbEnciphersEachBlockAloneWithoutPadding)
{
    const char* plain = "00112233445566778899aabbccddeeff";
    struct Case
    {
        const char* key;
        const char* cipher;
    };
    // One case for each AES key length, 16, 24 and 32 bytes, all enciphering the same 16-byte
    // block.
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& cipherCase : cases)
    {
        EXPECT_EQ(Hex(Aes::EncryptEcb(FromHex(cipherCase.key), FromHex(plain))), cipherCase.cipher);
        // Equal blocks give equal blocks, and no padding block is added.
        EXPECT_EQ(Hex(Aes::EncryptEcb(FromHex(cipherCase.key), FromHex(std::string(plain) + plain))),
                  std::string(cipherCase.cipher) + cipherCase.cipher);
    }
    // No blocks in means no blocks out: empty input is accepted and gives an empty array.
    EXPECT_EQ(Aes::EncryptEcb(Repeated(7, 16), Bytes(""))->GetLength(), 0u);
}

TEST(Aes, KeysOfAnotherSizeAndPartBlocksRaise)
{
    // Sixteen bytes long, so it is valid both as data and, in the last check, as a key; only the
    // other argument can be at fault.
    const Ref<Array> block = Repeated(1, 16);
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(Repeated(1, 15), block); }), ClassOf<CryptographicException>());
    // An empty key is a wrong size, which raises a different class from the null key checked
    // below.
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(Repeated(1, 0), block); }), ClassOf<CryptographicException>());
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(Repeated(1, 16), Repeated(1, 17)); }),
              ClassOf<CryptographicException>());
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(Repeated(1, 16), Repeated(1, 15)); }),
              ClassOf<CryptographicException>());
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(nullptr, block); }), ClassOf<ArgumentNullException>());
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(block, nullptr); }), ClassOf<ArgumentNullException>());
}

TEST(HashAlgorithm, ArraysOfAnotherElementTypeAreRefusedNotReadAsBytes)
{
    // Four 32-bit integers take 16 bytes, a valid AES key length, so only a check of the element
    // type can refuse this array in the encryption call below.
    Ref<Array> integers = NewArray(ClassOf<int32_t>(), 4);
    Ref<HashAlgorithm> md5 = HashAlgorithm::Create(NewStringFromUTF8("MD5"));
    EXPECT_EQ(ClassRaisedBy([&] { md5->ComputeHash(integers); }), ClassOf<ArgumentException>());
    EXPECT_EQ(ClassRaisedBy([&] { md5->ComputeHash(nullptr); }), ClassOf<ArgumentNullException>());
    EXPECT_EQ(ClassRaisedBy([&] { Aes::EncryptEcb(integers, Repeated(0, 16)); }), ClassOf<ArgumentException>());
}

} // namespace
} // namespace brisol::testing
