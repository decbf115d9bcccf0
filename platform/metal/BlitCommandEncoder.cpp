/*
 * Checks blit commands as they are encoded and leaves the accepted ones as closures on the command
 * buffer. The copy and mipmap methods share one sequence: Open turns away a finished encoder, the
 * argument checks report and return, Record logs the call, and Encode stores the closure that
 * moves the bytes. A refused command therefore leaves neither a record nor work. The closures hold
 * their textures and buffers by shared pointer, so these outlive the caller's references, and they
 * read the contents as they stand at execution, not at encoding.
 */
#include "platform/metal/BlitCommandEncoder.h"

#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/TexelMath.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <cstring>

namespace metalkit
{
namespace
{
// Id 0 stands for a null object in the record.
template <typename T>
std::uint64_t IdOf(const std::shared_ptr<T>& object)
{
    return object ? object->objectId() : 0;
}

// Level `level` of a slice from the level above, each texel the mean of the
// two to eight texels it covers.
void BuildLevel(Texture& texture, NSUInteger slice, NSUInteger level)
{
    const PixelFormat format = texture.pixelFormat();
    const std::size_t texel = LayoutOf(format).bytesPerBlock;
    // The level must be at least 1, because the one above it is the input.
    const Size above = texture.LevelSize(level - 1);
    const Size size = texture.LevelSize(level);
    // Held for the whole level, since source and target point into the same byte storage.
    std::lock_guard<std::mutex> guard(texture.Texels().lock);
    const unsigned char* source = texture.Texels().bytes.data() + texture.ImageOffset(slice, level - 1);
    unsigned char* target = texture.Texels().bytes.data() + texture.ImageOffset(slice, level);
    // Texels are packed with x running fastest, then y, then z. In a level 4 texels wide with 4
    // bytes per texel, (1, 2, 0) starts at (2 * 4 + 1) * 4 = 36 bytes.
    const auto at = [&](NSUInteger x, NSUInteger y, NSUInteger z) {
        return source + ((z * above.height + y) * above.width + x) * texel;
    };
    for (NSUInteger z = 0; z < size.depth; ++z)
        for (NSUInteger y = 0; y < size.height; ++y)
            for (NSUInteger x = 0; x < size.width; ++x)
            {
                std::vector<const unsigned char*> covered;
                // An axis that is already one texel long gives one sample instead of two, which
                // keeps the reads inside the level above. A 4 by 4 by 1 level gives 1 * 2 * 2 = 4
                // texels to average, a 4 by 1 by 1 level gives 2.
                for (NSUInteger dz = 0; dz < (above.depth > 1 ? 2u : 1u); ++dz)
                    for (NSUInteger dy = 0; dy < (above.height > 1 ? 2u : 1u); ++dy)
                        for (NSUInteger dx = 0; dx < (above.width > 1 ? 2u : 1u); ++dx)
                            covered.push_back(at(x * 2 + dx, y * 2 + dy, z * 2 + dz));
                AverageTexels(format, covered.data(), covered.size(),
                              target + ((z * size.height + y) * size.width + x) * texel);
            }
}
} // namespace

std::shared_ptr<BlitCommandEncoder> BlitCommandEncoder::Begin(std::shared_ptr<CommandBuffer> buffer)
{
    RecordedEncoder record;
    record.kind = RecordedEncoder::Kind::Blit;
    // The command buffer decides: if it is committed or has another encoder open, it reports that
    // and no encoder object is made. On success its newest record belongs to this encoder.
    if (!buffer->BeginEncoder(std::move(record)))
        return nullptr;
    return std::make_shared<BlitCommandEncoder>(std::move(buffer));
}

// Guards each encoding method. The command buffer adds calls to its newest encoder record, so a
// call let through after the end could land in the record of a later encoder.
bool BlitCommandEncoder::Open(const char* call)
{
    if (!m_Ended)
        return true;
    Refuse(call, "the encoder has ended");
    return false;
}

// Returns nothing, so a caller can report and leave in one return statement. The message reads
// like "copyFromTexture: nil texture".
void BlitCommandEncoder::Refuse(const char* call, const std::string& fault)
{
    m_Buffer->Validation().Report(std::string(call) + ": " + fault);
}

// The values follow the order of the method's parameters. As doubles they are exact for whole
// numbers up to 2 to the power of 53.
void BlitCommandEncoder::Record(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects)
{
    m_Buffer->Record(RecordedCall{name, std::move(values), std::move(objects), nullptr});
}

void BlitCommandEncoder::
    copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        std::shared_ptr<Texture> source, NSUInteger sourceSlice, NSUInteger sourceLevel, Origin sourceOrigin,
        Size sourceSize, std::shared_ptr<Texture> destination, NSUInteger destinationSlice,
        NSUInteger destinationLevel, Origin destinationOrigin)
{
    const char* call = "copyFromTexture";
    if (!Open(call))
        return;
    if (!source || !destination)
        return Refuse(call, "nil texture");
    // The bytes are moved without conversion, so both sides must lay out their texels alike.
    if (source->pixelFormat() != destination->pixelFormat() || source->sampleCount() != destination->sampleCount())
        return Refuse(call, "textures of different formats or sample counts");
    if (source->sampleCount() > 1)
        return Refuse(call, "multisampled textures cannot be copied");
    const Region from{sourceOrigin, sourceSize};
    // The copy never scales: the destination region takes the source size.
    const Region to{destinationOrigin, sourceSize};
    if (!source->CheckRegion(call, from, sourceLevel, sourceSlice) ||
        !destination->CheckRegion(call, to, destinationLevel, destinationSlice))
        return;
    Record("copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin",
           {double(sourceSlice), double(sourceLevel), double(sourceOrigin.x), double(sourceOrigin.y),
            double(sourceOrigin.z), double(sourceSize.width), double(sourceSize.height), double(sourceSize.depth),
            double(destinationSlice), double(destinationLevel), double(destinationOrigin.x),
            double(destinationOrigin.y), double(destinationOrigin.z)},
           {IdOf(source), IdOf(destination)});
    m_Buffer->Encode([=] {
        const NSUInteger row = RowBytes(source->pixelFormat(), sourceSize.width);
        const NSUInteger image = ImageBytes(source->pixelFormat(), sourceSize.width, sourceSize.height);
        // The region passes through a packed temporary, so reading is finished before writing
        // starts. That keeps a copy between overlapping regions of one texture correct. The row
        // and image pitches describe this temporary, not either texture.
        std::vector<unsigned char> bytes(image * sourceSize.depth);
        source->TransferRegion(false, from, sourceLevel, sourceSlice, bytes.data(), row, image);
        destination->TransferRegion(true, to, destinationLevel, destinationSlice, bytes.data(), row, image);
    });
}

void BlitCommandEncoder::
    copyFromBuffersourceOffsetsourceBytesPerRowsourceBytesPerImagesourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        std::shared_ptr<Buffer> source, NSUInteger sourceOffset, NSUInteger sourceBytesPerRow,
        NSUInteger sourceBytesPerImage, Size sourceSize, std::shared_ptr<Texture> destination,
        NSUInteger destinationSlice, NSUInteger destinationLevel, Origin destinationOrigin)
{
    const char* call = "copyFromBuffer";
    if (!Open(call))
        return;
    if (!source || !destination)
        return Refuse(call, "nil buffer or texture");
    const Region to{destinationOrigin, sourceSize};
    if (!destination->CheckRegion(call, to, destinationLevel, destinationSlice))
        return;
    const PixelFormat format = destination->pixelFormat();
    // Counts rows of blocks rather than of texels: in a format with 4 by 4 blocks, a region 16
    // texels high has 4 rows.
    const NSUInteger rows = ImageBytes(format, sourceSize.width, sourceSize.height) / RowBytes(format, sourceSize.width);
    // Pitches come from the caller: a product or sum that wraps would pass
    // for a short read.
    NSUInteger images = 0, rowSpan = 0, needed = 0;
    // Adds up the bytes from the offset to the end of the last row, which needs no padding after
    // it. For 64 by 64 by 1 texels of 4 bytes with a row pitch of 512, that is 63 * 512 + 256 =
    // 32512, not 32768. Each builtin returns true on overflow, and the chain stops at the first
    // that does.
    const bool wraps = __builtin_mul_overflow(sourceSize.depth - 1, sourceBytesPerImage, &images) ||
                       __builtin_mul_overflow(rows - 1, sourceBytesPerRow, &rowSpan) ||
                       __builtin_add_overflow(images, rowSpan, &needed) ||
                       __builtin_add_overflow(needed, RowBytes(format, sourceSize.width), &needed);
    // The offset is compared with the length first, so the subtraction that follows cannot wrap. A
    // pitch shorter than a packed row would make neighbouring rows overlap.
    if (wraps || sourceBytesPerRow < RowBytes(format, sourceSize.width) || sourceOffset > source->length() ||
        needed > source->length() - sourceOffset)
        return Refuse(call, "the region reads past the buffer");
    Record("copyFromBuffersourceOffsetsourceBytesPerRowsourceBytesPerImagesourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin",
           {double(sourceOffset), double(sourceBytesPerRow), double(sourceBytesPerImage), double(sourceSize.width),
            double(sourceSize.height), double(sourceSize.depth), double(destinationSlice), double(destinationLevel),
            double(destinationOrigin.x), double(destinationOrigin.y), double(destinationOrigin.z)},
           {IdOf(source), IdOf(destination)});
    m_Buffer->Encode([=] {
        // A buffer's length is fixed at construction, so the range checked at encoding still holds
        // when this runs.
        auto* bytes = static_cast<unsigned char*>(source->contents()) + sourceOffset;
        destination->TransferRegion(true, to, destinationLevel, destinationSlice, bytes, sourceBytesPerRow,
                                    sourceBytesPerImage);
    });
}

void BlitCommandEncoder::copyFromBuffersourceOffsettoBufferdestinationOffsetsize(std::shared_ptr<Buffer> source,
                                                                                  NSUInteger sourceOffset,
                                                                                  std::shared_ptr<Buffer> destination,
                                                                                  NSUInteger destinationOffset,
                                                                                  NSUInteger size)
{
    const char* call = "copyFromBuffer";
    if (!Open(call))
        return;
    // Tests the size against what is left after the offset, because offset plus size could wrap.
    // With length 100, offset 90 and size 20 the test is 20 > 10, which refuses. An offset equal
    // to the length passes only with size 0.
    if (!source || !destination || sourceOffset > source->length() || size > source->length() - sourceOffset ||
        destinationOffset > destination->length() || size > destination->length() - destinationOffset)
        return Refuse(call, "the range lies outside a buffer");
    Record("copyFromBuffersourceOffsettoBufferdestinationOffsetsize",
           {double(sourceOffset), double(destinationOffset), double(size)}, {IdOf(source), IdOf(destination)});
    m_Buffer->Encode([=] {
        // Source and destination may be the same buffer with overlapping ranges, which memcpy does
        // not allow.
        std::memmove(static_cast<unsigned char*>(destination->contents()) + destinationOffset,
                     static_cast<const unsigned char*>(source->contents()) + sourceOffset, size);
    });
}

void BlitCommandEncoder::generateMipmapsForTexture(std::shared_ptr<Texture> texture)
{
    const char* call = "generateMipmapsForTexture";
    if (!Open(call))
        return;
    if (!texture)
        return Refuse(call, "nil texture");
    // BuildLevel relies on this test, since it hands the texels to AverageTexels without looking
    // at the format again.
    if (!CanAverage(texture->pixelFormat()) || texture->sampleCount() > 1)
        return Refuse(call, "the format cannot be filtered");
    Record("generateMipmapsForTexture", {}, {IdOf(texture)});
    m_Buffer->Encode([texture] {
        // Levels go upwards because each is built from the one just finished. Level 0 is only
        // read, and a texture with a single level is recorded but left unchanged.
        for (NSUInteger slice = 0; slice < texture->SliceCount(); ++slice)
            for (NSUInteger level = 1; level < texture->mipmapLevelCount(); ++level)
                BuildLevel(*texture, slice, level);
    });
}

void BlitCommandEncoder::endEncoding()
{
    if (!Open("endEncoding"))
        return;
    // Recorded while the encoder is still open, so this call is the last in its record. A second
    // endEncoding stops at Open and cannot close an encoder begun in the meantime.
    Record("endEncoding", {}, {});
    m_Ended = true;
    m_Buffer->EndEncoder();
}
} // namespace metalkit
