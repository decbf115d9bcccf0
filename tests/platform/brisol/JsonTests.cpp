/*
 * Checks JsonReader and JsonWriter against tables of texts and object trees. Describe turns a
 * parsed tree into text that marks the kind of each number, and Refusal turns a failed parse into
 * its message, so both directions compare as plain strings. The reader raises on bad input,
 * whereas the writer answers null for a value it cannot write. A last test writes a parsed tree
 * and reads it back.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace brisol::testing
{
namespace
{

Ref<String> Text(const std::u16string& units)
{
    return NewString(units);
}

std::u16string Units(const Ref<String>& text)
{
    // The marker keeps a null result apart from an empty string, so a refused write shows up
    // clearly in a failed comparison.
    return text.IsNull() ? u"<no text>" : std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

// The tree in document order, kinds marked: i for Int64, d for Double.
std::string Describe(const Ref<Object>& value)
{
    // Has to come first, as the checks below look into the object.
    if (value.IsNull())
        return "null";
    // Unbox answers null for a box of another type, so each test can simply fall through to the
    // next.
    if (const bool* flag = Unbox<bool>(value.Get()))
        return *flag ? "true" : "false";
    if (const int64_t* integer = Unbox<int64_t>(value.Get()))
        return "i" + std::to_string(*integer);
    if (const double* number = Unbox<double>(value.Get()))
    {
        // to_chars gives the shortest text that reads back to the same double, such as 200 for
        // 2E+2. It writes no terminator, so the string is built from the end pointer. The longest
        // double takes 24 characters, well within the buffer.
        char buffer[40];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return "d" + std::string(buffer, end.ptr);
    }
    if (value->GetClass() == ClassOf<String>())
        return "'" + StringToUTF8(static_cast<String*>(value.Get())) + "'";
    if (value->GetClass() == ClassOf<JsonList>())
    {
        auto* list = static_cast<JsonList*>(value.Get());
        std::string text = "[";
        for (int32_t index = 0; index < list->get_Count(); ++index)
            text += (index > 0 ? "," : "") + Describe(list->get_Item(index));
        return text + "]";
    }
    if (value->GetClass() == ClassOf<JsonDictionary>())
    {
        std::string text = "{";
        bool first = true;
        for (auto [key, member] : *static_cast<JsonDictionary*>(value.Get()))
        {
            text += (first ? "'" : ",'") + StringToUTF8(key.Get()) + "':" + Describe(member);
            first = false;
        }
        return text + "}";
    }
    // An unexpected class appears by its name, so the comparison fails with something readable.
    return "<" + value->GetClass()->GetFullName() + ">";
}

// The FormatException's message, or "" when the text read.
std::string Refusal(const std::u16string& text)
{
    try
    {
        JsonReader::Parse(Text(text).Get());
    }
    catch (const ScriptException& raised)
    {
        // Only a FormatException is a proper refusal. Another class fails the test here, though
        // its message is still returned.
        EXPECT_EQ(raised.GetException()->GetClass(), ClassOf<FormatException>());
        return raised.GetException()->GetMessageUTF8();
    }
    return "";
}

TEST(JsonReader, ReadsStandardJsonIntoDictionariesAndLists)
{
    struct Case
    {
        std::u16string text;
        std::string tree;
    };
    // A repeated name keeps its first place but takes the last value, so b comes first with 2.
    // 9223372036854775808 is one past the largest Int64 and turns into a Double, while -0 stays an
    // Int64 of 0. 1e400 overflows to infinity and is not refused. Nesting of 512 lists is still
    // accepted.
    const Case cases[] = {
        {u" {\"b\":1,\"a\":[true,false,null],\"b\":2} ", "{'b':i2,'a':[true,false,null]}"},
        {u"[-0,9223372036854775807,-9223372036854775808,9223372036854775808]",
         "[i0,i9223372036854775807,i-9223372036854775808,d9223372036854775808]"},
        {u"[0.5,-1e-3,2E+2,1e400]", "[d0.5,d-0.001,d200,dinf]"},
        {u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\u2603\"", "'\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80\xE2\x98\x83'"},
        {u"{}", "{}"},
        {u"[[]]", "[[]]"},
        {std::u16string(512, u'[') + std::u16string(512, u']'), std::string(512, '[') + std::string(512, ']')},
    };
    // Just the first 40 units label a failure, which keeps the deeply nested case readable.
    for (const Case& readCase : cases)
        EXPECT_EQ(Describe(JsonReader::Parse(Text(readCase.text).Get())), readCase.tree)
            << StringToUTF8(Text(readCase.text.substr(0, 40)).Get());
}

TEST(JsonReader, RefusesMalformedTextNamingWhere)
{
    struct Case
    {
        std::u16string text;
        std::string message;
    };
    const Case cases[] = {
        {u"", "Invalid JSON at position 0: a value is missing"},
        {u"[1,]", "Invalid JSON at position 3: a value is missing"},
        {u"[1 2]", "Invalid JSON at position 3: a comma is missing"},
        {u"{\"a\" 1}", "Invalid JSON at position 5: a colon is missing"},
        {u"{a:1}", "Invalid JSON at position 1: a member name is missing"},
        {u"{\"a\":1", "Invalid JSON at position 6: the object is not closed"},
        {u"[1] x", "Invalid JSON at position 4: text after the value"},
        {u"tru", "Invalid JSON at position 0: unknown word"},
        {u"nulL", "Invalid JSON at position 0: unknown word"},
        {u"01", "Invalid JSON at position 1: text after the value"},
        {u"-", "Invalid JSON at position 1: a number needs digits"},
        {u"1.", "Invalid JSON at position 2: a fraction needs digits"},
        {u"1e+", "Invalid JSON at position 3: an exponent needs digits"},
        {u"\"abc", "Invalid JSON at position 4: the string is not closed"},
        {u"\"a\nb\"", "Invalid JSON at position 2: a control character in a string"},
        {u"\"\\x\"", "Invalid JSON at position 2: an unknown escape"},
        {u"\"\\u12\"", "Invalid JSON at position 3: a \\u escape is cut short"},
        {u"\"\\u12g4\"", "Invalid JSON at position 5: a \\u escape needs four hexadecimal digits"},
        {u"\"\\ud800\"", "Invalid JSON at position 7: a lone surrogate escape"},
        {u"\"\\ude00\\ud83d\"", "Invalid JSON at position 7: a lone surrogate escape"},
        {u"\"\\ud83d\\u0041\"", "Invalid JSON at position 13: a lone surrogate escape"},
        {std::u16string(513, u'[') + std::u16string(513, u']'), "Invalid JSON at position 512: nested too deep"},
        {std::u16string(100000, u'['), "Invalid JSON at position 512: nested too deep"},
    };
    for (const Case& refused : cases)
        EXPECT_EQ(Refusal(refused.text), refused.message) << StringToUTF8(Text(refused.text.substr(0, 40)).Get());
}

TEST(JsonReader, NullTextRaisesArgumentNull)
{
    try
    {
        // Null is a caller's mistake and has its own exception class, whereas empty text is
        // malformed JSON and raises a FormatException.
        JsonReader::Parse(nullptr);
        FAIL() << "nothing raised";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ClassOf<ArgumentNullException>());
    }
}

TEST(JsonWriter, WritesTheKindsItKnowsAsStandardJson)
{
    struct Case
    {
        const char* name;
        // A function and not a ready value, so each tree is built when its case runs.
        std::function<Ref<Object>()> make;
        std::u16string text;
    };
    const Case cases[] = {
        {"null", [] { return Ref<Object>(); }, u"null"},
        {"dictionary in insertion order",
         [] {
             Ref<JsonDictionary> dictionary = New<JsonDictionary>();
             dictionary->set_Item(Text(u"z"), Box(int32_t(-3)));
             dictionary->set_Item(Text(u"a"), Text(u"x"));
             Ref<JsonList> list = New<JsonList>();
             list->Add(Box(true));
             list->Add(nullptr);
             list->Add(Box(0.1f));
             dictionary->set_Item(Text(u"l"), list);
             return dictionary;
         },
         u"{\"z\":-3,\"a\":\"x\",\"l\":[true,null,0.1]}"},
        {"text dictionary",
         [] {
             Ref<Dictionary<Ref<String>, Ref<String>>> dictionary = New<Dictionary<Ref<String>, Ref<String>>>();
             dictionary->set_Item(Text(u"k"), Text(u"v"));
             return dictionary;
         },
         u"{\"k\":\"v\"}"},
        {"escapes and text beyond ASCII", [] { return Text(u"\"\\/\b\f\n\r\t\u0001\u00e9\U0001F600"); },
         u"\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\u00e9\U0001F600\""},
        {"integers written exactly",
         [] {
             // The largest uint64_t does not fit an int64_t, and neither extreme would survive a
             // detour through double. The boxed character becomes a text of one unit.
             Ref<ArrayList> list = New<ArrayList>();
             list->Add(Box(std::numeric_limits<int64_t>::min()));
             list->Add(Box(std::numeric_limits<uint64_t>::max()));
             list->Add(Box(uint8_t(255)));
             list->Add(Box(u'c'));
             return list;
         },
         u"[-9223372036854775808,18446744073709551615,255,\"c\"]"},
        {"doubles read back the same",
         [] {
             // 5e-324 is the smallest positive double. The 3 is written without a fraction, so its
             // value is kept but the reader would return it as an Int64.
             Ref<Array> array = NewArray(ClassOf<double>(), 4);
             array->At<double>(0) = 0.1;
             array->At<double>(1) = 1e21;
             array->At<double>(2) = 5e-324;
             array->At<double>(3) = 3;
             return array;
         },
         u"[0.1,1e+21,5e-324,3]"},
        {"text list",
         [] {
             Ref<List<Ref<String>>> list = New<List<Ref<String>>>();
             list->Add(Text(u"a"));
             return list;
         },
         u"[\"a\"]"},
    };
    for (const Case& writeCase : cases)
        EXPECT_EQ(Units(JsonWriter::Write(writeCase.make())), writeCase.text) << writeCase.name;
}

TEST(JsonWriter, RefusesWhatItCannotWriteWhole)
{
    struct Case
    {
        const char* name;
        std::function<Ref<Object>()> make;
    };
    // JSON has no form for NaN or infinity, and a lone surrogate is not valid text. The answer
    // must be null for the whole tree: the list that starts with a good 1 may not come back half
    // written.
    const Case cases[] = {
        {"NaN", [] { return Box(std::nan("")); }},
        {"infinity in a list",
         [] {
             Ref<JsonList> list = New<JsonList>();
             list->Add(Box(1));
             list->Add(Box(std::numeric_limits<float>::infinity()));
             return list;
         }},
        {"another class", [] { return New<Hashtable>(); }},
        {"lone surrogate", [] { return Text(u"a\xD800"); }},
        {"lone surrogate key",
         [] {
             Ref<JsonDictionary> dictionary = New<JsonDictionary>();
             // The member's value is harmless, so the refusal has to come from checking the key.
             dictionary->set_Item(Text(u"\xDC00"), nullptr);
             return dictionary;
         }},
        {"nested past the limit",
         [] {
             Ref<Object> value = New<JsonList>();
             // Wraps the first list kJsonMaxDepth times, which makes kJsonMaxDepth + 1 lists, one
             // more than the limit.
             for (int depth = 1; depth <= kJsonMaxDepth; ++depth)
             {
                 Ref<JsonList> outer = New<JsonList>();
                 outer->Add(value);
                 value = outer;
             }
             return value;
         }},
    };
    for (const Case& refused : cases)
        EXPECT_TRUE(JsonWriter::Write(refused.make()).IsNull()) << refused.name;
}

TEST(JsonWriter, ListHoldingItselfIsRefused)
{
    Ref<JsonList> list = New<JsonList>();
    // Following the list into itself would never end, so the writer has to give up and answer
    // null.
    list->Add(list);
    EXPECT_TRUE(JsonWriter::Write(list).IsNull());
    // Removes the list's reference to itself, so that its count can reach zero when the local
    // goes.
    list->Clear();
}

TEST(JsonWriter, WrittenTextReadsBackTheSameTree)
{
    // Already in the writer's own form, with no spaces, the shortest numbers and the members in
    // order, so the output can be compared unit for unit.
    const std::u16string text =
        u"{\"name\":\"\u00e9\U0001F600\\\"\",\"n\":[1,-2.5,1e-300,12345678901234567,null,{\"deep\":[[true]]}],"
        u"\"t\":false}";
    const Ref<Object> tree = JsonReader::Parse(Text(text).Get());
    const Ref<String> written = JsonWriter::Write(tree);
    EXPECT_EQ(Units(written), text);
    // Describe marks Int64 and Double apart, so a number that changed its kind on the way would
    // show here.
    EXPECT_EQ(Describe(JsonReader::Parse(written.Get())), Describe(tree));
}

} // namespace
} // namespace brisol::testing
