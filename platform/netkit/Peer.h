#pragma once

// Stands in for the networking kit's peer: one endpoint that connects to
// other peers (or accepts them), delivers messages unreliable sequenced,
// reliable or reliable ordered over datagrams, and calls named remote
// procedures. A thread per peer reads the socket, acknowledges, resends and
// keeps time; the host takes what arrived with Receive on its own thread.

#include "platform/netkit/BitStream.h"
#include "platform/netkit/DatagramSocket.h"
#include "platform/netkit/MessageIdentifiers.h"
#include "platform/netkit/PeerPlugin.h"
#include "platform/netkit/SystemAddress.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace netkit
{
struct Packet
{
    SystemAddress systemAddress;
    PeerGuid guid;
    std::vector<uint8_t> data;

    size_t GetLength() const { return data.size(); }
};

struct RPCParameters
{
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    // The sender's timestamp in this peer's clock (milliseconds), 0 without one.
    uint64_t remoteTimestamp = 0;
    const char* functionName = "";
};
using RPCHandler = std::function<void(const RPCParameters&)>;

class Peer
{
public:
    explicit Peer(SocketOpener opener);
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer();

    // Opens the socket (port 0: any) and starts the peer's thread; false when
    // already active or the port cannot be opened.
    bool Startup(unsigned maxConnections, uint16_t port);
    // Waits up to blockMs for reliable messages in flight, tells every
    // connected system, then closes everything; what had arrived is dropped.
    void Shutdown(unsigned blockMs);
    bool IsActive() const;

    // Starts connecting; the outcome arrives as a packet (14 accepted, 15 no
    // answer, 16 already connected, 18 full, 23 wrong password). False when
    // the peer is not active, the host does not resolve or the system is
    // already connected or being connected to.
    bool Connect(const std::string& host, uint16_t port, const std::string& password, unsigned attempts,
                 unsigned intervalMs);
    void CloseConnection(const SystemAddress& address, bool notify);
    bool IsConnected(const SystemAddress& address) const;
    std::vector<SystemAddress> GetConnections() const;

    // Broadcast sends to every connected system but target; otherwise to
    // target alone. False when nothing could be queued.
    bool Send(const BitStream& stream, Priority priority, Reliability reliability, uint8_t channel,
              const SystemAddress& target, bool broadcast);
    bool Send(const uint8_t* data, size_t length, Priority priority, Reliability reliability, uint8_t channel,
              const SystemAddress& target, bool broadcast);

    // The next packet that arrived and no plugin used up, or null; the host
    // gives it back.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);
    // Queues a packet for the host as if it had arrived from `from`.
    void PushBackPacket(const SystemAddress& from, PeerGuid guid, std::vector<uint8_t> data);

    // Plugins are called from Receive, so attach and detach on the host's
    // thread; a plugin is attached at most once.
    void AttachPlugin(PeerPlugin& plugin);
    void DetachPlugin(PeerPlugin& plugin);

    void RegisterRPC(const std::string& name, RPCHandler handler);
    void UnregisterRPC(const std::string& name);
    // Sends a call of name with the parameters' bits (timestamp: the
    // sender's time in milliseconds, or null).
    bool RPC(const std::string& name, const BitStream* parameters, Priority priority, Reliability reliability,
             uint8_t channel, const SystemAddress& target, bool broadcast, const uint64_t* timestamp);
    // Appends the packet RPC sends for such a call to `message`: a relay
    // in front of the call sends it on unchanged.
    static void WriteRPCMessage(BitStream& message, const std::string& name, const BitStream* parameters,
                                const uint64_t* timestamp);
    // Runs the handler of an RPC packet (with or without its timestamp
    // prefix) on the calling thread; an error text, or null when it ran.
    const char* HandleRPCPacket(const uint8_t* data, size_t length, const SystemAddress& sender);

    void SetIncomingPassword(const std::string& password);
    std::string GetIncomingPassword() const;
    // Pings every connected system each second: keeps clocks in step and
    // finds a silent system lost after the time-out.
    void SetOccasionalPing(bool enabled);
    void SetTimeoutTime(double seconds);
    // Asks a host for a pong (packet 28, then the round trip in
    // milliseconds as 4 bytes), connected or not.
    bool Ping(const std::string& host, uint16_t port);

    SystemAddress GetInternalID() const;
    // The address the first connected system sees for us, else unassigned.
    SystemAddress GetExternalID() const;
    // Ours for the unassigned address, else that connected system's.
    PeerGuid GetGuidFromSystemAddress(const SystemAddress& address) const;

    // Milliseconds of the process clock.
    static uint64_t GetTimeMs();

    struct Connection;
    struct PendingConnect;

private:
    void RunNetworkThread();
    void HandleDatagram(const SystemAddress& from, const std::vector<uint8_t>& datagram, uint64_t now);
    void HandleConnectRequest(const SystemAddress& from, BitStream& in, uint64_t now);
    void HandleConnectAccept(const SystemAddress& from, BitStream& in, uint64_t now);
    void HandleData(Connection& connection, BitStream& in, uint64_t now);
    void Deliver(Connection& connection, std::vector<uint8_t> payload);
    void Tick(uint64_t now);
    void SendDatagram(const SystemAddress& to, const BitStream& datagram);
    bool QueueData(Connection& connection, const uint8_t* data, size_t length, Reliability reliability,
                   uint64_t now);
    void QueuePacket(const SystemAddress& from, PeerGuid guid, std::vector<uint8_t> data);
    void DropConnection(const SystemAddress& address, uint8_t notification);
    Connection* FindConnection(const SystemAddress& address);
    const Connection* FindConnection(const SystemAddress& address) const;
    void StopThread();

    SocketOpener m_Opener;
    mutable std::mutex m_Mutex;
    std::unique_ptr<IDatagramSocket> m_Socket;
    std::thread m_Thread;
    bool m_Running = false;
    unsigned m_MaxConnections = 0;
    PeerGuid m_Guid;
    std::string m_IncomingPassword;
    bool m_OccasionalPing = false;
    uint64_t m_TimeoutMs = 10000;
    SystemAddress m_ExternalAddress;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::vector<std::unique_ptr<PendingConnect>> m_PendingConnects;
    std::deque<std::unique_ptr<Packet>> m_Arrived;
    std::vector<std::unique_ptr<Packet>> m_HandedOut;
    std::vector<PeerPlugin*> m_Plugins;
    std::mutex m_RpcMutex;
    std::map<std::string, RPCHandler> m_RpcHandlers;
    std::string m_RpcError;
};
} // namespace netkit
