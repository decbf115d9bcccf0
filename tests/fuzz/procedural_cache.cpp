// A procedural output's cache file of arbitrary bytes, listed in its folder's
// "__info", loaded as a cached material loads it. A load may only hand back
// pixels of exactly the size the file's description implies; a file that does
// not hold together is deleted, and what is reserved for the pixels follows
// the bytes the file holds. Nothing may crash or read out of bounds.
#include "FuzzSupport.h"

#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
size_t s_Allocated = 0;

void* Allocate(size_t size, size_t alignment)
{
    s_Allocated = size;
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    const std::filesystem::path root = std::filesystem::path(home) / "cache";
    {
        Cache cache(root.string(), "Shared");
        cache.Open();
        cache.WaitForIndex();
        ProceduralMaterialData material;
        material.loadingBehavior = kProceduralLoadCached;
        SubstanceTextureOutput output;
        output.textureInstanceID = 5;
        output.graphOutputIdentifier = 10;
        material.outputs.push_back(output);
        const std::string folder = GetProceduralCacheFolder(cache, material);
        {
            std::ofstream file(folder + "/10.cache", std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        WriteCacheEntryInfo(folder, {"10.cache"}, 1);
        const ProceduralPixelAllocator allocator{&Allocate, &std::free};
        ProceduralResultMap results;
        std::set<uint32_t> loaded;
        s_Allocated = 0;
        const bool all = LoadProceduralOutputsFromCache(cache, material, allocator, results, loaded);
        if (all != (results.size() == 1) || (all && s_Allocated == 0))
            std::abort();
        // The pixels reserved follow the bytes present: no LZ4 block decodes
        // to more than 255 bytes for each of its own.
        if (s_Allocated / 255 > size)
            std::abort();
        for (auto& [texture, result] : results)
        {
            // Every byte handed back is there to be read.
            volatile uint8_t sum = 0;
            for (size_t i = 0; i < s_Allocated; ++i)
                sum = static_cast<uint8_t>(sum + static_cast<const uint8_t*>(result.buffer)[i]);
            std::free(result.buffer);
        }
        if (!all && std::filesystem::exists(folder + "/10.cache"))
            std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
