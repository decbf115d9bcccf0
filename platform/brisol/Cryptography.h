#pragma once

// System.Security.Cryptography, as far as the reporting clients use it:
// message digests (MD5, SHA-1, SHA-256), HMAC-SHA1 and single AES blocks
// (ECB without padding), bytes in, bytes out, all over libcrypto's EVP layer.

#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <vector>

struct evp_md_st;

namespace brisol
{

class CryptographicException : public SystemException
{
    BRISOL_CLASS(CryptographicException, SystemException)
};

class HashAlgorithm : public Object
{
    BRISOL_CLASS(HashAlgorithm, Object)

public:
    // The algorithm of that name ("MD5", "SHA1", "SHA256", also "SHA-1" and
    // "SHA-256", in any letter case), or null for a name the crypto
    // configuration does not know; ArgumentNullException for null.
    static Ref<HashAlgorithm> Create(Ref<String> name);

    // The digest of every byte of `buffer`; ArgumentNullException for null.
    Ref<Array> ComputeHash(Ref<Array> buffer);
    // The digest length in bits.
    int32_t get_HashSize() const;

    const evp_md_st* m_Digest = nullptr;
};

class HMACSHA1 : public Object
{
    BRISOL_CLASS(HMACSHA1, Object)

public:
    // The key is copied: changing the array afterwards changes no signature.
    void ctor(Ref<Array> key);
    // 20 bytes; ArgumentNullException for null.
    Ref<Array> ComputeHash(Ref<Array> buffer);

    std::vector<uint8_t> m_Key;
};

class Aes : public Object
{
    BRISOL_CLASS(Aes, Object)

public:
    // Each 16-byte block of `data` enciphered alone under `key` (16, 24 or 32
    // bytes), nothing added. CryptographicException for another key length or
    // a data length that is no multiple of 16; ArgumentNullException for null.
    static Ref<Array> EncryptEcb(Ref<Array> key, Ref<Array> data);
};

} // namespace brisol
