/*
 * Provides the default behaviour of a block source: it reads a byte range by locking the blocks it
 * spans one after another, and refuses direct memory access. Each lock is released before the next
 * block is taken, and bytes that cannot be supplied become zeros.
 */
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Corrupt or truncated serialized data is reported as an error without a stack trace.
constexpr int32_t kCorruptDataLogMode = 0x8011;
} // namespace

void CacheReaderBase::DirectRead(void* destination, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t blockSize = GetCacheSize();
    const size_t length = GetFileLength();
    // With a length of 400, position 250 and size 200, 150 bytes are available and the last 50 are
    // zeroed. Testing the position first keeps length - position from wrapping.
    const size_t available = position < length ? std::min(size, length - position) : 0;
    if (available < size)
    {
        ReportLogMessage("m_FileSize - position < size", 0, "", 0, kCorruptDataLogMode);
        std::memset(out + available, 0, size - available);
    }

    size_t done = 0;
    while (done < available)
    {
        const size_t absolute = position + done;
        const int32_t index = static_cast<int32_t>(absolute / blockSize);
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        LockCacheBlock(index, &begin, &end);
        const size_t offset = absolute - static_cast<size_t>(index) * blockSize;
        const size_t blockLength = begin != nullptr ? static_cast<size_t>(end - begin) : 0;
        const size_t chunk = offset < blockLength ? std::min(available - done, blockLength - offset) : 0;
        // A null or too short block would leave done unchanged and the loop would never end. Bytes
        // after available were already zeroed above.
        if (chunk == 0)
        {
            // The provider has fewer bytes than its length claims.
            UnlockCacheBlock(index);
            std::memset(out + done, 0, available - done);
            return;
        }
        std::memcpy(out + done, begin + offset, chunk);
        UnlockCacheBlock(index);
        done += chunk;
    }
}

const uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ReportLogMessage("GetAddressOfMemory called on CacheReaderBase which does not support it", 0, "", 0,
                     kLogModeError);
    return nullptr;
}
