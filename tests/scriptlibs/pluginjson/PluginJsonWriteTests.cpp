/*
 * Builds value trees by hand and checks the exact text PluginJsonCodec writes for them, the values
 * it refuses and how written text reads back. The cases hold functions, so a value is built inside
 * the test that writes it. A refused value gives a null string from Serialize and leaves the
 * builder unchanged in WriteObjectOrArray. The depth limit matches the reader's: 512 levels are
 * written and 513 are refused.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Regex.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"
#include "tests/scriptlibs/pluginjson/PluginJsonDescribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
using namespace PluginJsonTesting;
using ScriptLibs::PluginJsonArray;
using ScriptLibs::PluginJsonCodec;
using ScriptLibs::PluginJsonObject;
using StringDictionary = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

Ref<PluginJsonArray> ArrayOf(std::initializer_list<PluginJsonValue> values)
{
    Ref<PluginJsonArray> array = brisol::New<PluginJsonArray>();
    for (const PluginJsonValue& value : values)
        array->Add(value);
    return array;
}

// T picks both the element class and the typed access in At, so the two can't disagree. Elements
// are stored as plain T, not as the boxed values that ArrayOf collects.
template <typename T>
Ref<brisol::Array> FixedArrayOf(std::initializer_list<T> values)
{
    Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<T>(), values.size());
    size_t index = 0;
    for (const T& value : values)
        array->At<T>(index++) = value;
    return array;
}

// Nests `depth` arrays, the innermost empty.
PluginJsonValue NestedArrays(int depth)
{
    PluginJsonValue value = brisol::New<PluginJsonArray>();
    // Starts at 1 because the empty array already counts as a level: a depth of 3 wraps twice and
    // gives [[[]]].
    for (int level = 1; level < depth; ++level)
        value = ArrayOf({value});
    return value;
}

struct WriteCase
{
    const char* name;
    std::function<PluginJsonValue()> make;
    std::u16string text;
};

void PrintTo(const WriteCase& writeCase, std::ostream* out)
{
    *out << writeCase.name;
}

class PluginJsonWriteTest : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(PluginJsonWriteTest, WritesTheKindsItKnows)
{
    // Both entry points must give the same text, down to the word null for a null value. Each call
    // of make builds a separate tree.
    EXPECT_EQ(Units(PluginJsonCodec::Serialize(GetParam().make())), GetParam().text);
    EXPECT_EQ(Units(PluginJsonCodec::ToJson(GetParam().make())), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PluginJsonWriteTest,
    ::testing::Values(
        WriteCase{"null", [] { return PluginJsonValue(); }, u"null"},
        WriteCase{"mixed list",
                  [] {
                      return ArrayOf({brisol::Box(1.0), Text(u"a\"b"), brisol::Box(true), nullptr,
                                      brisol::New<PluginJsonObject>()});
                  },
                  u"[1, \"a\\\"b\", true, null, {}]"},
        WriteCase{"escapes", [] { return Text(u"\u00e9\u0001/\b\f\n\r\t\\\u007f"); },
                  u"\"\\u00e9\\u0001/\\b\\f\\n\\r\\t\\\\\\u007f\""},
        WriteCase{"non-BMP character", [] { return Text(u"\U0001F600"); }, u"\"\\ud83d\\ude00\""},
        WriteCase{"empty object", [] { return brisol::New<PluginJsonObject>(); }, u"{}"},
        WriteCase{"empty list", [] { return brisol::New<PluginJsonArray>(); }, u"[]"},
        WriteCase{"object",
                  [] {
                      Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
                      object->set_Item(Text(u"k"), ArrayOf({brisol::Box(false)}));
                      return object;
                  },
                  u"{\"k\":[false]}"},
        WriteCase{"string dictionary",
                  [] {
                      Ref<StringDictionary> dictionary = brisol::New<StringDictionary>();
                      // Entries come out in the order they were added, b before a, not sorted by
                      // key.
                      dictionary->set_Item(Text(u"b"), Text(u"1"));
                      dictionary->set_Item(Text(u"a"), Text(u"\""));
                      return dictionary;
                  },
                  u"{\"b\":\"1\", \"a\":\"\\\"\"}"},
        WriteCase{"character", [] { return brisol::Box(u'x'); }, u"\"x\""},
        WriteCase{"fixed int array", [] { return FixedArrayOf<int32_t>({1, -2}); }, u"[1, -2]"},
        WriteCase{"fixed bool array", [] { return FixedArrayOf<bool>({true}); }, u"[true]"},
        WriteCase{"fixed string array",
                  [] {
                      Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<brisol::String>(), 2);
                      // Only slot 0 is filled; slot 1 stays null and is written as such.
                      array->SetObject(0, Text(u"s").Get());
                      return array;
                  },
                  u"[\"s\", null]"},
        WriteCase{"list of floats",
                  [] {
                      Ref<brisol::List<float>> list = brisol::New<brisol::List<float>>();
                      // As a double, 0.1f is about 0.10000000149011612, and rounding that to 15
                      // significant digits gives the text below.
                      list->Add(0.1f);
                      return list;
                  },
                  u"[0.100000001490116]"},
        WriteCase{"array list",
                  [] {
                      Ref<brisol::ArrayList> list = brisol::New<brisol::ArrayList>();
                      list->Add(Text(u"x"));
                      return list;
                  },
                  u"[\"x\"]"},
        WriteCase{"general format", [] {
                      // Numbers come out with at most 15 significant digits. Plain digits hold
                      // down to 0.0001 and up to 1e14, while 0.00001 and 1e15 switch to an
                      // exponent. Large integers lose digits the same way: 1 << 60 is
                      // 1152921504606846976 and is written as 1.15292150460685E+18. Negative zero
                      // keeps its sign.
                      return ArrayOf({brisol::Box(3.0), brisol::Box(0.5), brisol::Box(0.0001), brisol::Box(0.00001),
                                      brisol::Box(1e14), brisol::Box(1e15), brisol::Box(int64_t(1) << 60),
                                      brisol::Box(0.1f), brisol::Box(int8_t(-8)), brisol::Box(uint16_t(65535)),
                                      brisol::Box(uint64_t(18446744073709551615u)), brisol::Box(-0.0)});
                  },
                  u"[3, 0.5, 0.0001, 1E-05, 100000000000000, 1E+15, 1.15292150460685E+18, 0.100000001490116, -8, "
                  u"65535, 1.84467440737096E+19, -0]"},
        WriteCase{"deepest list the reader takes", [] { return NestedArrays(512); },
                  Nested(u'[', u']', 512)}));

TEST(PluginJsonWrite, RefusesWhatItCannotWriteWithoutPartialText)
{
    struct Refused
    {
        const char* name;
        std::function<PluginJsonValue()> make;
    };
    // The class decides, not the content: an empty general dictionary is refused, although a
    // string dictionary and a PluginJsonObject are written. One bad entry refuses the whole tree,
    // even after a valid 1. The reader takes 1e999 as an infinity without an error, so not
    // everything that reads can be written back.
    const Refused cases[] = {
        {"enumeration", [] { return brisol::Box(brisol::RegexOptions::IgnoreCase); }},
        {"other class in a list", [] { return ArrayOf({brisol::Box(1.0), brisol::New<brisol::Hashtable>()}); }},
        {"general dictionary", [] { return brisol::New<brisol::Dictionary<Ref<brisol::String>, PluginJsonValue>>(); }},
        {"NaN", [] { return brisol::Box(std::nan("")); }},
        {"infinity in an object",
         [] {
             Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
             object->set_Item(Text(u"x"), brisol::Box(-std::numeric_limits<float>::infinity()));
             return object;
         }},
        {"read back infinity", [] { return PluginJsonCodec::Deserialize(Text(u"[1e999]")); }},
        {"too deep for the reader", [] { return NestedArrays(513); }},
        {"fixed array of enumerations",
         [] { return FixedArrayOf<brisol::RegexOptions>({brisol::RegexOptions::None}); }},
    };
    for (const Refused& refused : cases)
        EXPECT_TRUE(PluginJsonCodec::Serialize(refused.make()).IsNull()) << refused.name;
}

// A container that holds itself has no finite text, so the write has to end by refusing it instead
// of descending for ever.
TEST(PluginJsonWrite, ListHoldingItselfEndsRefused)
{
    Ref<PluginJsonArray> list = brisol::New<PluginJsonArray>();
    list->Add(list);
    Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
    object->set_Item(Text(u"self"), object);
    // A failed EXPECT lets the test go on to the Clear calls below; an ASSERT would return and
    // leave the cycles in place.
    EXPECT_TRUE(PluginJsonCodec::Serialize(list).IsNull());
    EXPECT_TRUE(PluginJsonCodec::Serialize(object).IsNull());
    // The cycles are the test's own: broken so the counts can end.
    list->Clear();
    object->Clear();
}

TEST(PluginJsonWrite, WrittenTextReadsBackTheSameTree)
{
    Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
    object->set_Item(Text(u"text"), Text(u"\U0001F600 \u00e9\"\\/\u0000"));
    // These have 15 significant digits at most, as many as the writer keeps, so they come back
    // unchanged. A double that needs 17 digits would not.
    object->set_Item(Text(u"numbers"), ArrayOf({brisol::Box(-1.5e-300), brisol::Box(123456789012345.0),
                                                brisol::Box(0.1), brisol::Box(1e308)}));
    object->set_Item(Text(u"\u2603"), ArrayOf({brisol::Box(true), nullptr, brisol::New<PluginJsonObject>()}));
    const Ref<brisol::String> text = PluginJsonCodec::Serialize(object);
    ASSERT_FALSE(text.IsNull());
    const PluginJsonValue read = PluginJsonCodec::Deserialize(text);
    EXPECT_TRUE(PluginJsonCodec::LastDecodeSucceeded());
    EXPECT_EQ(Describe(read), Describe(object));
    // The second write has to match the first unit for unit, key order included.
    EXPECT_EQ(Units(PluginJsonCodec::Serialize(read)), Units(text));
}

TEST(PluginJsonWrite, WriteObjectOrArrayAppendsOnlyWholeContainers)
{
    std::u16string builder = u"<";
    // Strings and null are refused here, though Serialize writes both: the root has to be a
    // container.
    EXPECT_FALSE(PluginJsonCodec::WriteObjectOrArray(Text(u"x"), builder));
    EXPECT_FALSE(PluginJsonCodec::WriteObjectOrArray(nullptr, builder));
    // The valid 1 comes before the NaN, so a writer that appended as it went would leave a piece
    // of the list in the builder.
    EXPECT_FALSE(PluginJsonCodec::WriteObjectOrArray(ArrayOf({brisol::Box(1.0), brisol::Box(std::nan(""))}), builder));
    EXPECT_EQ(builder, u"<");
    EXPECT_TRUE(PluginJsonCodec::WriteObjectOrArray(ArrayOf({brisol::Box(2.0)}), builder));
    EXPECT_TRUE(PluginJsonCodec::WriteObjectOrArray(brisol::New<PluginJsonObject>(), builder));
    EXPECT_EQ(builder, u"<[2]{}");
}
} // namespace
