/*
 * Stores generated texture outputs in a disk cache under a temporary folder and loads them back,
 * checking file bytes, folder contents and state flags. The fixture prepares one material record
 * with two outputs and their pixels; Store() writes m_Results, Load() fills m_LoadedResults and
 * m_Loaded, and the tests alter files, flags or the size limit in between. A store that succeeds
 * sets kProceduralNeverCache in m_Data, so a test that wants to store again must clear the flags
 * first. The pixels to store belong to m_Pixels, while loaded buffers come from kAllocator and are
 * freed by the fixture.
 */
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using ::testing::ElementsAre;

namespace
{
// Rounds the size up to a multiple of the alignment, which std::aligned_alloc asks for: 44 bytes
// at alignment 16 become (44 + 15) / 16 * 16 = 48.
void* Allocate(size_t size, size_t alignment)
{
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// Memory from std::aligned_alloc is released with std::free, so FreeLoaded() can free the loaded
// buffers directly.
const ProceduralPixelAllocator kAllocator{&Allocate, &std::free};

// A file that cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Replaces the whole file, since opening for output truncates it. The temporary stream closes at
// the end of the statement, so the next read sees the bytes.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ProceduralCache : public ::testing::Test
{
protected:
    ProceduralCache() : m_Cache(m_Root.Path(), "Shared")
    {
        // The file system has to exist before the cache opens its folder, and the index is waited
        // for so that no test starts on a half-read cache.
        CreateFileSystem();
        m_Cache.Open();
        m_Cache.WaitForIndex();
        uint8_t hash[16];
        // Bytes 1 to 16, all different, so that a swapped or dropped byte would show in the folder
        // name.
        for (int i = 0; i < 16; ++i)
            hash[i] = static_cast<uint8_t>(i + 1);
        std::memcpy(m_Data.hash.u64, hash, sizeof(hash));
        m_Data.loadingBehavior = kProceduralLoadCached;
        for (int32_t texture : {101, 102})
        {
            SubstanceTextureOutput output;
            output.textureInstanceID = texture;
            output.graphOutputIdentifier = static_cast<uint32_t>(texture - 91); // 10 and 11
            m_Data.outputs.push_back(output);
            // 4 x 2 RGBA with its two levels below.
            std::vector<uint8_t>& pixels = m_Pixels[texture];
            // 8, 2 and 1 texels for 4 x 2, 2 x 1 and 1 x 1, at 4 bytes each: 44 bytes per output.
            pixels.resize((8 + 2 + 1) * 4);
            // Wraps at 256 and differs between the textures (byte 1 is 101 or 102), so mixed-up
            // outputs would be noticed.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<uint8_t>(i * texture);
            GeneratedTexture result;
            result.description.width = 4;
            result.description.height = 2;
            // Only borrowed: the pointer stays good as long as the vector in m_Pixels is not
            // resized.
            result.buffer = pixels.data();
            m_Results[texture] = result;
        }
    }

    ~ProceduralCache() override
    {
        FreeLoaded();
        DestroyFileSystem();
    }

    // The hash bytes in decimal, without padding or separators: 1 to 9 give 9 characters and 10 to
    // 16 give 14, so the name has 23.
    std::string Folder() const { return m_Root.Path() + "/Shared/12345678910111213141516"; }

    // Starts from empty results so that nothing from an earlier load is counted. False does not
    // mean that nothing was loaded: with one bad file the other output still arrives in
    // m_LoadedResults.
    bool Load()
    {
        FreeLoaded();
        m_Loaded.clear();
        return LoadProceduralOutputsFromCache(m_Cache, m_Data, kAllocator, m_LoadedResults, m_Loaded);
    }

    // The map holds raw pointers, so the buffers must be freed before the entries are cleared.
    // m_Results must not be treated this way, as its buffers lie inside vectors.
    void FreeLoaded()
    {
        for (auto& [texture, result] : m_LoadedResults)
            std::free(result.buffer);
        m_LoadedResults.clear();
    }

    void Store() { StoreProceduralOutputsToCache(m_Cache, m_Data, m_Results, {}); }

    // Names the files that the entry's info file lists, which is a separate check from whether
    // they exist on disk.
    std::vector<std::string> Listed()
    {
        int64_t time = 0;
        std::vector<std::string> files;
        ReadCacheEntryInfo(Folder(), time, &files);
        return files;
    }

    // Declared before m_Cache because members are built in this order and the cache takes its path
    // from here.
    TemporaryFolder m_Root;
    Cache m_Cache;
    ProceduralMaterialData m_Data;
    std::map<int32_t, std::vector<uint8_t>> m_Pixels;
    ProceduralResultMap m_Results;
    ProceduralResultMap m_LoadedResults;
    std::set<uint32_t> m_Loaded;
};
} // namespace

TEST_F(ProceduralCache, StoredOutputsLoadBackUnderTheHashFolderAndPlainNames)
{
    EXPECT_EQ(GetProceduralCacheFolder(m_Cache, m_Data), Folder());
    EXPECT_EQ(std::filesystem::path(Folder()).filename().string().size(), 23u);
    // Asked for a block format, given RGBA by the kit: the file keeps what was given.
    m_Data.outputs[0].generationFormat = kTexFormatPVRTC4RGBA;
    Store();
    EXPECT_TRUE(m_Data.Has(kProceduralNeverCache));
    EXPECT_THAT(Listed(), ElementsAre("10.cache", "11.cache"));
    const std::vector<uint8_t> file = ReadAll(Folder() + "/10.cache");
    // 20 bytes precede the pixels, so a whole file here is 20 + 44 = 64 bytes long.
    ASSERT_GE(file.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 4),
              (std::vector<uint8_t>{0x01, 0x0D, 0x00, 0xF0}));
    // The low byte of the width, 4, right after the four magic bytes.
    EXPECT_EQ(file[4], 4) << "the description follows";

    m_Data.flags &= ~kProceduralNeverCache;
    ASSERT_TRUE(Load());
    // The set holds graph output identifiers (10, 11), while the results are keyed by texture
    // instance ID (101, 102).
    EXPECT_EQ(m_Loaded, (std::set<uint32_t>{10, 11}));
    ASSERT_EQ(m_LoadedResults.size(), 2u);
    for (int32_t texture : {101, 102})
    {
        const GeneratedTexture& result = m_LoadedResults.at(texture);
        EXPECT_EQ(result.description.width, 4);
        const auto* bytes = static_cast<const uint8_t*>(result.buffer);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + m_Pixels[texture].size()), m_Pixels[texture]);
    }
}

TEST_F(ProceduralCache, AFileThatDoesNotHoldTogetherIsDeletedAndItsOutputGeneratedAgain)
{
    struct Case
    {
        const char* what;
        size_t offset; // where the stored file is changed; past its end: a byte appended
        uint8_t value;
    };
    // Each row spoils one property of 10.cache. The pixel size starts at byte 16 and is 44 (0x2C),
    // so writing 0x2D there claims 45 bytes.
    const Case cases[] = {
        {"one byte more than C + 20", SIZE_MAX, 0},
        {"another magic", 0, 0x02},
        {"a kit format of none of the five", 8, 9},
        {"more mips than the size has", 10, 9},
        {"a pixel size the description does not imply", 16, 0x2D},
        {"a pixel size of 0", 17, 0},
    };
    for (const Case& c : cases)
    {
        // The previous round's store set kProceduralNeverCache; without this reset the deleted
        // 10.cache would not be written again.
        m_Data.flags = 0;
        Store();
        const std::string path = Folder() + "/10.cache";
        std::vector<uint8_t> file = ReadAll(path);
        if (c.offset == SIZE_MAX)
            file.push_back(c.value);
        else
        {
            file[c.offset] = c.value;
            // Changing byte 17 alone would leave the size at 44, so the other three bytes are
            // cleared too and the field reads 0.
            if (c.offset == 17)
                file[16] = file[18] = file[19] = 0;
        }
        WriteAll(path, file);
        EXPECT_FALSE(Load()) << c.what;
        EXPECT_FALSE(FileExists(path.c_str())) << c.what;
        EXPECT_EQ(m_LoadedResults.count(101), 0u) << c.what << ": never integrated";
        // One bad file does not cost the other output its cached result.
        EXPECT_EQ(m_LoadedResults.count(102), 1u) << c.what;
        EXPECT_THAT(Listed(), ElementsAre("11.cache")) << c.what;
    }
    // A folder whose every file fails goes.
    WriteAll(Folder() + "/11.cache", {1, 2, 3});
    // 10.cache went in the last round and 11.cache is now 3 bytes, shorter than the header, so no
    // usable file is left and the folder is removed as well.
    EXPECT_FALSE(Load());
    EXPECT_FALSE(IsDirectoryCreated(Folder().c_str()));
    EXPECT_TRUE(m_LoadedResults.empty());
}

TEST_F(ProceduralCache, FlagsAndBehavioursDecideWhetherToLoadAndStore)
{
    struct Case
    {
        const char* what;
        int behaviour;
        uint32_t flags;
        bool stores;
        bool loads;
    };
    // Storing and loading are decided separately: kProceduralNeverCache stops only the store,
    // while a changed input stops both, since the cached files no longer match the inputs.
    const Case cases[] = {
        {"cached", kProceduralLoadCached, 0, true, true},
        {"cached, generated on request", kProceduralLoadNothingCached, 0, true, true},
        {"not cached", kProceduralLoadGenerate, 0, false, false},
        {"an input changed", kProceduralLoadCached, kProceduralInputChangedCached, false, false},
        {"never stored", kProceduralLoadCached, kProceduralNeverCache, false, true},
    };
    for (const Case& c : cases)
    {
        // Removes what the previous row wrote, or the file check after Store() would pass on an
        // old file.
        DeleteFileOrDirectoryRecursive(Folder().c_str());
        m_Data.loadingBehavior = c.behaviour;
        m_Data.flags = c.flags;
        Store();
        EXPECT_EQ(FileExists((Folder() + "/10.cache").c_str()), c.stores) << c.what;
        // Stored or not, a cache written before is what a load finds.
        m_Data.loadingBehavior = kProceduralLoadCached;
        // Forces a store with settings known to work, so that a failed load below is due to the
        // row's own behaviour and flags and not to a missing file.
        m_Data.flags = 0;
        Store();
        m_Data.loadingBehavior = c.behaviour;
        m_Data.flags = c.flags;
        EXPECT_EQ(Load(), c.loads) << c.what;
    }
}

TEST_F(ProceduralCache, StoringTwiceStoresOnceAndAFullCacheStoresNothingQuietly)
{
    Store();
    ASSERT_TRUE(DeleteFileOrDirectoryRecursive(Folder().c_str()));
    Store();
    EXPECT_FALSE(IsDirectoryCreated(Folder().c_str())) << "the first store set the never-store flag";

    // The folder is back (the cache knows it from the first store) and the
    // only thing room could be made from: it is not evicted under the writer.
    LogCapture log;
    m_Data.flags = 0;
    // Less than a single 64-byte file, so the outputs cannot fit whatever is evicted.
    m_Cache.SetMaximumBytes(10);
    Store();
    EXPECT_FALSE(IsDirectoryCreated(Folder().c_str()));
    // A store that found no room leaves the flag clear, so a later one may try again.
    EXPECT_FALSE(m_Data.Has(kProceduralNeverCache));
    // ElementsAre() without arguments matches only an empty list: a full cache is not reported as
    // an error.
    EXPECT_THAT(log.TakeMessages(), ElementsAre());
}
