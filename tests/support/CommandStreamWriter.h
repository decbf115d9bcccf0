#pragma once

#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandBufferFormat.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Writes command records as the stream lays them out: each at the next
// multiple of 4, a property block after the fixed part at the next multiple
// of 4, padded. Tests build streams with it; the engine has no writer.
class CommandStreamWriter
{
public:
    // Appends the record; answers the offset it starts at.
    template <class Record>
    size_t Add(const Record& record)
    {
        return AddBytes(&record, sizeof(record));
    }
    // A draw record followed by its block (the record's size field is the
    // caller's to fill, so a test can make it lie).
    template <class Record>
    size_t AddWithBlock(const Record& record, const std::vector<uint8_t>& block)
    {
        const size_t offset = Add(record);
        Pad();
        bytes.insert(bytes.end(), block.begin(), block.end());
        return offset;
    }
    size_t AddBytes(const void* data, size_t size)
    {
        Pad();
        const size_t offset = bytes.size();
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
        return offset;
    }
    void Pad()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    // A buffer of that name holding the records written so far.
    RenderingCommandBuffer* MakeBuffer(const char* name) const
    {
        RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create(name);
        buffer->AppendBytes(bytes.data(), bytes.size());
        return buffer;
    }

    std::vector<uint8_t> bytes;
};

inline SetGlobalFloatRecord GlobalFloatRecord(int32_t nameID, float value)
{
    return {kRenderCommandSetGlobalFloat, nameID, value};
}

// A reference by texture id alone.
inline RenderTargetRef TextureTarget(int32_t textureID)
{
    return {textureID, kBuiltinTargetNone, -1};
}

// A reference to a temporary of the executing buffer.
inline RenderTargetRef TemporaryTarget(int32_t nameID)
{
    return {0, kBuiltinTargetNone, nameID};
}
