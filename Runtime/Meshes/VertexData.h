#pragma once

#include "Runtime/Meshes/VertexChannels.h"

#include <cstdint>

struct StreamInfo
{
    uint32_t channelMask;
    uint32_t offset; // of the stream's first vertex in the data block
    uint8_t stride;
    uint8_t spare[3];
};

// A strided pointer over one channel; a null pointer iterates over nothing.
// Dereferencing reads T in place: the layout must keep T aligned (a Float16
// x 3 channel makes the stride odd to 4-byte values; copy such data out with
// VertexData::CopyChannels instead).
template <typename T>
struct StrideIterator
{
    uint8_t* pointer;
    uint32_t stride;

    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    StrideIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
    bool operator==(const StrideIterator& other) const { return pointer == other.pointer; }
};

// The CPU copy of a mesh's vertices: up to four streams of interleaved
// vertices in one block, described by eight channel and four stream records.
// Stream offsets are 16-byte aligned and the block (32-byte aligned) is 16
// bytes longer than the streams need, so vector loads past the last component
// stay inside it.
class VertexData
{
public:
    VertexData() = default;
    VertexData(const VertexData& other);
    // The source's vertices restricted to the channels of the mask.
    VertexData(const VertexData& source, uint32_t channelMask);
    VertexData& operator=(const VertexData& other);
    ~VertexData();

    // A view of a caller-owned array as one channel in stream 0; it never frees the array.
    static VertexData MakeSingleChannelView(void* array, uint32_t vertexCount, int channel, ChannelFormat format);

    // The layout of `vertexCount` vertices with the added channels (formats from
    // the table), the kept current channels minus the removed ones, per stream
    // as the stream table says. The data is not touched.
    void ComputeLayout(uint32_t vertexCount, uint32_t added, uint32_t removed, const StreamLayout& streams,
                       const ChannelFormatTable& formats);
    // Recomputes the layout and reallocates, keeping (and converting) the
    // channels present before and after. False, with nothing changed, when the
    // vertices would not fit the 32-bit data size or an added channel has an
    // unknown format or more than four components.
    bool Resize(uint32_t vertexCount, uint32_t added, uint32_t removed, const StreamLayout& streams,
                const ChannelFormatTable& formats);

    // Copies the channels of the mask of the first `vertexCount` vertices,
    // converting formats.
    static void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                             VertexData& destination);
    // One channel of every vertex as `dimension` floats each into `out`,
    // converted from its stored format.
    void ReadChannelAsFloats(int channel, uint32_t dimension, float* out) const;

    void FreeData();
    // Replaces the block by one of `byteCount` bytes for the caller to fill
    // (no block for 0) and answers it; the layout stays, the data size
    // becomes `byteCount`.
    uint8_t* AllocateData(uint32_t byteCount);
    void Swap(VertexData& other);
    // Byte-swaps the Float and Float16 components in place.
    void SwapEndian();
    // Colour bytes 0xFF, every other channel zero.
    void InitVertices(uint32_t firstVertex, uint32_t count, uint32_t channelMask);

    // (pointer, stride) over the channel when its format matches and its
    // dimension is at least the minimum; (null, 1) without data or channel;
    // (null, 0) on a mismatch.
    template <typename T>
    StrideIterator<T> GetChannelIterator(int channel, uint32_t format, uint32_t minimumDimension) const
    {
        return {ChannelPointer(channel, format, minimumDimension), ChannelIteratorStride(channel, format,
                                                                                     minimumDimension)};
    }
    template <typename T>
    StrideIterator<T> GetChannelEnd(int channel, uint32_t format, uint32_t minimumDimension) const
    {
        StrideIterator<T> it = GetChannelIterator<T>(channel, format, minimumDimension);
        if (it.pointer != nullptr)
            it.pointer += static_cast<size_t>(m_VertexCount) * it.stride;
        return it;
    }

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo (&GetChannels() const)[kShaderChannelCount] { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    uint32_t GetStreamStride(int stream) const { return m_Streams[stream].stride; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() { return m_Data; }
    const uint8_t* GetDataPtr() const { return m_Data; }
    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }

    // Address of the channel in the given vertex (no bounds check).
    uint8_t* ChannelData(int channel, uint32_t vertex) const
    {
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_Streams[info.stream];
        return m_Data + stream.offset + static_cast<size_t>(vertex) * stream.stride + info.offset;
    }

private:
    uint8_t* ChannelPointer(int channel, uint32_t format, uint32_t minimumDimension) const;
    uint32_t ChannelIteratorStride(int channel, uint32_t format, uint32_t minimumDimension) const;
    void AllocateZeroed();
    void ReleaseBlock();

    ChannelInfo m_Channels[kShaderChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    bool m_OwnsData = true;
};
