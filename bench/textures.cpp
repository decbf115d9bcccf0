// Texture loading and mip building: a 1024x1024 RGBA32 Texture2D read from a
// memory stream against allocating and copying its 4 MiB, and the engine's
// CreateMipMap against a plain 2x2 box-filter loop.

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int kSide = 1024;

struct LoadSetup
{
    dynamic_array<uint8_t> stream;
    Texture2D* texture = nullptr;

    LoadSetup()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
        Texture::InitializeClass();
        Texture2D* source = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->InitTexture(kSide, kSide, kTexFormatRGBA32, 0);
        WriteObjectToVector(*source, stream);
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
        transfer.GetCachedReader().InitRead(provider, 0, setup.stream.size());
        setup.texture->Transfer(transfer);
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(setup.texture->GetSharedTextureData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(Load4MiBOurs)->Name("Load4MiB/ours");

void Load4MiBBaseline(benchmark::State& state)
{
    LoadSetup& setup = Setup();
    const size_t bytes = size_t(kSide) * kSide * 4;
    const uint8_t* pixels = setup.stream.data() + setup.stream.size() - 12 - bytes;
    for (auto _ : state)
    {
        void* copy = std::malloc(bytes);
        memcpy(copy, pixels, bytes);
        benchmark::DoNotOptimize(copy);
        std::free(copy);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(Load4MiBBaseline)->Name("Load4MiB/baseline");

std::vector<uint8_t> MakeChain()
{
    std::vector<uint8_t> chain(CalculateFullMipMapsSize(kSide, kSide, kTexFormatRGBA32));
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
        for (int side = kSide; side > 1; side /= 2)
        {
            const int next = side / 2;
            uint8_t* out = level + size_t(side) * side * 4;
            for (int y = 0; y < next; ++y)
                for (int x = 0; x < next; ++x)
                    for (int c = 0; c < 4; ++c)
                    {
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
} // namespace
