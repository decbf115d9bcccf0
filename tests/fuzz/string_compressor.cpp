// The string compressor's decompression on arbitrary input, twice: the bytes
// as the Base64 text itself, and the bytes as the decoded buffer (length
// prefix and body), so most inputs get past the Base64 check. Each call either
// gives a text, which compresses and decompresses back to itself, or raises;
// a raising call never holds more than a small amount of memory on the way.
#include "FuzzEntry.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "platform/brisol/Exception.h"
#include "scriptlibs/compression/Base64.h"
#include "scriptlibs/compression/StringCompressor.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr size_t kRaisingPeakLimit = size_t(1) << 20;
constexpr int32_t kRoundTripLimit = 1 << 16;

size_t PeakBytes(MemLabelId label)
{
    return GetMemoryLabelManager().AllocatorForLabel(label)->PeakAllocatedBytes();
}

void Decompress(const brisol::Ref<brisol::String>& compressed)
{
    const size_t nativeBefore = PeakBytes(kMemNewDelete);
    const size_t scriptBefore = PeakBytes(kMemMono);
    brisol::Ref<brisol::String> text;
    try
    {
        text = ScriptLibs::StringCompressor::DecompressString(compressed);
    }
    catch (const brisol::ScriptException&)
    {
        if (PeakBytes(kMemNewDelete) - nativeBefore > kRaisingPeakLimit ||
            PeakBytes(kMemMono) - scriptBefore > kRaisingPeakLimit)
            std::abort();
        return;
    }
    if (text->GetLength() > kRoundTripLimit)
        return;
    const std::string before = brisol::StringToUTF8(text.Get());
    const brisol::Ref<brisol::String> again =
        ScriptLibs::StringCompressor::DecompressString(ScriptLibs::StringCompressor::CompressString(text));
    if (brisol::StringToUTF8(again.Get()) != before)
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    Decompress(brisol::NewStringFromUTF8(reinterpret_cast<const char*>(data), size));
    Decompress(brisol::NewStringFromUTF8(ScriptLibs::EncodeBase64({data, size}).c_str()));
    return 0;
}
