#include "Runtime/Compression/LzmaDecompressor.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Compression/CompressionType.h"

#include <lzma/LzmaDec.h>

#include <algorithm>
#include <new>

namespace
{
// A forged property header may ask for a dictionary of gigabytes: such a
// request fails quietly (the decode answers false) instead of reporting an
// out-of-memory condition.
void* AllocateForDecoder(void*, size_t size)
{
    return AllocateWithLabel(size, 16, kMemFile, kAllocateOptionMayFail, "", __LINE__);
}

void FreeForDecoder(void*, void* address)
{
    if (address != nullptr)
        FreeWithLabel(address, kMemFile);
}

ISzAlloc g_DecoderAllocator = {AllocateForDecoder, FreeForDecoder};

struct LzmaStreamContext
{
    CLzmaDec decoder;
    bool propertiesRead;
};

void ClearDecoderTables(LzmaStreamContext& context)
{
    LzmaDec_Construct(&context.decoder);
    context.propertiesRead = false;
}
} // namespace

void LzmaDecompressor::LimitDictionarySize(uint8_t* properties, uint32_t limit)
{
    limit = std::max(limit, kMinDictionarySize);
    // Byte 0 holds lc, lp and pb; bytes 1 to 4 the dictionary size, little-endian.
    uint32_t size = 0;
    for (int i = 4; i >= 1; --i)
        size = (size << 8) | properties[i];
    if (size <= limit)
        return;
    for (int i = 1; i <= 4; ++i)
        properties[i] = static_cast<uint8_t>(limit >> (8 * (i - 1)));
}

uint32_t LzmaDecompressor::GetCompressionType() const
{
    return kCompressionLzma;
}

bool LzmaDecompressor::Decompress(const void* source, uint32_t& sourceSize, void* destination,
                                  uint32_t& destinationSize) const
{
    if (sourceSize < kPropertiesSize)
        return false;
    const Byte* properties = static_cast<const Byte*>(source);
    SizeT inputSize = sourceSize - kPropertiesSize;
    SizeT outputSize = destinationSize;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result =
        LzmaDecode(static_cast<Byte*>(destination), &outputSize, properties + kPropertiesSize, &inputSize,
                   properties, kPropertiesSize, LZMA_FINISH_ANY, &status, &g_DecoderAllocator);
    if (result != SZ_OK)
        return false;
    sourceSize = static_cast<uint32_t>(inputSize + kPropertiesSize);
    destinationSize = static_cast<uint32_t>(outputSize);
    return true;
}

bool LzmaDecompressor::CreateStreamContext(void*& context) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
    {
        void* memory =
            AllocateWithLabel(sizeof(LzmaStreamContext), 16, kMemFile, kAllocateOptionNone, "", __LINE__);
        if (memory == nullptr)
            return false;
        stream = new (memory) LzmaStreamContext;
        context = stream;
    }
    else if (stream->propertiesRead)
    {
        LzmaDec_Free(&stream->decoder, &g_DecoderAllocator);
    }
    ClearDecoderTables(*stream);
    return true;
}

void LzmaDecompressor::ReleaseStreamContext(void* context) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
        return;
    if (stream->propertiesRead)
        LzmaDec_Free(&stream->decoder, &g_DecoderAllocator);
    stream->~LzmaStreamContext();
    FreeWithLabel(stream, kMemFile);
}

bool LzmaDecompressor::DecompressStream(void* context, const void* source, uint32_t& sourceSize,
                                        void* destination, uint32_t& destinationSize,
                                        uint32_t finishMode) const
{
    LzmaStreamContext* stream = static_cast<LzmaStreamContext*>(context);
    if (stream == nullptr)
        return false;
    const Byte* input = static_cast<const Byte*>(source);
    uint32_t consumed = 0;
    if (!stream->propertiesRead)
    {
        if (sourceSize < kPropertiesSize)
            return false;
        if (LzmaDec_Allocate(&stream->decoder, input, kPropertiesSize, &g_DecoderAllocator) != SZ_OK)
            return false;
        LzmaDec_Init(&stream->decoder);
        stream->propertiesRead = true;
        consumed = kPropertiesSize;
    }

    const ELzmaFinishMode mode = finishMode == kDecompressFinishEnd ? LZMA_FINISH_END : LZMA_FINISH_ANY;
    Byte* output = static_cast<Byte*>(destination);
    uint32_t produced = 0;
    while (produced < destinationSize)
    {
        SizeT inputSize = sourceSize - consumed;
        SizeT outputSize = destinationSize - produced;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        if (LzmaDec_DecodeToBuf(&stream->decoder, output + produced, &outputSize, input + consumed,
                                &inputSize, mode, &status) != SZ_OK)
            return false;
        produced += static_cast<uint32_t>(outputSize);
        consumed += static_cast<uint32_t>(inputSize);
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
        // A stream cut short without its end mark stops making progress
        // before the room is full; what was produced is the answer.
        if (outputSize == 0 && inputSize == 0)
            break;
    }
    sourceSize = consumed;
    destinationSize = produced;
    return true;
}
