/*
 * Hashes, signs and enciphers byte arrays with OpenSSL and binds the classes that offer this to
 * scripts. The operations share one path: ByteArrayBytes gives a view of the argument, libcrypto
 * writes into a local buffer, and NewByteArray makes the result from the bytes actually written. A
 * hash object gets its digest in Create and reads it in its other methods, while an HMAC object
 * keeps the key from its constructor for later signatures. A failure reported by libcrypto ends in
 * RaiseCrypto.
 */
#include "platform/brisol/Cryptography.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/New.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace brisol
{

BRISOL_REGISTER(CryptographicException, kCoreLibraryImageName, "System.Security.Cryptography")
void CryptographicException::Bind(ClassBuilder<CryptographicException>&) {}

BRISOL_REGISTER(HashAlgorithm, kCoreLibraryImageName, "System.Security.Cryptography")
void HashAlgorithm::Bind(ClassBuilder<HashAlgorithm>& c)
{
    c.Method<&HashAlgorithm::Create>("Create");
    c.Method<&HashAlgorithm::ComputeHash>("ComputeHash");
    c.Method<&HashAlgorithm::get_HashSize>("get_HashSize");
}

BRISOL_REGISTER(HMACSHA1, kCoreLibraryImageName, "System.Security.Cryptography")
void HMACSHA1::Bind(ClassBuilder<HMACSHA1>& c)
{
    c.Method<&HMACSHA1::ctor>(".ctor");
    c.Method<&HMACSHA1::ComputeHash>("ComputeHash");
}

BRISOL_REGISTER(Aes, kCoreLibraryImageName, "System.Security.Cryptography")
void Aes::Bind(ClassBuilder<Aes>& c)
{
    c.Method<&Aes::EncryptEcb>("EncryptEcb");
}

namespace
{

// Takes the name by value so that it can be upper-cased in place: "sha-1" becomes "SHA-1" and
// selects EVP_sha1. The returned descriptions belong to libcrypto and must not be freed. An
// unknown name gives null, which Create passes on as a null object.
const EVP_MD* DigestNamed(std::string name)
{
    // The parameter is unsigned char because toupper is undefined for negative values, which the
    // bytes of non-ASCII UTF-8 text would be where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name == "MD5")
        return EVP_md5();
    if (name == "SHA1" || name == "SHA-1")
        return EVP_sha1();
    if (name == "SHA256" || name == "SHA-256")
        return EVP_sha256();
    return nullptr;
}

[[noreturn]] void RaiseCrypto(const char* what)
{
    Raise<CryptographicException>(what);
}

// Lets a unique_ptr own the context, so that it is released on every way out of EncryptEcb.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The key length in bytes chooses the variant, so 16 bytes mean AES-128 and 32 mean AES-256. Null
// tells the caller that the length fits none.
const EVP_CIPHER* EcbCipherForKey(size_t keySize)
{
    switch (keySize)
    {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

} // namespace

Ref<HashAlgorithm> HashAlgorithm::Create(Ref<String> name)
{
    if (name.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: hashName");
    const EVP_MD* digest = DigestNamed(name->ToUTF8());
    if (digest == nullptr)
        return nullptr;
    Ref<HashAlgorithm> algorithm = New<HashAlgorithm>();
    algorithm->m_Digest = digest;
    return algorithm;
}

Ref<Array> HashAlgorithm::ComputeHash(Ref<Array> buffer)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(buffer, "buffer");
    // EVP_MAX_MD_SIZE has room for the longest digest. EVP_Digest reports the real length in size,
    // 32 for SHA-256, and only that many bytes are returned.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, m_Digest, nullptr) != 1)
        RaiseCrypto("The digest could not be computed.");
    return NewByteArray({digest, size});
}

int32_t HashAlgorithm::get_HashSize() const
{
    // OpenSSL counts in bytes: SHA-1 has 20, which gives 160.
    return EVP_MD_get_size(m_Digest) * 8;
}

void HMACSHA1::ctor(Ref<Array> key)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(key, "key");
    m_Key.assign(bytes.begin(), bytes.end());
}

Ref<Array> HMACSHA1::ComputeHash(Ref<Array> buffer)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(buffer, "buffer");
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t size = 0;
    // EVP_Q_mac refuses a null key pointer even with length 0.
    static const unsigned char kNoKey = 0;
    const unsigned char* key = m_Key.empty() ? &kNoKey : m_Key.data();
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, key, m_Key.size(), bytes.data(), bytes.size(), mac,
                  sizeof mac, &size) == nullptr)
        RaiseCrypto("The signature could not be computed.");
    return NewByteArray({mac, size});
}

Ref<Array> Aes::EncryptEcb(Ref<Array> key, Ref<Array> data)
{
    const std::span<const uint8_t> keyBytes = ByteArrayBytes(key, "key");
    const std::span<const uint8_t> input = ByteArrayBytes(data, "data");
    // The key length is checked before the data length, so when both are wrong the exception
    // speaks of the key.
    const EVP_CIPHER* cipher = EcbCipherForKey(keyBytes.size());
    if (cipher == nullptr)
        RaiseCrypto("Specified key is not a valid size for this algorithm.");
    if (input.size() % 16 != 0)
        RaiseCrypto("The input data is not a complete block.");
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // The spare block meets OpenSSL's rule that an update may write up to a block more than it was
    // given, and it keeps the buffer non-empty for empty input.
    std::vector<uint8_t> output(input.size() + 16);
    int written = 0;
    int finished = 0;
    // Updates take int lengths: a larger input goes through in slices.
    constexpr size_t kSlice = size_t(1) << 30;
    // Padding is switched off only after the cipher is set. Left on, the final call would add a
    // whole block, turning 16 bytes of input into 32. The chain stops at the first step that
    // fails.
    bool ok = context != nullptr &&
              EVP_EncryptInit_ex(context.get(), cipher, nullptr, keyBytes.data(), nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1;
    size_t done = 0;
    // A slice is 2^30 bytes, a multiple of 16, so no block is split between two updates. An input
    // of 2.5 * 2^30 bytes takes two full slices and one of 2^29. Empty input skips the loop.
    for (size_t offset = 0; ok && offset < input.size(); offset += kSlice)
    {
        const int slice = static_cast<int>(std::min(kSlice, input.size() - offset));
        ok = EVP_EncryptUpdate(context.get(), output.data() + done, &written, input.data() + offset, slice) == 1;
        done += static_cast<size_t>(written);
    }
    // Without padding this writes nothing and fails if part of a block is left over. The test of
    // ok comes first, so it is not reached after a failed update.
    ok = ok && EVP_EncryptFinal_ex(context.get(), output.data() + done, &finished) == 1;
    if (!ok)
        RaiseCrypto("The data could not be enciphered.");
    done += static_cast<size_t>(finished);
    return NewByteArray({output.data(), done});
}

} // namespace brisol
