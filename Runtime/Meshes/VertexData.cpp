/*
 * Holds mesh vertices in one memory block and keeps the channel and stream records in step with
 * it. Resize drives most of the work: ComputeLayout rewrites the records, then the block is either
 * reallocated in place or replaced, with CopyChannels moving the surviving channels across. The
 * ownership flag travels with the data pointer, so a view over a caller's array passes through the
 * same code without being freed. The records can describe a layout while no block exists, which is
 * why the methods that touch vertices test the pointer first.
 */
#include "Runtime/Meshes/VertexData.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/VertexFormatConversion.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
constexpr size_t kBlockSlack = 16;
constexpr size_t kBlockAlignment = 32;

bool SameLayout(const ChannelInfo (&a)[kShaderChannelCount], const StreamInfo (&as)[kMaxVertexStreams],
                const ChannelInfo (&b)[kShaderChannelCount], const StreamInfo (&bs)[kMaxVertexStreams])
{
    // A byte comparison is enough for the streams because StreamInfo names its spare bytes and the
    // code that fills the records zeroes them.
    return memcmp(a, b, sizeof(a)) == 0 && memcmp(as, bs, sizeof(as)) == 0;
}
} // namespace

VertexData::VertexData(const VertexData& other)
    : m_VertexSize(other.m_VertexSize), m_CurrentChannels(other.m_CurrentChannels),
      m_VertexCount(other.m_VertexCount), m_DataSize(other.m_DataSize)
{
    memcpy(m_Channels, other.m_Channels, sizeof(m_Channels));
    memcpy(m_Streams, other.m_Streams, sizeof(m_Streams));
    if (other.m_Data != nullptr)
    {
        // Takes its size from m_DataSize, which the initializer list has already copied. The copy
        // owns its block even when `other` is a view.
        AllocateZeroed();
        memcpy(m_Data, other.m_Data, m_DataSize);
    }
}

VertexData::VertexData(const VertexData& source, uint32_t channelMask)
{
    // This object starts without channels, so every wanted channel goes to Resize as an added one,
    // and added channels take their format from this table.
    ChannelFormatTable formats = {};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        formats[channel] = {source.m_Channels[channel].format, source.m_Channels[channel].dimension};
    const StreamLayout streams = {source.m_Streams[0].channelMask, source.m_Streams[1].channelMask,
                                  source.m_Streams[2].channelMask, source.m_Streams[3].channelMask};
    const uint32_t channels = source.m_CurrentChannels & channelMask;
    Resize(source.m_VertexCount, channels, 0, streams, formats);
    // The block is null here if Resize refused the layout or there are no vertices.
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    // The sizes are compared as well as the layouts because AllocateData can give the source a
    // size that its layout does not imply.
    if (m_DataSize == source.m_DataSize && SameLayout(m_Channels, m_Streams, source.m_Channels, source.m_Streams))
        memcpy(m_Data, source.m_Data, m_DataSize);
    else
        CopyChannels(m_VertexCount, channels, source, *this);
}

VertexData& VertexData::operator=(const VertexData& other)
{
    if (this != &other)
    {
        // The copy is complete before this object changes; after the swap its destructor releases
        // the old block.
        VertexData copy(other);
        Swap(copy);
    }
    return *this;
}

VertexData::~VertexData()
{
    ReleaseBlock();
}

VertexData VertexData::MakeSingleChannelView(void* array, uint32_t vertexCount, int channel, ChannelFormat format)
{
    VertexData view;
    // With the flag clear, ReleaseBlock only forgets the pointer.
    view.m_OwnsData = false;
    view.m_Data = static_cast<uint8_t*>(array);
    view.m_VertexCount = vertexCount;
    view.m_CurrentChannels = 1u << channel;
    view.m_Channels[channel] = ChannelInfo{0, 0, format.format, format.dimension};
    const uint32_t stride = GetChannelFormatSize(format.format) * format.dimension;
    view.m_Streams[0] = StreamInfo{1u << channel, 0, static_cast<uint8_t>(stride), {}};
    view.m_VertexSize = stride;
    view.m_DataSize = vertexCount * stride;
    return view;
}

void VertexData::ComputeLayout(uint32_t vertexCount, uint32_t added, uint32_t removed, const StreamLayout& streams,
                               const ChannelFormatTable& formats)
{
    // The previous mask is saved because m_CurrentChannels is rebuilt stream by stream below.
    const uint32_t previous = m_CurrentChannels;
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = vertexCount;
    uint64_t offset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo{};
        // Adding wins over removing when a channel is in both masks, and a channel that no stream
        // lists is dropped.
        const uint32_t mask = (added | (previous & ~removed)) & streams[s];
        if (mask == 0)
            continue;
        stream.channelMask = mask;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((mask & (1u << channel)) == 0)
                continue;
            ChannelInfo& info = m_Channels[channel];
            info.stream = static_cast<uint8_t>(s);
            info.offset = static_cast<uint8_t>(stride);
            // A kept channel retains the format and dimension already in its record; only its
            // stream and offset are new.
            if ((added & (1u << channel)) != 0)
            {
                info.format = formats[channel].format;
                info.dimension = formats[channel].dimension;
            }
            stride += GetChannelFormatSize(info.format) * info.dimension;
        }
        // Channels that pass the check in Resize need at most 8 * 4 * 4 = 128 bytes together,
        // which fits a byte.
        stream.stride = static_cast<uint8_t>(stride);
        // Rounds up to the next multiple of 16. Three vertices with all default channels in two
        // streams: stream 0 ends at 3 * 40 = 120, stream 1 starts at 128 and the data size is 128
        // + 3 * 36 = 236.
        offset = (offset + 15) & ~uint64_t{15};
        stream.offset = static_cast<uint32_t>(std::min<uint64_t>(offset, UINT32_MAX));
        m_VertexSize += stride;
        offset += static_cast<uint64_t>(vertexCount) * stride;
    }
    // Dropped channels are cleared last, since the loop above still reads the old records of the
    // kept ones. HasChannel relies on the zero dimension.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_CurrentChannels & (1u << channel)) == 0)
            m_Channels[channel] = ChannelInfo{};
    // The sum is kept in 64 bits and capped here, so a layout that is too large shows up as
    // UINT32_MAX in Resize instead of wrapping to a small size.
    m_DataSize = static_cast<uint32_t>(std::min<uint64_t>(offset, UINT32_MAX));
}

bool VertexData::Resize(uint32_t vertexCount, uint32_t added, uint32_t removed, const StreamLayout& streams,
                        const ChannelFormatTable& formats)
{
    // Strides and offsets are bytes: a channel beyond four components of a
    // known format could wrap them and place channels outside the block.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((added & (1u << channel)) != 0 &&
            (formats[channel].format > kChannelFormatSNorm8 || formats[channel].dimension > 4))
            return false;
    // Holds only the old layout for now. Its data pointer stays null, so the early returns below
    // free nothing when it is destroyed.
    VertexData old;
    memcpy(old.m_Channels, m_Channels, sizeof(m_Channels));
    memcpy(old.m_Streams, m_Streams, sizeof(m_Streams));
    old.m_VertexSize = m_VertexSize;
    old.m_CurrentChannels = m_CurrentChannels;
    old.m_VertexCount = m_VertexCount;
    old.m_DataSize = m_DataSize;

    ComputeLayout(vertexCount, added, removed, streams, formats);
    if (m_DataSize >= UINT32_MAX - kBlockSlack - kBlockAlignment)
    {
        // The layout does not fit: restore the old one, the data is untouched.
        memcpy(m_Channels, old.m_Channels, sizeof(m_Channels));
        memcpy(m_Streams, old.m_Streams, sizeof(m_Streams));
        m_VertexSize = old.m_VertexSize;
        m_CurrentChannels = old.m_CurrentChannels;
        m_VertexCount = old.m_VertexCount;
        m_DataSize = old.m_DataSize;
        return false;
    }
    if (vertexCount == 0)
    {
        // The layout stays, so a later Resize can bring vertices back without adding the channels
        // again.
        ReleaseBlock();
        return true;
    }
    // Equal records, stream offsets included, mean that existing vertices stay at the same bytes,
    // so the block can grow or shrink as it is. With two streams a new count usually moves stream
    // 1 and takes the copying path. A view's array must not reach the reallocation.
    if (m_Data != nullptr && m_OwnsData &&
        SameLayout(m_Channels, m_Streams, old.m_Channels, old.m_Streams))
    {
        m_Data = static_cast<uint8_t*>(ReallocateWithLabel(m_Data, m_DataSize + kBlockSlack, kBlockAlignment,
                                                           kMemVertexData, kAllocateOptionNone, "", __LINE__));
        // Reallocation leaves the grown part undefined, so it is zeroed from the old end through
        // the new slack.
        if (m_DataSize > old.m_DataSize)
            memset(m_Data + old.m_DataSize, 0, m_DataSize + kBlockSlack - old.m_DataSize);
        return true;
    }
    // `old` takes the block together with its ownership and releases it on return, after the copy
    // below has read from it. A view's array is left alone.
    old.m_Data = m_Data;
    old.m_OwnsData = m_OwnsData;
    m_Data = nullptr;
    m_OwnsData = true;
    AllocateZeroed();
    // Shrinking keeps the first vertices; growing leaves the rest zero. A channel both removed and
    // added again is in both masks, so its values are converted to the new format.
    if (old.m_Data != nullptr)
        CopyChannels(std::min(old.m_VertexCount, vertexCount), old.m_CurrentChannels & m_CurrentChannels, old,
                     *this);
    return true;
}

// Lets CopyChannels do the conversion by describing `out` as a tightly packed float channel. `out`
// needs room for the vertex count times `dimension` floats; 100 vertices at dimension 3 need 300.
// Nothing is written if the channel or the data is absent.
void VertexData::ReadChannelAsFloats(int channel, uint32_t dimension, float* out) const
{
    VertexData view = MakeSingleChannelView(out, m_VertexCount, channel,
                                            ChannelFormat{kChannelFormatFloat, static_cast<uint8_t>(dimension)});
    CopyChannels(m_VertexCount, 1u << channel, *this, view);
}

// Each side is addressed through its own records, so streams, strides and formats may differ. Both
// blocks must hold `vertexCount` vertices, as the count is not checked here.
void VertexData::CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                              VertexData& destination)
{
    if (source.m_Data == nullptr || destination.m_Data == nullptr)
        return;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0 || !source.HasChannel(channel) || !destination.HasChannel(channel))
            continue;
        const ChannelInfo& from = source.m_Channels[channel];
        const ChannelInfo& to = destination.m_Channels[channel];
        for (uint32_t vertex = 0; vertex < vertexCount; ++vertex)
        {
            if (!ConvertVertexComponents(source.ChannelData(channel, vertex), from.format, from.dimension,
                                         destination.ChannelData(channel, vertex), to.format, to.dimension,
                                         channel == kShaderChannelVertex))
            {
                ReportLogMessage("Unsupported conversion of vertex formats", 0, "", __LINE__, kLogModeError);
                // Leaves only the vertex loop: the formats are the same for the whole channel, so
                // it is reported once and the next channel still gets its turn.
                break;
            }
        }
    }
}

void VertexData::FreeData()
{
    // Vertex count, layout and data size keep their values; only the block goes.
    ReleaseBlock();
}

uint8_t* VertexData::AllocateData(uint32_t byteCount)
{
    ReleaseBlock();
    m_DataSize = byteCount;
    if (byteCount == 0)
        return nullptr;
    m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, size_t{byteCount} + kBlockSlack, kBlockAlignment));
    // Only the slack is cleared; the bytes before it are undefined until the caller fills them.
    memset(m_Data + byteCount, 0, kBlockSlack);
    m_OwnsData = true;
    return m_Data;
}

void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    // The flag must move with the pointer, or a view's array would be freed and an owned block
    // leaked.
    std::swap(m_OwnsData, other.m_OwnsData);
}

void VertexData::SwapEndian()
{
    if (m_Data == nullptr)
        return;
    for (const StreamInfo& stream : m_Streams)
    {
        // Keeps the division below from a zero stride and the subtraction from going below zero.
        if (stream.stride == 0 || stream.offset >= m_DataSize)
            continue;
        // Loaded data may fall short of its layout: only the vertices the block holds.
        const uint64_t held = (m_DataSize - stream.offset) / stream.stride;
        // With the 236-byte layout of three vertices but only 200 bytes loaded, stream 1 at offset
        // 128 holds (200 - 128) / 36 = 2 vertices, so the third is skipped there.
        const uint32_t vertices = static_cast<uint32_t>(std::min<uint64_t>(m_VertexCount, held));
        for (uint32_t vertex = 0; vertex < vertices; ++vertex)
        {
            for (int channel = 0; channel < kShaderChannelCount; ++channel)
            {
                if ((stream.channelMask & (1u << channel)) == 0)
                    continue;
                const ChannelInfo& info = m_Channels[channel];
                const uint32_t size = GetChannelFormatSize(info.format);
                // One-byte components read the same in either byte order.
                if (size < 2)
                    continue;
                uint8_t* component = ChannelData(channel, vertex);
                // Each component is reversed on its own, so their order within the channel stays
                // and a second call restores the data.
                for (uint32_t i = 0; i < info.dimension; ++i, component += size)
                    std::reverse(component, component + size);
            }
        }
    }
}

void VertexData::InitVertices(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    if (m_Data == nullptr)
        return;
    // Adding in 64 bits keeps a huge count from wrapping; the range is clipped to the vertex
    // count, and a first vertex beyond it leaves nothing to do.
    const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(m_VertexCount, uint64_t{firstVertex} + count));
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0 || !HasChannel(channel))
            continue;
        const ChannelInfo& info = m_Channels[channel];
        const uint32_t bytes = GetChannelFormatSize(info.format) * info.dimension;
        const int value = channel == kShaderChannelColor ? 0xFF : 0;
        for (uint32_t vertex = firstVertex; vertex < end; ++vertex)
            memset(ChannelData(channel, vertex), value, bytes);
    }
}

uint8_t* VertexData::ChannelPointer(int channel, uint32_t format, uint32_t minimumDimension) const
{
    if (m_Data == nullptr || !HasChannel(channel))
        return nullptr;
    const ChannelInfo& info = m_Channels[channel];
    // The format must match exactly because the caller reads in place, without conversion. Extra
    // components do no harm, as the stride steps over them.
    if (info.format != format || info.dimension < minimumDimension)
        return nullptr;
    return ChannelData(channel, 0);
}

// Makes the same tests in the same order as ChannelPointer, so a stride of 0 or 1 from these
// branches comes with a null pointer. Change both together.
uint32_t VertexData::ChannelIteratorStride(int channel, uint32_t format, uint32_t minimumDimension) const
{
    if (m_Data == nullptr || !HasChannel(channel))
        return 1;
    const ChannelInfo& info = m_Channels[channel];
    if (info.format != format || info.dimension < minimumDimension)
        return 0;
    // The stride of the whole stream, not the size of the channel, leads to the same channel of
    // the next vertex.
    return m_Streams[info.stream].stride;
}

// Needs m_DataSize set beforehand and overwrites m_Data without freeing it, so a caller must first
// hand over or release any block it has.
void VertexData::AllocateZeroed()
{
    m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, m_DataSize + kBlockSlack, kBlockAlignment));
    memset(m_Data, 0, m_DataSize + kBlockSlack);
    m_OwnsData = true;
}

void VertexData::ReleaseBlock()
{
    if (m_Data != nullptr && m_OwnsData)
        ORVEX_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    // Back to the default state, so a former view owns whatever block it is given next.
    m_OwnsData = true;
}
