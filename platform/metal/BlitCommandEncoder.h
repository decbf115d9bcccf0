/*
 * Gives callers an encoder that is valid from CommandBuffer::blitCommandEncoder until endEncoding.
 * The encoder stores no commands itself: records and work go straight into its command buffer,
 * which allows one open encoder at a time. endEncoding must therefore come before the next encoder
 * or a present.
 */
#pragma once

// Stands in for MTLBlitCommandEncoder (platform/metal): copies between
// textures and buffers and mipmap generation, checked as Metal's validation
// checks them when encoded (a refused command is reported and dropped) and
// carried out on the queue thread.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace metalkit
{
class Buffer;
class CommandBuffer;
class Texture;

class BlitCommandEncoder : public Object
{
public:
    // Null when the command buffer refuses a new encoder. The buffer must not be null.
    static std::shared_ptr<BlitCommandEncoder> Begin(std::shared_ptr<CommandBuffer> buffer);
    // Public so that std::make_shared can reach it. Constructing directly skips BeginEncoder, so
    // no record would be opened for the calls.
    explicit BlitCommandEncoder(std::shared_ptr<CommandBuffer> buffer) : m_Buffer(std::move(buffer)) {}

    void copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        std::shared_ptr<Texture> source, NSUInteger sourceSlice, NSUInteger sourceLevel, Origin sourceOrigin,
        Size sourceSize, std::shared_ptr<Texture> destination, NSUInteger destinationSlice,
        NSUInteger destinationLevel, Origin destinationOrigin);
    // With a depth of 1, sourceBytesPerImage adds nothing to the bytes the source must hold.
    void copyFromBuffersourceOffsetsourceBytesPerRowsourceBytesPerImagesourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        std::shared_ptr<Buffer> source, NSUInteger sourceOffset, NSUInteger sourceBytesPerRow,
        NSUInteger sourceBytesPerImage, Size sourceSize, std::shared_ptr<Texture> destination,
        NSUInteger destinationSlice, NSUInteger destinationLevel, Origin destinationOrigin);
    void copyFromBuffersourceOffsettoBufferdestinationOffsetsize(std::shared_ptr<Buffer> source,
                                                                 NSUInteger sourceOffset,
                                                                 std::shared_ptr<Buffer> destination,
                                                                 NSUInteger destinationOffset, NSUInteger size);
    void generateMipmapsForTexture(std::shared_ptr<Texture> texture);
    void endEncoding();

private:
    bool Open(const char* call);
    void Refuse(const char* call, const std::string& fault);
    void Record(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects);

    // Keeps the command buffer alive as long as the encoder. The buffer holds no pointer back, so
    // there is no cycle.
    std::shared_ptr<CommandBuffer> m_Buffer;
    // Set by endEncoding and never cleared.
    bool m_Ended = false;
};
} // namespace metalkit
