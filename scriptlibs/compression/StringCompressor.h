#pragma once

// StringCompressor: a text as Base64 over its UTF-8 byte count (32-bit
// little-endian) and a GZip stream of those bytes, and back. A script
// component class without state; both operations are static.

#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace ScriptLibs
{

// The largest recorded length DecompressString allocates for.
inline constexpr int32_t kMaxDecompressedBytes = 64 * 1024 * 1024;

class StringCompressor : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StringCompressor, OrvexEngine::MonoBehaviour)

public:
    static brisol::Ref<brisol::String> CompressString(brisol::Ref<brisol::String> text);
    // Raises FormatException for text that is not valid Base64,
    // ArgumentException for fewer than four bytes, OverflowException for a
    // negative length, ArgumentOutOfRangeException for a length above
    // kMaxDecompressedBytes and IOException for a body that is not GZip. A
    // length above the content ends the text in U+0000, one below cuts it.
    static brisol::Ref<brisol::String> DecompressString(brisol::Ref<brisol::String> compressed);
};

void RegisterCompressionClasses();

} // namespace ScriptLibs
