// The CPU skin of one record: 10,000 vertices of position, normal and tangent
// blended by 4 bones each, by the vector kernel against the portable skin.
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// Runs two skinning kernels over identical input and reports vertices per second. A SkinRecord
// owns the matrices, influences and vertex buffers, and Streams wraps them in the descriptor that
// both kernels take. Each benchmark builds its own record before the loop, so only the kernel call
// is timed.
constexpr int kVertices = 10000;
constexpr int kBones = 32;
// Bytes per vertex: position at 0, normal at 12 and tangent at 24, which leaves 16 bytes for the
// tangent. It has to agree with the offsets set in Streams.
constexpr int kStride = 40;

struct SkinRecord
{
    SkinRecord()
    {
        // The fixed seed gives both benchmarks the same matrices, vertices and bone indices.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<int32_t> bone(0, kBones - 1);
        matrices.resize(kBones);
        for (Matrix4x4f& m : matrices)
            for (float& f : m.m_Data)
                f = value(random);
        // The size is in floats, not bytes: 10000 * 40 / 4 = 100,000.
        input.resize(kVertices * kStride / sizeof(float));
        for (float& f : input)
            f = value(random);
        output.resize(input.size());
        influences.resize(kVertices);
        // The weights add up to 1, and the indices stay within 0 to 31, the matrices that exist;
        // one vertex may draw the same bone twice.
        for (BoneInfluence& influence : influences)
            influence = BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {bone(random), bone(random), bone(random), bone(random)}};
    }
    // The result holds raw pointers into this record's vectors, so the record must outlive it and
    // the vectors must not be resized meanwhile.
    SkinStreams Streams()
    {
        SkinStreams streams;
        streams.matrices = matrices.data();
        streams.boneCount = kBones;
        streams.influences = influences.data();
        streams.bonesPerVertex = 4;
        streams.input = reinterpret_cast<const uint8_t*>(input.data());
        streams.output = reinterpret_cast<uint8_t*>(output.data());
        streams.stride = kStride;
        streams.vertexCount = kVertices;
        streams.hasNormals = true;
        streams.hasTangents = true;
        streams.normalOffset = 12;
        streams.tangentOffset = 24;
        return streams;
    }
    std::vector<Matrix4x4f> matrices;
    std::vector<float> input;
    std::vector<float> output;
    std::vector<BoneInfluence> influences;
};

void Skin4PNTOurs(benchmark::State& state)
{
    SkinRecord record;
    const SkinStreams streams = record.Streams();
    for (auto _ : state)
    {
        SkinVectorized(streams);
        // Nothing reads the skinned output, so these two calls make its writes count as observed
        // and keep the compiler from dropping them.
        benchmark::DoNotOptimize(record.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void Skin4PNTBaseline(benchmark::State& state)
{
    SkinRecord record;
    const SkinStreams streams = record.Streams();
    for (auto _ : state)
    {
        SkinPortable(streams);
        benchmark::DoNotOptimize(record.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
} // namespace

BENCHMARK(Skin4PNTOurs)->Name("Skin4PNT/ours");
BENCHMARK(Skin4PNTBaseline)->Name("Skin4PNT/baseline");
