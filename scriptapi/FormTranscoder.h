#pragma once

// OrvexEngine.FormTranscoder: the byte codecs of web forms: URL encoding
// (lower-case hex, "+" for a blank), the Q encoding of encoded words
// (upper-case hex, "_" for a blank) and their decoding, which never fails:
// a bad hex digit reads as "?", a cut-off escape is copied.

#include "platform/brisol/Array.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvexEngine
{

using brisol::Ref;

class FormTranscoder : public brisol::Object
{
    BRISOL_CLASS(FormTranscoder, brisol::Object)

public:
    using Bytes = std::vector<uint8_t>;

    static Ref<brisol::Array> UrlEncode(Ref<brisol::Array> bytes);
    // The string's UTF-8 bytes, Q-encoded, as 7-bit text.
    static Ref<brisol::String> QEncode(Ref<brisol::String> text);
    // The string's 7-bit bytes unescaped, read as UTF-8 or in the encoding.
    static Ref<brisol::String> UrlDecodeText(Ref<brisol::String> text);
    static Ref<brisol::String> UrlDecodeText(Ref<brisol::String> text, Ref<brisol::Encoding> encoding);
    static bool IsPrintableAscii(Ref<brisol::String> text);

    // The byte-level forms the scripts' calls and the form builder share.
    static Bytes UrlEncodeBytes(const Bytes& bytes);
    static Bytes QEncodeBytes(const Bytes& bytes);
    static Bytes UnescapeBytes(const Bytes& bytes, uint8_t escape, uint8_t space);
    static uint8_t FromHexPair(const Bytes& bytes, size_t offset);
    static bool IsPrintableAsciiBytes(const Bytes& bytes);

    static Bytes ToBytes(const Ref<brisol::Array>& array);
    static Ref<brisol::Array> ToArray(const Bytes& bytes);
    static Bytes Utf8Of(const Ref<brisol::String>& text);
};

} // namespace OrvexEngine
