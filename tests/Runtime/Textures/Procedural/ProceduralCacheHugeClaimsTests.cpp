/*
 * Stores a real 4 x 2 result in the cache, rewrites the size fields in the file's header, and
 * checks that loading it fails without a large allocation. The loader gets its pixel memory
 * through a recording allocator, which keeps the largest size requested in a global that the test
 * resets before each load. The fixture creates the file system before it opens the cache and
 * destroys it at the end.
 */
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// The largest pixel buffer the cache asked for since the last reset.
size_t g_LargestRequest = 0;

void* Allocate(size_t size, size_t alignment)
{
    // Recorded before the allocation, so a request that fails is still seen.
    g_LargestRequest = std::max(g_LargestRequest, size);
    // aligned_alloc expects a size that is a multiple of the alignment, so it is rounded up: 10
    // bytes at alignment 16 become 16.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

const ProceduralPixelAllocator kRecordingAllocator{&Allocate, &std::free};

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put16(std::vector<uint8_t>& file, size_t at, uint16_t value)
{
    // memcpy writes the value in the machine's byte order and works at an offset of any alignment.
    std::memcpy(&file[at], &value, 2);
}
void Put32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    std::memcpy(&file[at], &value, 4);
}

class ProceduralCacheHugeClaims : public ::testing::Test
{
protected:
    ProceduralCacheHugeClaims() : m_Cache(m_Root.Path(), "Shared")
    {
        CreateFileSystem();
        m_Cache.Open();
        m_Cache.WaitForIndex();
        for (int i = 0; i < 16; ++i)
            reinterpret_cast<uint8_t*>(m_Data.hash.u64)[i] = static_cast<uint8_t>(i + 1);
        m_Data.loadingBehavior = kProceduralLoadCached;
        SubstanceTextureOutput output;
        output.textureInstanceID = 101;
        output.graphOutputIdentifier = 10;
        m_Data.outputs.push_back(output);
        // A 4 x 2 picture with its smaller levels has 8 + 2 + 1 pixels of 4 bytes, 44 in all.
        m_Pixels.assign((8 + 2 + 1) * 4, 7);
        GeneratedTexture result;
        result.description.width = 4;
        result.description.height = 2;
        result.buffer = m_Pixels.data();
        m_Results[101] = result;
    }

    ~ProceduralCacheHugeClaims() override
    {
        // Loaded buffers come from the recording allocator, so they are released with the matching
        // free.
        for (auto& [texture, result] : m_Loaded)
            std::free(result.buffer);
        DestroyFileSystem();
    }

    // The file is named after the output's graphOutputIdentifier, 10, and not its texture ID, 101.
    std::string Path() { return GetProceduralCacheFolder(m_Cache, m_Data) + "/10.cache"; }

    TemporaryFolder m_Root;
    Cache m_Cache;
    ProceduralMaterialData m_Data;
    std::vector<uint8_t> m_Pixels;
    ProceduralResultMap m_Results;
    ProceduralResultMap m_Loaded;
};
} // namespace

// A file of a few dozen bytes whose header claims a picture of gigabytes,
// with the pixel size its description implies, must not make the loader
// reserve what the compressed bytes could never fill.
TEST_F(ProceduralCacheHugeClaims, AClaimedSizeTheCompressedBytesCannotFillReservesNothing)
{
    struct Case
    {
        const char* what;
        uint16_t width;
        uint16_t height;
        uint8_t mips;
        uint32_t pixelSize;
    };
    // The first claim is 67,108,864 bytes, consistent with its sides. The second would need
    // 17,179,344,900 bytes, so its size field holds the largest int instead.
    const Case cases[] = {
        {"4096 x 4096, one level", 4096, 4096, 1, 4096u * 4096u * 4u},
        {"65535 x 65535, its size past what an int holds", 65535, 65535, 1, 0x7FFFFFFFu},
    };
    for (const Case& c : cases)
    {
        m_Data.flags = 0;
        // Stored afresh for each case, because a failed load is expected to delete the file.
        StoreProceduralOutputsToCache(m_Cache, m_Data, m_Results, {});
        std::vector<uint8_t> file = ReadAll(Path());
        ASSERT_GT(file.size(), 20u);
        // The first 20 bytes are the header, where the fields below are patched; the compressed
        // pixels follow.
        const size_t compressed = file.size() - 20;
        Put16(file, 4, c.width);
        Put16(file, 6, c.height);
        file[10] = c.mips;
        Put32(file, 16, c.pixelSize);
        WriteAll(Path(), file);

        g_LargestRequest = 0;
        std::set<uint32_t> loaded;
        EXPECT_FALSE(LoadProceduralOutputsFromCache(m_Cache, m_Data, kRecordingAllocator, m_Loaded, loaded))
            << c.what;
        // The limit grows with the data present: 30 compressed bytes would allow a request of
        // 7,680 bytes, far below either claim.
        EXPECT_LE(g_LargestRequest, compressed * 256) << c.what;
        EXPECT_EQ(m_Loaded.count(101), 0u) << c.what;
        EXPECT_FALSE(FileExists(Path().c_str())) << c.what;
    }
}
