// A network view's state message as the receiver meets it: one byte picking
// the order of value kinds, a big-endian 16-bit length of the previous state
// record, the record, then the message's bits. The message is read in the
// delta form against the record, then in the plain form from its start, with
// a sequence of every kind the packer reads.
#include "FuzzSupport.h"

#include "Runtime/Networking/StatePacker.h"

#include <string>
#include <vector>

namespace
{
void ReadOneOfEach(StatePacker& packer, uint8_t order)
{
    for (int step = 0; step < 10; ++step)
    {
        switch ((order + step) % 9)
        {
        case 0:
        {
            bool v = false;
            packer.SerializeBool(v);
            break;
        }
        case 1:
        {
            char v = 0;
            packer.SerializeChar(v);
            break;
        }
        case 2:
        {
            int16_t v = 0;
            packer.SerializeShort(v);
            break;
        }
        case 3:
        {
            int32_t v = 0;
            packer.SerializeInt(v);
            break;
        }
        case 4:
        {
            float v = 0;
            packer.SerializeFloat(v, 0.01f);
            break;
        }
        case 5:
        {
            Vector3f v;
            packer.SerializeVector3(v, 0.01f);
            break;
        }
        case 6:
        {
            Quaternionf v;
            packer.SerializeQuaternion(v, 0.01f);
            break;
        }
        case 7:
        {
            NetworkViewID v;
            packer.SerializeViewID(v);
            break;
        }
        default:
        {
            std::string v;
            packer.SerializeString(v);
            break;
        }
        }
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint8_t order = input.TakeByte();
    const size_t previousSize = (size_t(input.TakeByte()) << 8) | input.TakeByte();
    size_t taken = 0;
    const uint8_t* previous = input.Take(previousSize, taken);
    // The record is copied so a read past it leaves the block.
    const std::vector<uint8_t> record(previous, previous + taken);

    netkit::BitStream message(input.Rest(), input.RestSize());
    std::vector<uint8_t> next;
    StatePacker delta(message, record.data(), record.size(), &next, true);
    ReadOneOfEach(delta, order);

    message.ResetReadPointer();
    StatePacker plain(message, true);
    ReadOneOfEach(plain, order);
    return 0;
}
