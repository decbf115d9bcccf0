/*
 * Packs 5000 bytes with LZ4 and checks that unpacking gives them back only for their exact size. A
 * wrong size empties the output and logs one reason, while empty input or a size of 0 empties it
 * silently.
 */
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/ICompressor.h"
#include "Runtime/Shaders/Shaderform/SubProgramBlob.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Shaderform;

namespace
{
std::vector<uint8_t> Lz4(const std::vector<uint8_t>& bytes)
{
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemTempAlloc);
    std::vector<uint8_t> packed(compressor->GetMaxCompressedSize(static_cast<uint32_t>(bytes.size())));
    // Goes in as the buffer's capacity and comes back as the number of bytes written, to which the
    // buffer is then cut.
    uint32_t packedSize = static_cast<uint32_t>(packed.size());
    EXPECT_TRUE(compressor->Compress(bytes.data(), static_cast<uint32_t>(bytes.size()), packed.data(),
                                     packedSize, 1));
    DestroyCompressor(compressor, kMemTempAlloc);
    packed.resize(packedSize);
    return packed;
}

TEST(SubProgramBlob, OnlyTheExactSizeGivesABlob)
{
    std::vector<uint8_t> original(5000);
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<uint8_t>(i % 7);
    std::vector<uint8_t> stored = Lz4(original);
    const uint32_t size = static_cast<uint32_t>(original.size());
    LogCapture log;

    std::vector<uint8_t> blob;
    DecompressSubProgramBlob(stored, size, "S", blob);
    EXPECT_EQ(blob, original);
    EXPECT_TRUE(log.TakeMessages().empty());

    struct Case
    {
        uint32_t decompressedSize;
        const char* reason;
    };
    // The size limit is 255 bytes for each stored byte. One past that is refused for its size
    // alone, while size + 1 stays below it and fails only on decompression.
    const Case refused[] = {
        {size - 1, "it does not decompress to its size"},
        {size + 1, "it does not decompress to its size"},
        {static_cast<uint32_t>(stored.size() * 255 + 1), "its size is more than the stored bytes can hold"},
        {0xFFFFFFFFu, "its size is more than the stored bytes can hold"},
    };
    for (const Case& c : refused)
    {
        // The blob is reused, and before the first refusal it still holds the 5000 good bytes, so
        // finding it empty shows that a failure clears it.
        DecompressSubProgramBlob(stored, c.decompressedSize, "S", blob);
        EXPECT_TRUE(blob.empty()) << c.decompressedSize;
        EXPECT_EQ(log.TakeMessages(),
                  std::vector<std::string>{std::string("Shader 'S' has unusable binary shader data (") +
                                           c.reason + ")"});
    }

    DecompressSubProgramBlob({}, size, "S", blob);
    EXPECT_TRUE(blob.empty());
    DecompressSubProgramBlob(stored, 0, "S", blob);
    EXPECT_TRUE(blob.empty());
    EXPECT_TRUE(log.TakeMessages().empty());
}
} // namespace
