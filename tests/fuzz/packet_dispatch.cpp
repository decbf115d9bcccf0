// Packets as a network manager's update dispatches them, from any of the
// systems it tells apart: an unknown one, the proxy, the facilitator, the
// connection tester and the master server (whose packets go to the
// master-server interface). The first byte sets the manager up: bit 0 runs
// it as a server, bit 1 enables the proxy, bit 2 the punch-through client,
// bit 3 starts a connection test (bit 4: of the NAT type). Then each packet is a byte naming its
// sender, a byte giving its length and its bytes. Every address is on the
// loopback at the manager's own port, so nothing it sends leaves the process.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkingClassList.h"

#include <vector>

namespace
{
MasterServerInterface& SetUpClasses()
{
    static MasterServerInterface* master = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterNetworkingClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        Object* object =
            Object::Produce(ClassID::MasterServerInterface, 0, kMemBaseObject, kCreateObjectDefault);
        auto* created = static_cast<MasterServerInterface*>(object);
        SetManagerInTable(kMasterServerInterface, created);
        return created;
    }();
    return *master;
}

netkit::SystemAddress OnLoopback(uint8_t lastByte, uint16_t port)
{
    return netkit::SystemAddress{0x7F000000u | lastByte, port};
}
} // namespace

namespace fuzz
{
int TestOneInput(const uint8_t* data, size_t size)
{
    SetUpProcess(false);
    MasterServerInterface& master = SetUpClasses();
    InputBytes input(data, size);
    const uint8_t setup = input.TakeByte();

    Object* object = Object::Produce(ClassID::NetworkManager, 0, kMemBaseObject, kCreateObjectDefault);
    NetworkManager& manager = *static_cast<NetworkManager*>(object);
    SetManagerInTable(kNetworkManager, &manager);
    manager.SetDebugLevel(2);
    manager.SetProxyEnabled((setup & 2) != 0);
    manager.SetNATEnabled((setup & 4) != 0);
    uint16_t port = 0;
    if ((setup & 1) != 0 && manager.InitializeServer(4, 0))
        port = manager.GetLocalPort();
    manager.SetProxyHost("127.0.0.2", port);
    manager.SetFacilitatorHost("127.0.0.3", port);
    manager.SetTesterHost("127.0.0.4", port);
    master.SetMasterServerHost("127.0.0.5", port);
    if ((setup & 8) != 0)
        manager.StartConnectionTest((setup & 16) != 0);

    const netkit::SystemAddress senders[] = {OnLoopback(1, port), OnLoopback(2, port), OnLoopback(3, port),
                                             OnLoopback(4, port), OnLoopback(5, port)};
    while (input.RestSize() > 0)
    {
        const netkit::SystemAddress& sender = senders[input.TakeByte() % std::size(senders)];
        size_t taken = 0;
        const uint8_t* bytes = input.Take(input.TakeByte(), taken);
        manager.GetPeer().PushBackPacket(sender, netkit::PeerGuid{7},
                                         std::vector<uint8_t>(bytes, bytes + taken));
    }
    manager.NetworkUpdate();
    master.ShutdownNetworking();
    manager.Disconnect(0, true);
    SetManagerInTable(kNetworkManager, nullptr);
    DeleteObjectUnderLock(&manager);
    return 0;
}
} // namespace fuzz
