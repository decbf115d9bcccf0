#pragma once

// Writes the realtime-GI data files from small descriptions: the kit's object
// chunks (input workspace, system core, probe-set core, material data), the
// visibility blob, the "RTEX" directionality texture, the float grid and the
// probe positions. Every writer goes through a plain record of what lands in
// the file (KitChunk, IffChunk), so a test can make a file lie (another version,
// a claimed length or count that the bytes do not hold) or cut it short
// (Truncated).

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gitest
{
using Bytes = std::vector<uint8_t>;
using Id = std::array<uint8_t, 16>;

constexpr uint32_t kChunkMagic = 0xAD105174;
constexpr uint32_t kInputWorkspaceVersion = 16;
constexpr uint32_t kSystemCoreVersion = 36;
constexpr uint32_t kProbeSetCoreVersion = 29;
constexpr uint32_t kMaterialDataVersion = 11;
constexpr uint32_t kNoCluster = 0xFFFFFFFFu;

inline Id MakeId(uint8_t first, uint8_t last = 0)
{
    Id id{};
    id[0] = first;
    id[15] = last;
    return id;
}

template <class T>
void Append(Bytes& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

inline void AppendBytes(Bytes& out, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

inline Bytes Truncated(Bytes bytes, size_t keep)
{
    bytes.resize(keep < bytes.size() ? keep : bytes.size());
    return bytes;
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One kit object chunk as it lands in the file.
struct KitChunk
{
    struct Block
    {
        uint16_t tag = 0;
        uint16_t secondTag = 0;
        Bytes contents;
        // The length written in place of the contents' size.
        std::optional<int32_t> claimedLength;
    };

    uint32_t magic = kChunkMagic;
    uint32_t version = 0;
    Bytes header;
    std::vector<Block> blocks;

    Bytes Write() const
    {
        Bytes out;
        Append(out, magic);
        Append(out, version);
        AppendBytes(out, header.data(), header.size());
        for (const Block& block : blocks)
        {
            Append(out, block.tag);
            Append(out, block.secondTag);
            Append(out, block.claimedLength.value_or(static_cast<int32_t>(block.contents.size())));
            AppendBytes(out, block.contents.data(), block.contents.size());
        }
        return out;
    }
};

inline Bytes HeaderOf(const Id& id, size_t size, std::initializer_list<int32_t> words = {})
{
    Bytes header(id.begin(), id.end());
    for (int32_t word : words)
        Append(header, word);
    header.resize(size, 0);
    return header;
}

inline KitChunk::Block BlockOf(uint16_t tag, Bytes contents)
{
    KitChunk::Block block;
    block.tag = tag;
    block.secondTag = static_cast<uint16_t>(tag + 100);
    block.contents = std::move(contents);
    return block;
}

struct ClusterDescription
{
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 1, 0};
    float area = 1;
    Id instance{};
};

// One GI system: its clusters and which cluster each output texel shows
// (width x height entries, rows bottom-up; kNoCluster: none).
struct SystemDescription
{
    Id id{};
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ClusterDescription> clusters;
    std::vector<uint32_t> texelClusters;
};

inline KitChunk InputWorkspaceChunk(const SystemDescription& system)
{
    KitChunk chunk;
    chunk.version = kInputWorkspaceVersion;
    chunk.header = HeaderOf(system.id, 16);
    Bytes clusters;
    for (const ClusterDescription& cluster : system.clusters)
    {
        Append(clusters, cluster.position);
        Append(clusters, cluster.normal);
        Append(clusters, cluster.area);
        Append(clusters, uint32_t{0});
    }
    chunk.blocks.push_back(BlockOf(1, std::move(clusters)));
    for (uint16_t tag = 2; tag <= 5; ++tag)
        chunk.blocks.push_back(BlockOf(tag, Bytes{uint8_t(tag), 0, 0, 0}));
    return chunk;
}

inline Bytes TexelMapBytes(const SystemDescription& system)
{
    Bytes map;
    AppendBytes(map, system.texelClusters.data(), system.texelClusters.size() * 4);
    return map;
}

inline KitChunk SystemCoreChunk(const SystemDescription& system)
{
    KitChunk chunk;
    chunk.version = kSystemCoreVersion;
    chunk.header = HeaderOf(system.id, 48, {system.width, system.height, int32_t(system.clusters.size())});
    chunk.blocks.push_back(BlockOf(1, TexelMapBytes(system)));
    chunk.blocks.push_back(BlockOf(2, Bytes(8, 0x22)));
    chunk.blocks.push_back(BlockOf(3, Bytes(4, 0x33)));
    chunk.blocks.push_back(BlockOf(4, Bytes(12, 0x44)));
    return chunk;
}

inline KitChunk MaterialDataChunk(const SystemDescription& system)
{
    KitChunk chunk;
    chunk.version = kMaterialDataVersion;
    chunk.header = HeaderOf(system.id, 16);
    chunk.blocks.push_back(BlockOf(1, Bytes(8, 0x11)));
    Bytes map;
    Append(map, system.width);
    Append(map, system.height);
    AppendBytes(map, system.texelClusters.data(), system.texelClusters.size() * 4);
    chunk.blocks.push_back(BlockOf(2, std::move(map)));
    Bytes instances;
    for (const ClusterDescription& cluster : system.clusters)
        AppendBytes(instances, cluster.instance.data(), 16);
    chunk.blocks.push_back(BlockOf(3, std::move(instances)));
    return chunk;
}

struct ProbeWeightDescription
{
    uint32_t probe = 0;
    uint32_t system = 0; // index into ProbeSetDescription::systems
    uint32_t cluster = 0;
    float weight = 0;
};

struct ProbeSetDescription
{
    Id id{};
    std::vector<std::array<float, 4>> positions;
    std::vector<Id> systems;
    std::vector<ProbeWeightDescription> weights;
};

inline KitChunk ProbeSetCoreChunk(const ProbeSetDescription& probeSet)
{
    KitChunk chunk;
    chunk.version = kProbeSetCoreVersion;
    chunk.header = HeaderOf(probeSet.id, 128, {int32_t(probeSet.positions.size())});
    Bytes weights;
    for (const ProbeWeightDescription& weight : probeSet.weights)
    {
        Append(weights, weight.probe);
        Append(weights, weight.system);
        Append(weights, weight.cluster);
        Append(weights, weight.weight);
    }
    chunk.blocks.push_back(BlockOf(1, std::move(weights)));
    chunk.blocks.push_back(BlockOf(2, Bytes(4, 0x22)));
    Bytes systems;
    for (const Id& id : probeSet.systems)
        AppendBytes(systems, id.data(), 16);
    chunk.blocks.push_back(BlockOf(3, std::move(systems)));
    for (uint16_t tag = 4; tag <= 6; ++tag)
        chunk.blocks.push_back(BlockOf(tag, Bytes{uint8_t(tag)}));
    return chunk;
}

// "pos": a count, then 16-byte records. claimedCount lies about the count.
inline Bytes ProbePositionsFile(const std::vector<std::array<float, 4>>& positions,
                                std::optional<int32_t> claimedCount = {})
{
    Bytes out;
    Append(out, claimedCount.value_or(int32_t(positions.size())));
    for (const auto& position : positions)
        Append(out, position);
    return out;
}

// "vis": a length, then the bytes.
inline Bytes VisibilityFile(const Bytes& contents, std::optional<int32_t> claimedLength = {})
{
    Bytes out;
    Append(out, claimedLength.value_or(int32_t(contents.size())));
    AppendBytes(out, contents.data(), contents.size());
    return out;
}

// "ecm": width, height, then width x height 32-bit values.
inline Bytes FloatGridFile(int32_t width, int32_t height, const std::vector<float>& values)
{
    Bytes out;
    Append(out, width);
    Append(out, height);
    AppendBytes(out, values.data(), values.size() * 4);
    return out;
}

// One IFF chunk: code, length, payload (and the chunks nested in it).
struct IffChunk
{
    std::string code;
    Bytes payload;
    std::optional<uint32_t> claimedLength;

    void AppendTo(Bytes& out) const
    {
        AppendBytes(out, code.data(), 4);
        Append(out, claimedLength.value_or(uint32_t(payload.size())));
        AppendBytes(out, payload.data(), payload.size());
    }
};

inline IffChunk BodyChunk(int32_t width, int32_t height, const std::vector<uint32_t>& texels)
{
    IffChunk body{"BODY", {}, {}};
    Append(body.payload, width);
    Append(body.payload, height);
    Append(body.payload, uint32_t{7});
    Append(body.payload, uint32_t{9});
    AppendBytes(body.payload, texels.data(), texels.size() * 4);
    return body;
}

inline IffChunk VersionChunk(uint32_t version = 1)
{
    IffChunk chunk{"VERS", {}, {}};
    Append(chunk.payload, version);
    return chunk;
}

// "rgb": FORM of the given type around the chunks.
inline Bytes TextureFile(const std::vector<IffChunk>& chunks, const std::string& formType = "RTEX")
{
    IffChunk form{"FORM", {}, {}};
    AppendBytes(form.payload, formType.data(), 4);
    for (const IffChunk& chunk : chunks)
        chunk.AppendTo(form.payload);
    Bytes out;
    form.AppendTo(out);
    return out;
}

inline Bytes DirectionalityFile(int32_t width, int32_t height, const std::vector<uint32_t>& texels)
{
    return TextureFile({VersionChunk(), BodyChunk(width, height, texels)});
}

// A system of one output texel per cluster in a row: cluster i at (i, 0, 0)
// facing up, covering texel i.
inline SystemDescription RowSystem(const Id& id, int clusters)
{
    SystemDescription system;
    system.id = id;
    system.width = clusters;
    system.height = 1;
    for (int i = 0; i < clusters; ++i)
    {
        ClusterDescription cluster;
        cluster.position[0] = float(i);
        cluster.instance = MakeId(uint8_t(0xA0 + i));
        system.clusters.push_back(cluster);
        system.texelClusters.push_back(uint32_t(i));
    }
    return system;
}
} // namespace gitest
