/*
 * Checks text conversion at two levels and then string keys that ignore case. ConvertTextEncoding
 * is strict and gives nothing for an unknown name or undecodable bytes, while Encoding objects put
 * a replacement character in place of bad input and raise for an unknown name. The helpers carry
 * raw bytes between std::string and byte arrays, so expected values can be written as literals.
 */
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringComparer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
using brisol::ConvertTextEncoding;
using brisol::Encoding;
using brisol::NewStringFromUTF8;
using brisol::Ref;

std::optional<std::string> ToUtf8(const std::vector<uint8_t>& bytes, const char* from)
{
    return ConvertTextEncoding(bytes.data(), bytes.size(), from, "utf-8");
}

// Copies by size and not up to a terminator, so zero bytes survive as long as the string was built
// with an explicit length.
Ref<brisol::Array> Bytes(const std::string& bytes)
{
    Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<uint8_t>(), bytes.size());
    std::memcpy(array->GetData(), bytes.data(), bytes.size());
    return array;
}

std::string BytesOf(const Ref<brisol::Array>& array)
{
    return std::string(reinterpret_cast<const char*>(array->GetData()), array->GetLength());
}

// Answers null when the call returns normally, so a missing exception shows up as a failed
// comparison. An exception of another C++ type is not caught here and passes through.
const brisol::Class* ClassRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(EncodingTest, KnownNamesConvertAndUnknownOnesOrBadBytesGiveNothing)
{
    // 0xE9 is one byte in Latin-1 and becomes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(ToUtf8({'c', 0xE9}, "iso-8859-1"), std::optional<std::string>("c\xC3\xA9"));
    EXPECT_EQ(ToUtf8({'a', 0, 'b', 0}, "UTF-16LE"), std::optional<std::string>("ab"));
    EXPECT_EQ(ToUtf8({'a'}, "no-such-charset"), std::nullopt);
    // 0xFF can start no UTF-8 sequence. Source and target are the same encoding here, so the bytes
    // must be validated and not just copied.
    EXPECT_EQ(ToUtf8({0xFF, 0xFE, 0xFD}, "utf-8"), std::nullopt);
    // A body larger than one conversion buffer.
    const std::optional<std::string> text = ToUtf8(std::vector<uint8_t>(10000, 0xE9), "latin1");
    ASSERT_TRUE(text);
    // Each of the 10000 input bytes becomes two, and a character lost or doubled at a buffer
    // boundary would change the total.
    EXPECT_EQ(text->size(), 20000u);
}

TEST(EncodingTest, EncodingsByNameReadAndWriteTheirBytesAndAnUnknownNameRaises)
{
    Ref<Encoding> latin = Encoding::GetEncoding(NewStringFromUTF8("ISO-8859-1"));
    // The name was asked for in capitals and comes back in lower case.
    EXPECT_EQ(latin->get_WebName()->ToUTF8(), "iso-8859-1");
    EXPECT_EQ(latin->GetString(Bytes("caf\xE9"))->ToUTF8(), "caf\xC3\xA9");
    EXPECT_EQ(BytesOf(latin->GetBytes(NewStringFromUTF8("caf\xC3\xA9"))), "caf\xE9");
    // What the encoding cannot hold is written as "?".
    EXPECT_EQ(BytesOf(latin->GetBytes(NewStringFromUTF8("\xE2\x82\xAC"))), "?");

    Ref<Encoding> utf8 = Encoding::get_UTF8();
    EXPECT_EQ(utf8->get_WebName()->ToUTF8(), "utf-8");
    // A lone E9 announces a three-byte sequence that never follows. It reads as one U+FFFD, which
    // is EF BF BD in UTF-8.
    EXPECT_EQ(utf8->GetString(Bytes("caf\xE9"))->ToUTF8(), "caf\xEF\xBF\xBD");
    EXPECT_EQ(BytesOf(utf8->GetBytes(NewStringFromUTF8("caf\xC3\xA9"))), "caf\xC3\xA9");

    // Bytes that do not decode read as U+FFFD, also one cut off at the end.
    Ref<Encoding> wide = Encoding::GetEncoding(NewStringFromUTF8("utf-16le"));
    // The first two bytes make "a"; the third is half a code unit and becomes U+FFFD. The length 3
    // is explicit because the literal contains a zero byte.
    EXPECT_EQ(wide->GetString(Bytes(std::string("a\0b", 3)))->ToUTF8(), "a\xEF\xBF\xBD");

    EXPECT_EQ(ClassRaisedBy([] { Encoding::GetEncoding(NewStringFromUTF8("klingon")); }),
              brisol::ArgumentException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { Encoding::GetEncoding(NewStringFromUTF8("")); }),
              brisol::ArgumentException::StaticClass());
    // Null has its own exception class, apart from the one for a name that is not known.
    EXPECT_EQ(ClassRaisedBy([] { Encoding::GetEncoding(nullptr); }), brisol::ArgumentNullException::StaticClass());
}

TEST(EncodingTest, ADictionaryWithTheIgnoreCaseComparerFindsKeysInAnyCase)
{
    using Table = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;
    Ref<Table> table = brisol::New<Table>();
    table->ctor(brisol::StringComparer::get_OrdinalIgnoreCase());
    table->set_Item(NewStringFromUTF8("CONTENT-TYPE"), NewStringFromUTF8("text/a"));
    for (int i = 0; i < 40; ++i) // growth keeps the comparer's hashes
        table->set_Item(NewStringFromUTF8(("X-" + std::to_string(i)).c_str()), NewStringFromUTF8("v"));
    table->set_Item(NewStringFromUTF8("Content-Type"), NewStringFromUTF8("text/b"));
    // The first key plus 40 numbered ones make 41: "Content-Type" replaced the value stored under
    // "CONTENT-TYPE" and added no entry.
    EXPECT_EQ(table->get_Count(), 41);
    EXPECT_EQ(table->get_Item(NewStringFromUTF8("content-type"))->ToUTF8(), "text/b");
    EXPECT_TRUE(table->ContainsKey(NewStringFromUTF8("x-39")));
    EXPECT_TRUE(table->Remove(NewStringFromUTF8("cOnTeNt-TyPe")));
    EXPECT_FALSE(table->ContainsKey(NewStringFromUTF8("CONTENT-TYPE")));

    // Without it, keys compare by their exact text.
    Ref<Table> exact = brisol::New<Table>();
    exact->set_Item(NewStringFromUTF8("CONTENT-TYPE"), NewStringFromUTF8("text/a"));
    EXPECT_FALSE(exact->ContainsKey(NewStringFromUTF8("content-type")));
}
} // namespace
