/*
 * Checks the two escaping forms of Uri: the data form, which also escapes separators, and the form
 * for whole URIs, which keeps them. Data and Whole turn UTF-16 text into the escaped std::string,
 * so both forms run on the same inputs: the ASCII characters one by one, other text, and then the
 * length limit and null.
 */
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Uri.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brisol::testing
{
namespace
{

std::string Data(const std::u16string& text)
{
    return Uri::EscapeDataString(NewString(text))->ToUTF8();
}

std::string Whole(const std::u16string& text)
{
    return Uri::EscapeUriString(NewString(text))->ToUTF8();
}

// A null result means that nothing was raised, so it matches no expected class.
const Class* ClassRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(Uri, EachAsciiCharacterIsKeptOrEscapedByItsSet)
{
    // Beyond letters and digits, what each form leaves as it is.
    const std::string dataKept = "-_.!~*'()";
    // The percent sign is in neither set, so both forms turn it into "%25".
    const std::string uriKept = dataKept + "#$&+,/:;=?@";
    for (char16_t c = 0; c < 0x80; ++c)
    {
        const bool alphanumeric = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        static constexpr char kHex[] = "0123456789ABCDEF";
        // The high and low four bits each pick a digit: a space is 0x20 and becomes "%20".
        const std::string escaped = {'%', kHex[c >> 4], kHex[c & 15]};
        const std::string plain(1, static_cast<char>(c));
        const bool keptInData = alphanumeric || dataKept.find(static_cast<char>(c)) != std::string::npos;
        const bool keptInUri = alphanumeric || uriKept.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(Data(std::u16string(1, c)), keptInData ? plain : escaped) << int(c);
        EXPECT_EQ(Whole(std::u16string(1, c)), keptInUri ? plain : escaped) << int(c);
    }
}

TEST(Uri, OtherCharactersEscapeAsTheirUtf8Bytes)
{
    struct Case
    {
        std::u16string text;
        const char* escaped;
    };
    // The escapes follow the UTF-8 bytes, not the UTF-16 units: U+1F600 is two units but gives
    // four escapes.
    const Case cases[] = {
        {u"", ""},
        {u"caf\u00e9", "caf%C3%A9"},
        {u"\u20ac 5", "%E2%82%AC%205"},
        {u"\U0001F600", "%F0%9F%98%80"},
        // A lone surrogate is no character: it goes as the replacement character.
        {std::u16string(1, char16_t(0xD800)), "%EF%BF%BD"},
        {u"100%", "100%25"},
        {std::u16string(u"a\0b", 3), "a%00b"},
    };
    // None of these texts holds a separator that only one form keeps, so one expectation serves
    // both.
    for (const Case& escapeCase : cases)
    {
        EXPECT_EQ(Data(escapeCase.text), escapeCase.escaped);
        EXPECT_EQ(Whole(escapeCase.text), escapeCase.escaped);
    }
    // The mend of split query items rests on this: a value keeps its "&" and
    // "=" in data form only.
    EXPECT_EQ(Data(u"a&b=c"), "a%26b%3Dc");
    EXPECT_EQ(Whole(u"a&b=c"), "a&b=c");
}

TEST(Uri, TextsLongerThanTheLimitRaiseAndTheLimitItselfEscapes)
{
    const std::u16string atLimit(Uri::kMaxEscapedLength, u'\u00e9');
    // Each unit here is two UTF-8 bytes of three characters each, hence the 6. The limit therefore
    // applies to the input, not to the longer result.
    EXPECT_EQ(Data(atLimit).size(), atLimit.size() * 6);
    EXPECT_EQ(Whole(std::u16string(Uri::kMaxEscapedLength, u'a')).size(), size_t(Uri::kMaxEscapedLength));
    // One unit too many is refused even though "a" needs no escaping and the result would be no
    // longer than the input.
    const Ref<String> overLimit = NewString(std::u16string(Uri::kMaxEscapedLength + 1, u'a'));
    EXPECT_EQ(ClassRaisedBy([&] { Uri::EscapeDataString(overLimit); }), ClassOf<UriFormatException>());
    EXPECT_EQ(ClassRaisedBy([&] { Uri::EscapeUriString(overLimit); }), ClassOf<UriFormatException>());
    // Code that catches FormatException thus catches this one as well.
    EXPECT_TRUE(ClassOf<UriFormatException>()->IsSubclassOf(ClassOf<FormatException>()));
    EXPECT_EQ(ClassRaisedBy([] { Uri::EscapeDataString(nullptr); }), ClassOf<ArgumentNullException>());
    EXPECT_EQ(ClassRaisedBy([] { Uri::EscapeUriString(nullptr); }), ClassOf<ArgumentNullException>());
}

} // namespace
} // namespace brisol::testing
