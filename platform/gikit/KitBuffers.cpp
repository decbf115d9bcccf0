/*
 * Formats host memory into per-cluster buffers and fills them from rendered textures. The opaque
 * handles are casts of blocks that begin with a magic number and a cluster count, which the
 * filling functions check against the material data before they write. For dynamic emission the
 * order is: create the workspace, mark an instance dynamic, set its colour, then fill the emissive
 * buffer, which averages the texture first and lets the workspace colours replace the marked
 * clusters.
 */
#include "platform/gikit/KitBuffers.h"

#include <cstring>
#include <vector>

namespace gikit
{
namespace
{
// A 16-byte header followed by `count` rows of four floats; the single row declared here only
// marks where they start, so sizeof does not give a buffer's size.
struct ClusterValues
{
    uint32_t magic;
    int32_t count;
    uint32_t padding[2];
    float values[1][4];
};

constexpr uint32_t kAlbedoMagic = 0x41424B47;   // "GKBA"
constexpr uint32_t kEmissiveMagic = 0x45424B47; // "GKBE"
constexpr uint32_t kWorkspaceMagic = 0x57424B47;

// The workspace: per cluster whether its emission is dynamic, and its colour.
struct WorkspaceHeader
{
    uint32_t magic;
    int32_t count;
    uint32_t padding[2];
};

// Borrowed pointers into the material data's blocks, valid only as long as those blocks.
struct MaterialView
{
    int32_t width = 0;
    int32_t height = 0;
    const uint32_t* map = nullptr;
    const GeoGuid* instances = nullptr;
    int32_t clusters = 0;
};

// Block 1 holds width, height and one 32-bit cluster index per texel; block 2 holds one 16-byte
// instance id per cluster.
bool ViewMaterialData(const ClusterAlbedoWorkspaceMaterialData* data, MaterialView& view)
{
    if (!data)
        return false;
    const DataBlock& mapBlock = data->blocks[1];
    const DataBlock& instanceBlock = data->blocks[2];
    if (!mapBlock.data || mapBlock.length < 8 || !instanceBlock.data)
        return false;
    std::memcpy(&view.width, mapBlock.data, 4);
    std::memcpy(&view.height, static_cast<const uint8_t*>(mapBlock.data) + 4, 4);
    uint64_t texels = static_cast<uint64_t>(view.width < 0 ? 0 : view.width) *
                      static_cast<uint64_t>(view.height < 0 ? 0 : view.height);
    // The first 8 bytes of the block are the size itself, so a 4 x 2 map needs 8 + 32 = 40 bytes.
    if (view.width <= 0 || view.height <= 0 || texels * 4 > static_cast<uint64_t>(mapBlock.length) - 8)
        return false;
    view.map = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mapBlock.data) + 8);
    view.instances = static_cast<const GeoGuid*>(instanceBlock.data);
    // The cluster count comes from the instance block alone: 48 bytes make 3 clusters, and the
    // other checks compare against this number.
    view.clusters = instanceBlock.length / 16;
    return true;
}

int32_t ValuesSize(int count)
{
    // 16 bytes of header plus 16 per cluster: 64 for 3 clusters.
    return static_cast<int32_t>(sizeof(ClusterValues) - sizeof(float[4]) + static_cast<size_t>(count) * 16);
}

ClusterValues* FormatValues(void* memory, uint32_t magic, int count)
{
    if (!memory)
        return nullptr;
    std::memset(memory, 0, static_cast<size_t>(ValuesSize(count)));
    auto* values = static_cast<ClusterValues*>(memory);
    values->magic = magic;
    values->count = count;
    return values;
}

struct WorkspaceView
{
    WorkspaceHeader* header;
    uint8_t* dynamic;
    float (*colours)[4];
};

// Colours follow the 16-byte header and the flag bytes follow the colours, so with 3 clusters they
// start at bytes 16 and 64. The flags' place depends on header->count, which must therefore be set
// and checked first.
WorkspaceView ViewWorkspace(DynamicMaterialWorkspace* workspace)
{
    auto* header = reinterpret_cast<WorkspaceHeader*>(workspace);
    auto* colours = reinterpret_cast<float(*)[4]>(header + 1);
    auto* dynamic = reinterpret_cast<uint8_t*>(colours + header->count);
    return {header, dynamic, colours};
}

// Compares the cluster count only, so a workspace made from other material data with as many
// clusters also matches.
bool Matches(DynamicMaterialWorkspace* workspace, const MaterialView& view)
{
    auto* header = reinterpret_cast<WorkspaceHeader*>(workspace);
    return header && header->magic == kWorkspaceMagic && header->count == view.clusters;
}

// Averages the decoded texels of each cluster into `out`.
bool AverageClusters(const MaterialView& view, const TextureParams& texture, float scale, bool rgbm,
                     float (*out)[4])
{
    // Rows may be padded, so the pitch can exceed width x 4 but not fall below it.
    if (!texture.pixels || texture.width != view.width || texture.height != view.height ||
        texture.rowPitch < texture.width * 4)
        return false;
    std::vector<float> sums(static_cast<size_t>(view.clusters) * 4, 0.0f);
    std::vector<int> counts(static_cast<size_t>(view.clusters), 0);
    for (int y = 0; y < view.height; ++y)
    {
        const auto* row =
            static_cast<const uint8_t*>(texture.pixels) + static_cast<size_t>(y) * texture.rowPitch;
        for (int x = 0; x < view.width; ++x)
        {
            // Texels whose index names no cluster add nothing to the averages.
            uint32_t cluster = view.map[static_cast<size_t>(y) * view.width + x];
            if (cluster >= static_cast<uint32_t>(view.clusters))
                continue;
            const uint8_t* texel = row + x * 4;
            // With alpha 51 and scale 97 the factor is 0.2 x 97 = 19.4, which a red of 255 reaches
            // in full. Decoding before summing matters, as averaging rgb and alpha separately
            // would give another colour.
            float factor = rgbm ? texel[3] / 255.0f * scale : 1.0f;
            for (int c = 0; c < 3; ++c)
                sums[cluster * 4 + c] += texel[c] / 255.0f * factor;
            // In RGBM alpha is already spent as the multiplier, so the fourth value averages to 1.
            sums[cluster * 4 + 3] += rgbm ? 1.0f : texel[3] / 255.0f;
            ++counts[cluster];
        }
    }
    // A cluster that no texel maps to gets zeros instead of a division by zero. `out` is written
    // only here, so a rejected texture leaves it unchanged.
    for (int cluster = 0; cluster < view.clusters; ++cluster)
        for (int c = 0; c < 4; ++c)
            out[cluster][c] = counts[cluster] ? sums[cluster * 4 + c] / counts[cluster] : 0.0f;
    return true;
}

// The magic check stops an emissive buffer from being filled as albedo, or the reverse; null also
// gives null.
template <class Buffer>
ClusterValues* Values(Buffer* buffer, uint32_t magic)
{
    auto* values = reinterpret_cast<ClusterValues*>(buffer);
    return values && values->magic == magic ? values : nullptr;
}
} // namespace

int32_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    MaterialView view;
    if (!ViewMaterialData(materialData, view))
        return -1;
    // Each cluster takes 16 bytes of colour and 1 flag byte, rounded up to 16 in total: 3 clusters
    // need 16 + 51 = 67, so 80.
    size_t bytes = sizeof(WorkspaceHeader) + static_cast<size_t>(view.clusters) * 17;
    return static_cast<int32_t>((bytes + 15) / 16 * 16);
}

DynamicMaterialWorkspace*
CreateDynamicMaterialWorkspace(const ClusterAlbedoWorkspaceMaterialData* materialData, void* memory)
{
    int32_t size = CalcDynamicMaterialWorkspaceSize(materialData);
    if (!memory || size < 0)
        return nullptr;
    MaterialView view;
    // The result needs no test, because the size calculation above has already passed the same
    // validation.
    ViewMaterialData(materialData, view);
    // Clears the flags and colours too, so no cluster starts out dynamic.
    std::memset(memory, 0, static_cast<size_t>(size));
    auto* header = static_cast<WorkspaceHeader*>(memory);
    header->magic = kWorkspaceMagic;
    header->count = view.clusters;
    return static_cast<DynamicMaterialWorkspace*>(memory);
}

int32_t CalcAlbedoBufferSize(const InputWorkspace* workspace)
{
    return workspace && Clusters(*workspace) ? ValuesSize(ClusterCount(*workspace)) : -1;
}

AlbedoBuffer* CreateAlbedoBuffer(const InputWorkspace* workspace, void* memory)
{
    if (CalcAlbedoBufferSize(workspace) < 0)
        return nullptr;
    return reinterpret_cast<AlbedoBuffer*>(FormatValues(memory, kAlbedoMagic, ClusterCount(*workspace)));
}

int32_t CalcEmissiveBufferSize(const InputWorkspace* workspace)
{
    // Both buffers share one layout and differ only in their magic.
    return CalcAlbedoBufferSize(workspace);
}

EmissiveBuffer* CreateEmissiveBuffer(const InputWorkspace* workspace, void* memory)
{
    if (CalcEmissiveBufferSize(workspace) < 0)
        return nullptr;
    return reinterpret_cast<EmissiveBuffer*>(FormatValues(memory, kEmissiveMagic, ClusterCount(*workspace)));
}

bool GetTextureSize(const RadSystemCore* core, int level, int& width, int& height)
{
    if (!core || level < 0 || level > 1)
        return false;
    return OutputSize(*core, width, height);
}

int InitialiseAlbedoBufferFromTexture(DynamicMaterialWorkspace* workspace,
                                      const ClusterAlbedoWorkspaceMaterialData* materialData,
                                      const TextureParams& texture, int32_t, AlbedoBuffer* albedo)
{
    MaterialView view;
    ClusterValues* values = Values(albedo, kAlbedoMagic);
    if (!ViewMaterialData(materialData, view) || !Matches(workspace, view) || !values ||
        values->count != view.clusters)
        return 0;
    return AverageClusters(view, texture, 1.0f, false, values->values) ? 1 : 0;
}

int InitialiseEmissiveBufferFromTexture(DynamicMaterialWorkspace* workspace,
                                        const ClusterAlbedoWorkspaceMaterialData* materialData,
                                        const TextureParams& texture, float scale, int32_t,
                                        EmissiveBuffer* emissive)
{
    MaterialView view;
    ClusterValues* values = Values(emissive, kEmissiveMagic);
    if (!ViewMaterialData(materialData, view) || !Matches(workspace, view) || !values ||
        values->count != view.clusters)
        return 0;
    if (!AverageClusters(view, texture, scale, true, values->values))
        return 0;
    // This has to follow the averaging, which writes every cluster. Set colours are copied as they
    // are, without `scale`; a cluster marked dynamic but never given a colour turns to zeros.
    WorkspaceView ws = ViewWorkspace(workspace);
    for (int cluster = 0; cluster < view.clusters; ++cluster)
        if (ws.dynamic[cluster])
            std::memcpy(values->values[cluster], ws.colours[cluster], sizeof(float[4]));
    return 1;
}

int32_t CalcMaterialGuidsLookupWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    MaterialView view;
    if (!ViewMaterialData(materialData, view))
        return -1;
    // Room for the worst case, one instance owning every cluster: 3 clusters need 16 + 12 = 28
    // bytes.
    return static_cast<int32_t>(16 + static_cast<size_t>(view.clusters) * 4);
}

namespace
{
// Lists the instance's clusters in the lookup workspace (count first).
int CollectInstance(const MaterialView& view, GeoGuid instance, void* lookupWorkspace)
{
    // The count sits in element 0 and the cluster indices start at element 4, after the 16-byte
    // header.
    auto* lookup = static_cast<int32_t*>(lookupWorkspace);
    int32_t found = 0;
    for (int cluster = 0; cluster < view.clusters; ++cluster)
        if (view.instances[cluster] == instance)
            lookup[4 + found++] = cluster;
    lookup[0] = found;
    return found;
}
} // namespace

// Nothing here clears a flag again short of formatting the workspace anew. The lookup memory is
// scratch, refilled by each call that gets as far as the search.
int InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace* workspace,
                                        const ClusterAlbedoWorkspaceMaterialData* materialData,
                                        GeoGuid instance, GeoGuid, GeoGuid, void* lookupWorkspace)
{
    MaterialView view;
    if (!lookupWorkspace || !ViewMaterialData(materialData, view) || !Matches(workspace, view) ||
        CollectInstance(view, instance, lookupWorkspace) == 0)
        return 0;
    WorkspaceView ws = ViewWorkspace(workspace);
    const auto* lookup = static_cast<const int32_t*>(lookupWorkspace);
    for (int i = 0; i < lookup[0]; ++i)
        ws.dynamic[lookup[4 + i]] = 1;
    return 1;
}

int SetMaterialEmissiveColour(DynamicMaterialWorkspace* workspace,
                              const ClusterAlbedoWorkspaceMaterialData* materialData, GeoGuid instance,
                              GeoGuid, GeoGuid, const float colour[4], void* lookupWorkspace)
{
    MaterialView view;
    if (!lookupWorkspace || !ViewMaterialData(materialData, view) || !Matches(workspace, view) ||
        CollectInstance(view, instance, lookupWorkspace) == 0)
        return 0;
    WorkspaceView ws = ViewWorkspace(workspace);
    const auto* lookup = static_cast<const int32_t*>(lookupWorkspace);
    for (int i = 0; i < lookup[0]; ++i)
    {
        // Marking covers all of an instance's clusters at once, so with the same material data an
        // unmarked instance is refused before any colour changes. An accepted colour reaches the
        // emissive buffer at its next fill.
        if (!ws.dynamic[lookup[4 + i]])
            return 0;
        std::memcpy(ws.colours[lookup[4 + i]], colour, sizeof(float[4]));
    }
    return 1;
}

int BufferClusterCount(const AlbedoBuffer* buffer)
{
    const auto* values = reinterpret_cast<const ClusterValues*>(buffer);
    return values ? values->count : 0;
}

int BufferClusterCount(const EmissiveBuffer* buffer)
{
    const auto* values = reinterpret_cast<const ClusterValues*>(buffer);
    return values ? values->count : 0;
}

const float* BufferValues(const AlbedoBuffer* buffer)
{
    // The rows are contiguous, so cluster 2 starts at float 8 of the returned pointer, which
    // points into the host's memory.
    return buffer ? reinterpret_cast<const ClusterValues*>(buffer)->values[0] : nullptr;
}

const float* BufferValues(const EmissiveBuffer* buffer)
{
    return buffer ? reinterpret_cast<const ClusterValues*>(buffer)->values[0] : nullptr;
}
} // namespace gikit
