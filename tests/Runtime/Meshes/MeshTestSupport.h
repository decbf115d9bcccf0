/*
 * Builds meshes for the mesh tests and hands their contents back as plain vectors. MeshFixture
 * registers the camera and mesh classes, makes meshes with positions only or with several channels
 * and two sub-meshes, and turns objects into bytes and back. MeshDeviceFixture adds a graphics
 * device that stays installed from SetUp to TearDown, so a test can look at what a mesh sent to
 * it. ChannelValues copies one vertex channel out for comparison.
 */
#pragma once

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <vector>

// The object tables with the meshes library's classes.
class MeshFixture : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterCameraClasses();
        RegisterMeshClasses();
    }

    // A readable mesh of `count` vertices along x (positions only).
    Mesh* MakeLineOfVertices(uint32_t count)
    {
        Mesh* mesh = Make<Mesh>();
        std::vector<Vector3f> positions;
        // Vertex 3 is (3, 0, -3) and vertex 5 is (5, 2, 0): y repeats after 3 and z after 5, so
        // from the fourth vertex on the points leave a straight line.
        for (uint32_t i = 0; i < count; ++i)
            positions.emplace_back(static_cast<float>(i), static_cast<float>(i % 3),
                                   -static_cast<float>(i % 5));
        mesh->SetVertices(positions.data(), count);
        return mesh;
    }

    // Four vertices with every kind of channel, a triangle sub-mesh and a strip sub-mesh.
    Mesh* MakeRichMesh()
    {
        Mesh* mesh = MakeLineOfVertices(4);
        const Vector3f normals[4] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0.6f, 0.8f, 0}};
        const Vector4f tangents[4] = {{1, 0, 0, 1}, {0, 0, 1, -1}, {0, 1, 0, 1}, {0.8f, -0.6f, 0, -1}};
        const float uv[8] = {0, 0, 1, 0, 1, 1, 0.25f, 0.75f};
        const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}};
        mesh->SetNormals(normals, 4);
        mesh->SetTangents(tangents, 4);
        mesh->SetUV(0, uv, 2, 4);
        mesh->SetColors32(colors, 4);
        mesh->SetSubMeshCount(2, false);
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        // The repeated 2 makes two of the strip's three triangles degenerate; only 0, 1, 2 has an
        // area.
        const uint16_t strip[5] = {0, 1, 2, 2, 3};
        mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        mesh->SetIndices(strip, 5, 1, kPrimitiveTriangleStrip, kMeshIndicesAre16Bit);
        mesh->RecalculateBounds(false);
        return mesh;
    }

    static std::vector<uint8_t> Written(Object& object, TransferInstructionFlags flags = 0)
    {
        // The temporary array lives only for this call, so the bytes are copied into a vector the
        // test can keep.
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        WriteObjectToVector(object, bytes, flags);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    static void Read(Object& object, const std::vector<uint8_t>& bytes, TransferInstructionFlags flags = 0)
    {
        dynamic_array<uint8_t> stored(kMemTempAlloc);
        stored.assign(bytes.begin(), bytes.end());
        ReadObjectFromVector(object, stored, flags);
    }
};

// The mesh fixture with a recording device of the given kind installed.
template <class Device>
class MeshDeviceFixture : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The base tears down while the device is still installed, so buffers released by objects
        // destroyed there still reach it.
        MeshFixture::TearDown();
        SetGfxDevice(nullptr);
    }

    // Declared before the device, so it is constructed first and destroyed last.
    ScopedGraphicsCaps caps;
    Device device;
};

// T must match the channel's stored format, since sizeof(T) bytes are copied for each vertex.
template <class T>
std::vector<T> ChannelValues(const Mesh& mesh, int channel)
{
    const VertexData& vertices = mesh.GetVertexData();
    std::vector<T> values(vertices.GetVertexCount());
    for (uint32_t v = 0; v < values.size(); ++v)
        memcpy(&values[v], vertices.ChannelData(channel, v), sizeof(T));
    return values;
}
