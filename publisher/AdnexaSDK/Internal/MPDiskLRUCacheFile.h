#pragma once
// One file of the disk store as a size check lists it.

#include <cstdint>
#include <string>

namespace adnexa
{
struct MPDiskLRUCacheFile
{
    std::string filePath;
    // Whole nanoseconds since 1970: ages compared as doubles would flip at
    // exactly the expiry age.
    int64_t lastModTimestamp = 0;
    uint64_t fileSize = 0;
};
} // namespace adnexa
