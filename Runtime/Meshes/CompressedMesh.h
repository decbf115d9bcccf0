#pragma once

#include "Runtime/Meshes/PackedBitVector.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

class Mesh;

// The stored forms of a packed vector: floats carry their range and start,
// integers do not. Both are "PackedBitVector" in type trees.
struct PackedFloatVector : PackedBitVector
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_NumItems);
        TRANSFER(m_Range);
        TRANSFER(m_Start);
        TRANSFER(m_Data);
        transfer.Align();
        TRANSFER(m_BitSize);
        transfer.Align();
    }
};

struct PackedIntVector : PackedBitVector
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_NumItems);
        TRANSFER(m_Data);
        transfer.Align();
        TRANSFER(m_BitSize);
        transfer.Align();
    }
};

// Bits per value of one compression level (Mesh::GetMeshCompression 1 to 3).
struct MeshCompressionBits
{
    int positions;
    int normals; // and tangents
    int texCoords;
    int colors;
};
// Levels above 3 compress as level 3.
MeshCompressionBits GetMeshCompressionBits(uint8_t level);

// A mesh's vertices, indices and skin quantised into bit-packed streams.
struct CompressedMesh
{
    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedFloatVector m_FloatColors;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    uint32_t m_UVInfo = 0;

    void Compress(const Mesh& mesh, const MeshCompressionBits& bits);
    // Replaces the mesh's vertices, indices and skin. Streams that do not
    // hold together (lengths, bit sizes, bytes) are refused with "Corrupt
    // compressed mesh" and leave the mesh as it was.
    bool Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Vertices);
        TRANSFER(m_UV);
        TRANSFER(m_Normals);
        TRANSFER(m_Tangents);
        TRANSFER(m_Weights);
        TRANSFER(m_NormalSigns);
        TRANSFER(m_TangentSigns);
        TRANSFER(m_FloatColors);
        TRANSFER(m_BoneIndices);
        TRANSFER(m_Triangles);
        TRANSFER(m_UVInfo);
    }
};
