/*
 * Delivers datagrams between sockets of one process through mailboxes keyed by port. Open
 * registers a mailbox in the hub and gives it to a new socket; SendTo puts bytes in the target's
 * mailbox, and ReceiveFrom takes them from the socket's own. The hub's one mutex guards the
 * mailboxes and the settings, and its one condition variable wakes the receivers. Sockets share
 * ownership of the hub, so they keep working after the LoopbackNetwork that opened them is gone.
 */
#include "platform/netkit/LoopbackNetwork.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace netkit
{
namespace
{
constexpr uint32_t kLoopbackAddress = 0x7F000001u;

struct Datagram
{
    SystemAddress from;
    std::vector<uint8_t> bytes;
};

struct Mailbox
{
    std::deque<Datagram> queue;
    // With reordering on, the one datagram waiting for a later one to overtake it; it cannot be
    // received until then.
    std::optional<Datagram> heldBack;
    bool closed = false;
};
} // namespace

struct LoopbackNetwork::Hub
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::map<uint16_t, std::shared_ptr<Mailbox>> mailboxes;
    uint16_t nextFreePort = 40000;
    unsigned dropEvery = 0;
    bool reorder = false;
    unsigned sent = 0;
};

namespace
{
class LoopbackSocket final : public IDatagramSocket
{
public:
    LoopbackSocket(std::shared_ptr<LoopbackNetwork::Hub> hub, std::shared_ptr<Mailbox> mailbox, uint16_t port)
        : m_Hub(std::move(hub)), m_Mailbox(std::move(mailbox)), m_Port(port)
    {
    }

    ~LoopbackSocket() override
    {
        // Close locks the hub's mutex itself, so it has to run before the lock below. The port
        // becomes free only at the erase.
        Close();
        std::lock_guard lock(m_Hub->mutex);
        m_Hub->mailboxes.erase(m_Port);
    }

    bool SendTo(const SystemAddress& to, const uint8_t* data, size_t size) override
    {
        std::lock_guard lock(m_Hub->mutex);
        if (m_Mailbox->closed || size > kMaxDatagramBytes)
            return false;
        ++m_Hub->sent;
        // With dropEvery at 3, sends 3, 6 and 9 vanish, and the sender still sees success, as with
        // real loss.
        if (m_Hub->dropEvery != 0 && m_Hub->sent % m_Hub->dropEvery == 0)
            return true;
        const auto target = m_Hub->mailboxes.find(to.port);
        if (to.binaryAddress != kLoopbackAddress || target == m_Hub->mailboxes.end() ||
            target->second->closed)
            return true; // like UDP: nobody listening loses the datagram silently
        Mailbox& box = *target->second;
        Datagram datagram{GetBoundAddress(), std::vector<uint8_t>(data, data + size)};
        if (m_Hub->reorder && !box.heldBack)
        {
            box.heldBack = std::move(datagram);
            return true;
        }
        box.queue.push_back(std::move(datagram));
        // Outside the reorder test, so a datagram still held when reordering is switched off goes
        // out behind the next one. Sends 1, 2, 3, 4 under reordering arrive as 2, 1, 4, 3.
        if (box.heldBack)
        {
            box.queue.push_back(std::move(*box.heldBack));
            box.heldBack.reset();
        }
        // All sockets wait on one condition variable, so waking a single thread could pick the
        // wrong receiver.
        m_Hub->arrived.notify_all();
        return true;
    }

    bool ReceiveFrom(SystemAddress& from, std::vector<uint8_t>& datagram, int timeoutMs) override
    {
        std::unique_lock lock(m_Hub->mutex);
        m_Hub->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return m_Mailbox->closed || !m_Mailbox->queue.empty(); });
        // A closed mailbox yields nothing, even with datagrams still queued.
        if (m_Mailbox->closed || m_Mailbox->queue.empty())
            return false;
        from = m_Mailbox->queue.front().from;
        datagram = std::move(m_Mailbox->queue.front().bytes);
        m_Mailbox->queue.pop_front();
        return true;
    }

    // Takes no lock, because SendTo calls it while holding the hub's mutex.
    SystemAddress GetBoundAddress() const override { return SystemAddress{kLoopbackAddress, m_Port, 0xFFFF}; }

    void Close() override
    {
        std::lock_guard lock(m_Hub->mutex);
        m_Mailbox->closed = true;
        m_Hub->arrived.notify_all();
    }

    bool Resolve(const std::string& host, uint32_t& binaryAddress) const override
    {
        if (host == "localhost")
        {
            binaryAddress = kLoopbackAddress;
            return true;
        }
        return ParseDottedQuad(host, binaryAddress);
    }

private:
    std::shared_ptr<LoopbackNetwork::Hub> m_Hub;
    std::shared_ptr<Mailbox> m_Mailbox;
    uint16_t m_Port;
};
} // namespace

LoopbackNetwork::LoopbackNetwork() : m_Hub(std::make_shared<Hub>()) {}

std::unique_ptr<IDatagramSocket> LoopbackNetwork::Open(uint16_t port)
{
    std::lock_guard lock(m_Hub->mutex);
    if (port == 0)
    {
        while (m_Hub->mailboxes.count(m_Hub->nextFreePort) != 0)
            ++m_Hub->nextFreePort;
        port = m_Hub->nextFreePort++;
    }
    if (m_Hub->mailboxes.count(port) != 0)
        return nullptr;
    auto mailbox = std::make_shared<Mailbox>();
    m_Hub->mailboxes[port] = mailbox;
    return std::make_unique<LoopbackSocket>(m_Hub, std::move(mailbox), port);
}

SocketOpener LoopbackNetwork::Opener()
{
    // The lambda's copy shares this network's hub, so its sockets reach those opened directly.
    return [network = *this](uint16_t port) mutable { return network.Open(port); };
}

void LoopbackNetwork::SetDropEvery(unsigned n)
{
    std::lock_guard lock(m_Hub->mutex);
    m_Hub->dropEvery = n;
}

void LoopbackNetwork::SetReorder(bool reorder)
{
    std::lock_guard lock(m_Hub->mutex);
    m_Hub->reorder = reorder;
}

unsigned LoopbackNetwork::GetSentCount() const
{
    std::lock_guard lock(m_Hub->mutex);
    return m_Hub->sent;
}
} // namespace netkit
