#pragma once

// AES in ECB mode without padding over libcrypto's EVP layer: each 16-byte
// block enciphered alone, which is all the reporting clients ask of it.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"

namespace brisol
{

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
