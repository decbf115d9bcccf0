/*
 * Interns vertex channel layouts as shared formats and turns a format, optionally paired with a
 * second one, into a cached device declaration. A draw needs two results that agree: the
 * declaration, which holds stream numbers, and the stream array, to which AddDefaultStreams
 * appends buffers for required channels that are absent. Both walk the channels in ascending order
 * and take the kind from GetDefaultChannelSource, so a default stream gets the same number on both
 * sides. Changing the rule on one side alone would make channels read the wrong buffer.
 */
#include "Runtime/Meshes/VertexFormat.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/VertexChannels.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace
{
constexpr uint8_t kDefaultStreamStride = 8;

// Which default stream (kind) a missing channel reads, and where in its 8
// bytes: kind 0 is FF FF FF FF 00 00 00 00, kind 1 is 00 00 FF 00 FF 00 00 00.
struct DefaultChannelSource
{
    int kind;
    uint8_t offset;
};

// Channels without a case, texture coordinates among them, read the zero half of kind 0, so a
// missing colour and a missing texture coordinate share one stream.
DefaultChannelSource GetDefaultChannelSource(int channel)
{
    switch (channel)
    {
    case kShaderChannelNormal:
        return {1, 0}; // (0, 0, 1, 0)
    case kShaderChannelColor:
        return {0, 0}; // white
    case kShaderChannelTangent:
        return {1, 4}; // (1, 0, 0, 0)
    default:
        return {0, 4}; // zero
    }
}

bool IsTexCoord(int channel)
{
    return channel >= kShaderChannelTexCoord0 && channel <= kShaderChannelTexCoord3;
}

// A missing texture coordinate reads a lower one that is present, not a
// default stream; counting a stream for it would shift the streams after it.
bool IsAliasedTexCoord(int channel, uint32_t available)
{
    // Keeps the texture coordinate bits below this channel: for kShaderChannelTexCoord2 those of 0
    // and 1. The first coordinate has none below it, so when absent it takes a default stream.
    const uint32_t lower = ((1u << channel) - 1) & kTexCoordChannelsMask;
    return IsTexCoord(channel) && (available & lower) != 0;
}

// Counts up to the highest stream in use, gaps included: channels in streams 0 and 2 give 3. A
// layout without channels still counts as 1.
uint32_t StreamCountOf(const VertexChannelLayout& layout)
{
    int highest = 0;
    for (const ChannelInfo& channel : layout.channels)
        if (channel.dimension != 0)
            highest = std::max<int>(highest, channel.stream);
    return static_cast<uint32_t>(highest + 1);
}
} // namespace

VertexFormat::VertexFormat(uint32_t id, const VertexChannelLayout& layout) : m_Id(id), m_AvailableChannels(0)
{
    m_Layout = layout;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (layout.channels[channel].dimension != 0)
            m_AvailableChannels |= 1u << channel;
}

VertexChannelLayout VertexFormat::BuildDeclarationLayout(uint32_t requested, const VertexFormat* second) const
{
    const uint32_t ownStreams = StreamCountOf(m_Layout);
    // Default streams are numbered after both formats' streams. With own streams 0 and 1 and a
    // second format using stream 0, the second's becomes 2 and the first default stream is 3.
    uint32_t nextStream = ownStreams + (second != nullptr ? StreamCountOf(second->m_Layout) : 0);
    const uint32_t required = GetGraphicsCaps().requiredShaderChannels;
    int defaultStream[2] = {-1, -1};
    VertexChannelLayout out = {};
    ChannelInfo lastTexCoord = {};
    ChannelInfo secondEntry;
    for (int channel = 0; channel < kShaderChannelCount && (1u << channel) <= requested; ++channel)
    {
        const ChannelInfo* entry = &m_Layout.channels[channel];
        // Where both formats have the channel, the second one wins. Its entry is copied before the
        // stream is shifted, because the interned layout is shared and must not change.
        if (second != nullptr && second->m_Layout.channels[channel].dimension != 0)
        {
            secondEntry = second->m_Layout.channels[channel];
            secondEntry.stream = static_cast<uint8_t>(secondEntry.stream + ownStreams);
            entry = &secondEntry;
        }
        const bool present = entry->dimension != 0;
        if ((requested & (1u << channel)) != 0)
        {
            if (present)
                out.channels[channel] = *entry;
            else if (IsTexCoord(channel) && lastTexCoord.dimension != 0)
                out.channels[channel] = lastTexCoord;
            else if ((required & (1u << channel)) != 0)
            {
                const DefaultChannelSource source = GetDefaultChannelSource(channel);
                // A stream number is taken when a kind is first needed and reused afterwards: a
                // missing normal and tangent read one stream at offsets 0 and 4.
                if (defaultStream[source.kind] < 0)
                    defaultStream[source.kind] = static_cast<int>(nextStream++);
                out.channels[channel] = ChannelInfo{static_cast<uint8_t>(defaultStream[source.kind]),
                                                    source.offset, 2 /*UNorm8*/, 4};
            }
        }
        // Recorded even when the channel was not requested, since a higher coordinate may still
        // read it. This matches IsAliasedTexCoord, which looks at the available channels and not
        // at the requested ones.
        if (present && IsTexCoord(channel))
            lastTexCoord = *entry;
    }
    return out;
}

VertexDeclaration* VertexFormat::GetVertexDeclaration(GfxDevice& device, uint32_t requested,
                                                      const VertexFormat* second)
{
    // The second format's channels count as available too, or its streams
    // would never be read.
    const uint32_t secondChannels = second != nullptr ? second->m_AvailableChannels : 0;
    // Dropping channels that nothing can supply lets requests that differ only in those share one
    // cache entry. Texture coordinates stay, because a missing one may read a lower one.
    requested &= m_AvailableChannels | secondChannels | GetGraphicsCaps().requiredShaderChannels |
                 kTexCoordChannelsMask;
    const uint32_t secondId = second != nullptr ? second->m_Id : 0;
    // The cached pointers belong to the device that made them, so a new serial empties the cache
    // before the lookup.
    if (m_DeclarationsDevice != device.GetSerial())
    {
        m_Declarations.clear();
        m_DeclarationsDevice = device.GetSerial();
    }
    auto key = [](const CachedDeclaration& entry) { return std::tie(entry.secondId, entry.requested); };
    const CachedDeclaration wanted{secondId, requested, nullptr};
    // The search result doubles as the insertion point that keeps the vector sorted, so the vector
    // must not change between here and the insert.
    auto at = std::lower_bound(m_Declarations.begin(), m_Declarations.end(), wanted,
                               [&](const CachedDeclaration& a, const CachedDeclaration& b)
                               { return key(a) < key(b); });
    if (at != m_Declarations.end() && key(*at) == key(wanted))
        return at->declaration;
    VertexDeclaration* declaration = device.GetVertexDeclaration(BuildDeclarationLayout(requested, second));
    m_Declarations.insert(at, CachedDeclaration{secondId, requested, declaration});
    return declaration;
}

VertexFormat* MeshVertexFormatManager::GetVertexFormat(const VertexChannelLayout& layout)
{
    auto found = m_Formats.find(layout);
    if (found != m_Formats.end())
        return found->second.get();
    // Ids start at 1 because 0 means "no second format" in the declaration cache key.
    const uint32_t id = static_cast<uint32_t>(m_Formats.size()) + 1;
    return m_Formats.emplace(layout, std::make_unique<VertexFormat>(id, layout)).first->second.get();
}

VertexFormat* MeshVertexFormatManager::GetDefaultVertexFormat(uint32_t channels)
{
    VertexChannelLayout layout;
    BuildChannelInfosFromMask(channels, kDefaultChannelFormats, layout.channels);
    return GetVertexFormat(layout);
}

MeshVertexFormatManager& GetMeshVertexFormatManager()
{
    static MeshVertexFormatManager manager;
    return manager;
}

int AddDefaultStreams(GfxDevice& device, VertexStreamSource* streams, int streamCount, uint32_t vertexCount,
                      uint32_t requested, uint32_t available)
{
    // The last mask drops bits beyond the known channels, which BuildDeclarationLayout does not
    // visit either.
    const uint32_t missing = requested & ~available & GetGraphicsCaps().requiredShaderChannels &
                             ((1u << kShaderChannelCount) - 1u);
    bool added[2] = {false, false};
    // Every draw passes through here and most miss nothing: visit only the missing channels.
    for (uint32_t left = missing; left != 0; left &= left - 1)
    {
        const int channel = std::countr_zero(left);
        if (IsAliasedTexCoord(channel, available))
            continue;
        const int kind = GetDefaultChannelSource(channel).kind;
        if (added[kind])
            continue;
        added[kind] = true;
        // The cap of 2^30 keeps the vertex count positive when it is cast to int.
        streams[streamCount++] = VertexStreamSource{
            device.GetDefaultVertexBuffer(kind, static_cast<int>(std::min<uint32_t>(vertexCount, 1u << 30))),
            kDefaultStreamStride};
    }
    return streamCount;
}
