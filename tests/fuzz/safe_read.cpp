// Safe reading of an object whose stored type tree and bytes are arbitrary.
// The first byte picks the byte order; then a 16-bit big-endian length, the
// stored tree in blob form of that many bytes, and the object's bytes.
#include "FuzzRecord.h"
#include "FuzzSupport.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTreeFormat.h"

namespace
{
constexpr int32_t kBlobFileVersion = 17;
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const bool swap = (input.TakeByte() & 1) != 0;
    const size_t treeLength = (size_t(input.TakeByte()) << 8) | input.TakeByte();
    size_t taken = 0;
    const uint8_t* treeBytes = input.Take(treeLength, taken);
    TypeTree stored;
    const uint8_t* cursor = treeBytes;
    if (!ReadTypeTree(stored, cursor, treeBytes + taken, kBlobFileVersion, swap))
        return 0;

    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(),
                                                    swap ? kTransferOtherByteOrder : 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    fuzz::FuzzRecord record;
    transfer.Transfer(record, "Base");
    reader.End();
    return 0;
}
