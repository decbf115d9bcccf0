/*
 * Keeps generated texture outputs on disk as one LZ4 file per output, in a folder named after the
 * material's hash. Loading reads the folder's listing, tries the file of each output that has a
 * texture, and drops whatever fails its checks from both disk and listing. Storing writes the
 * results that were not loaded, then updates the listing and the cache's own index. The two share
 * the list of file names, which has to match the files in the folder, so each deletion of a file
 * goes together with removing its name.
 */
#include "Runtime/Textures/Procedural/ProceduralCache.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Compression/Lz4Compressor.h"
#include "Runtime/Compression/Lz4Decompressor.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Procedural/ProceduralLog.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The backup exclusion bit of the file system's flags.
constexpr uint32_t kExcludeFromBackup = 1;
// No LZ4 block decodes to more than 255 bytes for each of its own: a header
// claiming more is refused before its pixel buffer is reserved.
constexpr uint32_t kLz4LargestExpansion = 255;

// Copied to and from the file as raw bytes, so the order and size of the fields are the file
// format: 4 + 8 + 4 + 4 = 20 bytes without padding.
struct CacheFileHeader
{
    uint32_t magic;
    GeneratedTextureDescription description;
    uint32_t compressedSize;
    uint32_t pixelSize;
};
static_assert(sizeof(CacheFileHeader) == kProceduralCacheHeaderSize);

// The engine format a kit format's pixels are laid out in; -1 for none of the five.
int32_t EngineFormatOf(uint8_t kitFormat)
{
    switch (kitFormat)
    {
    case kKitFormatRGBA8:
        return kTexFormatRGBA32;
    case kKitFormatDXT1:
        return kTexFormatDXT1;
    case kKitFormatETC:
        return kTexFormatPVRTC4RGBA;
    case kKitFormatASTC:
        return kTexFormatETC1;
    case kKitFormatDXT5:
        return kTexFormatDXT16B;
    default:
        return -1;
    }
}

// The bytes of every mip level the description stands for; 0 when it stands for nothing.
uint64_t PixelSizeOf(const GeneratedTextureDescription& description)
{
    const int32_t format = EngineFormatOf(description.kitFormat);
    if (format < 0 || description.width == 0 || description.height == 0)
        return 0;
    const int mips = description.mipCount != 0 ? description.mipCount
                                               : CalculateMipCount(description.width, description.height, 1);
    // A count above the full chain for this size would describe levels that cannot exist.
    if (mips > CalculateMipCount(description.width, description.height, 1))
        return 0;
    // The size saturates at the largest int: such a description stands for
    // more bytes than any buffer of its size holds.
    const int size = CalculateMipMapsSize(description.width, description.height, format, mips);
    return size > 0 && size < std::numeric_limits<int>::max() ? static_cast<uint64_t>(size) : 0;
}

bool IsCached(const ProceduralMaterialData& data)
{
    return data.UsesCache();
}

void Forget(std::vector<std::string>& files, const std::string& name)
{
    files.erase(std::remove(files.begin(), files.end(), name), files.end());
}

// A linear search that gives the first match, or null when the texture belongs to none of the
// material's outputs.
const SubstanceTextureOutput* OutputOfTexture(const ProceduralMaterialData& data, int32_t textureInstanceID)
{
    for (const SubstanceTextureOutput& output : data.outputs)
        if (output.textureInstanceID == textureInstanceID)
            return &output;
    return nullptr;
}

// Reads and checks the header; the pixel size must be the one the
// description implies, so nothing after it reads or writes past a buffer.
bool ReadHeader(const std::string& path, CacheFileHeader& header)
{
    const uint64_t length = GetFileLength(path.c_str());
    if (length < kProceduralCacheHeaderSize || !ReadFromFile(path.c_str(), &header, 0, sizeof(header)))
        return false;
    // The sum is made in 64 bits, so a huge compressed size cannot wrap round to match a short
    // file. For the expansion limit, 65536 pixel bytes give 65536 / 255 = 257, so a block of 256
    // bytes is refused and one of 257 passes.
    return header.magic == kProceduralCacheMagic && header.compressedSize != 0 && header.pixelSize != 0 &&
           length == static_cast<uint64_t>(header.compressedSize) + kProceduralCacheHeaderSize &&
           header.pixelSize == PixelSizeOf(header.description) &&
           header.pixelSize / kLz4LargestExpansion <= header.compressedSize;
}

// Loads one output's file into `result`; false leaves `result.buffer` null.
bool ReadCacheFile(const std::string& path, const ProceduralPixelAllocator& allocator,
                   GeneratedTexture& result)
{
    CacheFileHeader header;
    if (!ReadHeader(path, header))
        return false;
    // Set before the steps that can still fail, so after a false return the description may be
    // filled in while the buffer is null: go by the return value.
    result.description = header.description;
    std::vector<uint8_t> compressed(header.compressedSize);
    if (!ReadFromFile(path.c_str(), compressed.data(), kProceduralCacheHeaderSize, header.compressedSize))
        return false;
    void* pixels = allocator.allocate(header.pixelSize, 16);
    if (pixels == nullptr)
        return false;
    uint32_t sourceSize = header.compressedSize;
    uint32_t pixelSize = header.pixelSize;
    // The decompressor puts the number of bytes it produced in pixelSize. A block that decodes to
    // fewer than the header promises would leave the end of the buffer unset, so it counts as a
    // failure too.
    if (!Lz4Decompressor().Decompress(compressed.data(), sourceSize, pixels, pixelSize) ||
        pixelSize != header.pixelSize)
    {
        allocator.release(pixels);
        return false;
    }
    // From here on the pixels belong to the result and have to go back through the same
    // allocator's release.
    result.buffer = pixels;
    return true;
}

// Compresses one texture and writes it with its header. True means that the file may be listed,
// whether it was written now or was already there; on false the caller deletes the path and drops
// the name.
bool WriteCacheFile(Cache& cache, const std::string& path, const SubstanceTextureOutput& output,
                    const GeneratedTexture& texture)
{
    // An existing file is kept for an output in one of these two upload states; in any other state
    // it is compressed and written again.
    if (FileExists(path.c_str()) &&
        (output.uploadState == kSubstanceUploadBaked || output.uploadState == kSubstanceUploadGenerated))
        return true;
    // Sized by the layout the kit delivered, which need not be the format
    // that was asked for: the file must hold every byte the buffer has.
    const uint64_t pixelSize = PixelSizeOf(texture.description);
    // PixelSizeOf gives 0 for an unknown format, an empty side or too many mip levels. Nothing has
    // been allocated yet, so this return has nothing to free.
    if (pixelSize == 0 || pixelSize > 0x7FFFFFFFu || texture.buffer == nullptr)
    {
        ReportProceduralError(0, "Error while writing compressed cache data");
        return false;
    }
    const Lz4Compressor compressor;
    const uint32_t bound = compressor.GetMaxCompressedSize(static_cast<uint32_t>(pixelSize));
    // Header and compressed data share one block so that the file goes out in a single write. The
    // compressor fills the part after the header's room first, because the header needs the
    // compressed size.
    auto* block = static_cast<uint8_t*>(
        NewWithLabel(kProceduralCacheHeaderSize + bound, kMemDefault, 16, "", __LINE__));
    if (block == nullptr)
    {
        ReportProceduralError(0, "Could not allocate %d bytes for cache data compression",
                              static_cast<int>(bound));
        return false;
    }
    bool written = false;
    // Holds the capacity behind the header's room on the way in and the number of bytes used on
    // the way out.
    uint32_t compressedSize = bound;
    if (!compressor.Compress(texture.buffer, static_cast<uint32_t>(pixelSize),
                             block + kProceduralCacheHeaderSize, compressedSize, 0))
        ReportProceduralError(0, "LZ4 compression failure during cache data compression");
    else if (compressedSize == 0)
        ReportProceduralError(0, "Error while writing compressed cache data");
    else if (cache.FreeSpace(static_cast<uint64_t>(compressedSize) + kProceduralCacheHeaderSize))
    {
        // Reached only when the cache could make room. Otherwise nothing is written and false is
        // returned without a message.
        const CacheFileHeader header{kProceduralCacheMagic, texture.description, compressedSize,
                                     static_cast<uint32_t>(pixelSize)};
        std::memcpy(block, &header, sizeof(header));
        written = WriteBytesToFile(block, kProceduralCacheHeaderSize + compressedSize, path.c_str());
        if (!written)
            ReportProceduralError(0, "Error while writing compressed cache data");
        // Caches are not the player's data: kept out of device backups
        // (a file system without the attribute simply refuses).
        SetFileFlags(path.c_str(), kExcludeFromBackup, kExcludeFromBackup);
    }
    FreeWithLabel(block, kMemDefault);
    return written;
}
} // namespace

// Joins the hash's 16 bytes as decimal numbers without padding or separators: bytes 10, 0, 255
// give "100255". Another spelling would no longer find the folders already on disk.
std::string GetProceduralCacheFolder(Cache& cache, const ProceduralMaterialData& data)
{
    uint8_t bytes[16];
    std::memcpy(bytes, data.hash.u64, sizeof(bytes));
    std::string name;
    for (uint8_t byte : bytes)
        name += std::to_string(static_cast<unsigned>(byte));
    return cache.GetPath(name, true);
}

std::string GetCacheFileName(const SubstanceTextureOutput& output)
{
    char name[32];
    // The longest name has ten digits, ".cache" and the final null, 17 characters in all.
    std::snprintf(name, sizeof(name), "%u.cache", output.graphOutputIdentifier);
    return name;
}

// A failing file does not stop the loop, so a false return can still come with some outputs in
// results and loaded. The early returns leave both untouched. The set is added to and never
// cleared here.
bool LoadProceduralOutputsFromCache(Cache& cache, const ProceduralMaterialData& data,
                                    const ProceduralPixelAllocator& allocator, ProceduralResultMap& results,
                                    std::set<uint32_t>& loaded)
{
    // The folder depends on the hash alone, which setting an input leaves as it is, so after a
    // change the files would show the old values.
    if (!IsCached(data) || data.Has(kProceduralInputChangedCached))
        return false;
    const std::string folder = GetProceduralCacheFolder(cache, data);
    int64_t time = 0;
    std::vector<std::string> files;
    if (folder.empty() || !ReadCacheEntryInfo(folder, time, &files) || files.empty())
        return false;
    ProceduralResultMap built;
    bool everything = true;
    for (const SubstanceTextureOutput& output : data.outputs)
    {
        // An output without a texture is skipped and does not count as missing.
        if (output.textureInstanceID == 0)
            continue;
        const std::string name = GetCacheFileName(output);
        const std::string path = folder + "/" + name;
        GeneratedTexture result;
        if (ReadCacheFile(path, allocator, result))
        {
            built[output.textureInstanceID] = result;
            loaded.insert(output.graphOutputIdentifier);
            continue;
        }
        // With the file gone, the next store does not mistake it for a good one and writes it
        // afresh.
        DeleteFileOrDirectoryRecursive(path.c_str());
        Forget(files, name);
        everything = false;
    }
    results = std::move(built);
    if (files.empty())
    {
        DeleteFileOrDirectoryRecursive(folder.c_str());
        return false;
    }
    const int64_t now = Cache::Now();
    WriteCacheEntryInfo(folder, files, now);
    cache.TouchEntry(folder, now);
    return everything;
}

// Writes the new results, then the listing, then the index entry. The material is marked as stored
// only at the end, so a run that leaves no files behind can be tried again.
void StoreProceduralOutputsToCache(Cache& cache, ProceduralMaterialData& data,
                                   const ProceduralResultMap& results, const std::set<uint32_t>& loaded)
{
    if (!IsCached(data) || data.Has(kProceduralNeverCache) || data.Has(kProceduralInputChangedCached))
        return;
    const std::string folder = GetProceduralCacheFolder(cache, data);
    if (folder.empty())
        return;
    int64_t time = 0;
    std::vector<std::string> files;
    // Remembers whether the folder had a readable listing before this call, which decides below
    // between touching its index entry and adding one.
    const bool listed = ReadCacheEntryInfo(folder, time, &files);
    // Making room evicts the oldest folders: never the one being written.
    cache.MarkInUse(folder);
    for (const auto& [textureInstanceID, texture] : results)
    {
        const SubstanceTextureOutput* output = OutputOfTexture(data, textureInstanceID);
        if (output == nullptr || loaded.count(output->graphOutputIdentifier) != 0)
            continue;
        const std::string name = GetCacheFileName(*output);
        const std::string path = folder + "/" + name;
        if (WriteCacheFile(cache, path, *output, texture))
        {
            // A rewritten file is already in the list, and its name must not appear twice.
            if (std::find(files.begin(), files.end(), name) == files.end())
                files.push_back(name);
        }
        else
        {
            DeleteFileOrDirectoryRecursive(path.c_str());
            Forget(files, name);
        }
    }
    // Balances MarkInUse above; the loop between them has no return, so the mark cannot stay
    // behind.
    cache.Release(folder);
    if (files.empty())
    {
        DeleteFileOrDirectoryRecursive(folder.c_str());
        return;
    }
    const int64_t now = Cache::Now();
    WriteCacheEntryInfo(folder, files, now);
    if (listed)
        cache.TouchEntry(folder, now);
    else
        cache.AddEntry(folder, Cache::GetFolderSize(folder));
    data.flags |= kProceduralNeverCache;
}
