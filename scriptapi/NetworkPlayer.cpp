/*
 * Answers questions about a network player from its index alone. The address, port and guid
 * getters first ask the network layer for this peer's own index: a match goes to the
 * Internal_GetLocal calls, another index to the calls that take one. Nothing is cached, so a later
 * read can give a different answer. Equality, hashing and text use just the index and need no
 * native call to the network layer.
 */
#include "scriptapi/NetworkPlayer.h"

#include "platform/brisol/Boxing.h"
#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"

#include <string>

namespace OrvexEngine
{

using brisol::Ref;
using brisol::String;

BRISOL_REGISTER(NetworkPlayer, "OrvexEngine", "OrvexEngine")
void NetworkPlayer::Bind(brisol::ClassBuilder<NetworkPlayer>& c)
{
    c.Field("index", &NetworkPlayer::index);
}

// The parameters are unnamed because their values are ignored. index is set to 0 before the error
// is logged, so the result compares equal to the genuine player 0.
NetworkPlayer::NetworkPlayer(Ref<String>, int32_t) : index(0)
{
    Debug::LogError(brisol::NewStringFromUTF8(
        "A NetworkPlayer cannot be made from an address and port; use the players the network reports."));
}

Ref<String> NetworkPlayer::get_ipAddress() const
{
    // If this peer has index 2, player 2 gets the local address and player 5 is looked up by index
    // 5.
    return index == Internal_GetPlayerIndex() ? Internal_GetLocalIP() : Internal_GetIPAddress(index);
}

int32_t NetworkPlayer::get_port() const
{
    return index == Internal_GetPlayerIndex() ? Internal_GetLocalPort() : Internal_GetPort(index);
}

Ref<String> NetworkPlayer::get_guid() const
{
    return index == Internal_GetPlayerIndex() ? Internal_GetLocalGUID() : Internal_GetGUID(index);
}

Ref<String> NetworkPlayer::ToString() const
{
    return brisol::NewStringFromUTF8(std::to_string(index).c_str());
}

bool NetworkPlayer::Equals(brisol::Object* other) const
{
    // Unbox gives null when other holds no NetworkPlayer, so the null test has to come before
    // index is read.
    const NetworkPlayer* player = brisol::Unbox<NetworkPlayer>(other);
    return player != nullptr && player->index == index;
}

Ref<String> NetworkPlayer::Internal_GetIPAddress(int32_t playerIndex)
{
    static InternalCall<Ref<String>(int32_t)> icall{
        "OrvexEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)"};
    return icall(playerIndex);
}

int32_t NetworkPlayer::Internal_GetPort(int32_t playerIndex)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.NetworkPlayer::Internal_GetPort(System.Int32)"};
    return icall(playerIndex);
}

Ref<String> NetworkPlayer::Internal_GetExternalIP()
{
    // No index goes in, so the external address and port don't depend on a particular player.
    static InternalCall<Ref<String>()> icall{"OrvexEngine.NetworkPlayer::Internal_GetExternalIP()"};
    return icall();
}

int32_t NetworkPlayer::Internal_GetExternalPort()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.NetworkPlayer::Internal_GetExternalPort()"};
    return icall();
}

Ref<String> NetworkPlayer::Internal_GetLocalIP()
{
    static InternalCall<Ref<String>()> icall{"OrvexEngine.NetworkPlayer::Internal_GetLocalIP()"};
    return icall();
}

int32_t NetworkPlayer::Internal_GetLocalPort()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.NetworkPlayer::Internal_GetLocalPort()"};
    return icall();
}

int32_t NetworkPlayer::Internal_GetPlayerIndex()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.NetworkPlayer::Internal_GetPlayerIndex()"};
    return icall();
}

Ref<String> NetworkPlayer::Internal_GetGUID(int32_t playerIndex)
{
    static InternalCall<Ref<String>(int32_t)> icall{
        "OrvexEngine.NetworkPlayer::Internal_GetGUID(System.Int32)"};
    return icall(playerIndex);
}

Ref<String> NetworkPlayer::Internal_GetLocalGUID()
{
    static InternalCall<Ref<String>()> icall{"OrvexEngine.NetworkPlayer::Internal_GetLocalGUID()"};
    return icall();
}

} // namespace OrvexEngine
