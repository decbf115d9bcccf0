/*
 * Unpacks a shader's LZ4 blob in one go, after checking that the claimed size is possible. Each
 * refusal is logged as an error under the shader's name and leaves the output empty, so callers
 * can tell failure by an empty blob.
 */
#include "Runtime/Shaders/Shaderform/SubProgramBlob.h"

#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/IDecompressor.h"
#include "Runtime/Logging/LogAssert.h"

namespace Shaderform
{
namespace
{
void ReportBadBlob(const std::string& shaderName, const char* reason)
{
    std::string message = "Shader '" + shaderName + "' has unusable binary shader data (" + reason + ")";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}

bool Decompress(std::span<const uint8_t> stored, uint32_t decompressedSize, std::vector<uint8_t>& blob)
{
    IDecompressor* decompressor = CreateDecompressor(kCompressionLz4Alternate, kMemShader);
    if (decompressor == nullptr)
        return false;
    blob.resize(decompressedSize);
    uint32_t sourceSize = static_cast<uint32_t>(stored.size());
    // Goes in as the room available and is compared afterwards as the number of bytes written, so
    // a short result is refused too.
    uint32_t produced = decompressedSize;
    bool decoded = decompressor->Decompress(stored.data(), sourceSize, blob.data(), produced);
    DestroyDecompressor(decompressor, kMemShader);
    return decoded && produced == decompressedSize;
}
} // namespace

void DecompressSubProgramBlob(std::span<const uint8_t> stored, uint32_t decompressedSize,
                              const std::string& shaderName, std::vector<uint8_t>& blob)
{
    blob.clear();
    if (stored.empty() || decompressedSize == 0)
        return;
    // The factor is 64 bits wide, so the product does not wrap at 32 bits. Ten stored bytes allow
    // up to 2550.
    if (decompressedSize > kMaxBlobExpansion * stored.size())
    {
        ReportBadBlob(shaderName, "its size is more than the stored bytes can hold");
        return;
    }
    if (!Decompress(stored, decompressedSize, blob))
    {
        // The buffer already has its full size and may be partly filled.
        blob.clear();
        ReportBadBlob(shaderName, "it does not decompress to its size");
    }
}
} // namespace Shaderform
