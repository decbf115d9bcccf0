#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GfxDevice;

// One distinct vertex channel layout and the device declarations built for it,
// one per (requested channels, second format). Declarations are the device's
// and go with it, while formats live on: those of an earlier device are
// dropped when another asks.
class VertexFormat
{
public:
    VertexFormat(uint32_t id, const VertexChannelLayout& layout);

    uint32_t GetId() const { return m_Id; }
    uint32_t GetAvailableChannels() const { return m_AvailableChannels; }
    const VertexChannelLayout& GetLayout() const { return m_Layout; }

    // The declaration reading the requested channels from this layout (and,
    // when given, a second format's streams after this one's). A requested
    // texture coordinate the layout lacks reads the last lower one present;
    // a channel the device requires reads a default stream.
    VertexDeclaration* GetVertexDeclaration(GfxDevice& device, uint32_t requested, const VertexFormat* second);
    // The channel entries GetVertexDeclaration hands the device.
    VertexChannelLayout BuildDeclarationLayout(uint32_t requested, const VertexFormat* second) const;

private:
    struct CachedDeclaration
    {
        uint32_t secondId;
        uint32_t requested;
        VertexDeclaration* declaration;
    };

    uint32_t m_Id;
    uint32_t m_AvailableChannels;
    VertexChannelLayout m_Layout;
    std::vector<CachedDeclaration> m_Declarations; // sorted by (secondId, requested)
    uint64_t m_DeclarationsDevice = 0;             // the serial of the device that made them
};

// Interns vertex layouts: byte-identical layouts share one VertexFormat.
class MeshVertexFormatManager
{
public:
    VertexFormat* GetVertexFormat(const VertexChannelLayout& layout);
    // The single-stream layout of the mask with the default channel formats.
    VertexFormat* GetDefaultVertexFormat(uint32_t channels);

private:
    using Entry = std::pair<const VertexChannelLayout, std::unique_ptr<VertexFormat>>;
    std::map<VertexChannelLayout, std::unique_ptr<VertexFormat>, RecordLess<VertexChannelLayout>,
             LabelledAllocator<Entry>>
        m_Formats{LabelledAllocator<Entry>(kMemVertexData)};
};

MeshVertexFormatManager& GetMeshVertexFormatManager();

// Appends to `streams` (which has room for two more) a default stream for
// each kind the requested, absent channels the device requires need; answers
// the new stream count.
int AddDefaultStreams(GfxDevice& device, VertexStreamSource* streams, int streamCount, uint32_t vertexCount,
                      uint32_t requested, uint32_t available);
