/*
 * Computes keyed SHA-1 signatures for scripts. The constructor stores the key bytes, and
 * ComputeHash runs libcrypto's one-shot MAC with them over the whole buffer, so the key is the one
 * thing kept between calls.
 */
#include "platform/brisol/HMACSHA1.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/HashAlgorithm.h"

#include <openssl/evp.h>

namespace brisol
{

BRISOL_REGISTER(HMACSHA1, kCoreLibraryImageName, "System.Security.Cryptography")
void HMACSHA1::Bind(ClassBuilder<HMACSHA1>& c)
{
    c.Method<&HMACSHA1::ctor>(".ctor");
    c.Method<&HMACSHA1::ComputeHash>("ComputeHash");
}

void HMACSHA1::ctor(Ref<Array> key)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(key, "key");
    m_Key.assign(bytes.begin(), bytes.end());
}

Ref<Array> HMACSHA1::ComputeHash(Ref<Array> buffer)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(buffer, "buffer");
    // Sized for libcrypto's largest digest, so SHA-1's 20 bytes fit; `size` receives the length
    // really written and bounds the returned array.
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t size = 0;
    // EVP_Q_mac refuses a null key pointer even with length 0.
    static const unsigned char kNoKey = 0;
    const unsigned char* key = m_Key.empty() ? &kNoKey : m_Key.data();
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, key, m_Key.size(), bytes.data(), bytes.size(), mac,
                  sizeof mac, &size) == nullptr)
        Raise<CryptographicException>("The signature could not be computed.");
    return NewByteArray({mac, size});
}

} // namespace brisol
