#pragma once

// OrvexEngine.NetworkViewID: the address of a network view as three int32
// words (level prefix, id, type); all zero is the unassigned id. Ownership,
// text and equality are the network layer's.

#include "scriptapi/NetworkPlayer.h"

namespace OrvexEngine
{

struct NetworkViewID
{
    BRISOL_CLASS(NetworkViewID, void)

public:
    int32_t a;
    int32_t b;
    int32_t c;

    static NetworkViewID get_unassigned();
    bool get_isMine() const { return Internal_IsMine(*this); }
    NetworkPlayer get_owner() const;

    brisol::Ref<brisol::String> ToString() const { return Internal_GetString(*this); }
    // Ids that differ in order only hash alike.
    int32_t GetHashCode() const { return a ^ b ^ c; }
    bool Equals(brisol::Object* other) const;
    static bool op_Equality(NetworkViewID lhs, NetworkViewID rhs) { return Internal_Compare(lhs, rhs); }
    static bool op_Inequality(NetworkViewID lhs, NetworkViewID rhs) { return !Internal_Compare(lhs, rhs); }

    static bool Internal_IsMine(NetworkViewID value);
    static void Internal_GetOwner(NetworkViewID value, NetworkPlayer& player);
    static brisol::Ref<brisol::String> Internal_GetString(NetworkViewID value);
    static bool Internal_Compare(NetworkViewID lhs, NetworkViewID rhs);
};

static_assert(sizeof(NetworkViewID) == 12, "native code reads the id as three int32");

} // namespace OrvexEngine
