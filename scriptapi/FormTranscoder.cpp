#include "scriptapi/FormTranscoder.h"

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Exception.h"

#include <cstring>

namespace OrvexEngine
{

namespace
{
constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr uint8_t kUrlEscape = 0x25; // %
constexpr uint8_t kUrlSpace = 0x2B;  // +
constexpr uint8_t kQEscape = 0x3D;   // =
constexpr uint8_t kQSpace = 0x5F;    // _
// Punctuation escaped whatever else holds.
constexpr char kUrlForbidden[] = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char kQForbidden[] = "@&;:<>=?\"'/\\!#%+$,{}|^[]`_";

FormTranscoder::Bytes EscapeBytes(const FormTranscoder::Bytes& input, uint8_t escape, uint8_t space,
                                  const char* forbidden, const char* digits)
{
    FormTranscoder::Bytes out;
    out.reserve(input.size() * 2);
    for (uint8_t byte : input)
    {
        if (byte == 32)
        {
            out.push_back(space);
        }
        else if (byte < 32 || byte > 126 || std::strchr(forbidden, byte) != nullptr)
        {
            out.push_back(escape);
            out.push_back(static_cast<uint8_t>(digits[byte >> 4]));
            out.push_back(static_cast<uint8_t>(digits[byte & 15]));
        }
        else
        {
            out.push_back(byte);
        }
    }
    return out;
}
} // namespace

BRISOL_REGISTER(FormTranscoder, "OrvexEngine", "OrvexEngine")
void FormTranscoder::Bind(brisol::ClassBuilder<FormTranscoder>& c)
{
    c.Method<&FormTranscoder::UrlEncode>("UrlEncode");
    c.Method<&FormTranscoder::QEncode>("QEncode");
    c.Method<static_cast<Ref<brisol::String> (*)(Ref<brisol::String>)>(&FormTranscoder::UrlDecodeText)>(
        "UrlDecodeText");
    c.Method<static_cast<Ref<brisol::String> (*)(Ref<brisol::String>, Ref<brisol::Encoding>)>(
        &FormTranscoder::UrlDecodeText)>("UrlDecodeText");
    c.Method<&FormTranscoder::IsPrintableAscii>("IsPrintableAscii");
}

FormTranscoder::Bytes FormTranscoder::ToBytes(const Ref<brisol::Array>& array)
{
    if (!array)
        brisol::RaiseNullReference();
    const auto* data = reinterpret_cast<const uint8_t*>(array->GetData());
    return Bytes(data, data + array->GetLength());
}

Ref<brisol::Array> FormTranscoder::ToArray(const Bytes& bytes)
{
    Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<uint8_t>(), bytes.size());
    if (!bytes.empty())
        std::memcpy(array->GetData(), bytes.data(), bytes.size());
    return array;
}

FormTranscoder::Bytes FormTranscoder::Utf8Of(const Ref<brisol::String>& text)
{
    if (!text)
        brisol::RaiseNullReference();
    const std::string utf8 = brisol::StringToUTF8(text.Get());
    return Bytes(utf8.begin(), utf8.end());
}

FormTranscoder::Bytes FormTranscoder::UrlEncodeBytes(const Bytes& bytes)
{
    return EscapeBytes(bytes, kUrlEscape, kUrlSpace, kUrlForbidden, kLowerHex);
}

FormTranscoder::Bytes FormTranscoder::QEncodeBytes(const Bytes& bytes)
{
    return EscapeBytes(bytes, kQEscape, kQSpace, kQForbidden, kUpperHex);
}

uint8_t FormTranscoder::FromHexPair(const Bytes& bytes, size_t offset)
{
    int result = 0;
    for (size_t i = offset; i < offset + 2; ++i)
    {
        const uint8_t c = bytes[i];
        int value = c;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'A' && c <= 'K')
            value = c - 55;
        else if (c >= 'a' && c <= 'f')
            value = c - 87;
        if (value > 15)
            return 63;
        result = ((result * 16) & 0xFF0) + value;
    }
    return static_cast<uint8_t>(result);
}

FormTranscoder::Bytes FormTranscoder::UnescapeBytes(const Bytes& bytes, uint8_t escape, uint8_t space)
{
    Bytes out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == space)
        {
            out.push_back(32);
        }
        else if (bytes[i] == escape && i + 2 < bytes.size())
        {
            out.push_back(FromHexPair(bytes, i + 1));
            i += 2;
        }
        else
        {
            out.push_back(bytes[i]);
        }
    }
    return out;
}

bool FormTranscoder::IsPrintableAsciiBytes(const Bytes& bytes)
{
    for (uint8_t byte : bytes)
        if (byte < 32 || byte > 126)
            return false;
    return true;
}

Ref<brisol::Array> FormTranscoder::UrlEncode(Ref<brisol::Array> bytes)
{
    return ToArray(UrlEncodeBytes(ToBytes(bytes)));
}

Ref<brisol::String> FormTranscoder::QEncode(Ref<brisol::String> text)
{
    const Bytes encoded = QEncodeBytes(Utf8Of(text));
    return brisol::NewStringFromUTF8(reinterpret_cast<const char*>(encoded.data()), encoded.size());
}

Ref<brisol::String> FormTranscoder::UrlDecodeText(Ref<brisol::String> text)
{
    return UrlDecodeText(std::move(text), brisol::Encoding::get_UTF8());
}

Ref<brisol::String> FormTranscoder::UrlDecodeText(Ref<brisol::String> text, Ref<brisol::Encoding> encoding)
{
    // The text's characters are taken as 7-bit bytes; others read as "?".
    if (!text || !encoding)
        brisol::RaiseNullReference();
    Bytes sevenBit;
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const char16_t unit = text->GetChars()[i];
        sevenBit.push_back(unit < 128 ? static_cast<uint8_t>(unit) : uint8_t('?'));
    }
    return encoding->GetString(ToArray(UnescapeBytes(sevenBit, kUrlEscape, kUrlSpace)));
}

bool FormTranscoder::IsPrintableAscii(Ref<brisol::String> text)
{
    return IsPrintableAsciiBytes(Utf8Of(text));
}

} // namespace OrvexEngine
