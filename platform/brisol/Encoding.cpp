/*
 * Turns script text into bytes and back through iconv, with UTF-8 as the form on the script side.
 * An Encoding keeps just a converter name; GetBytes and GetString open a Converter per call, so no
 * conversion state outlives a call. GetEncoding admits a name only if iconv opens it in both
 * directions, and the later calls rely on that. ConvertTextEncoding uses the same Converter but
 * gives up on input that does not convert, where the two methods write a replacement.
 */
#include "platform/brisol/Encoding.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace brisol
{
BRISOL_REGISTER(Encoding, kCoreLibraryImageName, "System.Text")
void Encoding::Bind(ClassBuilder<Encoding>& c)
{
    c.Method<&Encoding::get_UTF8>("get_UTF8");
    c.Method<&Encoding::GetEncoding>("GetEncoding");
    c.Method<&Encoding::get_WebName>("get_WebName");
    c.Method<&Encoding::GetBytes>("GetBytes");
    c.Method<&Encoding::GetString>("GetString");
}

namespace
{
constexpr const char* kUtf8 = "utf-8";
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Owns one iconv handle for one direction. Run may be called only when IsOpen answers true.
class Converter
{
public:
    // iconv_open takes the target name first, hence the swapped order. The UTF-8 test is an exact
    // match with the lower-case spelling.
    Converter(const std::string& from, const std::string& to)
        : m_Handle(iconv_open(to.c_str(), from.c_str())), m_FromUtf8(from == kUtf8)
    {
    }
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_Handle);
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    bool IsOpen() const { return m_Handle != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; at a byte that does not convert, `skipped`
    // decides: with a text it is written instead and the byte skipped,
    // without one the conversion fails.
    std::optional<std::string> Run(const uint8_t* bytes, size_t size, const char* skipped)
    {
        std::string result;
        char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
        size_t inLeft = size;
        char buffer[4096];
        while (inLeft != 0)
        {
            char* out = buffer;
            size_t outLeft = sizeof(buffer);
            // iconv moves `in` and `out` forward and lowers both counters, so the next pass
            // resumes where this one stopped.
            const size_t converted = iconv(m_Handle, &in, &inLeft, &out, &outLeft);
            // Appended before the result is looked at: output produced ahead of a stop is in the
            // buffer too.
            result.append(buffer, static_cast<size_t>(out - buffer));
            // E2BIG only means that the buffer is full; the next pass starts with an empty one.
            if (converted != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            if (skipped == nullptr)
                return std::nullopt;
            // A sequence cut off at the end counts as one that does not convert;
            // a UTF-8 character is skipped whole.
            result += skipped;
            // Drops the lead byte, then continuation bytes (10xxxxxx). The euro sign E2 82 AC,
            // sent to an encoding without it, gives one "?" instead of three.
            do
            {
                ++in;
                --inLeft;
            } while (m_FromUtf8 && inLeft != 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
        return result;
    }

private:
    iconv_t m_Handle;
    bool m_FromUtf8;
};

std::string LowerCase(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

Ref<Encoding> NewEncoding(const std::string& name)
{
    Ref<Encoding> encoding = New<Encoding>();
    encoding->m_Name = name;
    return encoding;
}
} // namespace

std::optional<std::string> ConvertTextEncoding(const uint8_t* bytes, size_t size, const std::string& from,
                                               const std::string& to)
{
    Converter converter(from, to);
    if (!converter.IsOpen())
        return std::nullopt;
    return converter.Run(bytes, size, nullptr);
}

Ref<Encoding> Encoding::get_UTF8()
{
    return NewEncoding(kUtf8);
}

Ref<Encoding> Encoding::GetEncoding(Ref<String> name)
{
    if (name.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: name");
    // Lower case lets "UTF-8" match kUtf8 and take the paths that need no converter.
    const std::string text = LowerCase(name->ToUTF8());
    // Both directions are tried because GetBytes converts from UTF-8 and GetString to it.
    if (text.empty() || !Converter(text, kUtf8).IsOpen() || !Converter(kUtf8, text).IsOpen())
        Raise<ArgumentException>(("'" + name->ToUTF8() + "' is not a supported encoding name.\nParameter name: name")
                                     .c_str());
    return NewEncoding(text);
}

Ref<String> Encoding::get_WebName()
{
    return NewStringFromUTF8(m_Name.c_str());
}

Ref<Array> Encoding::GetBytes(Ref<String> text)
{
    if (text.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    const std::string utf8 = text->ToUTF8();
    std::string bytes = utf8;
    if (m_Name != kUtf8)
    {
        Converter converter(kUtf8, m_Name);
        // With a replacement text Run never answers nullopt, so the fallback only unwraps the
        // optional.
        bytes = converter.Run(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), "?").value_or("");
    }
    Ref<Array> array = NewArray(ClassOf<uint8_t>(), bytes.size());
    std::memcpy(array->GetData(), bytes.data(), bytes.size());
    return array;
}

Ref<String> Encoding::GetString(Ref<Array> bytes)
{
    if (bytes.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: bytes");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->GetData());
    const size_t size = bytes->GetLength();
    // The script side's own conversion already replaces what is no UTF-8.
    if (m_Name == kUtf8)
        return NewStringFromUTF8(reinterpret_cast<const char*>(data), size);
    Converter converter(m_Name, kUtf8);
    const std::string text = converter.Run(data, size, kReplacementCharacter).value_or("");
    return NewStringFromUTF8(text.data(), text.size());
}

} // namespace brisol
