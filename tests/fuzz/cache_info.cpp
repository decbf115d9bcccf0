// A cache entry's "__info" file of arbitrary bytes, read as the cache reads
// it when it indexes or looks up the entry, then indexed by a cache of its
// own; and the same bytes as the start of a download whose archive
// signature is being sniffed. Nothing may crash, no listed file name may
// leave the entry folder, and nothing outside the process folder is touched.
#include "FuzzSupport.h"

#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Web/ArchiveSignatureSniffer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    const std::filesystem::path root = std::filesystem::path(home) / "cache";
    const std::filesystem::path entry = root / "Shared" / "entry@3";
    std::filesystem::create_directories(entry);
    {
        std::ofstream file(entry / "__info", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int64_t time = 0;
    std::vector<std::string> files;
    if (ReadCacheEntryInfo(entry.string(), time, &files))
    {
        for (const std::string& name : files)
            if (name.find('/') != std::string::npos || name == ".." || name.empty())
                std::abort();
    }
    {
        Cache cache(root.string(), "Shared");
        cache.Open();
        cache.WaitForIndex();
        cache.EnsureSpace(1);
    }
    for (bool done : {false, true})
        SniffDownloadedArchive(data, size, done);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
