// The sender's two encodings of an event: the multipart body and its
// signature.

#include "game/sdkclients/analytics/VKAAnalyticsSender.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/HMACSHA1.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Uri.h"
#include "scriptlibs/compression/Base64.h"

#include <vector>

namespace Game
{
namespace
{
// The empty line ends the part's header, and the last line break belongs to the delimiter that
// follows, not to the value.
constexpr char kPartFormat[] = "--{0}\r\nContent-Disposition: form-data; name=\"{1}\"\r\n\r\n{2}\r\n";
constexpr char kClosingPrefix[] = "--";
constexpr char kClosingSuffix[] = "--\r\n";
// Line ends are signed as the service reads them back.
constexpr char kSignedLineEnd[] = "\r\n";
constexpr char kSignedLineEndAs[] = "\n";
// The pairs' own separators stay readable in the signed text; only what the
// values hold is escaped twice.
constexpr char kEscapedEquals[] = "%3D";
// Used to turn separators back after the second escaping. An ampersand inside a value has become
// "%2526" by then, which does not contain "%26" and so is left alone.
constexpr char kEscapedAmpersand[] = "%26";
// The ampersand is part of the key: the secret "abc" signs with "abc&".
constexpr char kSigningKeyFormat[] = "{0}&";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// A null value counts as empty; anything but a text cannot be sent.
Ref<brisol::String> ValueText(const Ref<brisol::Object>& value)
{
    // Body and signature both read values through here, so a null is empty in both and the two
    // agree.
    if (value.IsNull())
        return Text("");
    Ref<brisol::String> text = brisol::RefCast<brisol::String>(value);
    if (text.IsNull())
        brisol::Raise<brisol::InvalidCastException>("An analytics event value must be a text.");
    return text;
}

std::vector<uint8_t> Utf8(const Ref<brisol::String>& text)
{
    const std::string bytes = brisol::StringToUTF8(text.Get());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

Ref<brisol::String> VKAAnalyticsSender::BuildMultipartBody(Ref<VKAAnalyticsEvent> event)
{
    const Ref<brisol::String> boundary = Text(kBoundary);
    std::vector<Ref<brisol::String>> parts;
    // An event with no pairs gives just the closing delimiter.
    for (auto [key, value] : *event)
        parts.push_back(brisol::Format(kPartFormat, boundary, key, ValueText(value)));
    parts.push_back(Text(kClosingPrefix));
    parts.push_back(boundary);
    parts.push_back(Text(kClosingSuffix));
    std::vector<const brisol::String*> texts;
    // The second list holds bare pointers, so the first one must keep the strings alive until they
    // are joined.
    for (const Ref<brisol::String>& part : parts)
        texts.push_back(part.Get());
    return brisol::Concat(texts);
}

Ref<brisol::String> VKAAnalyticsSender::ComputeSignature(Ref<VKAAnalyticsEvent> event)
{
    Ref<brisol::List<Ref<brisol::String>>> keys = brisol::New<brisol::List<Ref<brisol::String>>>();
    for (auto [key, value] : *event)
        keys->Add(key);
    // Ordinal order compares character codes and ignores the device's language, so the same keys
    // sort alike everywhere; upper case comes before lower case.
    keys->Sort([](const Ref<brisol::String>& a, const Ref<brisol::String>& b)
               { return brisol::CompareOrdinal(a.Get(), b.Get()); });
    std::vector<Ref<brisol::String>> pairs;
    for (const Ref<brisol::String>& key : *keys)
    {
        // Changes only the signed copy; the body keeps the value's own line ends.
        const Ref<brisol::String> value = brisol::Replace(
            ValueText(event->get_Item(key)).Get(), Text(kSignedLineEnd).Get(), Text(kSignedLineEndAs).Get());
        pairs.push_back(
            brisol::Concat({key.Get(), Text("=").Get(), brisol::Uri::EscapeDataString(value).Get()}));
    }
    std::vector<const brisol::String*> texts;
    for (const Ref<brisol::String>& pair : pairs)
        texts.push_back(pair.Get());
    // With a = "hi" and b = "x=1&y", the joined text is "a=hi&b=x%3D1%26y". Escaping it again and
    // restoring the plain separators gives "a=hi&b=x%253D1%2526y", where the value's own signs
    // can't be taken for separators.
    Ref<brisol::String> signedText = brisol::Uri::EscapeDataString(brisol::Join(Text("&").Get(), texts));
    signedText = brisol::Replace(signedText.Get(), Text(kEscapedEquals).Get(), Text("=").Get());
    signedText = brisol::Replace(signedText.Get(), Text(kEscapedAmpersand).Get(), Text("&").Get());

    const Ref<brisol::String> keyText =
        brisol::Format(kSigningKeyFormat, VKAAnalyticsSettings::get_AppSecret());
    // Key and text are both hashed as UTF-8 bytes, the encoding the body is posted in.
    Ref<brisol::HMACSHA1> signer = brisol::New<brisol::HMACSHA1>(brisol::NewByteArray(Utf8(keyText)));
    const Ref<brisol::Array> digest = signer->ComputeHash(brisol::NewByteArray(Utf8(signedText)));
    // The 20-byte digest becomes 28 Base64 characters, the last of them "=".
    return Text(ScriptLibs::EncodeBase64(brisol::ByteArrayBytes(digest, "digest")).c_str());
}
} // namespace Game
