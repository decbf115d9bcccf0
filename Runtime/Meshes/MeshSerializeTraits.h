/*
 * Describes, field by field, how bounds, sub-meshes, bone influences, channel records and vertex
 * data pass through a transfer object, with one template serving both reading and writing.
 * Sub-meshes nest the bounds, and vertex data nests the channel records. The plain records map
 * straight onto their members. Vertex data goes through local copies instead, because a read has
 * to upgrade the channel records and compute a layout before the bytes can be placed.
 */
#pragma once

// The stored forms of a mesh's nested records. Field names, order and type
// names are the file format.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

#include <cstring>
#include <type_traits>
#include <vector>

// Vector nodes inside geometry records carry this flag.
constexpr TransferMetaFlags kMetaVectorNode = 0x200000;

template <>
struct SerializeTraits<AABB> : SerializeTraitsForValueType<AABB>
{
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    static void Transfer(AABB& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Center, "m_Center", kMetaVectorNode);
        transfer.Transfer(data.m_Extent, "m_Extent", kMetaVectorNode);
    }
};

// The baseVertex member has no stored field; Mesh::ValidateLoadedGeometry sets it to 0 after a
// read.
template <>
struct SerializeTraits<SubMesh> : SerializeTraitsForValueType<SubMesh>
{
    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    static void Transfer(SubMesh& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.firstByte, "firstByte");
        transfer.Transfer(data.indexCount, "indexCount");
        transfer.Transfer(data.topology, "topology");
        transfer.Transfer(data.firstVertex, "firstVertex");
        transfer.Transfer(data.vertexCount, "vertexCount");
        transfer.Transfer(data.localAABB, "localAABB");
        // Compiled for the safe reader alone, so no other transfer passes isTriStrip. It comes
        // after topology has been transferred, so a value found here replaces that one.
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            // The first version said strip or list in a word of its own.
            if (transfer.IsStoredVersionAtMost(1))
            {
                uint32_t isTriStrip = 0;
                transfer.Transfer(isTriStrip, "isTriStrip");
                // Without this test a missing field would leave isTriStrip at 0 and force the
                // topology to kPrimitiveTriangles. A stored 1 gives kPrimitiveTriangleStrip.
                if (transfer.DidReadLastField())
                    data.topology = isTriStrip != 0 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
            }
        }
    }
};

template <>
struct SerializeTraits<BoneInfluence> : SerializeTraitsForValueType<BoneInfluence>
{
    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction>
    static void Transfer(BoneInfluence& data, TransferFunction& transfer)
    {
        // Each array element is a named field of its own, and all four weights come before the
        // four bone indices, so the stored order is not weight and index in pairs.
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(data.weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(data.boneIndex[i], kBones[i]);
    }
};

template <>
struct SerializeTraits<ChannelInfo> : SerializeTraitsForValueType<ChannelInfo>
{
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction>
    static void Transfer(ChannelInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.stream, "stream");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.format, "format");
        transfer.Transfer(data.dimension, "dimension");
    }
};

// The channel records as stored (none, six or eight of them) turned into the
// eight of today's layout and the channel mask. False for another count.
bool UpgradeStoredChannels(const std::vector<ChannelInfo>& stored,
                           ChannelInfo (&channels)[kShaderChannelCount], uint32_t& channelMask);
// Lays out the vertices for the records (invalid ones dropped) or, without
// any, for the mask in one stream with the default formats.
void LayOutStoredVertexData(VertexData& data, uint32_t vertexCount, uint32_t channelMask,
                            const ChannelInfo (&channels)[kShaderChannelCount]);

template <>
struct SerializeTraits<VertexData> : SerializeTraitsForValueType<VertexData>
{
    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction>
    static void Transfer(VertexData& data, TransferFunction& transfer)
    {
        // The locals start from the live object, which is what a write stores; a read overwrites
        // them and touches the object only when the layout is computed.
        uint32_t channelMask = data.GetChannelMask();
        uint32_t vertexCount = data.GetVertexCount();
        std::vector<ChannelInfo> records(std::begin(data.GetChannels()), std::end(data.GetChannels()));
        // Without allocated data the size is written as 0, whatever GetDataSize() reports.
        uint32_t byteCount = data.GetDataPtr() != nullptr ? data.GetDataSize() : 0;
        transfer.Transfer(channelMask, "m_CurrentChannels", kMetaInternalNode);
        transfer.Transfer(vertexCount, "m_VertexCount", kMetaInternalNode);
        transfer.Transfer(records, "m_Channels", kMetaInternalNode);
        if constexpr (TransferFunction::IsReading())
        {
            ChannelInfo channels[kShaderChannelCount] = {};
            // On failure the channels have been reset to empty records, and a mask of 0 then gives
            // a layout without channels. The read still goes on, so the vertex bytes are consumed
            // and the fields after them stay in step.
            if (!UpgradeStoredChannels(records, channels, channelMask))
            {
                ReportLogMessage("Unknown shader channel count", 0, "", __LINE__, kLogModeError);
                channelMask = 0;
            }
            // The layout comes first because AllocateData below provides the memory for an object
            // whose count and channels are already set.
            LayOutStoredVertexData(data, vertexCount, channelMask, channels);
            byteCount = 0;
            transfer.TransferTypelessData("m_DataSize", byteCount, kMetaInternalNode);
            // The allocation follows the stored byte count, not the size the layout implies, so a
            // disagreement between the two is left for the geometry validation to find.
            transfer.TransferTypelessDataData(byteCount, data.AllocateData(byteCount));
        }
        else
        {
            // Same two calls in the same order as the read branch: first the size, then that many
            // bytes.
            transfer.TransferTypelessData("m_DataSize", byteCount, kMetaInternalNode);
            transfer.TransferTypelessDataData(byteCount, data.GetDataPtr());
        }
    }
};
