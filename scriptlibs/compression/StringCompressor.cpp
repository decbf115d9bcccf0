/*
 * Packs a string as Base64 text over a four-byte length, lowest byte first, followed by a GZip
 * member of its UTF-8 bytes, and unpacks it again. Unpacking checks null, Base64, prefix, sign,
 * limit and GZip data in that order, each with its own exception, so an excessive length is
 * refused before anything is decompressed.
 */
#include "scriptlibs/compression/StringCompressor.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/File.h"
#include "platform/brisol/TextConversion.h"
#include "scriptlibs/compression/Base64.h"
#include "scriptlibs/compression/GzipCodec.h"

#include <string>
#include <vector>

namespace ScriptLibs
{
namespace
{
constexpr size_t kLengthPrefixBytes = 4;

brisol::String& TextOrRaise(const brisol::Ref<brisol::String>& text)
{
    if (!text)
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    return *text;
}
} // namespace

BRISOL_REGISTER(StringCompressor, "Bilm", "")
void StringCompressor::Bind(brisol::ClassBuilder<StringCompressor>&) {}

void RegisterCompressionClasses()
{
    // IOException is registered along with the class because DecompressString raises it.
    brisol::RegisterClasses<StringCompressor, brisol::IOException>();
}

brisol::Ref<brisol::String> StringCompressor::CompressString(brisol::Ref<brisol::String> text)
{
    const brisol::String& source = TextOrRaise(text);
    const std::string utf8 = brisol::Utf16ToUtf8(source.GetChars(), static_cast<size_t>(source.GetLength()));
    const std::vector<uint8_t> body =
        GzipCompress({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()});
    std::vector<uint8_t> buffer(kLengthPrefixBytes + body.size());
    // Counts UTF-8 bytes, not characters: "é" counts as 2. A count of 300 is stored as 2C 01 00
    // 00.
    const uint32_t count = static_cast<uint32_t>(utf8.size());
    for (size_t index = 0; index < kLengthPrefixBytes; ++index)
        buffer[index] = static_cast<uint8_t>(count >> (8 * index));
    std::copy(body.begin(), body.end(), buffer.begin() + kLengthPrefixBytes);
    // Base64 text holds no zero byte, so passing it as a C string loses nothing.
    return brisol::NewStringFromUTF8(EncodeBase64(buffer).c_str());
}

brisol::Ref<brisol::String> StringCompressor::DecompressString(brisol::Ref<brisol::String> compressed)
{
    const brisol::String& source = TextOrRaise(compressed);
    const std::optional<std::vector<uint8_t>> buffer =
        DecodeBase64({source.GetChars(), static_cast<size_t>(source.GetLength())});
    if (!buffer)
        brisol::Raise<brisol::FormatException>("The input is not a valid Base-64 string.");
    // Zero-length input is valid Base64 for no bytes, so it fails here and not at the check above.
    if (buffer->size() < kLengthPrefixBytes)
        brisol::Raise<brisol::ArgumentException>(
            "Destination array is not long enough to copy all the items in the collection.");
    uint32_t recorded = 0;
    for (size_t index = 0; index < kLengthPrefixBytes; ++index)
        recorded |= uint32_t{(*buffer)[index]} << (8 * index);
    // Read as signed, so a prefix with its top bit set turns negative: FF FF FF FF becomes -1 and
    // raises the overflow below.
    const int32_t length = static_cast<int32_t>(recorded);
    if (length < 0)
        brisol::Raise<brisol::OverflowException>("Arithmetic operation resulted in an overflow.");
    if (length > kMaxDecompressedBytes)
        brisol::Raise<brisol::ArgumentOutOfRangeException>(("The recorded length " + std::to_string(length) +
                                                            " is above the limit of " +
                                                            std::to_string(kMaxDecompressedBytes) + " bytes.")
                                                               .c_str());
    std::vector<uint8_t> text;
    // The recorded length decides the size of the result, not the member's content: with 3 bytes
    // of content and a recorded 5, two zero bytes follow the text, and with a recorded 2 the last
    // byte is dropped.
    if (!GzipDecompress(std::span(*buffer).subspan(kLengthPrefixBytes), static_cast<size_t>(length), text))
        brisol::Raise<brisol::IOException>("The data is not a GZip stream.");
    return brisol::NewString(brisol::Utf8ToUtf16(reinterpret_cast<const char*>(text.data()), text.size()));
}

} // namespace ScriptLibs
