#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class GfxDevice;

// Draws shape 0 (a box of half extent size) or 1 (a sphere of radius size)
// centred at (x, y, z) through the device's immediate mode; any other shape
// is reported and draws nothing.
void DrawImmediateShape(GfxDevice& device, float x, float y, float z, float size, int shape);

// Immediate-mode drawing: vertices given one at a time are gathered into
// batches of up to kMaxVertices and drawn through the device.
class ImmediateModeState
{
public:
    static constexpr int kMaxVertices = 768;
    static constexpr int kMaxQuadIndices = kMaxVertices / 4 * 6;

    struct Vertex
    {
        float position[3];
        float normal[3];
        float color[4];
        float texCoords[4][3];
    };
    static_assert(sizeof(Vertex) == 88);

    ImmediateModeState(GfxDevice& device, bool useDynamicVBO, bool genericAttributes);
    ~ImmediateModeState();
    ImmediateModeState(const ImmediateModeState&) = delete;
    ImmediateModeState& operator=(const ImmediateModeState&) = delete;

    // Nothing while a primitive is open. channels: null for the default map.
    void Begin(GfxPrimitiveType topology, const BindingSlotSet* channels);
    void Vertex3(float x, float y, float z);
    void Normal(float x, float y, float z);
    void Color(float r, float g, float b, float a);
    void TexCoord(int unit, float x, float y, float z); // units above 3 are ignored
    void TexCoordAll(float x, float y, float z);
    void End();
    // Closes an open primitive without drawing it. Called before the frame's
    // dynamic buffers are reset: the block it writes into goes with them.
    void DiscardOpen();
    // Normal 0, colour white, texture coordinates 0.
    void ResetAttributes();

    // Gives back the device's buffers before the device goes away.
    void ReleaseBuffers();

    bool IsOpen() const { return m_Open; }
    static VertexChannelLayout VertexLayout();

private:
    bool OpenWriting();
    void Flush();
    void DrawWritten();
    void WriteQuadIndices(uint16_t* indices, int vertexCount) const;

    GfxDevice& m_Device;
    BindingSlotSet m_Channels;
    BindingSlotSet m_DefaultChannels;
    VertexDeclaration* m_Declaration = nullptr;
    Vertex m_Current{};
    GfxPrimitiveType m_Topology = kPrimitiveTriangles;
    int m_VertexCount = 0;
    Vertex* m_Write = nullptr;
    bool m_UseDynamicVBO;
    bool m_Open = false;
    DynamicVBOChunkHandle m_Chunk;
    GfxBuffer* m_VertexBuffer = nullptr;
    GfxBuffer* m_QuadIndexBuffer = nullptr;
};
