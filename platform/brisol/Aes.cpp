/*
 * Enciphers a managed byte array with AES-ECB through libcrypto and returns the result as a new
 * byte array. The key's length picks the cipher, both lengths are checked before a context is
 * made, and any libcrypto failure ends in one CryptographicException.
 */
#include "platform/brisol/Aes.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/HashAlgorithm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace brisol
{

BRISOL_REGISTER(Aes, kCoreLibraryImageName, "System.Security.Cryptography")
void Aes::Bind(ClassBuilder<Aes>& c)
{
    c.Method<&Aes::EncryptEcb>("EncryptEcb");
}

namespace
{

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Null for any length but 16, 24 or 32 bytes, which the caller turns into an exception.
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

Ref<Array> Aes::EncryptEcb(Ref<Array> key, Ref<Array> data)
{
    const std::span<const uint8_t> keyBytes = ByteArrayBytes(key, "key");
    const std::span<const uint8_t> input = ByteArrayBytes(data, "data");
    const EVP_CIPHER* cipher = EcbCipherForKey(keyBytes.size());
    if (cipher == nullptr)
        Raise<CryptographicException>("Specified key is not a valid size for this algorithm.");
    if (input.size() % 16 != 0)
        Raise<CryptographicException>("The input data is not a complete block.");
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // One spare block, since an EVP update may in general write up to a block more than it is
    // given.
    std::vector<uint8_t> output(input.size() + 16);
    // Padding is switched off after the init call has set the cipher up; left on, 16 input bytes
    // would come out as 32.
    bool ok = context != nullptr &&
              EVP_EncryptInit_ex(context.get(), cipher, nullptr, keyBytes.data(), nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1;
    // Updates take int lengths: a larger input goes through in slices.
    constexpr size_t kSlice = size_t(1) << 30;
    size_t done = 0;
    // A slice of 2^30 bytes is a multiple of 16, so no block straddles two updates. Empty input
    // skips the loop and gives an empty array.
    for (size_t offset = 0; ok && offset < input.size(); offset += kSlice)
    {
        int written = 0;
        const int slice = static_cast<int>(std::min(kSlice, input.size() - offset));
        ok = EVP_EncryptUpdate(context.get(), output.data() + done, &written, input.data() + offset, slice) == 1;
        done += static_cast<size_t>(written);
    }
    int finished = 0;
    // With padding off and only whole blocks fed in, this adds no bytes.
    ok = ok && EVP_EncryptFinal_ex(context.get(), output.data() + done, &finished) == 1;
    if (!ok)
        Raise<CryptographicException>("The data could not be enciphered.");
    done += static_cast<size_t>(finished);
    return NewByteArray({output.data(), done});
}

} // namespace brisol
