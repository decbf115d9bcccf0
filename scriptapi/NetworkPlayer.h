#pragma once

// OrvexEngine.NetworkPlayer: a player of the network layer by its index (-1
// unassigned, -2 the server as a connected client sees it). Everything
// beyond the index is asked of the network layer, which knows this peer's
// own index and so answers for this peer through its local calls.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

struct NetworkPlayer
{
    BRISOL_CLASS(NetworkPlayer, void)

public:
    int32_t index;

    NetworkPlayer() = default;
    constexpr explicit NetworkPlayer(int32_t playerIndex) : index(playerIndex) {}
    // Players come from the network layer, never from an address: logs an
    // error and gives player 0.
    NetworkPlayer(brisol::Ref<brisol::String> ip, int32_t port);

    brisol::Ref<brisol::String> get_ipAddress() const;
    int32_t get_port() const;
    brisol::Ref<brisol::String> get_guid() const;
    static brisol::Ref<brisol::String> get_externalIP() { return Internal_GetExternalIP(); }
    static int32_t get_externalPort() { return Internal_GetExternalPort(); }
    static NetworkPlayer get_unassigned() { return NetworkPlayer(-1); }

    brisol::Ref<brisol::String> ToString() const;
    int32_t GetHashCode() const { return index; }
    // True only for a boxed player of the same index.
    bool Equals(brisol::Object* other) const;
    static bool op_Equality(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
    static bool op_Inequality(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }

    static brisol::Ref<brisol::String> Internal_GetIPAddress(int32_t playerIndex);
    static int32_t Internal_GetPort(int32_t playerIndex);
    static brisol::Ref<brisol::String> Internal_GetExternalIP();
    static int32_t Internal_GetExternalPort();
    static brisol::Ref<brisol::String> Internal_GetLocalIP();
    static int32_t Internal_GetLocalPort();
    static int32_t Internal_GetPlayerIndex();
    static brisol::Ref<brisol::String> Internal_GetGUID(int32_t playerIndex);
    static brisol::Ref<brisol::String> Internal_GetLocalGUID();
};

static_assert(sizeof(NetworkPlayer) == 4, "native code reads the player as one int32");

} // namespace OrvexEngine
