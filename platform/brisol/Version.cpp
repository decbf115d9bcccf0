/*
 * Holds a version number of two to four parts, built from integers or parsed from text, and turns
 * it back into text. The value -1 marks a build or revision that is absent; the two-part
 * constructor sets both, and the longer ones and the parser then fill in what they were given.
 * Constructors raise on bad input, while parsing reports it by returning false.
 */
#include "platform/brisol/Version.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <limits>
#include <vector>

namespace brisol
{

BRISOL_REGISTER(Version, kCoreLibraryImageName, "System")
void Version::Bind(ClassBuilder<Version>& c)
{
    c.Field("_Major", &Version::m_Major, kFieldPrivate);
    c.Field("_Minor", &Version::m_Minor, kFieldPrivate);
    c.Field("_Build", &Version::m_Build, kFieldPrivate);
    c.Field("_Revision", &Version::m_Revision, kFieldPrivate);
    c.Method<&Version::get_Major>("get_Major");
    c.Method<&Version::get_Minor>("get_Minor");
    c.Method<&Version::get_Build>("get_Build");
    c.Method<&Version::get_Revision>("get_Revision");
    c.Method<&Version::ToText>("ToString");
}

namespace
{
// Space, or one of tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

// One part: digits with optional blanks around them, within Int32.
bool ParsePart(const char16_t* first, const char16_t* last, int32_t& value)
{
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
    // Empty or all blank, as between the stops of "1..2".
    if (first == last)
        return false;
    int64_t number = 0;
    for (const char16_t* at = first; at < last; ++at)
    {
        if (*at < u'0' || *at > u'9')
            return false;
        number = number * 10 + (*at - u'0');
        // Checked after each digit, so the 64-bit number cannot overflow however long the text is;
        // "2147483648" is refused here. The output is written on success alone.
        if (number > std::numeric_limits<int32_t>::max())
            return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

void RaiseIfNegative(int32_t part, const char* name)
{
    if (part < 0)
        Raise<ArgumentOutOfRangeException>(
            (std::string("Version's parameters must be greater than or equal to zero.\nParameter name: ") + name)
                .c_str());
}
} // namespace

void Version::ctor(int32_t major, int32_t minor)
{
    RaiseIfNegative(major, "major");
    RaiseIfNegative(minor, "minor");
    m_Major = major;
    m_Minor = minor;
    m_Build = -1;
    m_Revision = -1;
}

// Builds on the shorter constructor, so parts are checked from left to right and the first
// negative one is named in the exception.
void Version::ctor(int32_t major, int32_t minor, int32_t build)
{
    ctor(major, minor);
    RaiseIfNegative(build, "build");
    m_Build = build;
}

void Version::ctor(int32_t major, int32_t minor, int32_t build, int32_t revision)
{
    ctor(major, minor, build);
    RaiseIfNegative(revision, "revision");
    m_Revision = revision;
}

bool Version::TryParse(Ref<String> text, Ref<Version>& result)
{
    // Cleared first so that each failing return below leaves it null.
    result = nullptr;
    if (text.IsNull())
        return false;
    const char16_t* const chars = text->GetChars();
    const char16_t* const end = chars + text->GetLength();
    std::vector<int32_t> parts;
    const char16_t* partStart = chars;
    for (const char16_t* at = chars;; ++at)
    {
        // The end is tested before the unit is read, and it closes the last part just as a full
        // stop does. In "9." that last part is empty, so parsing fails.
        if (at != end && *at != u'.')
            continue;
        int32_t part = 0;
        // With four parts stored, a fifth is refused before it is parsed.
        if (parts.size() == 4 || !ParsePart(partStart, at, part))
            return false;
        parts.push_back(part);
        if (at == end)
            break;
        partStart = at + 1;
    }
    if (parts.size() < 2)
        return false;
    // The two-part form leaves build and revision at -1, which stays for the parts the text lacks.
    Ref<Version> version = New<Version>(parts[0], parts[1]);
    if (parts.size() > 2)
        version->m_Build = parts[2];
    if (parts.size() > 3)
        version->m_Revision = parts[3];
    result = std::move(version);
    return true;
}

std::string Version::ToString() const
{
    std::string text = std::to_string(m_Major) + "." + std::to_string(m_Minor);
    if (m_Build >= 0)
        text += "." + std::to_string(m_Build);
    // A revision is printed just after a build, since on its own it would read as the build.
    if (m_Build >= 0 && m_Revision >= 0)
        text += "." + std::to_string(m_Revision);
    return text;
}

Ref<String> Version::ToText() const
{
    const std::string text = ToString();
    return NewStringFromUTF8(text.data(), text.size());
}

} // namespace brisol
