// Reading a 60,000-vertex mesh (positions, normals, one texture coordinate
// set, colours and 120,000 triangle indices) from a memory stream, against
// copying the same bytes with memcpy.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Builds a mesh once, serializes it into a byte array and deletes it, then times reading those
// bytes back into another mesh. The baseline copies the same array with memcpy, a floor for moving
// that much data. Both cases go through GetStoredMesh(), whose first call also registers the
// classes that producing a mesh depends on.
constexpr uint32_t kVertexCount = 60000;

struct StoredMesh
{
    StoredMesh()
    {
        // The class tables and registrations come before the derivation matrix, and all of them
        // before the first Produce.
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        BuildClassDerivationMatrix();
        Mesh* mesh = Produce();
        std::vector<Vector3f> positions(kVertexCount);
        std::vector<Vector3f> normals(kVertexCount, Vector3f(0, 0, 1));
        std::vector<float> uv(2 * kVertexCount);
        std::vector<ColorRGBA32> colors(kVertexCount, ColorRGBA32(10, 20, 30, 255));
        for (uint32_t v = 0; v < kVertexCount; ++v)
        {
            // The vertices form a flat grid 300 wide and 200 high: vertex 301 lies at (1, 1, 0),
            // and the last, 59,999, at (299, 199, 0).
            positions[v] = Vector3f(static_cast<float>(v % 300), static_cast<float>(v / 300), 0);
            uv[2 * v] = positions[v].x / 300.0f;
            uv[2 * v + 1] = positions[v].y / 200.0f;
        }
        mesh->SetVertices(positions.data(), kVertexCount);
        mesh->SetNormals(normals.data(), kVertexCount);
        mesh->SetUV(0, uv.data(), 2, kVertexCount);
        mesh->SetColors32(colors.data(), kVertexCount);
        // The vertex count stays below 65,536, so the remainder fits 16 bits without loss.
        // Stepping by 7 scatters the references: index 8,572 gives 60,004, which wraps to vertex
        // 4.
        std::vector<uint16_t> indices(2 * kVertexCount);
        for (uint32_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint16_t>((i * 7) % kVertexCount);
        mesh->SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                         kMeshIndicesAre16Bit);
        // The bytes must be taken before the mesh is deleted; they are all that the benchmarks use
        // of it.
        WriteObjectToVector(*mesh, bytes);
        DeleteObjectUnderLock(mesh);
    }

    static Mesh* Produce()
    {
        return static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    }

    dynamic_array<uint8_t> bytes{kMemDefault};
};

StoredMesh& GetStoredMesh()
{
    static StoredMesh stored;
    return stored;
}

void MeshReadOurs(benchmark::State& state)
{
    // Must precede Produce, since the StoredMesh constructor sets up the object classes.
    const dynamic_array<uint8_t>& bytes = GetStoredMesh().bytes;
    Mesh* mesh = StoredMesh::Produce();
    for (auto _ : state)
    {
        // A new provider and transfer start each read at offset 0. The provider is declared first
        // so that it outlives the transfer reading from it.
        MemoryCacheReader provider(bytes);
        StreamReadTransfer transfer(0, kMemBaseObject);
        transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
        // The same mesh receives every read, which keeps its creation and deletion out of the
        // timing.
        mesh->Transfer(transfer);
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(mesh->GetVertexData().GetDataPtr());
    }
    DeleteObjectUnderLock(mesh);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void MeshReadBaseline(benchmark::State& state)
{
    const dynamic_array<uint8_t>& bytes = GetStoredMesh().bytes;
    // Allocated before the loop, so the baseline pays for the copy alone.
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state)
    {
        memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
} // namespace

BENCHMARK(MeshReadOurs)->Name("MeshRead/ours");
BENCHMARK(MeshReadBaseline)->Name("MeshRead/baseline");
