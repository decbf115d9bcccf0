/*
 * Runs connections over a datagram socket, with handshake, acknowledgements, resends, ordering,
 * pings and timeouts. One network thread handles each datagram received and then runs Tick for
 * whatever is due by time; the results become packets in m_Arrived, which the host draws with
 * Receive and gives back with DeallocatePacket. m_Mutex guards the connections, pending connects
 * and packet queues, and helpers such as FindConnection, SendDatagram and QueuePacket expect it to
 * be held. RPC handlers have a mutex of their own. Startup must succeed before connecting or
 * sending, and after Shutdown the peer can be started again.
 */
#include "platform/netkit/Peer.h"

#include "platform/foundation/Clock.h"
#include "platform/netkit/StringCodec.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

namespace netkit
{
namespace
{
// The first byte of a datagram between peers.
enum DatagramKind : uint8_t
{
    kConnectRequest = 1,
    kConnectAccept = 2,
    kConnectRefused = 3,
    kData = 4,
    kAck = 5,
    kPing = 6,
    kPong = 7,
    kDisconnect = 8,
};

constexpr uint64_t kPingIntervalMs = 1000;
// A new connection's roundTripMs is 0 until an acknowledgement or pong sets it; without this floor
// each tick could resend everything unacknowledged.
constexpr uint64_t kMinimumResendMs = 100;
// Reliable numbers further ahead than this are refused unacknowledged, so a
// crafted datagram cannot make the receiver keep an unbounded hole.
constexpr uint32_t kReceiveWindow = 1u << 16;
// The largest data header: kind, reliability, reliable number and order index, 10 bytes. Send
// subtracts it from kMaxDatagramBytes, which leaves at most 64990 bytes of payload.
constexpr size_t kDataHeaderBytes = 1 + 1 + 4 + 4;

// What this peer and its plugins tell the host themselves: a remote system
// sending one as data would pass for the kit (a disconnection, a refusal,
// a punch-through result), so such data is dropped on arrival.
bool IsLocalNotification(uint8_t identifier)
{
    switch (identifier)
    {
    case kMessageConnectionRequestAccepted:
    case kMessageConnectionAttemptFailed:
    case kMessageAlreadyConnected:
    case kMessageNewIncomingConnection:
    case kMessageNoFreeIncomingConnections:
    case kMessageDisconnectionNotification:
    case kMessageConnectionLost:
    case kMessageRsaPublicKeyMismatch:
    case kMessageConnectionBanned:
    case kMessageInvalidPassword:
    case kMessageModifiedPacket:
    case kMessagePong:
    case kMessageNatPunchthroughFailed:
    case kMessageNatPunchthroughSucceeded:
        return true;
    default:
        return false;
    }
}

PeerGuid RandomGuid()
{
    std::random_device device;
    PeerGuid guid;
    do
        guid.value = (uint64_t(device()) << 32) | device();
    while (guid.IsUnassigned());
    return guid;
}

bool ReadU32(BitStream& in, uint32_t& value)
{
    uint64_t bits = 0;
    if (!in.ReadBits(bits, 32))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}

bool ReadU64(BitStream& in, uint64_t& value)
{
    return in.ReadBits(value, 64);
}
} // namespace

struct Peer::PendingConnect
{
    SystemAddress address;
    std::string password;
    unsigned attemptsLeft = 0;
    uint64_t intervalMs = 0;
    // When the next request is due or, with no attempts left, when the connect counts as failed.
    uint64_t nextAttemptMs = 0;
};

struct Peer::Connection
{
    SystemAddress address;
    PeerGuid guid;
    uint64_t lastHeardMs = 0;
    uint64_t lastPingMs = 0;
    // Remote clock minus ours, in milliseconds.
    int64_t clockOffsetMs = 0;
    uint64_t roundTripMs = 0;

    // Sending.
    uint32_t nextReliableNumber = 0;
    // Counted apart from the reliable numbers, because plain reliable messages use those too.
    // Sending reliable, ordered, reliable, ordered takes numbers 0 to 3, but the two ordered ones
    // get indexes 0 and 1, with no gap for the receiver to wait on.
    uint32_t nextOrderIndex = 0;
    uint32_t nextSequenceNumber = 0;
    struct Unacked
    {
        // The complete datagram with its header, so a resend carries the same number and the
        // receiver can recognise a duplicate.
        std::vector<uint8_t> datagram;
        uint64_t firstSentMs = 0;
        uint64_t lastSentMs = 0;
    };
    std::map<uint32_t, Unacked> unacked;

    // Receiving.
    uint32_t reliableBase = 0; // every reliable number below arrived
    // Numbers that arrived beyond a gap. With the base at 5, arrivals 7 and 8 wait here; 5 then
    // moves the base to 6, and 6 moves it to 9 and empties the set.
    std::set<uint32_t> reliableAbove;
    uint32_t expectedOrderIndex = 0;
    std::map<uint32_t, std::vector<uint8_t>> heldOrdered;
    // Tells a last number of 0 from none yet; without it the first message, number 0, would be
    // dropped as old.
    bool anySequenced = false;
    uint32_t lastSequenceNumber = 0;
};

Peer::Peer(SocketOpener opener) : m_Opener(std::move(opener)), m_Guid(RandomGuid()) {}

Peer::~Peer()
{
    // The network thread uses this object's members, so it has to stop before they are destroyed.
    // Plugins are told afterwards, when no more datagrams are handled.
    Shutdown(0);
    for (PeerPlugin* plugin : m_Plugins)
        plugin->OnDetach();
}

uint64_t Peer::GetTimeMs()
{
    return static_cast<uint64_t>(foundation::GetClockTime() * 1000.0);
}

bool Peer::Startup(unsigned maxConnections, uint16_t port)
{
    std::lock_guard lock(m_Mutex);
    if (m_Running)
        return false;
    m_Socket = m_Opener(port);
    if (!m_Socket)
        return false;
    m_MaxConnections = maxConnections;
    m_Running = true;
    // m_Running is already set and the lock still held, so the new thread cannot read it as false
    // and quit at once.
    m_Thread = std::thread([this] { RunNetworkThread(); });
    return true;
}

bool Peer::IsActive() const
{
    std::lock_guard lock(m_Mutex);
    return m_Running;
}

void Peer::StopThread()
{
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Running)
            return;
        m_Running = false;
        // Closing wakes the thread from its receive. The socket object must live until the join,
        // as ReceiveFrom runs on it without the lock.
        m_Socket->Close();
    }
    // Outside the lock: the thread takes m_Mutex once more before it looks at m_Running, so
    // joining while holding it would deadlock.
    m_Thread.join();
}

// Waits up to blockMs for outstanding reliable messages to be acknowledged, then says goodbye,
// stops the thread and clears the state. The lock is released between checks, so the network
// thread can go on resending and taking acknowledgements; 0 skips the wait. Packets already handed
// out stay valid until they are deallocated.
void Peer::Shutdown(unsigned blockMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(blockMs);
    for (;;)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (!m_Running)
                return;
            const bool inFlight =
                std::any_of(m_Connections.begin(), m_Connections.end(),
                            [](const auto& connection) { return !connection->unacked.empty(); });
            if (!inFlight || std::chrono::steady_clock::now() >= deadline)
            {
                BitStream goodbye;
                goodbye.WriteBits(kDisconnect, 8);
                for (const auto& connection : m_Connections)
                    SendDatagram(connection->address, goodbye);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    StopThread();
    std::lock_guard lock(m_Mutex);
    m_Socket.reset();
    m_Connections.clear();
    m_PendingConnects.clear();
    m_Arrived.clear();
    m_ExternalAddress = kUnassignedSystemAddress;
}

// Only registers the attempt; the outcome comes later as a packet: accepted, the remote side's
// refusal, or attempt failed. False when the peer is not running, attempts is 0, the host does not
// resolve, or the address is already connected or being tried.
bool Peer::Connect(const std::string& host, uint16_t port, const std::string& password, unsigned attempts,
                   unsigned intervalMs)
{
    std::lock_guard lock(m_Mutex);
    SystemAddress address;
    address.port = port;
    if (!m_Running || attempts == 0 || !m_Socket->Resolve(host, address.binaryAddress))
        return false;
    if (FindConnection(address) != nullptr ||
        std::any_of(m_PendingConnects.begin(), m_PendingConnects.end(),
                    [&](const auto& p) { return p->address == address; }))
        return false;
    auto pending = std::make_unique<PendingConnect>();
    pending->address = address;
    pending->password = password.substr(0, kMaxEncodedStringBytes);
    pending->attemptsLeft = attempts;
    pending->intervalMs = intervalMs;
    pending->nextAttemptMs = 0; // the first request goes out at the next tick
    m_PendingConnects.push_back(std::move(pending));
    return true;
}

void Peer::CloseConnection(const SystemAddress& address, bool notify)
{
    std::lock_guard lock(m_Mutex);
    if (!m_Running || FindConnection(address) == nullptr)
        return;
    if (notify)
    {
        BitStream goodbye;
        goodbye.WriteBits(kDisconnect, 8);
        SendDatagram(address, goodbye);
    }
    // Notification 0 queues no packet, since the host closed this connection itself.
    DropConnection(address, 0);
}

bool Peer::IsConnected(const SystemAddress& address) const
{
    std::lock_guard lock(m_Mutex);
    return FindConnection(address) != nullptr;
}

std::vector<SystemAddress> Peer::GetConnections() const
{
    std::lock_guard lock(m_Mutex);
    std::vector<SystemAddress> addresses;
    for (const auto& connection : m_Connections)
        addresses.push_back(connection->address);
    return addresses;
}

bool Peer::Send(const BitStream& stream, Priority priority, Reliability reliability, uint8_t channel,
                const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, channel, target,
                broadcast);
}

bool Peer::Send(const uint8_t* data, size_t length, Priority, Reliability reliability, uint8_t,
                const SystemAddress& target, bool broadcast)
{
    std::lock_guard lock(m_Mutex);
    if (!m_Running || length == 0 || length > kMaxDatagramBytes - kDataHeaderBytes)
        return false;
    // Taken under the lock, as the tick's time is, so a later tick does not meet a send time ahead
    // of its own, which would wrap its unsigned differences.
    const uint64_t now = GetTimeMs();
    bool queued = false;
    for (const auto& connection : m_Connections)
    {
        const bool isTarget = connection->address == target;
        // With broadcast the target is the one left out; without it the target is the only one
        // served.
        if (broadcast ? isTarget : !isTarget)
            continue;
        // QueueData stands first so that it runs for each recipient; the other way round, || would
        // skip it after the first success.
        queued = QueueData(*connection, data, length, reliability, now) || queued;
    }
    return queued;
}

// Builds one data datagram (kind, reliability, number, for ordered ones an order index, then the
// payload) and sends it. For the reliable kinds it keeps a copy, which Tick resends until
// HandleDatagram sees the acknowledgement.
bool Peer::QueueData(Connection& connection, const uint8_t* data, size_t length, Reliability reliability,
                     uint64_t now)
{
    BitStream datagram;
    datagram.WriteBits(kData, 8);
    datagram.WriteBits(static_cast<uint8_t>(reliability), 8);
    switch (reliability)
    {
    case Reliability::kUnreliableSequenced:
        datagram.WriteBits(connection.nextSequenceNumber++, 32);
        break;
    case Reliability::kReliable:
        datagram.WriteBits(connection.nextReliableNumber, 32);
        break;
    case Reliability::kReliableOrdered:
        datagram.WriteBits(connection.nextReliableNumber, 32);
        datagram.WriteBits(connection.nextOrderIndex++, 32);
        break;
    default:
        return false;
    }
    datagram.WriteBytes(data, length);
    SendDatagram(connection.address, datagram);
    if (reliability != Reliability::kUnreliableSequenced)
    {
        Connection::Unacked& entry = connection.unacked[connection.nextReliableNumber++];
        entry.datagram.assign(datagram.GetData(), datagram.GetData() + datagram.GetNumberOfBytesUsed());
        entry.firstSentMs = entry.lastSentMs = now;
    }
    return true;
}

// Offers each arrived packet to the plugins in the order they were attached. The first that
// returns true consumes it, and the loop goes on to the next packet; one that no plugin takes goes
// to the host, while m_HandedOut owns it until DeallocatePacket. Null means that nothing is
// waiting. The plugin list is read without m_Mutex, so attaching, detaching and receiving belong
// on one thread.
Packet* Peer::Receive()
{
    for (;;)
    {
        std::unique_ptr<Packet> packet;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Arrived.empty())
                return nullptr;
            packet = std::move(m_Arrived.front());
            m_Arrived.pop_front();
        }
        // Outside the lock: a plugin may send or push packets back.
        const bool used = std::any_of(m_Plugins.begin(), m_Plugins.end(),
                                      [&](PeerPlugin* plugin) { return plugin->OnReceive(*packet); });
        if (used)
            continue;
        std::lock_guard lock(m_Mutex);
        m_HandedOut.push_back(std::move(packet));
        return m_HandedOut.back().get();
    }
}

void Peer::PushBackPacket(const SystemAddress& from, PeerGuid guid, std::vector<uint8_t> data)
{
    std::lock_guard lock(m_Mutex);
    QueuePacket(from, guid, std::move(data));
}

PeerPlugin::~PeerPlugin()
{
    // From a base destructor, the OnDetach that DetachPlugin calls reaches PeerPlugin's own
    // version, the derived part being gone already.
    if (m_Peer != nullptr)
        m_Peer->DetachPlugin(*this);
}

void Peer::AttachPlugin(PeerPlugin& plugin)
{
    // A second attach of the same plugin is ignored; otherwise it could be offered the same packet
    // twice.
    if (std::find(m_Plugins.begin(), m_Plugins.end(), &plugin) != m_Plugins.end())
        return;
    m_Plugins.push_back(&plugin);
    plugin.OnAttach(*this);
}

void Peer::DetachPlugin(PeerPlugin& plugin)
{
    const auto found = std::find(m_Plugins.begin(), m_Plugins.end(), &plugin);
    if (found == m_Plugins.end())
        return;
    m_Plugins.erase(found);
    plugin.OnDetach();
}

// A pointer that is not among the packets handed out, null included, is ignored.
void Peer::DeallocatePacket(Packet* packet)
{
    std::lock_guard lock(m_Mutex);
    const auto found = std::find_if(m_HandedOut.begin(), m_HandedOut.end(),
                                    [packet](const auto& p) { return p.get() == packet; });
    if (found != m_HandedOut.end())
        m_HandedOut.erase(found);
}

void Peer::RegisterRPC(const std::string& name, RPCHandler handler)
{
    std::lock_guard lock(m_RpcMutex);
    m_RpcHandlers[name] = std::move(handler);
}

void Peer::UnregisterRPC(const std::string& name)
{
    std::lock_guard lock(m_RpcMutex);
    m_RpcHandlers.erase(name);
}

bool Peer::RPC(const std::string& name, const BitStream* parameters, Priority priority,
               Reliability reliability, uint8_t channel, const SystemAddress& target, bool broadcast,
               const uint64_t* timestamp)
{
    BitStream message;
    WriteRPCMessage(message, name, parameters, timestamp);
    return Send(message, priority, reliability, channel, target, broadcast);
}

// Writes optionally the timestamp identifier and a 64-bit time, then the RPC identifier, the name,
// a 32-bit count of parameter bits and the parameters in whole bytes. The bit count lets the
// reader tell data from padding: 11 bits travel as 2 bytes. Null parameters give a count of 0.
void Peer::WriteRPCMessage(BitStream& message, const std::string& name, const BitStream* parameters,
                           const uint64_t* timestamp)
{
    if (timestamp != nullptr)
    {
        message.WriteBits(kMessageTimestamp, 8);
        message.WriteBits(*timestamp, 64);
    }
    message.WriteBits(kMessageRemoteProcedureCall, 8);
    EncodeString(name, message);
    const size_t bits = parameters ? parameters->GetNumberOfBitsUsed() : 0;
    message.WriteBits(bits, 32);
    if (parameters != nullptr)
        message.WriteBytes(parameters->GetData(), parameters->GetNumberOfBytesUsed());
}

const char* Peer::HandleRPCPacket(const uint8_t* data, size_t length, const SystemAddress& sender)
{
    BitStream in(data, length);
    uint64_t identifier = 0;
    uint64_t timestamp = 0;
    if (!in.ReadBits(identifier, 8))
        return "RPC packet is empty";
    if (identifier == kMessageTimestamp && (!ReadU64(in, timestamp) || !in.ReadBits(identifier, 8)))
        return "RPC packet's timestamp is cut short";
    if (identifier != kMessageRemoteProcedureCall)
        return "Packet is not an RPC";
    std::string name;
    uint32_t bits = 0;
    if (!DecodeString(name, in) || !ReadU32(in, bits))
        return "RPC packet is malformed";
    // Widened before the addition: with a 64-bit size_t a count of 0xFFFFFFFF gives 536870912
    // bytes and fails the next test, where 32-bit arithmetic would wrap to 0 bytes and pass it.
    const size_t bytes = (size_t(bits) + 7) / 8;
    if (bytes > in.GetNumberOfUnreadBits() / 8)
        return "RPC packet's parameters are cut short";
    std::vector<uint8_t> input(bytes);
    in.ReadBytes(input.data(), bytes);

    RPCHandler handler;
    {
        std::lock_guard lock(m_RpcMutex);
        const auto found = m_RpcHandlers.find(name);
        if (found == m_RpcHandlers.end())
        {
            // Kept in a member because the returned pointer must outlive this call; the next
            // unregistered name replaces the text.
            m_RpcError = "RPC " + name + " is not registered";
            return m_RpcError.c_str();
        }
        // A copy, so that the handler runs without m_RpcMutex and may itself register or remove
        // RPCs, which would deadlock under the lock.
        handler = found->second;
    }
    // input and functionName point into locals of this call, so a handler must copy whatever it
    // needs after it returns.
    RPCParameters parameters;
    parameters.input = input.data();
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.remoteTimestamp = timestamp;
    parameters.functionName = name.c_str();
    handler(parameters);
    return nullptr;
}

void Peer::SetIncomingPassword(const std::string& password)
{
    std::lock_guard lock(m_Mutex);
    m_IncomingPassword = password;
}

std::string Peer::GetIncomingPassword() const
{
    std::lock_guard lock(m_Mutex);
    return m_IncomingPassword;
}

void Peer::SetOccasionalPing(bool enabled)
{
    std::lock_guard lock(m_Mutex);
    m_OccasionalPing = enabled;
}

void Peer::SetTimeoutTime(double seconds)
{
    std::lock_guard lock(m_Mutex);
    // 0 turns timeouts off, and a negative number of seconds counts as 0.
    m_TimeoutMs = seconds > 0.0 ? static_cast<uint64_t>(seconds * 1000.0) : 0;
}

// Needs no connection to the address. True says only that the host resolved and a ping was
// attempted; the pong reaches the host later as a packet.
bool Peer::Ping(const std::string& host, uint16_t port)
{
    std::lock_guard lock(m_Mutex);
    SystemAddress address;
    address.port = port;
    if (!m_Running || !m_Socket->Resolve(host, address.binaryAddress))
        return false;
    BitStream ping;
    ping.WriteBits(kPing, 8);
    ping.WriteBit(true); // the host asked: its pong is a packet
    ping.WriteBits(GetTimeMs(), 64);
    SendDatagram(address, ping);
    return true;
}

SystemAddress Peer::GetInternalID() const
{
    std::lock_guard lock(m_Mutex);
    return m_Socket ? m_Socket->GetBoundAddress() : kUnassignedSystemAddress;
}

SystemAddress Peer::GetExternalID() const
{
    std::lock_guard lock(m_Mutex);
    return m_ExternalAddress;
}

PeerGuid Peer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    std::lock_guard lock(m_Mutex);
    // The unassigned address stands for this peer itself; an address with no connection gives a
    // default PeerGuid.
    if (address.IsUnassigned())
        return m_Guid;
    const Connection* connection = FindConnection(address);
    return connection ? connection->guid : PeerGuid{};
}

Peer::Connection* Peer::FindConnection(const SystemAddress& address)
{
    for (const auto& connection : m_Connections)
        if (connection->address == address)
            return connection.get();
    return nullptr;
}

const Peer::Connection* Peer::FindConnection(const SystemAddress& address) const
{
    return const_cast<Peer*>(this)->FindConnection(address);
}

void Peer::SendDatagram(const SystemAddress& to, const BitStream& datagram)
{
    // The result is ignored: a reliable message is kept for resending anyway, and the other
    // datagrams may be lost.
    m_Socket->SendTo(to, datagram.GetData(), datagram.GetNumberOfBytesUsed());
}

void Peer::QueuePacket(const SystemAddress& from, PeerGuid guid, std::vector<uint8_t> data)
{
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = from;
    packet->guid = guid;
    packet->data = std::move(data);
    m_Arrived.push_back(std::move(packet));
}

void Peer::DropConnection(const SystemAddress& address, uint8_t notification)
{
    const auto found = std::find_if(m_Connections.begin(), m_Connections.end(),
                                    [&](const auto& c) { return c->address == address; });
    if (found == m_Connections.end())
        return;
    // Copied before the erase destroys the connection it belongs to.
    const PeerGuid guid = (*found)->guid;
    m_Connections.erase(found);
    if (notification != 0)
        QueuePacket(address, guid, {notification});
}

void Peer::RunNetworkThread()
{
    std::vector<uint8_t> datagram;
    for (;;)
    {
        SystemAddress from;
        // Waits without the lock, so the host's calls are not held up, and for at most 5 ms, so
        // Tick keeps running when nothing arrives.
        const bool received = m_Socket->ReceiveFrom(from, datagram, 5);
        std::lock_guard lock(m_Mutex);
        if (!m_Running)
            return;
        const uint64_t now = GetTimeMs();
        if (received)
            HandleDatagram(from, datagram, now);
        Tick(now);
    }
}

// Dispatches on the kind byte. Data and acknowledgements count only from a connected address,
// accepts and refusals only from one being connected to; connect requests and pings are taken from
// any sender.
void Peer::HandleDatagram(const SystemAddress& from, const std::vector<uint8_t>& datagram, uint64_t now)
{
    BitStream in(datagram.data(), datagram.size());
    uint64_t kind = 0;
    if (!in.ReadBits(kind, 8))
        return;
    Connection* connection = FindConnection(from);
    if (connection != nullptr)
        connection->lastHeardMs = now;
    switch (kind)
    {
    case kConnectRequest:
        HandleConnectRequest(from, in, now);
        return;
    case kConnectAccept:
        HandleConnectAccept(from, in, now);
        return;
    case kConnectRefused:
    {
        uint64_t reason = 0;
        const auto pending = std::find_if(m_PendingConnects.begin(), m_PendingConnects.end(),
                                          [&](const auto& p) { return p->address == from; });
        if (pending == m_PendingConnects.end() || !in.ReadBits(reason, 8))
            return;
        // A refusal ends the connect at once, whatever attempts remain. The reason is itself a
        // message identifier, such as kMessageInvalidPassword, and becomes the host's packet.
        m_PendingConnects.erase(pending);
        QueuePacket(from, PeerGuid{}, {static_cast<uint8_t>(reason)});
        return;
    }
    case kData:
        if (connection != nullptr)
            HandleData(*connection, in, now);
        return;
    case kAck:
    {
        uint32_t number = 0;
        if (connection != nullptr && ReadU32(in, number))
        {
            const auto found = connection->unacked.find(number);
            // A resent message can be acknowledged twice; the second time finds no entry.
            if (found != connection->unacked.end())
            {
                connection->roundTripMs = now - found->second.lastSentMs;
                connection->unacked.erase(found);
            }
        }
        return;
    }
    case kPing:
    {
        bool hostAsked = false;
        uint64_t sentMs = 0;
        if (!in.ReadBit(hostAsked) || !ReadU64(in, sentMs))
            return;
        BitStream pong;
        pong.WriteBits(kPong, 8);
        pong.WriteBit(hostAsked);
        // The sender's own time goes back unchanged, so it needs no record of its pings.
        pong.WriteBits(sentMs, 64);
        pong.WriteBits(now, 64);
        SendDatagram(from, pong);
        return;
    }
    case kPong:
    {
        bool hostAsked = false;
        uint64_t sentMs = 0;
        uint64_t remoteMs = 0;
        // A time later than now cannot be one of ours, and the subtraction below would wrap.
        if (!in.ReadBit(hostAsked) || !ReadU64(in, sentMs) || !ReadU64(in, remoteMs) || sentMs > now)
            return;
        const uint64_t roundTrip = now - sentMs;
        if (connection != nullptr)
        {
            connection->roundTripMs = roundTrip;
            // Assumes that the reply was stamped halfway through the round trip. Sent at 1000,
            // back at 1040 and stamped 6020 gives 6020 - (1000 + 20), an offset of 5000.
            connection->clockOffsetMs =
                static_cast<int64_t>(remoteMs) - static_cast<int64_t>(sentMs + roundTrip / 2);
        }
        if (hostAsked)
        {
            // Packet bytes 1 to 4 hold the round trip in milliseconds, high byte first, capped so
            // that a longer one does not wrap to a small number.
            const uint32_t reported = static_cast<uint32_t>(std::min<uint64_t>(roundTrip, 0xFFFFFFFFu));
            QueuePacket(from, connection ? connection->guid : PeerGuid{},
                        {kMessagePong, uint8_t(reported >> 24), uint8_t(reported >> 16),
                         uint8_t(reported >> 8), uint8_t(reported)});
        }
        return;
    }
    case kDisconnect:
        DropConnection(from, kMessageDisconnectionNotification);
        return;
    default:
        return;
    }
}

void Peer::HandleConnectRequest(const SystemAddress& from, BitStream& in, uint64_t now)
{
    uint64_t guidValue = 0;
    uint64_t remoteMs = 0;
    std::string password;
    if (!ReadU64(in, guidValue) || !ReadU64(in, remoteMs) || !DecodeString(password, in))
        return;
    auto refuse = [&](uint8_t reason)
    {
        BitStream refused;
        refused.WriteBits(kConnectRefused, 8);
        refused.WriteBits(reason, 8);
        SendDatagram(from, refused);
    };
    Connection* connection = FindConnection(from);
    // Another GUID from a connected address is a different peer, for example one started there
    // before the old connection was dropped.
    if (connection != nullptr && connection->guid.value != guidValue)
        return refuse(kMessageAlreadyConnected);
    if (connection == nullptr)
    {
        // Password before capacity: a caller with the wrong password is told so even when every
        // place is taken. A repeated request from a connected peer skips both tests.
        if (password != m_IncomingPassword)
            return refuse(kMessageInvalidPassword);
        if (m_Connections.size() >= m_MaxConnections)
            return refuse(kMessageNoFreeIncomingConnections);
        auto accepted = std::make_unique<Connection>();
        accepted->address = from;
        accepted->guid.value = guidValue;
        accepted->lastHeardMs = accepted->lastPingMs = now;
        // A first estimate that ignores the travel time; a pong replaces it. A remote time of 5000
        // arriving at our 1000 gives 4000.
        accepted->clockOffsetMs = static_cast<int64_t>(remoteMs) - static_cast<int64_t>(now);
        connection = accepted.get();
        m_Connections.push_back(std::move(accepted));
        QueuePacket(from, connection->guid, {kMessageNewIncomingConnection});
    }
    // A repeated request (our answer was lost) is answered again.
    BitStream accept;
    accept.WriteBits(kConnectAccept, 8);
    accept.WriteBits(m_Guid.value, 64);
    accept.WriteBits(now, 64);
    // Tells the other side the address it is seen under, from which HandleConnectAccept takes its
    // external address.
    accept.WriteBits(from.binaryAddress, 32);
    accept.WriteBits(from.port, 16);
    SendDatagram(from, accept);
}

void Peer::HandleConnectAccept(const SystemAddress& from, BitStream& in, uint64_t now)
{
    const auto pending = std::find_if(m_PendingConnects.begin(), m_PendingConnects.end(),
                                      [&](const auto& p) { return p->address == from; });
    uint64_t guidValue = 0;
    uint64_t remoteMs = 0;
    uint32_t seenAddress = 0;
    uint64_t seenPort = 0;
    // With no pending connect there is nothing to accept, so a second answer to a repeated request
    // is ignored.
    if (pending == m_PendingConnects.end() || !ReadU64(in, guidValue) || !ReadU64(in, remoteMs) ||
        !ReadU32(in, seenAddress) || !in.ReadBits(seenPort, 16))
        return;
    m_PendingConnects.erase(pending);
    auto connection = std::make_unique<Connection>();
    connection->address = from;
    connection->guid.value = guidValue;
    connection->lastHeardMs = connection->lastPingMs = now;
    connection->clockOffsetMs = static_cast<int64_t>(remoteMs) - static_cast<int64_t>(now);
    m_Connections.push_back(std::move(connection));
    if (m_ExternalAddress.IsUnassigned())
        m_ExternalAddress = SystemAddress{seenAddress, static_cast<uint16_t>(seenPort), 0xFFFF};
    QueuePacket(from, PeerGuid{guidValue}, {kMessageConnectionRequestAccepted});
}

// Unpacks one data datagram, acknowledges the reliable kinds, sorts out duplicates and hands
// payloads on as their reliability asks. The checks up to the payload come before the
// acknowledgement, so a malformed datagram is dropped unanswered.
void Peer::HandleData(Connection& connection, BitStream& in, uint64_t)
{
    uint64_t reliabilityBits = 0;
    uint32_t number = 0;
    if (!in.ReadBits(reliabilityBits, 8) || !ReadU32(in, number))
        return;
    const auto reliability = static_cast<Reliability>(reliabilityBits);
    uint32_t orderIndex = 0;
    if (reliability == Reliability::kReliableOrdered && !ReadU32(in, orderIndex))
        return;
    if (reliability != Reliability::kUnreliableSequenced && reliability != Reliability::kReliable &&
        reliability != Reliability::kReliableOrdered)
        return;
    std::vector<uint8_t> payload(in.GetNumberOfUnreadBits() / 8);
    in.ReadBytes(payload.data(), payload.size());
    if (payload.empty())
        return;

    if (reliability == Reliability::kUnreliableSequenced)
    {
        if (connection.anySequenced && number <= connection.lastSequenceNumber)
            return; // older than what was delivered
        connection.anySequenced = true;
        connection.lastSequenceNumber = number;
        Deliver(connection, std::move(payload));
        return;
    }
    // An unsigned difference, so a number below the base lands here too. With the base at 10,
    // number 8 gives 4294967294 and is 2 behind: it is acknowledged again, or the sender would go
    // on resending. Number 70010 is 70000 ahead and gets no answer, so the sender keeps it for a
    // resend.
    if (number - connection.reliableBase >= kReceiveWindow)
    {
        const uint32_t behind = connection.reliableBase - number;
        if (behind <= kReceiveWindow)
        {
            // A resend of something delivered: our acknowledgement was lost.
            BitStream ack;
            ack.WriteBits(kAck, 8);
            ack.WriteBits(number, 32);
            SendDatagram(connection.address, ack);
        }
        return;
    }
    BitStream ack;
    ack.WriteBits(kAck, 8);
    ack.WriteBits(number, 32);
    SendDatagram(connection.address, ack);
    // Acknowledged just above even so, because the repeat can mean that the first acknowledgement
    // was lost.
    if (!connection.reliableAbove.insert(number).second)
        return; // a duplicate
    while (!connection.reliableAbove.empty() && *connection.reliableAbove.begin() == connection.reliableBase)
    {
        connection.reliableAbove.erase(connection.reliableAbove.begin());
        ++connection.reliableBase;
    }
    // Plain reliable messages are delivered on arrival, whatever gaps remain before them.
    if (reliability == Reliability::kReliable)
    {
        Deliver(connection, std::move(payload));
        return;
    }
    if (orderIndex - connection.expectedOrderIndex >= kReceiveWindow)
        return;
    connection.heldOrdered.emplace(orderIndex, std::move(payload));
    // Delivers the run that is now complete: with 3 expected and 4 and 5 held, the arrival of 3
    // releases all three and leaves 6 expected.
    for (auto next = connection.heldOrdered.find(connection.expectedOrderIndex);
         next != connection.heldOrdered.end();
         next = connection.heldOrdered.find(connection.expectedOrderIndex))
    {
        Deliver(connection, std::move(next->second));
        connection.heldOrdered.erase(next);
        ++connection.expectedOrderIndex;
    }
}

void Peer::Deliver(Connection& connection, std::vector<uint8_t> payload)
{
    // Behind a timestamp the host reads the identifier at byte 9.
    if (!payload.empty() && (IsLocalNotification(payload[0]) ||
                             (payload[0] == kMessageTimestamp && payload.size() > 9 && IsLocalNotification(payload[9]))))
        return;
    // A timestamp travels in the sender's clock and arrives in ours.
    if (payload.size() >= 9 && payload[0] == kMessageTimestamp)
    {
        // Bytes 1 to 8 are big-endian. With an offset of 3000, a remote time of 5000 becomes 2000
        // in our clock.
        uint64_t remote = 0;
        for (int i = 1; i <= 8; ++i)
            remote = (remote << 8) | payload[i];
        const uint64_t local = static_cast<uint64_t>(static_cast<int64_t>(remote) - connection.clockOffsetMs);
        for (int i = 8; i >= 1; --i)
            payload[i] = static_cast<uint8_t>(local >> (8 * (8 - i)));
    }
    QueuePacket(connection.address, connection.guid, std::move(payload));
}

// Does what is due by time: connect requests and their failure, resends, timeouts and pings. The
// network thread calls it after each receive, whether a datagram came or not.
void Peer::Tick(uint64_t now)
{
    for (auto pending = m_PendingConnects.begin(); pending != m_PendingConnects.end();)
    {
        PendingConnect& connect = **pending;
        if (now < connect.nextAttemptMs)
        {
            ++pending;
            continue;
        }
        // Reached only when the last interval has run out, so the final request gets its full
        // wait: 3 attempts at 500 ms go out at about 0, 500 and 1000, and failure is reported at
        // about 1500.
        if (connect.attemptsLeft == 0)
        {
            QueuePacket(connect.address, PeerGuid{}, {kMessageConnectionAttemptFailed});
            pending = m_PendingConnects.erase(pending);
            continue;
        }
        --connect.attemptsLeft;
        connect.nextAttemptMs = now + connect.intervalMs;
        BitStream request;
        request.WriteBits(kConnectRequest, 8);
        request.WriteBits(m_Guid.value, 64);
        request.WriteBits(now, 64);
        EncodeString(connect.password, request);
        SendDatagram(connect.address, request);
        ++pending;
    }

    std::vector<SystemAddress> lost;
    for (const auto& connection : m_Connections)
    {
        // Twice the round trip, so that an acknowledgement has time to return: 80 ms gives 160,
        // while 30 ms gives the floor of 100.
        const uint64_t resendMs = std::max<uint64_t>(kMinimumResendMs, connection->roundTripMs * 2);
        bool timedOut = m_TimeoutMs != 0 && now - connection->lastHeardMs > m_TimeoutMs;
        for (auto& [number, entry] : connection->unacked)
        {
            // Counted from the first send, so a remote system that is still heard but does not
            // acknowledge is dropped too; resends do not extend the time.
            if (m_TimeoutMs != 0 && now - entry.firstSentMs > m_TimeoutMs)
                timedOut = true;
            else if (now - entry.lastSentMs >= resendMs)
            {
                m_Socket->SendTo(connection->address, entry.datagram.data(), entry.datagram.size());
                entry.lastSentMs = now;
            }
        }
        if (timedOut)
        {
            lost.push_back(connection->address);
            continue;
        }
        // The pong renews lastHeardMs and corrects the clock offset. With pings off on both sides,
        // an idle connection receives nothing and runs into the timeout, if one is set.
        if (m_OccasionalPing && now - connection->lastPingMs >= kPingIntervalMs)
        {
            connection->lastPingMs = now;
            BitStream ping;
            ping.WriteBits(kPing, 8);
            ping.WriteBit(false);
            ping.WriteBits(now, 64);
            SendDatagram(connection->address, ping);
        }
    }
    // After the loop, as DropConnection erases from the vector the loop was walking.
    for (const SystemAddress& address : lost)
        DropConnection(address, kMessageConnectionLost);
}
} // namespace netkit
