#pragma once

// System.Security.Cryptography.HMACSHA1 over libcrypto's EVP layer.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"

#include <cstdint>
#include <vector>

namespace brisol
{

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

} // namespace brisol
