// Buffers, vertex declarations, draws and the device's texture objects.

#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GLES/VertexInputGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>

namespace
{
// Holds because CreateIndexBuffer and CreateVertexBuffer both make DrawBufferGLES objects; a
// buffer of another class must not reach this cast.
DrawBufferGLES* AsDrawBuffer(GfxBuffer* buffer)
{
    return static_cast<DrawBufferGLES*>(buffer);
}

// Gives 0, GL's name for no buffer, both for a null pointer and for a buffer that has no data
// buffer yet.
GLuint GLBufferOf(GfxBuffer* buffer)
{
    const DataBufferGLES* data = buffer != nullptr ? AsDrawBuffer(buffer)->GetDataBuffer() : nullptr;
    return data != nullptr ? data->GetBuffer() : 0;
}

// Whether the range's indices lie inside the index buffer (or its vertex
// counts make sense without one): the driver does not check, and reading
// past a buffer's storage is undefined. Without base-vertex draws the base
// vertex moves the attribute offsets, which cannot go below the buffer.
bool RangeFits(const DrawBuffersRange& range, GfxBuffer* indexBuffer, bool baseVertexDraws)
{
    if (!baseVertexDraws && range.baseVertex < 0)
        return false;
    if (indexBuffer == nullptr)
        return range.firstVertex >= 0 && range.vertexCount >= 0;
    const size_t size = AsDrawBuffer(indexBuffer)->GetSize();
    // Indices are 16 bits wide. A range starting at byte 12 with 6 indices ends at 12 + 6 * 2 =
    // 24, so it fits a buffer of 24 bytes but not one of 22. The sign tests come first because a
    // negative value cast to size_t would turn into a huge one.
    return range.firstIndexByte >= 0 && range.indexCount >= 0 &&
           static_cast<size_t>(range.firstIndexByte) +
                   static_cast<size_t>(range.indexCount) * sizeof(uint16_t) <=
               size;
}

void MarkUsed(GfxBuffer* buffer)
{
    if (DataBufferGLES* data = buffer != nullptr ? AsDrawBuffer(buffer)->GetDataBuffer() : nullptr)
        data->MarkUsed();
}
} // namespace

GfxBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    return new DrawBufferGLES(GfxBuffer::kIndexBuffer);
}

GfxBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    return new DrawBufferGLES(GfxBuffer::kVertexBuffer);
}

void GfxDeviceGLES::UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize,
                                 const void* data, uint32_t)
{
    if (buffer != nullptr)
        AsDrawBuffer(buffer)->Update(usageMode, accessMode, byteSize, data);
}

// Opens a write that EndBufferWrite closes with the number of bytes written. A null buffer yields
// a null pointer, so the result needs a check before it is written to.
void* GfxDeviceGLES::BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize)
{
    return buffer != nullptr ? AsDrawBuffer(buffer)->BeginWrite(m_Caps, byteOffset, byteSize) : nullptr;
}

void GfxDeviceGLES::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        AsDrawBuffer(buffer)->EndWrite(bytesWritten);
}

void GfxDeviceGLES::DeleteBuffer(GfxBuffer* buffer)
{
    // Queued skins hold this buffer's pointer or its GL name, so they have to run while both still
    // exist.
    RunSkinsQueuedOn(buffer);
    delete AsDrawBuffer(buffer);
}

VertexDeclaration* GfxDeviceGLES::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDecl(layout);
}

// Without a constant buffer set the call has no effect; the draw paths accept a missing set in the
// same way.
void GfxDeviceGLES::RegisterConstantBuffer(int nameID, int byteSize)
{
    if (m_ConstantBuffers != nullptr)
        m_ConstantBuffers->Add(nameID, byteSize);
}

void GfxDeviceGLES::SetVertexInput(const VertexDeclarationGLES& declaration,
                                   const VertexStreamSource* streams, int streamCount,
                                   const BindingSlotSet& channels, int firstVertex)
{
    VertexStreamsGLES input;
    // Keeps the loop inside the fixed arrays of VertexStreamsGLES; a negative count becomes 0 and
    // an excessive one is cut to the limit.
    input.streamCount = std::clamp(streamCount, 0, kMaxVertexStreamsGLES);
    for (int i = 0; i < input.streamCount; ++i)
    {
        input.buffers[i] = GLBufferOf(streams[i].buffer);
        input.strides[i] = streams[i].stride;
    }
    // Moves the start of the attributes: with 100 here, index 0 of a draw fetches vertex 100.
    // Callers that hand the base vertex to the draw itself pass 0.
    input.firstVertex = firstVertex;
    SetupVertexAttributes(m_Api, channels, declaration.layout, input);
}

// Draws several ranges from one set of buffers. With base-vertex draws the attributes are set once
// for all ranges; without them they are set again whenever the base vertex changes. A range that
// fails RangeFits is reported and skipped, and the rest are still drawn.
void GfxDeviceGLES::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                const DrawBuffersRange* ranges, int rangeCount,
                                VertexDeclaration* declaration, const BindingSlotSet& channels)
{
    if (declaration == nullptr || ranges == nullptr || rangeCount <= 0 ||
        (streamCount > 0 && streams == nullptr))
        return;
    const auto& layout = *static_cast<const VertexDeclarationGLES*>(declaration);
    const bool baseVertexDraws = m_Caps.gles.hasDrawBaseVertex;
    if (baseVertexDraws)
        SetVertexInput(layout, streams, streamCount, channels, 0);
    BeforeDrawCall();

    const GLuint elements = GLBufferOf(indexBuffer);
    int previousBaseVertex = 0;
    bool drawn = false;
    for (int i = 0; i < rangeCount; ++i)
    {
        const DrawBuffersRange& range = ranges[i];
        if (!RangeFits(range, indexBuffer, baseVertexDraws))
        {
            ReportLogMessage("DrawBuffers: a draw range reaches past its buffer; it is not drawn", 0, "", 0,
                             kLogModeError);
            continue;
        }
        // The first drawn range must set the attributes even when its base vertex is 0, which
        // equals the initial previousBaseVertex; hence the test of drawn. Ranges with base
        // vertices 0, 0 and 50 set them twice, for the first and the third.
        if (!baseVertexDraws && (!drawn || range.baseVertex != previousBaseVertex))
            SetVertexInput(layout, streams, streamCount, channels, range.baseVertex);
        previousBaseVertex = range.baseVertex;
        const GfxPrimitiveType topology = static_cast<GfxPrimitiveType>(range.topology);
        // The capability is switched on only around a point draw and off again after it, so other
        // topologies never run with it left on by this loop.
        const bool points = topology == kPrimitivePoints && m_Caps.gles.needsPointSizeState;
        constexpr int kCapProgramPointSize = 26;
        if (points)
            m_Api.Enable(kCapProgramPointSize);
        if (indexBuffer != nullptr)
        {
            m_Api.BindElementArrayBuffer(elements);
            // With an element buffer bound, GL takes this value as a byte offset into it, not as
            // an address. The base vertex is passed as 0 when the attribute offsets already
            // include it, or it would count twice.
            m_Api.DrawElements(topology, static_cast<uintptr_t>(range.firstIndexByte), range.indexCount,
                               baseVertexDraws ? range.baseVertex : 0, range.instanceCount);
        }
        else
            m_Api.DrawArrays(topology, range.firstVertex, range.vertexCount, range.instanceCount);
        if (points)
            m_Api.Disable(kCapProgramPointSize);

        // An instance count of 0 or less is counted as one instance. A range of 12 primitives
        // drawn with 10 instances adds 120 to the primitives.
        const int instances = std::max(range.instanceCount, 1);
        const int count = indexBuffer != nullptr ? range.indexCount : range.vertexCount;
        m_Stats.counters.batches += 1;
        m_Stats.counters.primitives += GetPrimitiveCount(count, topology) * instances;
        m_Stats.counters.vertices += range.vertexCount * instances;
        // Batches count drawn ranges, while draw calls count calls of this method that drew
        // something: three ranges with one rejected add 2 batches and 1 draw call.
        if (!drawn)
            m_Stats.counters.drawCalls += 1;
        drawn = true;
    }

    // Buffers are marked once for the whole call, after the last range, since the ranges share the
    // same index buffer and streams.
    MarkUsed(indexBuffer);
    for (int i = 0; i < streamCount; ++i)
        MarkUsed(streams[i].buffer);
    if (m_ConstantBuffers != nullptr)
        m_ConstantBuffers->MarkUsed();
}

// Goes through the device's attribute locations from 0 up, at most 32 of them. DrawNullGeometry
// needs this because it sets no vertex input of its own.
void GfxDeviceGLES::DisableVertexArrays()
{
    // An array an earlier draw left enabled would be read for every vertex
    // of a draw without vertex buffers, past the end of a buffer that was
    // sized for that earlier draw.
    for (int location = 0; location < m_Caps.gles.maxVertexAttributes && location < 32; ++location)
        m_Api.DisableVertexAttrib(location);
}

// Draws without vertex or index buffers, so the program has to produce its vertices without
// attribute arrays. The topology test also bounds the enum value before it is handed to the GL
// layer.
void GfxDeviceGLES::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    // Quads have no GL mode; a count below one draws nothing anyway.
    if (topology == kPrimitiveQuads || topology < kPrimitiveTriangles || topology > kPrimitivePoints ||
        vertexCount <= 0 || instanceCount <= 0)
        return;
    DisableVertexArrays();
    BeforeDrawCall();
    m_Api.DrawArrays(topology, 0, vertexCount, instanceCount);
    if (m_ConstantBuffers != nullptr)
        m_ConstantBuffers->MarkUsed();
}

// --- Texture objects.

TextureGLES* GfxDeviceGLES::FindTexture(TextureID texture)
{
    // The returned pointer leads into m_Textures and is no longer valid once that entry is erased.
    // Unlike operator[], the lookup adds no record for an unknown id.
    auto found = m_Textures.find(texture);
    return found != m_Textures.end() ? &found->second : nullptr;
}

GLuint GfxDeviceGLES::PrepareTextureForUpload(TextureID texture, int dimension)
{
    // Creates an empty record for an id not seen before; the GL name is generated on first use and
    // returned unchanged by later calls.
    TextureGLES& record = m_Textures[texture];
    if (record.texture == 0)
    {
        // The dimension is fixed together with the name, since a GL texture keeps the target it is
        // first bound to. A later call with another dimension does not change the record.
        record.dimension = dimension;
        m_Api.gl.GenTextures(1, &record.texture);
    }
    return record.texture;
}

// A known id has its record overwritten in place, so whoever holds the id finds the new GL texture
// at the next lookup.
void GfxDeviceGLES::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    TextureGLES& record = m_Textures[texture];
    record.texture = static_cast<GLuint>(nativeTexture);
    record.dimension = dimension;
}

// Drops the device's record only; the GL texture itself lives on, unlike in DeleteTexture.
void GfxDeviceGLES::UnregisterNativeTexture(TextureID texture)
{
    ForgetTextureRecord(texture);
}

intptr_t GfxDeviceGLES::GetNativeTexturePointer(TextureID texture)
{
    const TextureGLES* record = FindTexture(texture);
    return record != nullptr ? static_cast<intptr_t>(record->texture) : 0;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    // A later texture under the same id starts without the old one's tiles.
    m_SparseTextures.Forget(texture);
    // The record goes first, which also takes the texture off the units, and hands back the name
    // to delete. An unknown id gives 0 and nothing is deleted.
    GLuint name = ForgetTextureRecord(texture);
    if (name != 0)
        m_Api.DeleteTexture(name);
}

GLuint GfxDeviceGLES::ForgetTextureRecord(TextureID texture)
{
    auto found = m_Textures.find(texture);
    if (found == m_Textures.end())
        return 0;
    // Copied out because the record is gone after the erase. The units are cleared of it too: GL
    // may give a deleted name to a new texture, which would then seem to be bound already.
    const GLuint name = found->second.texture;
    // No unit may claim to hold a texture the device no longer knows.
    for (int unit = 0; unit < DeviceTextureUnitsGLES::kUnitCount; ++unit)
        if (m_TextureUnits->GetTexture(unit) == name)
            m_TextureUnits->SetDeviceTexture(unit, 0, 2, DeviceTextureUnitsGLES::kNoSamplerState);
    m_Textures.erase(found);
    return name;
}

// Deletes the GL texture of every record, including those added by RegisterNativeTexture. A native
// texture that must outlive this call has to be unregistered before it.
void GfxDeviceGLES::ReleaseTextures()
{
    for (auto& [id, record] : m_Textures)
        m_Api.DeleteTexture(record.texture);
    m_Textures.clear();
}

// The first argument is ignored: each binding names its own texture unit.
void GfxDeviceGLES::SetTextures(int, int count, const TextureBinding* textures)
{
    if (textures == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        const TextureBinding& binding = textures[i];
        // The unit cache has a fixed number of units; others do not exist.
        if (binding.textureUnit < 0 || binding.textureUnit >= DeviceTextureUnitsGLES::kUnitCount)
            continue;
        const TextureGLES* record = FindTexture(binding.texture);
        // A shader's write into the texture must land before it is sampled.
        if (record != nullptr && record->lastWrite != 0 && m_Barriers != nullptr)
            m_Barriers->Defer(MemoryBarriersGLES::kTextureFetch, record->lastWrite);
        // An id without a record binds texture 0 as dimension 2, so the unit does not go on
        // holding what an earlier pass put there.
        m_TextureUnits->SetDeviceTexture(binding.textureUnit, record != nullptr ? record->texture : 0,
                                         record != nullptr ? record->dimension : 2,
                                         DeviceTextureUnitsGLES::kNoSamplerState);
    }
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                                     float mipBias, bool hasMipMap, int, int shadowCompare)
{
    const GLuint name = PrepareTextureForUpload(texture, dimension);
    // The recorded dimension is used from here on, as it may differ from the argument when the
    // texture already existed.
    const int recordDimension = m_Textures[texture].dimension;
    constexpr int kTrilinear = 2;
    constexpr int kBilinear = 1;
    // A mipmapping filter makes a GL texture without mipmaps incomplete, so trilinear falls back
    // to bilinear.
    if (!hasMipMap && filter == kTrilinear)
        filter = kBilinear;
    // Binds on the last usable unit, away from the low ones. With 16 device units and a cache of
    // 32 that is unit 15; if the device reports 0 units, it is unit 0.
    const int units = std::min(m_Caps.maxTextureUnits, DeviceTextureUnitsGLES::kUnitCount);
    const int unit = std::max(units - 1, 0);
    m_TextureUnits->SetDeviceTexture(unit, name, recordDimension, DeviceTextureUnitsGLES::kNoSamplerState);
    // GL texture parameters go to the texture bound on the active unit, so the unit is made active
    // after the bind and before the parameters are sent.
    m_Api.SetActiveTextureUnit(unit);
    // Level 1 means no anisotropic filtering. With a device maximum of 8, a request for 16 gives 8
    // and a request for 0 gives 1.
    const int level =
        anisotropy > 0 && m_Caps.hasAnisoFilter ? std::min(m_Caps.maxAnisotropy, anisotropy) : 1;
    // Here and for srgbMode below, -1 stands for a feature the device lacks. Otherwise the compare
    // mode is 0 for a shadowCompare of 0 and 1 for any other value.
    const int compareMode = m_Caps.hasNativeShadowMap ? (shadowCompare == 0 ? 0 : 1) : -1;
    const int srgbMode = m_Caps.gles.hasSRGBDecode ? 0 : -1;
    m_Api.SetTextureParams(recordDimension, filter, wrap, level, m_Caps.hasMipLevelBias ? mipBias : 0.0f,
                           hasMipMap, compareMode, srgbMode);
}
