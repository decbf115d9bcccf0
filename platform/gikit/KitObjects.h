#pragma once

// Stands in for the realtime-GI kit's precomputed objects and their stream
// readers. Each object is a chunk: magic, version, a fixed header whose first
// 16 bytes are the object's identifier, then its data blocks in a fixed order,
// each stored as two 16-bit tags, a signed 32-bit length and that many bytes. A
// reader keeps the blocks the section selection asks for and passes over the
// others; kept block contents sit in 16-byte aligned kit memory, a length of 0
// or less keeps an empty block. Claimed lengths are never trusted: contents are
// read in steps, so memory grows only with the bytes that actually arrive.
//
// Block contents (little-endian; the kit's own layout, written by the
// precomputation that produces these files):
//   InputWorkspace   header: id. Block 0: clusters of 32 bytes (position xyz,
//                    normal xyz, area, reserved). Blocks 1 to 4: reserved.
//   RadSystemCore    header: id, output width, output height, cluster count
//                    (int32 each). Block 0: texel-to-cluster map, one uint32
//                    per output texel, rows bottom-up (kNoCluster: none).
//                    Blocks 1 to 3: reserved.
//   RadProbeSetCore  header: id, probe count (int32). Block 0: weights of 16
//                    bytes (probe index, system index, cluster index, weight).
//                    Block 2: the systems' ids, 16 bytes each, indexed by the
//                    weights' system index. Blocks 1, 3 to 5: reserved.
//   ClusterAlbedoWorkspaceMaterialData
//                    header: id. Block 1: albedo-texture width and height
//                    (int32), then one uint32 cluster per texel (kNoCluster:
//                    none). Block 2: each cluster's material-instance id, 16
//                    bytes. Block 0: reserved.

#include "platform/gikit/GeoGuid.h"
#include "platform/gikit/GeoStream.h"

#include <cstdint>

namespace gikit
{
constexpr uint32_t kChunkMagic = 0xAD105174;
constexpr uint32_t kNoCluster = 0xFFFFFFFFu;
// Every section: what a host passes to keep every block.
constexpr uint32_t kAllSections = 0xFFFFFFFFu;

struct DataBlock
{
    void* data = nullptr;
    int32_t length = 0;
    uint16_t tag = 0;
    uint16_t secondTag = 0;
};

template <int HeaderBytes, int BlockCount>
struct ChunkObject
{
    static constexpr int kHeaderBytes = HeaderBytes;
    static constexpr int kBlockCount = BlockCount;

    alignas(16) uint8_t header[HeaderBytes] = {};
    DataBlock blocks[BlockCount];

    GeoGuid Id() const { return GeoGuid::FromBytes(header); }
    int32_t HeaderWord(int index) const;
};

struct InputWorkspace : ChunkObject<16, 5>
{
    static constexpr uint32_t kVersion = 16;
    static constexpr const char* kName = "InputWorkspace";
    // Section of each block position; 0: kept whatever the selection.
    static constexpr uint32_t kSections[5] = {1, 2, 4, 8, 16};
};

struct RadSystemCore : ChunkObject<48, 4>
{
    static constexpr uint32_t kVersion = 36;
    static constexpr const char* kName = "RadSystemCore";
    static constexpr uint32_t kSections[4] = {0, 2, 4, 8};
};

struct RadProbeSetCore : ChunkObject<128, 6>
{
    static constexpr uint32_t kVersion = 29;
    static constexpr const char* kName = "RadProbeSetCore";
    static constexpr uint32_t kSections[6] = {0, 256, 1, 2, 4, 8};
};

struct ClusterAlbedoWorkspaceMaterialData : ChunkObject<16, 3>
{
    static constexpr uint32_t kVersion = 11;
    static constexpr const char* kName = "ClusterAlbedoWorkspaceMaterialData";
    static constexpr uint32_t kSections[3] = {2, 0, 1};
};

// Each answers the object, or null when the magic or version is not the
// kind's, the stream fails or memory runs out.
InputWorkspace* ReadInputWorkspace(IGeoStream& stream, uint32_t sections);
RadSystemCore* ReadRadSystemCore(IGeoStream& stream, uint32_t sections);
RadProbeSetCore* ReadRadProbeSetCore(IGeoStream& stream, uint32_t sections);
ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(IGeoStream& stream,
                                                                           uint32_t sections);

// Frees each block's contents, then the object. Null is ignored.
template <class Object>
void ReleaseObject(Object* object);

// Reads `length` bytes into new 16-byte aligned kit memory, growing the block
// as bytes arrive; null (and nothing kept) when fewer arrive. A length of 0
// answers null and reads nothing.
void* ReadBoundedBlock(IGeoStream& stream, uint64_t length, const char* label);

// The shapes the solver reads out of the objects; each answers 0 for a block
// that is missing or too short for what the header claims.
struct Cluster
{
    float position[3];
    float normal[3];
    float area;
    uint32_t reserved;
};
static_assert(sizeof(Cluster) == 32);

struct ProbeWeight
{
    uint32_t probe;
    uint32_t system;
    uint32_t cluster;
    float weight;
};
static_assert(sizeof(ProbeWeight) == 16);

int ClusterCount(const InputWorkspace& workspace);
const Cluster* Clusters(const InputWorkspace& workspace);
// Output width and height; false when the header's sizes are not positive
// or the texel map does not cover them.
bool OutputSize(const RadSystemCore& core, int& width, int& height);
const uint32_t* TexelClusterMap(const RadSystemCore& core);
int CoreClusterCount(const RadSystemCore& core);
} // namespace gikit
