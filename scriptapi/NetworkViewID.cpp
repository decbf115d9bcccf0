/*
 * Handles network view ids for scripts by leaving their meaning to native code. Comparing, finding
 * the owner, testing for ownership and making text are all internal calls, so no field is
 * interpreted here. Each id crosses as a pointer to a local value, and results that are structs
 * come back through an out pointer.
 */
#include "scriptapi/NetworkViewID.h"

#include "platform/brisol/Boxing.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

using brisol::Ref;
using brisol::String;

BRISOL_REGISTER(NetworkViewID, "OrvexEngine", "OrvexEngine")
void NetworkViewID::Bind(brisol::ClassBuilder<NetworkViewID>& c)
{
    c.Field("a", &NetworkViewID::a);
    c.Field("b", &NetworkViewID::b);
    c.Field("c", &NetworkViewID::c);
}

NetworkViewID NetworkViewID::get_unassigned()
{
    static InternalCall<void(NetworkViewID*)> icall{
        "OrvexEngine.NetworkViewID::INTERNAL_get_unassigned(OrvexEngine.NetworkViewID&)"};
    // Zeroed first so that result holds defined values before native code fills it.
    NetworkViewID result{};
    icall(&result);
    return result;
}

NetworkPlayer NetworkViewID::get_owner() const
{
    NetworkPlayer player{};
    Internal_GetOwner(*this, player);
    return player;
}

bool NetworkViewID::Equals(brisol::Object* other) const
{
    const NetworkViewID* id = brisol::Unbox<NetworkViewID>(other);
    // The null test comes first because Internal_Compare takes its arguments by value, and a null
    // id can't be dereferenced.
    return id != nullptr && Internal_Compare(*this, *id);
}

bool NetworkViewID::Internal_IsMine(NetworkViewID value)
{
    static InternalCall<bool(const NetworkViewID*)> icall{
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine(OrvexEngine.NetworkViewID&)"};
    return icall(&value);
}

void NetworkViewID::Internal_GetOwner(NetworkViewID value, NetworkPlayer& player)
{
    static InternalCall<void(const NetworkViewID*, NetworkPlayer*)> icall{
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner(OrvexEngine.NetworkViewID&,"
        "OrvexEngine.NetworkPlayer&)"};
    // value is a copy of the caller's id, while player refers to the caller's variable, which
    // get_owner then returns.
    icall(&value, &player);
}

Ref<String> NetworkViewID::Internal_GetString(NetworkViewID value)
{
    static InternalCall<Ref<String>(const NetworkViewID*)> icall{
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString(OrvexEngine.NetworkViewID&)"};
    return icall(&value);
}

bool NetworkViewID::Internal_Compare(NetworkViewID lhs, NetworkViewID rhs)
{
    static InternalCall<bool(const NetworkViewID*, const NetworkViewID*)> icall{
        "OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare(OrvexEngine.NetworkViewID&,"
        "OrvexEngine.NetworkViewID&)"};
    return icall(&lhs, &rhs);
}

} // namespace OrvexEngine
