/*
 * Decodes LZMA data that begins with its property bytes, either in one call or part by part. The
 * one-call form writes straight into the destination; the stream form decodes into a dictionary
 * kept in the context and copies each new piece out. A context starts empty and gets its decoder
 * memory when the first part brings the properties. Its propertiesRead flag tells reset and
 * release whether there is such memory to free.
 */
#include "Runtime/Compression/LzmaDecompressor.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Compression/CompressionType.h"

#include <lzma/LzmaDec.h>

#include <algorithm>
#include <cstring>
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

// Construct only nulls the decoder's pointers and frees nothing, so memory from an earlier stream
// has to be freed before this runs.
void ClearDecoderTables(LzmaStreamContext& context)
{
    LzmaDec_Construct(&context.decoder);
    context.propertiesRead = false;
}

// The dictionary a stream's properties ask for is a claim: the stream form
// starts with a small one and doubles it only while the decoded bytes fill
// it, up to the size asked. Until it reaches that size it never wraps, so
// growing keeps every byte a match may refer to.
constexpr SizeT kFirstDictionarySize = 1 << 16;

SizeT WantedDictionarySize(const CLzmaDec& decoder)
{
    return std::max<SizeT>(decoder.prop.dicSize, LzmaDecompressor::kMinDictionarySize);
}

// Starting from an empty dictionary with 200000 bytes wanted, successive calls give 65536, 131072
// and then 200000. If the allocation fails, the old dictionary is left as it was.
bool GrowDictionary(CLzmaDec& decoder)
{
    const SizeT size =
        std::min(WantedDictionarySize(decoder), std::max(kFirstDictionarySize, decoder.dicBufSize * 2));
    Byte* grown = static_cast<Byte*>(AllocateForDecoder(nullptr, size));
    if (grown == nullptr)
        return false;
    // Only the bytes before dicPos have been decoded. On the first call there are none and no old
    // buffer to copy from.
    if (decoder.dicPos > 0)
        std::memcpy(grown, decoder.dic, decoder.dicPos);
    FreeForDecoder(nullptr, decoder.dic);
    decoder.dic = grown;
    decoder.dicBufSize = size;
    return true;
}
} // namespace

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
    // LZMA_FINISH_ANY accepts a full destination even if the stream could go on. Source that runs
    // out too early is an error here, unlike in the stream form.
    const SRes result =
        LzmaDecode(static_cast<Byte*>(destination), &outputSize, properties + kPropertiesSize, &inputSize,
                   properties, kPropertiesSize, LZMA_FINISH_ANY, &status, &g_DecoderAllocator);
    if (result != SZ_OK)
        return false;
    // The property bytes count as consumed: 100 bytes of stream after 5 of properties report 105.
    // On failure both sizes stay as passed.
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
        // Frees the tables and the dictionary together, which works because GrowDictionary
        // allocates with the same functions as g_DecoderAllocator.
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

// Each false return comes before the sizes are written, so after a failure they still hold the
// caller's values and do not tell how far decoding got.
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
        // The properties must arrive whole in the first part; a shorter one is refused with
        // nothing consumed.
        if (sourceSize < kPropertiesSize)
            return false;
        // Allocates the probability tables only. The SDK's full allocation would also reserve the
        // whole claimed dictionary at once.
        if (LzmaDec_AllocateProbs(&stream->decoder, input, kPropertiesSize, &g_DecoderAllocator) != SZ_OK)
            return false;
        // The call above leaves the dictionary fields alone; zeros make GrowDictionary copy
        // nothing and begin at its first size.
        stream->decoder.dicPos = 0;
        stream->decoder.dicBufSize = 0;
        if (!GrowDictionary(stream->decoder))
        {
            // propertiesRead is still false, so neither reset nor release would free these tables
            // later.
            LzmaDec_FreeProbs(&stream->decoder, &g_DecoderAllocator);
            return false;
        }
        LzmaDec_Init(&stream->decoder);
        stream->propertiesRead = true;
        consumed = kPropertiesSize;
    }

    // As the SDK's buffer decode, with a dictionary that grows instead of wrapping while it may.
    const ELzmaFinishMode mode = finishMode == kDecompressFinishEnd ? LZMA_FINISH_END : LZMA_FINISH_ANY;
    CLzmaDec& decoder = stream->decoder;
    Byte* output = static_cast<Byte*>(destination);
    uint32_t produced = 0;
    while (produced < destinationSize)
    {
        // A full dictionary grows until it has the wanted size and only then wraps to its start.
        // Wrapping sooner would overwrite bytes that later matches may refer to.
        if (decoder.dicPos == decoder.dicBufSize)
        {
            if (decoder.dicBufSize < WantedDictionarySize(decoder))
            {
                if (!GrowDictionary(decoder))
                    return false;
            }
            else
            {
                decoder.dicPos = 0;
            }
        }
        const SizeT start = decoder.dicPos;
        const SizeT room = destinationSize - produced;
        // With a 65536-byte dictionary at position 60000 and room for 10000, this pass stops at
        // the buffer's end after 5536 bytes and the next one takes the other 4464. The caller's
        // finish mode applies only to the pass that fills the room, as an earlier one does not
        // reach the end of the output.
        const bool roomEndsHere = room <= decoder.dicBufSize - start;
        SizeT inputSize = sourceSize - consumed;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        const SRes result =
            LzmaDec_DecodeToDic(&decoder, roomEndsHere ? start + room : decoder.dicBufSize, input + consumed,
                                &inputSize, roomEndsHere ? mode : LZMA_FINISH_ANY, &status);
        const SizeT outputSize = decoder.dicPos - start;
        // Copied before the result is checked, so a failed call may leave partial output in the
        // destination.
        std::memcpy(output + produced, decoder.dic + start, outputSize);
        produced += static_cast<uint32_t>(outputSize);
        consumed += static_cast<uint32_t>(inputSize);
        if (result != SZ_OK)
            return false;
        // Running out of input is no failure: the caller continues with the bytes after those
        // reported as consumed.
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
        // A stream cut short without its end mark stops making progress
        // before the room is full; what was produced is the answer.
        if (outputSize == 0 && inputSize == 0)
            break;
    }
    // On a stream's first call this includes the property bytes.
    sourceSize = consumed;
    destinationSize = produced;
    return true;
}
