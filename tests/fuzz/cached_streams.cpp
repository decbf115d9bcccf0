// Stream reading of an object from arbitrary bytes through the cached reader,
// in both byte orders. The first byte picks the byte order; the next two
// place the range read, which may start late and run past the bytes.
#include "FuzzRecord.h"
#include "FuzzSupport.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

#include <cstdlib>

namespace
{
template <class Kind>
void ReadRecord(const dynamic_array<uint8_t>& bytes, size_t position, size_t length)
{
    MemoryCacheReader provider(bytes);
    Kind transfer;
    transfer.GetCachedReader().InitRead(provider, position, length);
    fuzz::FuzzRecord record;
    transfer.Transfer(record, "Base");
    const size_t end = transfer.GetCachedReader().End();
    // A read never ends before where it began, and it gives back every block it locked.
    if (end < position || provider.GetLockCount() != 0)
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint8_t control = input.TakeByte();
    const size_t position = input.TakeByte() % 32;
    const size_t slack = input.TakeByte();
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    const size_t length = bytes.size() + slack > position ? bytes.size() + slack - position : 0;
    if ((control & 1) != 0)
        ReadRecord<SwappedStreamReadTransfer>(bytes, position, length);
    else
        ReadRecord<StreamReadTransfer>(bytes, position, length);
    return 0;
}
