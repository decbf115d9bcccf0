/*
 * Turns geometry that particle renderers already hold in dynamic vertex chunks into device draws.
 * DrawParticleRenderers first goes through the list for mesh renderers, each under its own draw
 * matrix, then goes through it again for quads, gathering ranges that share a chunk into one
 * DrawBlock. Mesh particles are therefore submitted before quads, whatever their places in the
 * list. A chunk the buffer no longer reports as valid is skipped without a draw.
 */
#include "Runtime/Particles/Rendering/ParticleDraw.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/VertexFormat.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <algorithm>
#include <vector>

namespace
{

// The buffer's record of a block, not only its address: geometry kept from
// an earlier camera pass sits in another chunk than geometry built now.
bool SameChunk(const DynamicVBOChunkHandle& a, const DynamicVBOChunkHandle& b)
{
    return a.id == b.id && a.frameStamp == b.frameStamp && a.vertexData == b.vertexData;
}

// Mesh mode is excluded even without meshes, and the mesh pass asks for meshCount above 0, so a
// mesh-mode renderer with no mesh draws nothing.
bool DrawsQuads(const ParticleSystemRenderer& renderer)
{
    return renderer.GetSettings().renderMode != kParticleRenderMesh && renderer.GetDrawState().particleCount > 0;
}

// A renderer's particles in runs the shared 16-bit index pattern covers.
void AppendQuadRanges(const ParticleDrawState& draw, bool nativeQuads, std::vector<DrawBuffersRange>& ranges)
{
    // Several renderers can share a chunk, so the byte offset is turned into a vertex number
    // within it.
    const uint32_t firstVertex = draw.vertexByteOffset / sizeof(ParticleVertex);
    for (uint32_t covered = 0; covered < draw.particleCount; covered += kMaxParticleQuadsPerRun)
    {
        const uint32_t run = std::min(kMaxParticleQuadsPerRun, draw.particleCount - covered);
        // Every run reuses the index pattern from its start and moves only the base vertex. With
        // firstVertex 100 and 10 particles in a single run, the triangle range gets 40 vertices,
        // 60 indices and base vertex 100.
        const int32_t runVertex = static_cast<int32_t>(firstVertex + 4 * covered);
        DrawBuffersRange range{};
        range.vertexCount = static_cast<int32_t>(4 * run);
        if (nativeQuads)
        {
            // Native quads take their vertices in order, so the index fields keep the zeros from
            // the initialiser.
            range.topology = kPrimitiveQuads;
            range.firstVertex = runVertex;
        }
        else
        {
            range.topology = kPrimitiveTriangles;
            range.indexCount = static_cast<int32_t>(6 * run);
            range.baseVertex = runVertex;
        }
        ranges.push_back(range);
    }
}

// One indexed range per section, each addressing its vertices from its own
// first one, in particle space under the draw matrix.
void DrawMeshParticles(GfxDevice& device, const ParticleSystemRenderer& renderer, const BindingSlotSet& channels)
{
    const ParticleDrawState& draw = renderer.GetDrawState();
    DynamicVBO& buffer = device.GetDynamicVBO();
    if (!buffer.IsBlockValid(draw.chunk))
        return;
    std::vector<DrawBuffersRange> ranges;
    const ParticleMeshSections& sections = draw.meshSections;
    for (int j = 0; j < sections.count; ++j)
    {
        // The section ends are running totals, so a section starts where the one before it ended.
        // With indexEnd 300 and 500, section 1 starts at index 300, which is byte 600 at 2 bytes
        // per index, and has 200 indices.
        const int32_t firstVertex = j > 0 ? sections.vertexEnd[j - 1] : 0;
        const int32_t firstIndex = j > 0 ? sections.indexEnd[j - 1] : 0;
        DrawBuffersRange range{};
        range.topology = kPrimitiveTriangles;
        range.firstIndexByte = 2 * firstIndex;
        range.indexCount = sections.indexEnd[j] - firstIndex;
        range.baseVertex = firstVertex;
        range.vertexCount = sections.vertexEnd[j] - firstVertex;
        if (range.indexCount > 0)
            ranges.push_back(range);
    }
    // With every section empty, it leaves before any device state is changed.
    if (ranges.empty())
        return;
    device.SetWorldMatrixAndType(draw.drawMatrix.GetPtr(), 0);
    if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
        device.SetShaderPropertiesShared(*properties);
    VertexFormat* format = GetMeshVertexFormatManager().GetVertexFormat(draw.meshLayout);
    VertexDeclaration* declaration = format->GetVertexDeclaration(device, draw.meshChannelMask, nullptr);
    buffer.DrawBlock(draw.chunk, channels, format->GetAvailableChannels(), declaration, ranges.data(),
                     static_cast<uint32_t>(ranges.size()));
}

} // namespace

void DrawParticleRenderers(ParticleSystemRenderer* const* renderers, size_t count, const BindingSlotSet& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    for (size_t i = 0; i < count; ++i)
    {
        const ParticleSystemRenderer& renderer = *renderers[i];
        if (renderer.GetSettings().renderMode == kParticleRenderMesh && renderer.GetDrawState().particleCount > 0 &&
            renderer.GetDrawState().meshCount > 0)
            DrawMeshParticles(device, renderer, channels);
    }
    // The mesh draws above leave their own world matrix set, so it is put back to identity before
    // the quads.
    const Matrix4x4f identity;
    device.SetWorldMatrixAndType(identity.GetPtr(), 0);
    VertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kParticleVertexChannelMask);
    VertexDeclaration* declaration = format->GetVertexDeclaration(device, kParticleVertexChannelMask, nullptr);
    const bool nativeQuads = GetGraphicsCaps().hasNativeQuads;
    std::vector<DrawBuffersRange> ranges;
    size_t first = 0;
    while (first < count)
    {
        if (!DrawsQuads(*renderers[first]))
        {
            ++first;
            continue;
        }
        const DynamicVBOChunkHandle& chunk = renderers[first]->GetDrawState().chunk;
        ranges.clear();
        size_t end = first;
        // Renderers that draw no quads are stepped over without ending the batch. For quad A in
        // chunk 1, a mesh, quad B in chunk 1 and quad C in chunk 2, A and B go out in one draw and
        // C in the next.
        for (; end < count; ++end)
        {
            const ParticleSystemRenderer& renderer = *renderers[end];
            if (!DrawsQuads(renderer))
                continue;
            if (!SameChunk(renderer.GetDrawState().chunk, chunk))
                break;
            if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
                device.SetShaderPropertiesShared(*properties);
            AppendQuadRanges(renderer.GetDrawState(), nativeQuads, ranges);
        }
        if (!ranges.empty() && buffer.IsBlockValid(chunk))
            buffer.DrawBlock(chunk, channels, format->GetAvailableChannels(), declaration, ranges.data(),
                             static_cast<uint32_t>(ranges.size()));
        // The renderer at first matches its own chunk, so end is at least one further and the loop
        // advances.
        first = end;
    }
}
