#include "scriptlibs/pluginjson/PluginJsonCodec.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/scriptlibs/pluginjson/PluginJsonDescribe.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace PluginJsonTesting;
using ScriptLibs::PluginJsonCodec;

struct ReadCase
{
    std::u16string text;
    std::string tree;
    // Minus one stands for a read that succeeded. A null tree alone can't tell, as the text null
    // also reads as null.
    int32_t errorIndex;
};

std::u16string Repeated(const std::u16string& part, int count)
{
    std::u16string text;
    for (int index = 0; index < count; ++index)
        text += part;
    return text;
}

void PrintTo(const ReadCase& readCase, std::ostream* out)
{
    // Only the start: some texts are 100,000 brackets.
    *out << brisol::StringToUTF8(Text(readCase.text.substr(0, 40)).Get());
}

class PluginJsonReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(PluginJsonReadTest, ReadsTheTreeAndKeepsWhereItStopped)
{
    const ReadCase& readCase = GetParam();
    EXPECT_EQ(Describe(PluginJsonCodec::Deserialize(Text(readCase.text))), readCase.tree);
    EXPECT_EQ(PluginJsonCodec::LastErrorIndex(), readCase.errorIndex);
    EXPECT_EQ(PluginJsonCodec::LastDecodeSucceeded(), readCase.errorIndex == -1);
}

// The reader is lenient: commas are optional and may repeat, and text after the first whole value
// is ignored. It also takes whatever character stands where a key should open as the opening
// quote: in {1":2} the 1 opens the key and the next quote closes it, so the key is empty. In {]
// the bracket opens a key that never closes, so the read stops at the end of the text, index 2.
// The last case passes 256 arrays and 256 objects and stops at the next object, at 256 + 256 * 4 =
// 1280.
INSTANTIATE_TEST_SUITE_P(
    Texts, PluginJsonReadTest,
    ::testing::Values(
        ReadCase{u"", "null", 0}, ReadCase{u"  }", "null", 0}, ReadCase{u"null", "null", -1},
        ReadCase{u"12", "#12", -1}, ReadCase{u" -0.5e1 ", "#-5", -1}, ReadCase{u"1e+2", "#100", -1},
        ReadCase{u"[1,,2,]", "[#1,#2]", -1}, ReadCase{u"[1 2]", "[#1,#2]", -1},
        ReadCase{u"{\"a\":1 \"b\":2}", "{'a':#1,'b':#2}", -1},
        ReadCase{u"{,\"a\":1,,}", "{'a':#1}", -1},
        ReadCase{u"{\"a\":1,\"a\":2}", "{'a':#2}", -1},
        ReadCase{u"{1\":2}", "{'':#2}", -1},
        ReadCase{u"[true,false,null]x", "[true,false,null]", -1},
        ReadCase{u"truefalse", "true", -1}, ReadCase{u"nul", "null", 0}, ReadCase{u"True", "null", 0},
        ReadCase{u"\"\\u00e9\\/\\x\"", "'\xC3\xA9/'", -1},
        ReadCase{u"\"\\u 41 \"", "'A'", -1},
        ReadCase{u"\"\\b\\f\\n\\r\\t\\\"\\\\\"", "'\b\f\n\r\t\"\\'", -1},
        // A pair of escaped surrogate halves, as the writer writes U+1F600.
        ReadCase{u"\"\\ud83d\\ude00\"", "'\xF0\x9F\x98\x80'", -1},
        // Any broken part fails the whole read, where it stopped.
        ReadCase{u"{\"a\":[1,}", "null", 8}, ReadCase{u"[{\"a\":1]", "null", 8},
        ReadCase{u"{\"a\":1,\"b\":[true,{\"c\":nul}]}", "null", 22}, ReadCase{u"\"abc", "null", 4},
        ReadCase{u"[\"abc\\", "null", 6}, ReadCase{u"[\"\\u12", "null", 4},
        ReadCase{u"{\"a\" 1}", "null", 6}, ReadCase{u"[1:2]", "null", 2}, ReadCase{u"{\"a\":}", "null", 5},
        ReadCase{u"{", "null", 1}, ReadCase{u"[", "null", 1}, ReadCase{u"{]", "null", 2},
        // Nesting: the reader's limit, and one more bracket.
        ReadCase{Nested(u'[', u']', 512), std::string(511, '[') + "[]" + std::string(511, ']'), -1},
        ReadCase{Nested(u'[', u']', 513), "null", 512},
        ReadCase{std::u16string(100000, u'['), "null", 512},
        ReadCase{std::u16string(256, u'[') + Repeated(u"{\"\":", 257), "null", 256 + 256 * 4}));

// A raised exception leaves the index of the read before in place, so a caller that catches one
// can't take LastErrorIndex as a position in the new text.
TEST(PluginJsonRead, RaisedErrorsLeaveTheErrorIndexAsItWas)
{
    struct RaisedCase
    {
        std::u16string text;
        const brisol::Class* raised;
    };
    // In [1-2] the characters 1-2 are taken as one number and fail as a whole, where [1 2] reads
    // as two. Bad hex digits raise the format error, while well-formed escapes that don't pair a
    // high surrogate half with a following low one raise the range error.
    const RaisedCase cases[] = {
        {u"-", brisol::ClassOf<brisol::FormatException>()},
        {u"[1-2]", brisol::ClassOf<brisol::FormatException>()},
        {u"1e", brisol::ClassOf<brisol::FormatException>()},
        {u"1.2.3", brisol::ClassOf<brisol::FormatException>()},
        {u"{\"a\":-+1}", brisol::ClassOf<brisol::FormatException>()},
        {u"\"\\u12g4\"", brisol::ClassOf<brisol::FormatException>()},
        {u"\"\\u    \"", brisol::ClassOf<brisol::FormatException>()},
        {u"\"\\ud800\"", brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
        {u"\"\\ude00\\ud83d\"", brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
        {u"\"\\ud83d\\u0041\"", brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
        {u"\"\\ud83d\\ud83d\"", brisol::ClassOf<brisol::ArgumentOutOfRangeException>()},
    };
    for (const RaisedCase& raisedCase : cases)
    {
        // Sets a known index first: the text ends after the comma, at 2, which neither a success
        // nor a failure at the start would leave.
        PluginJsonCodec::Deserialize(Text(u"[,"));
        ASSERT_EQ(PluginJsonCodec::LastErrorIndex(), 2);
        const RaisedScriptException raised = CatchRaised([&] { PluginJsonCodec::Deserialize(Text(raisedCase.text)); });
        EXPECT_EQ(raised.exceptionClass, raisedCase.raised) << brisol::StringToUTF8(Text(raisedCase.text).Get());
        EXPECT_EQ(PluginJsonCodec::LastErrorIndex(), 2);
        // The text is kept even so: the snippet shows the new text.
        EXPECT_EQ(Units(PluginJsonCodec::LastErrorSnippet()), raisedCase.text.substr(0, 18));
    }
}

TEST(PluginJsonRead, NumbersOutsideTheDoubleRangeReadAsTheirLimit)
{
    // Overflow gives an infinity and underflow a zero, both with their sign, and neither raises.
    EXPECT_EQ(Describe(PluginJsonCodec::Deserialize(Text(u"[1e400,-1e400,1e-400,-1e-400]"))),
              "[#inf,#-inf,#0,#-0]");
    EXPECT_EQ(Describe(PluginJsonCodec::Deserialize(Text(u"4.9e-324"))), "#5e-324");
}

TEST(PluginJsonRead, SnippetRunsFromFiveBeforeTheErrorToFifteenAfter)
{
    struct SnippetCase
    {
        std::u16string text;
        std::u16string snippet;
    };
    // In the long list the stray colon is at index 10, so the snippet covers 5 to 25, 21 units.
    // Near either end of the text it is cut short, and after a successful read it is empty.
    const SnippetCase cases[] = {
        {u"", u""},
        {u"  }", u"  }"},
        {u"[1,", u"[1,"},
        {u"[10,20,30,:40,50,60,70,80,90,100]", u"0,30,:40,50,60,70,80,"},
        {u"{\"a\":1,\"b\":[true,{\"c\":nul}]}", u"{\"c\":nul}]}"},
        {u"[1]", u""},
    };
    for (const SnippetCase& snippetCase : cases)
    {
        PluginJsonCodec::Deserialize(Text(snippetCase.text));
        EXPECT_EQ(Units(PluginJsonCodec::LastErrorSnippet()), snippetCase.snippet)
            << brisol::StringToUTF8(Text(snippetCase.text).Get());
    }
}

TEST(PluginJsonRead, NullTextReadsAsNullAndKeepsTheErrorIndex)
{
    PluginJsonCodec::Deserialize(Text(u"}"));
    EXPECT_TRUE(PluginJsonCodec::Deserialize(nullptr).IsNull());
    EXPECT_EQ(PluginJsonCodec::LastErrorIndex(), 0);
    // The null text is the last one read: there is nothing to show.
    EXPECT_EQ(Units(PluginJsonCodec::LastErrorSnippet()), u"");
}

// A root of the wrong kind gives null instead of raising, and so does looking up a key the object
// doesn't have.
TEST(PluginJsonRead, DictionaryAndListKeepOnlyTheirKind)
{
    EXPECT_TRUE(PluginJsonCodec::DictionaryFromJson(Text(u"12")).IsNull());
    EXPECT_TRUE(PluginJsonCodec::DictionaryFromJson(Text(u"[]")).IsNull());
    EXPECT_TRUE(PluginJsonCodec::ListFromJson(Text(u"{}")).IsNull());
    EXPECT_TRUE(PluginJsonCodec::ListFromJson(nullptr).IsNull());
    const Ref<ScriptLibs::PluginJsonObject> object = PluginJsonCodec::DictionaryFromJson(Text(u"{\"k\":[1]}"));
    ASSERT_FALSE(object.IsNull());
    EXPECT_EQ(Describe(object->get_Item(Text(u"k"))), "[#1]");
    EXPECT_TRUE(object->get_Item(Text(u"missing")).IsNull());
    EXPECT_EQ(Describe(PluginJsonCodec::ListFromJson(Text(u"[{}]"))), "[{}]");
}

TEST(PluginJsonRead, LongTextsReadWhole)
{
    std::u16string list = u"[";
    std::u16string escapes = u"\"";
    // Both texts are long but at most one level deep, so length by itself must not stop the read.
    for (int index = 0; index < 100000; ++index)
    {
        list += index > 0 ? u",7" : u"7";
        escapes += u"\\u00e9";
    }
    list += u"]";
    escapes += u"\"";
    const Ref<ScriptLibs::PluginJsonArray> array = PluginJsonCodec::ListFromJson(Text(list));
    ASSERT_FALSE(array.IsNull());
    EXPECT_EQ(array->get_Count(), 100000);
    const PluginJsonValue text = PluginJsonCodec::Deserialize(Text(escapes));
    // The cast below is unchecked, so the class has to be asserted first.
    ASSERT_EQ(text->GetClass(), brisol::ClassOf<brisol::String>());
    EXPECT_EQ(Units(Ref<brisol::String>(static_cast<brisol::String*>(text.Get()))), std::u16string(100000, u'\u00e9'));
}
} // namespace
