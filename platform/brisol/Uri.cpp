/*
 * Percent-encodes text for use in addresses. Both script functions share one routine and differ
 * just in the marks they leave alone. It checks for null and length first, then walks the UTF-8
 * bytes, so one character can give several escapes: U+00E9 becomes "%C3%A9".
 */
#include "platform/brisol/Uri.h"

#include <string>
#include <string_view>

namespace brisol
{

BRISOL_REGISTER(UriFormatException, kCoreLibraryImageName, "System")
void UriFormatException::Bind(ClassBuilder<UriFormatException>&) {}

BRISOL_REGISTER(Uri, kCoreLibraryImageName, "System")
void Uri::Bind(ClassBuilder<Uri>& c)
{
    c.Method<&Uri::EscapeDataString>("EscapeDataString");
    c.Method<&Uri::EscapeUriString>("EscapeUriString");
}

namespace
{

constexpr std::string_view kDataMarks = "-_.!~*'()";
// The percent sign is in neither set, so text that is already escaped gets escaped again: "%20"
// becomes "%2520".
constexpr std::string_view kUriMarks = "-_.!~*'()#$&+,/:;=?@";

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

Ref<String> Escape(const Ref<String>& text, std::string_view kept)
{
    if (text.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: stringToEscape");
    // The limit applies to the text as given; the escaped result may be longer.
    if (text->GetLength() > Uri::kMaxEscapedLength)
        Raise<UriFormatException>("Invalid URI: The Uri string is too long.");
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Lone surrogates become U+FFFD in the UTF-8 form, so they escape as its bytes.
    const std::string utf8 = text->ToUTF8();
    std::string escaped;
    escaped.reserve(utf8.size());
    // Taken as unsigned so that bytes from 0x80 up give a hex index of 0 to 15, not a negative
    // one.
    for (const unsigned char c : utf8)
    {
        if (IsAsciiAlphanumeric(c) || (c < 0x80 && kept.find(static_cast<char>(c)) != std::string_view::npos))
        {
            escaped += static_cast<char>(c);
            continue;
        }
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 15];
    }
    return NewStringFromUTF8(escaped.data(), escaped.size());
}

} // namespace

Ref<String> Uri::EscapeDataString(Ref<String> text)
{
    return Escape(text, kDataMarks);
}

Ref<String> Uri::EscapeUriString(Ref<String> text)
{
    return Escape(text, kUriMarks);
}

} // namespace brisol
