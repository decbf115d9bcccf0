// A master server's host-list reply as the client meets it: the first byte
// picks what reads the rest, the whole reply (a database table of host rows)
// or one IP cell's address slots. Counts that claim more than the bytes hold
// must allocate nothing; nothing may crash or read out of bounds.
#include "FuzzSupport.h"

#include "Runtime/Networking/MasterServerHostList.h"
#include "platform/netkit/DatabaseTable.h"

#include <vector>

namespace fuzz
{
int TestOneInput(const uint8_t* data, size_t size)
{
    SetUpProcess(false);
    InputBytes input(data, size);
    const uint8_t mode = input.TakeByte();
    std::vector<uint8_t> rest(input.Rest(), input.Rest() + input.RestSize());
    if (mode % 2 == 0)
    {
        netkit::BitStream stream(rest.data(), rest.size());
        std::vector<HostData> hosts;
        ReadHostList(stream, "type", hosts);
    }
    else
        ReadAddressSlots(rest);
    return 0;
}
} // namespace fuzz
