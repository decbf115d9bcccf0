#pragma once

// Something attached to a peer that takes part in what it receives: each
// packet is offered to the attached plugins, on the host's thread, before the
// host sees it. A plugin sends through the peer it is attached to.

namespace netkit
{
class Peer;
struct Packet;

class PeerPlugin
{
public:
    PeerPlugin() = default;
    PeerPlugin(const PeerPlugin&) = delete;
    PeerPlugin& operator=(const PeerPlugin&) = delete;
    // Detaches from its peer, so a peer never calls a plugin that is gone.
    virtual ~PeerPlugin();

    void OnAttach(Peer& peer) { m_Peer = &peer; }
    void OnDetach() { m_Peer = nullptr; }
    Peer* GetPeer() const { return m_Peer; }

    // True when the plugin used the packet up; the host never sees it.
    virtual bool OnReceive(Packet&) { return false; }

private:
    Peer* m_Peer = nullptr;
};
} // namespace netkit
