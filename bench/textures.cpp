// Texture loading and mip building: a 1024x1024 RGBA32 Texture2D read from a
// memory stream against allocating and copying its 4 MiB, the engine's
// CreateMipMap against a plain 2x2 box-filter loop, and eight 512x512
// procedural outputs with full mips loaded from the disk cache against
// reading and LZ4-decoding the same files by plain calls.

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/Procedural/ProceduralCache.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureFormatInfo.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <benchmark/benchmark.h>
#include <lz4.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Holds three pairs of benchmarks, each setting an engine path beside a plain loop that yields the
// same kind of data. The load pair shares one serialized texture through Setup, and the procedural
// pair shares one on-disk cache through ProceduralCacheSetup. Both fixtures are built on first use
// and kept until the program exits, while the mip pair builds its own buffer per run. Setup work
// therefore stays outside the timed loops as long as the accessors are called before them.
constexpr int kSide = 1024;

struct LoadSetup
{
    dynamic_array<uint8_t> stream;
    Texture2D* texture = nullptr;

    LoadSetup()
    {
        // The order matters: tables first, then the classes, then the matrix over them, then the
        // texture class set-up, and only then are objects produced.
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
        Texture::InitializeClass();
        Texture2D* source = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->InitTexture(kSide, kSide, kTexFormatRGBA32, 0);
        WriteObjectToVector(*source, stream);
        // A second, separate texture receives the loads, and every iteration reads into this same
        // object.
        texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};

LoadSetup& Setup()
{
    static LoadSetup setup;
    return setup;
}

void Load4MiBOurs(benchmark::State& state)
{
    LoadSetup& setup = Setup();
    for (auto _ : state)
    {
        // The stream as one memory block, as a file mapped into memory reads.
        uint8_t* blocks[1] = {setup.stream.data()};
        MemoryCacherReadBlocks provider(blocks, setup.stream.size(), setup.stream.size());
        StreamReadTransfer transfer(kNoTransferInstructionFlags, setup.texture->GetMemoryLabel());
        // The cached reader has to be given its provider and range before Transfer pulls from it,
        // and it is ended before the provider goes out of scope.
        transfer.GetCachedReader().InitRead(provider, 0, setup.stream.size());
        setup.texture->Transfer(transfer);
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(setup.texture->GetSharedTextureData());
    }
    // Counts the 4,194,304 pixel bytes only, not the other fields in the stream, so the rate
    // compares directly with the baseline.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(Load4MiBOurs)->Name("Load4MiB/ours");

void Load4MiBBaseline(benchmark::State& state)
{
    LoadSetup& setup = Setup();
    const size_t bytes = size_t(kSide) * kSide * 4;
    // Finds the pixels from the end of the stream, so the length of the fields before them does
    // not matter. It relies on exactly 12 bytes following the pixels; a change to what the texture
    // writes there must be matched here.
    const uint8_t* pixels = setup.stream.data() + setup.stream.size() - 12 - bytes;
    for (auto _ : state)
    {
        void* copy = std::malloc(bytes);
        memcpy(copy, pixels, bytes);
        // Keeps the pointer in use, as otherwise the compiler could remove an allocation and copy
        // that nobody reads.
        benchmark::DoNotOptimize(copy);
        std::free(copy);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(Load4MiBBaseline)->Name("Load4MiB/baseline");

std::vector<uint8_t> MakeChain()
{
    std::vector<uint8_t> chain(CalculateFullMipMapsSize(kSide, kSide, kTexFormatRGBA32));
    // Fills the largest level only; the rest of the chain starts at zero. A row is 4096 bytes, and
    // i * 31 alone repeats in every row, so i >> 12, the row number, is added to make neighbouring
    // rows differ.
    for (size_t i = 0; i < size_t(kSide) * kSide * 4; ++i)
        chain[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
    return chain;
}

void MipChainOurs(benchmark::State& state)
{
    std::vector<uint8_t> chain = MakeChain();
    for (auto _ : state)
    {
        CreateMipMap(chain.data(), kSide, kSide, 1, kTexFormatRGBA32);
        benchmark::DoNotOptimize(chain.data());
    }
}
BENCHMARK(MipChainOurs)->Name("MipChain/ours");

void MipChainBaseline(benchmark::State& state)
{
    std::vector<uint8_t> chain = MakeChain();
    for (auto _ : state)
    {
        uint8_t* level = chain.data();
        // Goes from the largest level down, because each level is computed from the one just
        // written: 1024 gives 512, and the last pass turns 2 into 1.
        for (int side = kSide; side > 1; side /= 2)
        {
            const int next = side / 2;
            // Levels lie back to back, so the next one starts right after the side * side * 4
            // bytes of this one; the first output begins at 4,194,304.
            uint8_t* out = level + size_t(side) * side * 4;
            for (int y = 0; y < next; ++y)
                for (int x = 0; x < next; ++x)
                    for (int c = 0; c < 4; ++c)
                    {
                        // a points at the upper row of the 2x2 block and b at the row below; index
                        // 4 is the same channel one pixel to the right.
                        const uint8_t* a = level + ((2 * y) * side + 2 * x) * 4 + c;
                        const uint8_t* b = a + side * 4;
                        out[(y * next + x) * 4 + c] =
                            static_cast<uint8_t>((a[0] + a[4] + b[0] + b[4] + 2) >> 2);
                    }
            level = out;
        }
        benchmark::DoNotOptimize(chain.data());
    }
}
BENCHMARK(MipChainBaseline)->Name("MipChain/baseline");

constexpr int kOutputSide = 512;
constexpr int kOutputCount = 8;

void* AllocatePixels(size_t size, size_t alignment)
{
    // Rounds the size up to a multiple of the alignment, as aligned_alloc may demand: 1000 bytes
    // at 16 become 1008. The memory is released with std::free.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// Eight outputs stored once into a cache of their own.
struct CacheSetup
{
    std::string root;
    Cache* cache = nullptr;
    ProceduralMaterialData data;
    std::vector<std::string> files;
    uint32_t pixelSize = 0;

    CacheSetup()
    {
        CreateFileSystem();
        root = (std::filesystem::temp_directory_path() / "orvex-bench-procedural-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in the string itself, so root then holds the
        // real directory name. Without a directory there is nothing to measure, hence the abort.
        if (mkdtemp(root.data()) == nullptr)
            std::abort();
        cache = new Cache(root, "Shared");
        cache->Open();
        // The index has to be ready before outputs are stored or loaded.
        cache->WaitForIndex();
        data.loadingBehavior = kProceduralLoadCached;
        data.hash.u64[0] = 0x1234;
        // Size of one output with all its mips: 512x512 down to 1x1 at 4 bytes per pixel is
        // 1,398,100 bytes.
        pixelSize = static_cast<uint32_t>(CalculateMipMapsSize(
            kOutputSide, kOutputSide, kTexFormatRGBA32, CalculateMipCount(kOutputSide, kOutputSide, 1)));
        // Owns the pixels while results points into them with raw pointers, so it has to live
        // until the store call below has returned.
        std::vector<std::vector<uint8_t>> pixels(kOutputCount);
        ProceduralResultMap results;
        for (int i = 0; i < kOutputCount; ++i)
        {
            SubstanceTextureOutput output;
            output.textureInstanceID = i + 1;
            output.graphOutputIdentifier = static_cast<uint32_t>(10 + i);
            data.outputs.push_back(output);
            // Tiles with grain: about as compressible as generated pictures.
            pixels[i].resize(pixelSize);
            // A different seed per output, so that the eight files do not hold the same bytes.
            uint32_t noise = 12345u + static_cast<uint32_t>(i);
            for (size_t b = 0; b < pixels[i].size(); ++b)
            {
                noise = noise * 1664525u + 1013904223u;
                // The first term is bit 14 of the position, so it flips between 0 and 64 every
                // 16,384 bytes, which is eight rows of the largest level. The noise adds 0 to 15,
                // so values stay within 0 to 79.
                pixels[i][b] = static_cast<uint8_t>(((b >> 8) & 0x40) + ((noise >> 24) & 0x0F));
            }
            GeneratedTexture result;
            result.description.width = kOutputSide;
            result.description.height = kOutputSide;
            result.buffer = pixels[i].data();
            results[output.textureInstanceID] = result;
            // Records where the cache puts this output, so the baseline can open the very same
            // file.
            files.push_back(GetProceduralCacheFolder(*cache, data) + "/" + GetCacheFileName(output));
        }
        StoreProceduralOutputsToCache(*cache, data, results, {});
    }

    ~CacheSetup()
    {
        // The cache goes before its directory is removed. The error code overload keeps a failed
        // removal from throwing out of a destructor.
        delete cache;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

CacheSetup& ProceduralCacheSetup()
{
    static CacheSetup setup;
    return setup;
}

void ProceduralCacheOurs(benchmark::State& state)
{
    CacheSetup& setup = ProceduralCacheSetup();
    // The two functions belong together: what AllocatePixels returns must be given back with
    // std::free, as the loop below does.
    const ProceduralPixelAllocator allocator{&AllocatePixels, &std::free};
    for (auto _ : state)
    {
        ProceduralResultMap results;
        std::set<uint32_t> loaded;
        if (!LoadProceduralOutputsFromCache(*setup.cache, setup.data, allocator, results, loaded))
            state.SkipWithError("the cache did not load");
        for (auto& [texture, result] : results)
        {
            benchmark::DoNotOptimize(result.buffer);
            // The loaded buffers belong to the caller; the map does not free them, so without this
            // each iteration would leak about 11 MB.
            std::free(result.buffer);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kOutputCount * setup.pixelSize);
}
BENCHMARK(ProceduralCacheOurs)->Name("ProceduralCache/ours")->Unit(benchmark::kMillisecond);

void ProceduralCacheBaseline(benchmark::State& state)
{
    CacheSetup& setup = ProceduralCacheSetup();
    for (auto _ : state)
    {
        for (const std::string& path : setup.files)
        {
            FILE* file = std::fopen(path.c_str(), "rb");
            std::fseek(file, 0, SEEK_END);
            const long size = std::ftell(file);
            std::fseek(file, 0, SEEK_SET);
            std::vector<char> bytes(static_cast<size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
                state.SkipWithError("short read");
            std::fclose(file);
            void* pixels = AllocatePixels(setup.pixelSize, 16);
            // The compressed block starts 20 bytes into the file, so this offset has to follow the
            // cache's file layout. The result is the decoded byte count, or negative for malformed
            // input, so only an exact match with pixelSize passes.
            const int decoded =
                LZ4_decompress_safe(bytes.data() + 20, static_cast<char*>(pixels),
                                    static_cast<int>(size - 20), static_cast<int>(setup.pixelSize));
            if (decoded != static_cast<int>(setup.pixelSize))
                state.SkipWithError("the file did not decode");
            benchmark::DoNotOptimize(pixels);
            std::free(pixels);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kOutputCount * setup.pixelSize);
}
BENCHMARK(ProceduralCacheBaseline)->Name("ProceduralCache/baseline")->Unit(benchmark::kMillisecond);
} // namespace
