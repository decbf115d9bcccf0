/*
 * Draws a list of mesh items with as few device draws as it can while keeping their order.
 * DrawMeshBatch walks the list once from the front, reads the item at the current position through
 * BatchSource, and picks a static run, a dynamic run or a single draw. The two Extend functions
 * grow a run over the following items until one does not fit, and that item becomes the head of
 * the next step. BatchSource hides whether items name renderers or queue nodes, and it takes the
 * custom properties from the first item of the whole list.
 */
#include "Runtime/Meshes/MeshBatching.h"

#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderData.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/VertexFormat.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Transform/TransformTypes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t kExtraChannelsMask = 0x7C; // Color, TexCoord0 to TexCoord3
// The device's shader stage slots of the tessellation programs.
constexpr int kHullStage = 4;
constexpr int kDomainStage = 5;
// Static runs up to this many ranges keep them on the stack.
constexpr size_t kStackRanges = 70;

// What a run reads of one item.
struct ItemGeometry
{
    const SharedMeshData* mesh = nullptr; // none: nothing to draw
    int32_t staticBatchID = 0;
    bool hasAdditionalStreams = false;
    MeshBuffers buffers;
    // When true, subMesh is set as well, because Read clears this flag for a mesh without
    // sub-meshes. Test it before following subMesh.
    bool buffersValid = false;
    const SubMesh* subMesh = nullptr;

    uint32_t ChannelMask() const { return mesh->m_VertexData.GetChannelMask(); }
    // A run's index count for this item: a strip's first item has room for
    // its padding, a later one for stitching and padding as well.
    uint32_t RunIndices(bool first) const
    {
        const bool strip = subMesh->topology == kPrimitiveTriangleStrip;
        // This is an upper bound on what CopyBatchIndices writes. Strips of 5 and 4 indices
        // reserve 6 + 7 = 13, while 6 + 6 = 12 are written.
        return subMesh->indexCount + (strip ? (first ? 1u : 3u) : 0u);
    }
};

// The items name mesh renderers (no queue) or nodes of the queue.
class BatchSource
{
public:
    // The list and the channels are held by reference and must outlive this object; DrawMeshBatch
    // keeps it as a local for that span.
    BatchSource(const RenderNodeQueue* queue, const BatchDrawList& list, const BindingSlotSet& channels,
                bool shareProperties)
        : m_Queue(queue), m_List(list), m_Channels(channels), m_ShareProperties(shareProperties)
    {
    }

    const BatchDrawItem& Item(size_t index) const { return m_List.items[index]; }
    size_t Count() const { return m_List.count; }
    bool IsNodePath() const { return m_Queue != nullptr; }
    const BindingSlotSet& Channels() const { return m_Channels; }

    ItemGeometry Read(size_t index) const;
    // The first item's custom property sheet, handed to the device.
    void ApplyFirstProperties() const;
    const Matrix4x4f& FirstMatrix() const;
    void DrawSingly(size_t first, size_t end) const;

private:
    ShaderPropertySheet* FirstProperties() const;

    const RenderNodeQueue* m_Queue;
    const BatchDrawList& m_List;
    const BindingSlotSet& m_Channels;
    bool m_ShareProperties;
};

ItemGeometry BatchSource::Read(size_t index) const
{
    // The early returns below hand this back untouched, with no mesh and buffersValid false, which
    // the run functions treat as the end of a run.
    ItemGeometry geometry;
    const BatchDrawItem& item = Item(index);
    const uint32_t requested = m_Channels.channelMask;
    if (m_Queue == nullptr)
    {
        if (item.renderer == nullptr || item.renderer->GetRendererType() != kRendererMesh)
            return geometry;
        const MeshRenderer& renderer = static_cast<const MeshRenderer&>(*item.renderer);
        Mesh* mesh = renderer.GetMesh();
        if (mesh == nullptr)
            return geometry;
        // The buffers are fetched without the additional vertex streams. Their presence is only
        // noted in hasAdditionalStreams, which keeps such an item out of dynamic batches;
        // DrawSingly fetches buffers again with the streams included.
        geometry.buffersValid = mesh->GetVertexBuffersForDraw(geometry.buffers, requested, nullptr);
        geometry.mesh = &mesh->GetSharedMeshData();
        geometry.staticBatchID = renderer.GetStaticBatchIndex();
        geometry.hasAdditionalStreams = renderer.GetAdditionalVertexStreams() != nullptr;
    }
    else
    {
        const RenderNode& node = m_Queue->GetNode(static_cast<uint32_t>(item.nodeIndex));
        if (node.rendererType != kRendererMesh)
            return geometry;
        const MeshRenderData data = ReadMeshRenderData(*m_Queue, static_cast<uint32_t>(item.nodeIndex));
        geometry.buffersValid = PrepareMeshRenderDataBuffers(geometry.buffers, data, requested);
        geometry.mesh = data.mesh;
        geometry.staticBatchID = node.staticBatchIndex;
        geometry.hasAdditionalStreams = data.additionalMesh != nullptr;
    }
    const std::vector<SubMesh>& subMeshes = geometry.mesh->m_SubMeshes;
    // Without sub-meshes the clamp below would get an upper bound of -1 and there would be no
    // element to point at.
    if (subMeshes.empty())
    {
        geometry.buffersValid = false;
        return geometry;
    }
    const int32_t last = static_cast<int32_t>(subMeshes.size()) - 1;
    // Out-of-range indices are pulled to the nearest sub-mesh: with three sub-meshes, 5 becomes 2
    // and -1 becomes 0.
    geometry.subMesh = &subMeshes[static_cast<size_t>(std::clamp(item.subMeshIndex, 0, last))];
    return geometry;
}

// Item 0 is the first of the whole list, not of the current run, so one property sheet applies to
// everything drawn from the list. This makes an empty list invalid here, which DrawMeshBatch rules
// out beforehand.
ShaderPropertySheet* BatchSource::FirstProperties() const
{
    if (m_Queue != nullptr)
        return m_Queue->GetNode(static_cast<uint32_t>(Item(0).nodeIndex)).customProperties;
    return Item(0).renderer != nullptr ? Item(0).renderer->GetCustomProperties() : nullptr;
}

void BatchSource::ApplyFirstProperties() const
{
    ShaderPropertySheet* properties = FirstProperties();
    if (properties == nullptr)
        return;
    if (m_ShareProperties)
        GetGfxDevice().SetShaderPropertiesShared(*properties);
    else
        GetGfxDevice().SetShaderPropertiesCopied(*properties);
}

const Matrix4x4f& BatchSource::FirstMatrix() const
{
    if (m_Queue != nullptr)
        return m_Queue->GetNode(static_cast<uint32_t>(Item(0).nodeIndex)).worldMatrix;
    return Item(0).worldMatrix;
}

// Draws the items of [first, end) one by one, and serves as the fallback for whatever the run
// functions cannot merge. The properties are applied again before each draw, since other draws may
// come between the initial application and this one.
void BatchSource::DrawSingly(size_t first, size_t end) const
{
    for (size_t index = first; index < end; ++index)
    {
        const BatchDrawItem& item = Item(index);
        if (m_Queue != nullptr)
        {
            // The callback of the list's first node draws every item on this path, so the nodes of
            // one list are expected to share it. If it is null, nothing is drawn.
            const RenderNode& firstNode = m_Queue->GetNode(static_cast<uint32_t>(Item(0).nodeIndex));
            ApplyFirstProperties();
            if (firstNode.draw != nullptr)
                firstNode.draw(*m_Queue, static_cast<uint32_t>(item.nodeIndex), m_Channels,
                               item.subMeshIndex);
            continue;
        }
        if (item.renderer == nullptr || item.renderer->GetRendererType() != kRendererMesh)
            continue;
        const MeshRenderer& renderer = static_cast<const MeshRenderer&>(*item.renderer);
        Mesh* mesh = renderer.GetMesh();
        MeshBuffers buffers;
        // These buffers can differ from those Read obtained, because the renderer's additional
        // vertex streams are passed this time. A failure skips this item alone.
        if (mesh == nullptr || !mesh->GetVertexBuffersForDraw(buffers, m_Channels.channelMask,
                                                              renderer.GetAdditionalVertexStreams()))
            continue;
        ApplyFirstProperties();
        SetDeviceWorldMatrixAndType(item.worldMatrix, item.transformType);
        DrawMeshBuffersSubmesh(buffers, mesh->GetSubMeshes(), m_Channels, item.subMeshIndex);
    }
}

// The end of the static run starting at `first`.
size_t ExtendStaticRun(const BatchSource& source, size_t first, const ItemGeometry& head)
{
    const uint32_t requested = source.Channels().channelMask;
    uint32_t indices = head.RunIndices(true);
    size_t end = first + 1;
    for (; end < source.Count(); ++end)
    {
        const ItemGeometry next = source.Read(end);
        if (next.mesh == nullptr || !next.buffersValid || next.staticBatchID != head.staticBatchID ||
            next.subMesh->topology != head.subMesh->topology ||
            next.buffers.indexBuffer != head.buffers.indexBuffer ||
            ((next.ChannelMask() ^ head.ChannelMask()) & requested) != 0)
            break;
        indices += next.RunIndices(false);
        // The item that crosses the limit is left for the next run. Triangle lists of 30000 and
        // 15000 indices fit in 49152, and another 5000 would make 50000. The head is not tested,
        // so a large item still forms a run of its own.
        if (indices > kMaxStaticBatchIndices)
            break;
    }
    return end;
}

// Turns each item of the run into one range and issues a single draw. The buffers are those of the
// run's head, which is valid because ExtendStaticRun admitted only items with the same index
// buffer and matching channels.
void DrawStaticBatchRun(const BatchSource& source, const MeshBuffers& buffers, size_t first, size_t end)
{
    GfxDevice& device = GetGfxDevice();
    // One matrix is set for the whole draw, so the vertices of all the ranges have to be in one
    // common space already.
    SetDeviceWorldMatrixAndType(source.IsNodePath() ? source.FirstMatrix() : source.Item(first).worldMatrix,
                                0);
    const bool tessellation = device.IsShaderActive(kHullStage) || device.IsShaderActive(kDomainStage);
    const size_t count = end - first;
    DrawBuffersRange stackRanges[kStackRanges];
    std::vector<DrawBuffersRange> heapRanges;
    DrawBuffersRange* ranges = stackRanges;
    // The pointer refers into the vector from here on, so the vector must not be resized again
    // before DrawBuffers has read the ranges.
    if (count > kStackRanges)
    {
        heapRanges.resize(count);
        ranges = heapRanges.data();
    }
    int primitives = 0;
    int vertices = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const ItemGeometry geometry = source.Read(first + i);
        ranges[i] = GetSubMeshDrawRange(*geometry.subMesh, tessellation);
        // The count and topology come from the range just built rather than from the sub-mesh, so
        // the statistics follow what is submitted.
        primitives +=
            GetPrimitiveCount(ranges[i].indexCount, static_cast<GfxPrimitiveType>(ranges[i].topology));
        vertices += ranges[i].vertexCount;
    }
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, ranges,
                       static_cast<int>(count), buffers.declaration, source.Channels());
    if (!source.IsNodePath())
        device.AddBatchStats(primitives, vertices, static_cast<int>(count));
}

// A dynamic run's first items keep what drawing reads of them from when the
// run was found, so each is read once.
constexpr size_t kKeptRunItems = 32;

// Totals of a dynamic run, and the geometry of its first items.
struct DynamicRun
{
    // One past the last item of the run, as an index into the whole list. The kept arrays are left
    // uninitialised and are filled from the front, so only entries below end - first may be read.
    size_t end;
    uint32_t vertices;
    uint32_t indices;
    const SharedMeshData* meshes[kKeptRunItems];
    const SubMesh* subMeshes[kKeptRunItems];

    void Keep(size_t offset, const ItemGeometry& geometry)
    {
        if (offset >= kKeptRunItems)
            return;
        meshes[offset] = geometry.mesh;
        subMeshes[offset] = geometry.subMesh;
    }
    // The mesh and sub-mesh of the run's item at `index`: kept, or read
    // again past the kept ones.
    std::pair<const SharedMeshData*, const SubMesh*> Geometry(const BatchSource& source, size_t first,
                                                              size_t index) const
    {
        // For a run starting at 10, item 41 has offset 31 and is kept, while item 42 has offset 32
        // and is read again.
        const size_t offset = index - first;
        if (offset < kKeptRunItems)
            return {meshes[offset], subMeshes[offset]};
        const ItemGeometry geometry = source.Read(index);
        return {geometry.mesh, geometry.subMesh};
    }
};

// The batch has one vertex layout and these channels are copied as raw bytes, so a differing
// format or dimension would be misread. Offsets and streams may differ, as each mesh is copied
// with its own.
bool SameExtraChannels(const ItemGeometry& a, const ItemGeometry& b, uint32_t filled)
{
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord3; ++channel)
    {
        if ((filled & (1u << channel)) == 0)
            continue;
        const ChannelInfo& x = a.mesh->m_VertexData.GetChannel(channel);
        const ChannelInfo& y = b.mesh->m_VertexData.GetChannel(channel);
        if (x.format != y.format || x.dimension != y.dimension)
            return false;
    }
    return true;
}

// Tests the head of a possible run. The validity flag comes first because the later terms follow
// subMesh. Line strips are refused since the stitching in CopyBatchIndices is for triangle strips,
// and a mirrored item is refused because it reverses the triangle winding.
bool StartsDynamicRun(const BatchSource& source, size_t index, const ItemGeometry& head, uint32_t filled)
{
    return head.buffersValid && CanDynamicBatchMesh(*head.mesh, filled, head.subMesh->vertexCount) &&
           !head.hasAdditionalStreams && head.subMesh->topology != kPrimitiveLineStrip &&
           head.RunIndices(true) < kDynamicBatchMaxIndices &&
           (source.Item(index).transformType & kOddNegativeScaleTransform) == 0;
}

DynamicRun ExtendDynamicRun(const BatchSource& source, size_t first, const ItemGeometry& head,
                            uint32_t filled)
{
    // The kept geometry is written as items join, never read beyond them.
    DynamicRun run;
    // The head is counted without further tests, so StartsDynamicRun must have accepted it with
    // the same filled mask.
    run.end = first + 1;
    run.vertices = head.subMesh->vertexCount;
    run.indices = head.RunIndices(true);
    run.Keep(0, head);
    for (; run.end < source.Count(); ++run.end)
    {
        // This needs only the item itself, so it is tested before the costlier Read.
        if ((source.Item(run.end).transformType & kOddNegativeScaleTransform) != 0)
            break;
        const ItemGeometry next = source.Read(run.end);
        if (next.mesh == nullptr || next.staticBatchID != 0 || next.hasAdditionalStreams ||
            !next.buffersValid || next.subMesh->topology != head.subMesh->topology ||
            !CanDynamicBatchMesh(*next.mesh, filled, next.subMesh->vertexCount))
            break;
        // The new totals stay in locals until every test has passed, so a refused item leaves the
        // run's totals covering exactly the items that joined.
        const uint32_t vertices = run.vertices + next.subMesh->vertexCount;
        const uint32_t indices = run.indices + next.RunIndices(false);
        // Batch indices are 16 bits wide. With at most 65535 vertices the highest index is 65534,
        // so the rebased values do not wrap around.
        if (vertices >= kDynamicBatchMaxVertices || indices > kDynamicBatchMaxIndices ||
            !SameExtraChannels(head, next, filled) ||
            ((next.ChannelMask() ^ head.ChannelMask()) & filled) != 0)
            break;
        run.vertices = vertices;
        run.indices = indices;
        run.Keep(run.end - first, next);
    }
    return run;
}

void DrawDynamicBatch(const BatchSource& source, size_t first, const DynamicRun& run,
                      const ItemGeometry& head, uint32_t filled)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t requested = source.Channels().channelMask;
    // These are the channels copied from the meshes. The head can speak for all of them, because
    // ExtendDynamicRun required the same presence of each filled channel.
    const uint32_t layoutMask = filled & head.ChannelMask();
    // Only requested channels are filled in, not those that merely close a gap. With Color and
    // TexCoord1 requested and a mesh having only Color, TexCoord1 counts as missing if the device
    // lists it as always available, and TexCoord0 does not.
    const uint32_t missing =
        requested & ~layoutMask & static_cast<uint32_t>(GetGraphicsCaps().alwaysAvailableChannels);
    auto has = [missing](int channel) { return (missing & (1u << channel)) != 0; };
    const uint32_t missingFlags = (has(kShaderChannelNormal) ? uint32_t{kBatchFillNormal} : 0u) |
                                  (has(kShaderChannelColor) ? uint32_t{kBatchFillColor} : 0u) |
                                  (has(kShaderChannelTexCoord0) ? uint32_t{kBatchFillTexCoord0} : 0u) |
                                  (has(kShaderChannelTangent) ? uint32_t{kBatchFillTangent} : 0u);

    ChannelFormatTable meshFormats;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = head.mesh->m_VertexData.GetChannel(channel);
        meshFormats[channel] = ChannelFormat{info.format, info.dimension};
    }
    VertexChannelLayout layout;
    // Copied channels keep the mesh's format and missing ones take the default format. The
    // resulting stride describes one vertex of the batch and is what BeginDynamicBatching
    // receives.
    const uint32_t stride = BuildChannelInfosFromTwoMasks(layoutMask, meshFormats, missing,
                                                          kDefaultChannelFormats, layout.channels);
    VertexFormat* format = GetMeshVertexFormatManager().GetVertexFormat(layout);
    VertexDeclaration* declaration = format->GetVertexDeclaration(device, requested, nullptr);
    // Under non-uniform scale the plain matrix tilts normals. Scaling x by 2 should turn a normal
    // along (1, 1, 0) toward (0.5, 1, 0), not (2, 1, 0), which takes the inverse transpose.
    const bool inverseTransposeNormals = (requested & (1u << kShaderChannelNormal)) != 0;

    // The batch is opened at the first item that has something to draw, so a run of nothing but
    // skipped items makes no Begin or End call.
    bool begun = false;
    for (size_t index = first; index < run.end; ++index)
    {
        const auto [mesh, read] = run.Geometry(source, first, index);
        if (mesh == nullptr)
            continue;
        const SubMesh& subMesh = *read;
        const uint16_t* indices = GetSubMeshIndices(subMesh, mesh->m_IndexBuffer);
        if (indices == nullptr || subMesh.vertexCount == 0 || subMesh.indexCount == 0)
            continue;
        if (!begun)
        {
            // The run's totals are passed up front as the room needed. They include items skipped
            // by this loop and the strip allowance of RunIndices, so what is written can be less
            // but not more.
            device.BeginDynamicBatching(source.Channels(), layoutMask | missing, stride, declaration,
                                        run.vertices, run.indices,
                                        static_cast<GfxPrimitiveType>(subMesh.topology));
            begun = true;
        }
        const BatchDrawItem& item = source.Item(index);
        // The fill flags are the same for the whole run, while the treatment of normals depends on
        // each item's own scale.
        const uint32_t flags =
            missingFlags | (inverseTransposeNormals && (item.transformType & kNonUniformScaleTransform) != 0
                                ? uint32_t{kBatchNormalsInverseTranspose}
                                : 0u);
        device.DynamicBatchMesh(item.worldMatrix, MakeDynamicBatchMeshData(mesh->m_VertexData),
                                subMesh.firstVertex, subMesh.vertexCount, indices, subMesh.indexCount, flags);
    }
    // End must be paired with a Begin, which did not happen if no item was drawable.
    if (begun)
        device.EndDynamicBatching(0);
}
} // namespace

const BatchDrawItem* DrawMeshBatch(const RenderNodeQueue* queue, const BatchDrawList& list,
                                   const BindingSlotSet& channels, bool shareProperties)
{
    // An empty list has no item 0 to take properties from, and without a device nothing can be
    // drawn. Both cases still report the list as consumed.
    if (list.count == 0 || !IsGfxDevice())
        return list.items + list.count;
    const BatchSource source(queue, list, channels, shareProperties);
    source.ApplyFirstProperties();
    const uint32_t filled = GetDynamicBatchFilledChannels(channels.channelMask);
    size_t position = 0;
    while (position < source.Count())
    {
        const ItemGeometry head = source.Read(position);
        // An unreadable item is passed over alone. Moving on by one here, and to a run's end
        // below, guarantees that the loop finishes.
        if (head.mesh == nullptr || !head.buffersValid)
        {
            ++position;
            continue;
        }
        // Static membership is decided before dynamic batching, and ExtendDynamicRun refuses items
        // with a static batch ID. For two items of static batch 7, two small meshes and a large
        // one, the steps are [0, 2), [2, 4) and then item 4 alone.
        if (head.staticBatchID != 0)
        {
            const size_t end = ExtendStaticRun(source, position, head);
            // The multi-range draw needs an index buffer. All items of the run share the head's,
            // so a null one sends the whole run to single draws.
            if (head.buffers.indexBuffer != nullptr)
                DrawStaticBatchRun(source, head.buffers, position, end);
            else
                source.DrawSingly(position, end);
            position = end;
            continue;
        }
        if (list.dynamicBatching && StartsDynamicRun(source, position, head, filled))
        {
            const DynamicRun run = ExtendDynamicRun(source, position, head, filled);
            // A run without vertices or indices is skipped but still consumed, as position moves
            // to its end either way.
            const bool empty = run.vertices == 0 || run.indices == 0;
            // Copying vertices pays off only when it saves a draw, so a run of one is drawn from
            // its own buffers.
            if (!empty && run.end - position == 1)
                source.DrawSingly(position, run.end);
            else if (!empty)
                DrawDynamicBatch(source, position, run, head, filled);
            position = run.end;
            continue;
        }
        // What arrives here is valid but cannot start a batch, for example because it is too
        // large, mirrored or has additional streams, or because the list does not allow dynamic
        // batching.
        source.DrawSingly(position, position + 1);
        ++position;
    }
    return list.items + list.count;
}

// Taking the queue by reference means the pointer passed on is not null, which selects the node
// path throughout BatchSource.
const BatchDrawItem* MeshRenderNodeDrawBatched(const RenderNodeQueue& queue, const BatchDrawList& list,
                                               const BindingSlotSet& channels, bool shareProperties)
{
    return DrawMeshBatch(&queue, list, channels, shareProperties);
}
