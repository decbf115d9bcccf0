#pragma once

// Digests of personal identifiers for the measurement query: the digest
// bytes read back as text in the default encoding (not hex), as the
// endpoint expects them.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace Game
{
class IdentityHash : public brisol::Object
{
    BRISOL_CLASS(IdentityHash, brisol::Object)

public:
    static constexpr char kLogTag[] = "IdentityHash";

    // The algorithm by the class library's name ("MD5", "SHA256"); null,
    // after a warning, for an unknown name or a null text.
    static brisol::Ref<brisol::String> Hash(brisol::Ref<brisol::String> text, brisol::Ref<brisol::String> algorithm);
};
} // namespace Game
