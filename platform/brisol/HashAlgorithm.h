#pragma once

// System.Security.Cryptography's message digests (MD5, SHA-1, SHA-256) over
// libcrypto's EVP layer, bytes in, bytes out; and the exception of the
// cryptography classes.

#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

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

} // namespace brisol
