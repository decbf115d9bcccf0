// What clients may make the server's buffer of remote calls hold, and which
// of its calls a client may take out again. The buffer lives as long as the
// server runs and is replayed to every joiner, so a client must not be able
// to grow it without bound nor to wipe what others left in it.

#include "Runtime/Networking/NetworkManager.h"

bool NetworkManager::AdmitBufferedRPC(const std::string& name, const netkit::SystemAddress& sender,
                                      size_t payloadBytes) const
{
    const int32_t playerID = FindPlayerIDByAddress(sender);
    // The server's own calls are its game's business.
    if (playerID == m_LocalPlayerID)
        return true;
    size_t playerCalls = 0, playerBytes = 0, clientBytes = 0;
    for (const BufferedRPC& entry : m_BufferedRPCs)
    {
        if (entry.playerID == m_LocalPlayerID)
            continue;
        const size_t bytes = entry.payload.GetNumberOfBytesUsed();
        clientBytes += bytes;
        if (entry.playerID == playerID)
        {
            ++playerCalls;
            playerBytes += bytes;
        }
    }
    const BufferedRPCLimits& limits = m_BufferedRPCLimits;
    if (playerCalls < limits.callsPerPlayer && playerBytes + payloadBytes <= limits.bytesPerPlayer &&
        clientBytes + payloadBytes <= limits.bytesOfClients)
        return true;
    LogError(this,
             "RPC '%s' from player %d is dropped: the RPC buffer already holds %zu calls (%zu bytes) of that "
             "player and %zu bytes of all clients",
             name.c_str(), playerID, playerCalls, playerBytes, clientBytes);
    return false;
}

bool NetworkManager::NarrowClientRemoval(const netkit::SystemAddress& sender, int32_t& playerID) const
{
    const int32_t senderID = FindPlayerIDByAddress(sender);
    if (senderID == -1 || (playerID != -1 && playerID != senderID))
    {
        LogError(this, "Player %d asked to remove the buffered RPCs of player %d; only its own may go", senderID,
                 playerID);
        return false;
    }
    playerID = senderID;
    return true;
}
