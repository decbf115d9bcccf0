#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Hash128: a 128-bit hash as four words, handed to native code
// unchanged. Its text is the engine's: the words' bytes in memory order.
struct Hash128
{
    BRISOL_CLASS(Hash128, void)

public:
    uint32_t u0;
    uint32_t u1;
    uint32_t u2;
    uint32_t u3;

    Hash128() = default;
    constexpr Hash128(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3)
        : u0(word0), u1(word1), u2(word2), u3(word3)
    {
    }

    brisol::Ref<brisol::String> ToString() const;
    // True only for a boxed Hash128 with the same four words.
    bool Equals(brisol::Object* other) const;
    friend bool operator==(Hash128 a, Hash128 b)
    {
        return a.u0 == b.u0 && a.u1 == b.u1 && a.u2 == b.u2 && a.u3 == b.u3;
    }
    // Words in another order share a hash code.
    int32_t GetHashCode() const { return static_cast<int32_t>(u0 ^ u1 ^ u2 ^ u3); }

    static brisol::Ref<brisol::String> Internal_Hash128ToString(uint32_t d0, uint32_t d1, uint32_t d2,
                                                                uint32_t d3);
};

static_assert(sizeof(Hash128) == 16);

} // namespace OrvexEngine
