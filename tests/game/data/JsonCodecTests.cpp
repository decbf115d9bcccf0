#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "platform/brisol/Exception.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace
{
using brisol::Ref;
using Game::JsonText;
using Game::JsonValue;

class JsonCodecTest : public GameDataTest
{
protected:
    Ref<brisol::Object> Read(const std::string& text) { return JsonText::Deserialize(Text(text).Get()); }
    std::string Write(const Ref<brisol::Object>& value)
    {
        return brisol::StringToUTF8(JsonText::Serialize(value).Get());
    }
    // The text the codec writes again after reading it.
    std::string Rewrite(const std::string& text) { return Write(Read(text)); }
};

TEST_F(JsonCodecTest, PermissiveStructureReadsAsTheWriterWouldHaveWrittenIt)
{
    struct Case
    {
        const char* text;
        const char* rewritten;
    };
    // Stray commas are skipped, and of two equal keys the later value wins. An unknown word turns
    // a whole array into null, yet in an object just that member becomes null. A broken inner
    // container spoils the outer one as well. Reading stops after the first complete value, so
    // trailing words do not matter, an unknown escape vanishes with its letter, and an
    // unterminated string is kept as far as it goes.
    const Case cases[] = {
        {"[1,,2,]", "[1,2]"},
        {"{,\"a\":1,\"b\":2,}", "{\"a\":1,\"b\":2}"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        {"[1,x]", "null"},
        {"{\"a\":x}", "{\"a\":null}"},
        {"[1,2", "null"},
        {"[1:2]", "null"},
        {"[{]", "null"},
        {"[[:],2]", "null"},
        {"{\"a\" 1}", "null"},
        {"{} trailing words", "{}"},
        {"  \t\n ", "null"},
        {"\"a\\qb\"", "\"ab\""},
        {"\"unterminated", "\"unterminated\""},
        {"[true,false,null]", "[true,false,null]"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(Rewrite(item.text), item.rewritten) << item.text;
    EXPECT_TRUE(JsonText::Deserialize(nullptr).IsNull());
    EXPECT_TRUE(Read("").IsNull());
}

TEST_F(JsonCodecTest, NumberWordsReadAsIntegersOrDoublesByTheirForm)
{
    // A decimal point or an exponent makes a number word a double; other number words become
    // 64-bit integers.
    const Ref<brisol::Object> exponent = Read("1e5");
    ASSERT_NE(brisol::Unbox<double>(exponent.Get()), nullptr);
    EXPECT_EQ(*brisol::Unbox<double>(exponent.Get()), 100000.0);
    EXPECT_EQ(*brisol::Unbox<double>(Read("1E+20").Get()), 1e20);
    EXPECT_EQ(*brisol::Unbox<double>(Read("1.5e3").Get()), 1500.0);
    const Ref<brisol::Object> two = Read("2.0");
    ASSERT_NE(brisol::Unbox<double>(two.Get()), nullptr);
    // A whole double is written without a decimal point, so it reads back as an integer. The text
    // survives the trip, the boxed kind does not.
    EXPECT_EQ(Write(two), "2");
    EXPECT_NE(brisol::Unbox<int64_t>(Read(Write(two)).Get()), nullptr);
    // Words that are no numbers read as zero of their kind, never as "inf".
    EXPECT_EQ(*brisol::Unbox<int64_t>(Read("12x").Get()), 0);
    // A value beyond the 64-bit range gives zero and is not clamped. The lowest value must still
    // read exactly, although its digits without the sign would not fit.
    EXPECT_EQ(*brisol::Unbox<int64_t>(Read("99999999999999999999").Get()), 0);
    EXPECT_EQ(*brisol::Unbox<double>(Read("-inf.0").Get()), 0.0);
    EXPECT_EQ(*brisol::Unbox<int64_t>(Read("-9223372036854775808").Get()), INT64_MIN);
}

TEST_F(JsonCodecTest, StringsEscapeEveryUnitOutsidePrintableAscii)
{
    EXPECT_EQ(Write(Text("\xC3\xA9/")), "\"\\u00e9/\"");
    // DEL is below 0x80 but not printable, so it is escaped like the other control characters.
    EXPECT_EQ(Write(Text("\t\x7F\"\\")), "\"\\t\\u007f\\\"\\\\\"");
    // A character above U+FFFF is written as two surrogates. U+1F600 less 0x10000 is 0xF600; its
    // upper bits 0x3D give d83d and its lower ten bits 0x200 give de00.
    EXPECT_EQ(Write(Text("\xF0\x9F\x98\x80")), "\"\\ud83d\\ude00\"");
    for (const char* escape : {"\"\\u00e9\"", "\"\\u00E9\""})
        EXPECT_EQ(brisol::StringToUTF8(Game::AsJsonString(Read(escape)).Get()), "\xC3\xA9") << escape;
    // The three texts have too few digits before the quote, an end in the middle of the digits,
    // and a digit that is not hexadecimal.
    for (const char* broken : {"\"\\u00e\"", "\"\\u00", "\"\\u00g9\""})
        EXPECT_THROW(Read(broken), brisol::ScriptException) << broken;
}

TEST_F(JsonCodecTest, NumbersConvertByTheirExactBoxedKind)
{
    // The value needs more than 32 bits, and its low 32 bits are 7. The codec has to keep all of
    // it, while ToInt cuts it down to 7.
    const int64_t large = (int64_t(1) << 40) + 7;
    const Ref<brisol::Object> read = Read(Write(brisol::Box(large)));
    ASSERT_NE(brisol::Unbox<int64_t>(read.Get()), nullptr);
    EXPECT_EQ(*brisol::Unbox<int64_t>(read.Get()), large);
    EXPECT_EQ(JsonValue::ToInt(read), 7);
    // ToInt neither rounds a double nor parses text; both give 0, as null does.
    EXPECT_EQ(JsonValue::ToInt(brisol::Box(3.5)), 0);
    EXPECT_EQ(JsonValue::ToInt(nullptr), 0);
    EXPECT_EQ(JsonValue::ToInt(Text("3")), 0);
    EXPECT_EQ(JsonValue::ToDouble(brisol::Box(int64_t(7))), 7.0);
    m_Log.Take();
    EXPECT_EQ(JsonValue::ToDouble(nullptr), 0.0);
    EXPECT_EQ(m_Log.Take().size(), 1u);
}

TEST_F(JsonCodecTest, FloatingValuesWriteInTheGeneralFormatAndNonFiniteAsNull)
{
    struct Case
    {
        Ref<brisol::Object> value;
        const char* text;
    };
    // Floats keep seven significant digits and doubles fifteen, so 12345678.0f becomes 12345680.
    // Written out in full, 9.22337203685478e18 would be 9223372036854780000, which is above
    // INT64_MAX and would read back as integer zero; it is therefore expected in exponent form.
    // The slightly smaller value before it still fits and is written out.
    const Case cases[] = {
        {brisol::Box(3.0), "3"},
        {brisol::Box(0.1f), "0.1"},
        {brisol::Box(12345678.0f), "12345680"},
        {brisol::Box(1e15 + 0.5), "1000000000000000"},
        {brisol::Box(1e19), "1E+19"},
        {brisol::Box(1e20f), "1E+20"},
        {brisol::Box(1e-7), "1E-07"},
        {brisol::Box(0.00001), "0.00001"},
        {brisol::Box(-2.5), "-2.5"},
        {brisol::Box(9.2233720368547e18), "9223372036854700000"},
        {brisol::Box(9.22337203685478e18), "9.22337203685478E+18"},
        {brisol::Box(std::numeric_limits<double>::infinity()), "null"},
        {brisol::Box(std::nanf("")), "null"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(Write(item.value), item.text) << item.text;
}

TEST_F(JsonCodecTest, DictionariesWriteMembersInInsertionOrderWithKeysAsText)
{
    auto byNumber = brisol::New<brisol::Dictionary<int32_t, int64_t>>();
    byNumber->Add(30, 1);
    byNumber->Add(-4, 2);
    EXPECT_EQ(Write(Ref<brisol::Object>(byNumber.Get())), "{\"30\":1,\"-4\":2}");
    Ref<Game::JsonObject> object = Game::NewJsonObject();
    object->Add(Text("z"), brisol::Box(true));
    object->Add(Text("a"), nullptr);
    EXPECT_EQ(Write(Ref<brisol::Object>(object.Get())), "{\"z\":true,\"a\":null}");
}

// Generated trees: writing what was read gives the same text again.
class JsonFixedPointTest : public JsonCodecTest
{
protected:
    // Kinds 0 to 5 are leaves, and 6 and 7 are containers with up to three children. Past depth 3
    // just the leaves can be drawn, which ends the recursion.
    Ref<brisol::Object> Generate(std::mt19937_64& random, int depth)
    {
        const int kind = static_cast<int>(random() % (depth > 3 ? 6 : 8));
        switch (kind)
        {
        case 0:
            return brisol::Box(static_cast<int64_t>(random()));
        case 1:
        {
            double value = 0;
            do
            {
                // Drawing raw bits reaches tiny, huge and subnormal values that a uniform range
                // would hardly hit. Infinities and NaN are drawn again.
                const uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
            return brisol::Box(value);
        }
        case 2:
        {
            float value = 0;
            do
            {
                const uint32_t bits = static_cast<uint32_t>(random());
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
            return brisol::Box(value);
        }
        case 3:
        {
            std::u16string units;
            // About half of the units are ASCII, control characters included, and the rest are
            // surrogates that often lack their partner, so the codec must carry unpaired
            // surrogates through unchanged.
            for (int index = static_cast<int>(random() % 6); index > 0; --index)
                units += static_cast<char16_t>(random() % 2 ? random() % 0x80 : 0xD800 + random() % 0x800);
            return brisol::NewString(units);
        }
        case 4:
            return brisol::Box(random() % 2 == 0);
        case 5:
            return nullptr;
        case 6:
        {
            Ref<Game::JsonList> list = Game::NewJsonList();
            for (int index = static_cast<int>(random() % 4); index > 0; --index)
                list->Add(Generate(random, depth + 1));
            return list;
        }
        default:
        {
            Ref<Game::JsonObject> object = Game::NewJsonObject();
            // Keys run from 0 to 99 and may repeat; set_Item then replaces the earlier value.
            for (int index = static_cast<int>(random() % 4); index > 0; --index)
                object->set_Item(Text(std::to_string(random() % 100)), Generate(random, depth + 1));
            return object;
        }
        }
    }
};

TEST_F(JsonFixedPointTest, WriteReadWriteGivesTheSameText)
{
    // Edge values that random draws would hardly reach, among them both integer limits, the
    // smallest subnormal double, negative zero, and the largest and the smallest normal float.
    const Ref<brisol::Object> pinned[] = {
        brisol::Box(INT64_MIN),
        brisol::Box(INT64_MAX),
        brisol::Box(12345678.0f),
        brisol::Box(1e15 + 0.5),
        brisol::Box(1e19),
        brisol::Box(1e300),
        brisol::Box(1e-7),
        brisol::Box(0.00001),
        brisol::Box(5e-324),
        brisol::Box(-0.0),
        brisol::Box(3.4028235e38f),
        brisol::Box(1.17549435e-38f),
        Text("\xF0\x9F\x98\x80 pair"),
    };
    for (const Ref<brisol::Object>& value : pinned)
    {
        // Texts are compared, not values, because the first write may already drop digits or
        // change the kind: 12345678.0f is written as 12345680 and comes back as an integer.
        const std::string text = Write(value);
        EXPECT_EQ(Rewrite(text), text);
    }
    // The fixed seed gives the same trees on each run of a build, so a failure can be repeated.
    std::mt19937_64 random(20261228);
    for (int tree = 0; tree < 2000; ++tree)
    {
        const std::string text = Write(Generate(random, 0));
        ASSERT_EQ(Rewrite(text), text);
    }
}

TEST_F(JsonCodecTest, NestingPastTheLimitReadsAsNullWithoutExhaustingTheStack)
{
    const std::string deepest(100000, '[');
    EXPECT_TRUE(Read(deepest).IsNull());
    EXPECT_TRUE(Read(std::string(100000, '{')).IsNull());
    // Exactly kJsonMaxDepth levels are still accepted. One more makes the whole text null; it is
    // not cut off at the limit.
    const std::string limit = std::string(Game::kJsonMaxDepth, '[') + std::string(Game::kJsonMaxDepth, ']');
    EXPECT_EQ(Rewrite(limit), limit);
    const std::string beyond = "[" + limit + "]";
    EXPECT_TRUE(Read(beyond).IsNull());
}

// A tree the reader would refuse is not written either: its text would read
// back as null, and a list holding itself would never end.
TEST_F(JsonCodecTest, TreesNestedPastTheLimitWriteAsNull)
{
    Ref<brisol::List<Ref<brisol::Object>>> outermost = brisol::New<brisol::List<Ref<brisol::Object>>>();
    Ref<brisol::List<Ref<brisol::Object>>> innermost = outermost;
    // Counting starts at 1 because the outermost list is already the first level, so the chain
    // ends up exactly at the limit.
    for (int depth = 1; depth < Game::kJsonMaxDepth; ++depth)
    {
        Ref<brisol::List<Ref<brisol::Object>>> inner = brisol::New<brisol::List<Ref<brisol::Object>>>();
        innermost->Add(inner);
        innermost = inner;
    }
    const std::string limit = std::string(Game::kJsonMaxDepth, '[') + std::string(Game::kJsonMaxDepth, ']');
    EXPECT_EQ(Write(outermost), limit);
    innermost->Add(brisol::New<brisol::List<Ref<brisol::Object>>>());
    EXPECT_EQ(Write(outermost), "null");

    Ref<brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>> itself =
        brisol::New<brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>>();
    itself->set_Item(Text("self"), itself);
    EXPECT_EQ(Write(itself), "null");
    // Removes the entry that refers to the dictionary itself, so no cycle is left behind.
    itself->Clear();
}
} // namespace
