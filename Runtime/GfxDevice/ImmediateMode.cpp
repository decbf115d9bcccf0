/*
 * Collects vertices one at a time between Begin and End and draws them in batches of at most
 * kMaxVertices. Begin opens writable memory, either a block of the device's dynamic vertex buffer
 * or a vertex buffer kept here; Vertex3 stores the current attributes there with each position;
 * End closes the memory and draws. A full batch is drawn early by Flush, which then opens the
 * next. While m_Write is null there is nowhere to write, and vertices are dropped.
 */
#include "Runtime/GfxDevice/ImmediateMode.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstring>

namespace
{
constexpr uint32_t kStride = sizeof(ImmediateModeState::Vertex);
// Position, normal, colour and the four texture coordinates.
constexpr uint32_t kAvailableChannels = (1u << kShaderChannelTangent) - 1;

// Opening and drawing a batch must agree on this answer, because the index space reserved by the
// first is filled by the second.
bool DrawsQuadsAsTriangles(GfxPrimitiveType topology)
{
    return topology == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads;
}
} // namespace

ImmediateModeState::ImmediateModeState(GfxDevice& device, bool useDynamicVBO, bool genericAttributes)
    : m_Device(device), m_UseDynamicVBO(useDynamicVBO)
{
    if (genericAttributes)
    {
        m_DefaultChannels.Bind(kShaderChannelVertex, 12);
        m_DefaultChannels.Bind(kShaderChannelNormal, 13);
        m_DefaultChannels.Bind(kShaderChannelColor, 14);
        for (int unit = 0; unit < 4; ++unit)
            m_DefaultChannels.Bind(kShaderChannelTexCoord0 + unit, 15 + unit);
    }
    else
    {
        m_DefaultChannels.Bind(kShaderChannelVertex, 0);
        m_DefaultChannels.Bind(kShaderChannelColor, 1);
        m_DefaultChannels.Bind(kShaderChannelNormal, 2);
        for (int unit = 0; unit < 4; ++unit)
            m_DefaultChannels.Bind(kShaderChannelTexCoord0 + unit, 4 + unit);
    }
    ResetAttributes();
}

ImmediateModeState::~ImmediateModeState() = default;

VertexChannelLayout ImmediateModeState::VertexLayout()
{
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, offsetof(Vertex, position), 0, 3};
    layout.channels[kShaderChannelNormal] = ChannelInfo{0, offsetof(Vertex, normal), 0, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, offsetof(Vertex, color), 0, 4};
    for (int unit = 0; unit < 4; ++unit)
    {
        // Each unit takes three floats, so unit 2 starts 24 bytes into texCoords.
        const uint8_t offset = static_cast<uint8_t>(offsetof(Vertex, texCoords) + unit * 3 * sizeof(float));
        layout.channels[kShaderChannelTexCoord0 + unit] = ChannelInfo{0, offset, 0, 3};
    }
    return layout;
}

// The position is left alone because Vertex3 overwrites it for each vertex.
void ImmediateModeState::ResetAttributes()
{
    memset(m_Current.normal, 0, sizeof(m_Current.normal));
    for (float& component : m_Current.color)
        component = 1.0f;
    memset(m_Current.texCoords, 0, sizeof(m_Current.texCoords));
}

// A Begin inside an open batch is ignored and leaves that batch as it was. Null channels select
// the default bindings.
void ImmediateModeState::Begin(GfxPrimitiveType topology, const BindingSlotSet* channels)
{
    if (m_Open)
        return;
    if (!m_UseDynamicVBO && m_VertexBuffer == nullptr)
    {
        m_VertexBuffer = m_Device.CreateVertexBuffer();
        if (m_VertexBuffer != nullptr)
            m_Device.UpdateBuffer(m_VertexBuffer, 1, 0, kMaxVertices * kStride, nullptr, 0);
    }
    if (m_Declaration == nullptr)
        m_Declaration = m_Device.GetVertexDeclaration(VertexLayout());
    m_Channels = channels != nullptr ? *channels : m_DefaultChannels;
    m_Topology = topology;
    m_VertexCount = 0;
    m_Open = true;
    // Needs m_Topology set above, which decides whether index space is reserved. If it fails the
    // batch stays open without memory, and End still closes it.
    OpenWriting();
    ResetAttributes();
}

// Reserves room for a full batch, as the final vertex count is not known yet; DrawWritten reports
// the count really used.
bool ImmediateModeState::OpenWriting()
{
    m_Write = nullptr;
    if (m_UseDynamicVBO)
    {
        const bool quadIndices = DrawsQuadsAsTriangles(m_Topology);
        const GfxPrimitiveType reserved = quadIndices ? kPrimitiveTriangles : m_Topology;
        m_Chunk = DynamicVBOChunkHandle();
        if (m_Device.GetDynamicVBO().ReserveBlock(kStride, kMaxVertices, quadIndices ? kMaxQuadIndices : 0,
                                                  reserved, m_Chunk))
            m_Write = static_cast<Vertex*>(m_Chunk.vertexData);
    }
    else if (m_VertexBuffer != nullptr)
    {
        m_Write = static_cast<Vertex*>(m_Device.BeginBufferWrite(m_VertexBuffer, 0, kMaxVertices * kStride));
    }
    return m_Write != nullptr;
}

void ImmediateModeState::Normal(float x, float y, float z)
{
    m_Current.normal[0] = x;
    m_Current.normal[1] = y;
    m_Current.normal[2] = z;
}

void ImmediateModeState::Color(float r, float g, float b, float a)
{
    m_Current.color[0] = r;
    m_Current.color[1] = g;
    m_Current.color[2] = b;
    m_Current.color[3] = a;
}

void ImmediateModeState::TexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 3)
        return;
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

void ImmediateModeState::TexCoordAll(float x, float y, float z)
{
    for (int unit = 0; unit < 4; ++unit)
        TexCoord(unit, x, y, z);
}

// Attributes carry over from vertex to vertex until set again, since the whole current record is
// copied first.
void ImmediateModeState::Vertex3(float x, float y, float z)
{
    if (!m_Open || m_Write == nullptr)
        return;
    Vertex& vertex = m_Write[m_VertexCount++];
    vertex = m_Current;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    // Flushing as soon as the batch is full keeps the next write inside the reserved memory.
    if (m_VertexCount == kMaxVertices)
        Flush();
}

// Call only with a full batch: the last two vertices are read from the end of kMaxVertices, not
// from m_VertexCount. They are copied before DrawWritten, which gives the memory back and clears
// m_Write.
void ImmediateModeState::Flush()
{
    // A strip goes on from its last edge in the next batch.
    Vertex last[2];
    memcpy(last, m_Write + kMaxVertices - 2, sizeof(last));
    DrawWritten();
    m_VertexCount = 0;
    if (!OpenWriting())
        return;
    if (m_Topology == kPrimitiveTriangleStrip)
    {
        // If the batch ended with a and b, the next vertex c still forms the triangle a, b, c.
        memcpy(m_Write, last, sizeof(last));
        m_VertexCount = 2;
    }
}

// Splits each quad into two triangles that share its first and third corners. The second quad has
// base 4 and yields 5, 6, 4 and 6, 7, 4. Vertices left over from an incomplete quad get no
// indices.
void ImmediateModeState::WriteQuadIndices(uint16_t* indices, int vertexCount) const
{
    for (int quad = 0; quad < vertexCount / 4; ++quad)
    {
        const uint16_t base = static_cast<uint16_t>(quad * 4);
        const uint16_t pattern[6] = {uint16_t(base + 1), uint16_t(base + 2), base,
                                     uint16_t(base + 2), uint16_t(base + 3), base};
        memcpy(indices + quad * 6, pattern, sizeof(pattern));
    }
}

// Closes the current memory and draws what it holds. m_VertexCount is kept, so a caller that goes
// on must reset it.
void ImmediateModeState::DrawWritten()
{
    if (m_Write == nullptr)
        return;
    const bool quadIndices = DrawsQuadsAsTriangles(m_Topology);
    // The division drops an incomplete quad: 10 vertices make 2 quads and 12 indices.
    const int indexCount = quadIndices ? m_VertexCount / 4 * 6 : 0;
    if (m_UseDynamicVBO)
    {
        if (quadIndices)
            WriteQuadIndices(m_Chunk.indexData, m_VertexCount);
        // Committed even with no vertices, so that the reserved block is always handed back.
        m_Device.GetDynamicVBO().CommitBlock(m_Chunk, m_VertexCount, indexCount);
        if (m_VertexCount > 0)
            m_Device.GetDynamicVBO().DrawBlock(m_Chunk, m_Channels, kAvailableChannels, m_Declaration,
                                               nullptr, 0);
        m_Write = nullptr;
        return;
    }

    // The write ends before the draw and before the empty check, so an empty batch does not leave
    // the buffer open.
    m_Device.EndBufferWrite(m_VertexBuffer, static_cast<size_t>(m_VertexCount) * kStride);
    m_Write = nullptr;
    if (m_VertexCount == 0)
        return;
    GfxBuffer* indexBuffer = nullptr;
    if (quadIndices)
    {
        // The indices depend only on vertex order, so one buffer filled for a full batch serves
        // every smaller one, which draws just its first indexCount entries.
        if (m_QuadIndexBuffer == nullptr)
        {
            m_QuadIndexBuffer = m_Device.CreateIndexBuffer();
            if (m_QuadIndexBuffer != nullptr)
            {
                uint16_t indices[kMaxQuadIndices];
                WriteQuadIndices(indices, kMaxVertices);
                m_Device.UpdateBuffer(m_QuadIndexBuffer, 0, 0, sizeof(indices), indices, 0);
            }
        }
        // Without indices the quads cannot be drawn as triangles, so the batch is dropped.
        if (m_QuadIndexBuffer == nullptr)
            return;
        indexBuffer = m_QuadIndexBuffer;
    }
    const VertexStreamSource stream{m_VertexBuffer, static_cast<int32_t>(kStride)};
    const DrawBuffersRange range{
        quadIndices ? kPrimitiveTriangles : m_Topology, 0, indexCount, 0, 0, m_VertexCount, 0};
    m_Device.DrawBuffers(indexBuffer, &stream, 1, &range, 1, m_Declaration, m_Channels);
}

void ImmediateModeState::End()
{
    if (!m_Open)
        return;
    DrawWritten();
    m_Open = false;
}

// Batches that Flush has already drawn stay drawn; only the vertices since then are lost.
void ImmediateModeState::DiscardOpen()
{
    if (!m_Open)
        return;
    // Hands the block or the mapped buffer back empty; nothing is drawn.
    m_VertexCount = 0;
    DrawWritten();
    m_Open = false;
}

// Call with no batch open, since m_Write may point into the vertex buffer. Clearing the pointers
// makes the next Begin and the next quad draw create the buffers again.
void ImmediateModeState::ReleaseBuffers()
{
    if (m_VertexBuffer != nullptr)
        m_Device.DeleteBuffer(m_VertexBuffer);
    if (m_QuadIndexBuffer != nullptr)
        m_Device.DeleteBuffer(m_QuadIndexBuffer);
    m_VertexBuffer = nullptr;
    m_QuadIndexBuffer = nullptr;
}
