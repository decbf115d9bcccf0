#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <string>

using namespace foundation;

namespace
{
Data Bytes(const std::string& text)
{
    return Data(text.begin(), text.end());
}

Value NestedArrays(size_t depth)
{
    Value value = Array{};
    for (size_t i = 1; i < depth; ++i)
        value = Array{value};
    return value;
}

// A binary list whose one array holds itself.
Data SelfContainingArray()
{
    Data bytes = Bytes("bplist00");
    bytes.push_back(0xA1); // array of one, at offset 8
    bytes.push_back(0x00); // referring to object 0: itself
    const size_t tableOffset = bytes.size();
    bytes.push_back(8);
    Data trailer(32, 0);
    trailer[6] = 1;  // offset width
    trailer[7] = 1;  // reference width
    trailer[15] = 1; // one object
    trailer[31] = static_cast<uint8_t>(tableOffset);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

// Each of `levels` arrays refers twice to the next: a reader copying shared
// objects would build 2^levels of them.
Data DoublingArrays(int levels)
{
    Data bytes = Bytes("bplist00");
    std::vector<uint8_t> offsets;
    for (int level = 0; level < levels; ++level)
    {
        offsets.push_back(static_cast<uint8_t>(bytes.size()));
        bytes.push_back(0xA2);
        bytes.push_back(static_cast<uint8_t>(level + 1));
        bytes.push_back(static_cast<uint8_t>(level + 1));
    }
    offsets.push_back(static_cast<uint8_t>(bytes.size()));
    bytes.push_back(0x08); // false
    const size_t tableOffset = bytes.size();
    bytes.insert(bytes.end(), offsets.begin(), offsets.end());
    Data trailer(32, 0);
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = static_cast<uint8_t>(offsets.size());
    trailer[31] = static_cast<uint8_t>(tableOffset);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

void AppendBigEndian(Data& bytes, uint64_t value, size_t width)
{
    for (size_t i = width; i-- > 0;)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A binary list whose top container (0xA array or 0xD dictionary) refers
// `references` times to one text of `textLength` bytes: a dictionary's keys
// and values all name that text. Small on disk, huge once each reference
// becomes a copy of the text.
Data SharedText(uint8_t kind, uint32_t references, uint32_t textLength)
{
    Data bytes = Bytes("bplist00");
    bytes.push_back(static_cast<uint8_t>(kind << 4 | 0x0F));
    bytes.push_back(0x12);
    AppendBigEndian(bytes, references, 4);
    bytes.insert(bytes.end(), size_t{references} * (kind == 0xD ? 2 : 1), 0x01);
    const size_t textOffset = bytes.size();
    bytes.push_back(0x5F);
    bytes.push_back(0x12);
    AppendBigEndian(bytes, textLength, 4);
    bytes.insert(bytes.end(), textLength, 'x');
    const size_t tableOffset = bytes.size();
    AppendBigEndian(bytes, 8, 4);
    AppendBigEndian(bytes, textOffset, 4);
    Data trailer(6, 0);
    trailer.push_back(4); // offset width
    trailer.push_back(1); // reference width
    AppendBigEndian(trailer, 2, 8);
    AppendBigEndian(trailer, 0, 8);
    AppendBigEndian(trailer, tableOffset, 8);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}
} // namespace

TEST(PropertyListTests, ValuesComeBackFromTheBinaryFormAsTheyWent)
{
    const Value values[] = {
        Value("text with ünïcode"),
        Value(""),
        Value(Number::Integer(0)),
        Value(Number::Integer(-5)),
        Value(Number::Integer(INT64_MAX)),
        Value(Number::Integer(INT64_MIN)),
        Value(Number::Real(2.5)),
        Value(Number::Bool(true)),
        Value(Number::Bool(false)),
        Value(Data{0, 1, 2, 255}),
        Value(Date{1464789909.0}),
        Value(Array{}),
        Value(Dictionary{}),
        Value(Array{Value(Dictionary{{"method", Value("app_start")}, {"timestamp", Value("1464789909")}}),
                    Value(Dictionary{{"n", Value(Number::Integer(3))}})}),
    };
    for (const Value& value : values)
    {
        const std::optional<Data> bytes = WriteBinaryPropertyList(value);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_GE(bytes->size(), 8u);
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 8), "bplist00");
        EXPECT_EQ(ReadPropertyList(*bytes), value);
    }
}

TEST(PropertyListTests, XmlListsAreRead)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>status</key><dict><key>code</key><integer>1</integer><key>reason</key><string>ok</string></dict>
  <key>content</key><array/>
  <key>flag</key><true/>
</dict></plist>)";
    const std::optional<Value> value = ReadPropertyList(Bytes(xml));
    ASSERT_TRUE(value.has_value());
    const Value* status = value->Find("status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->Find("code")->As<Number>()->AsInteger(), 1);
    EXPECT_EQ(*status->Find("reason"), Value("ok"));
    EXPECT_EQ(*value->Find("content"), Value(Array{}));
    EXPECT_EQ(*value->Find("flag"), Value(Number::Bool(true)));
}

// A binary dictionary {"k": "x?y"} whose text holds `middle` in place of "?".
Data DictionaryWithText(uint8_t middle)
{
    const uint8_t bytes[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 0x01, 0x02, 0x51, 'k', 0x53, 'x', middle, 'y',
                             8, 11, 13, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 17};
    return Data(std::begin(bytes), std::end(bytes));
}

TEST(PropertyListTests, TextsWithAZeroCharacterAreRefusedNotFatal)
{
    const std::optional<Value> plain = ReadPropertyList(DictionaryWithText('-'));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, Value(Dictionary{{"k", "x-y"}}));
    EXPECT_FALSE(ReadPropertyList(DictionaryWithText(0)).has_value());
    for (const std::string& xml : {std::string("<plist><string>a&#0;b</string></plist>"),
                                  std::string("<plist><string>a&#x000;b</string></plist>"),
                                  std::string("<plist><string>a\0b</string></plist>", 35)})
        EXPECT_FALSE(ReadPropertyList(Bytes(xml)).has_value()) << xml;
    EXPECT_EQ(ReadPropertyList(Bytes("<plist><string>a&#10;b</string></plist>")), Value("a\nb"));
}

TEST(PropertyListTests, WhatIsNoListOrTooDeepIsRefused)
{
    const Data refused[] = {
        Data{},
        Bytes("not a list"),
        Bytes("{\"status\": 1}"),
        Bytes("bplist00"),
        SelfContainingArray(),
        DoublingArrays(40),
        Bytes(std::string(10000, '<') + "array>"),
        Bytes("<plist>" + [] {
            std::string deep;
            for (int i = 0; i < 100000; ++i)
                deep += "<array>";
            return deep;
        }()),
    };
    for (const Data& bytes : refused)
        EXPECT_FALSE(ReadPropertyList(bytes).has_value()) << std::string(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 40));
}

TEST(PropertyListTests, SharedTextsThatWouldExpandPastWhatTheBytesHoldAreRefused)
{
    // A thousand copies of a kilobyte text: read like any list.
    const std::optional<Value> modest = ReadPropertyList(SharedText(0xA, 1000, 1000));
    ASSERT_TRUE(modest.has_value());
    EXPECT_EQ(modest->As<Array>()->size(), 1000u);
    EXPECT_EQ(modest->As<Array>()->back(), Value(std::string(1000, 'x')));
    // A million copies (a gigabyte from two megabytes), as array items or as
    // a dictionary's keys and values.
    EXPECT_FALSE(ReadPropertyList(SharedText(0xA, 1000000, 1000)).has_value());
    EXPECT_FALSE(ReadPropertyList(SharedText(0xD, 500000, 2000)).has_value());
}

TEST(PropertyListTests, TheDepthLimitHoldsBothWays)
{
    // The deepest list holds a text `limit` levels below its top.
    Value deepestValue = Array{Value("leaf")};
    for (size_t i = 1; i < kPropertyListDepthLimit; ++i)
        deepestValue = Array{deepestValue};
    const std::optional<Data> deepest = WriteBinaryPropertyList(deepestValue);
    ASSERT_TRUE(deepest.has_value());
    EXPECT_EQ(ReadPropertyList(*deepest), deepestValue);
    EXPECT_FALSE(WriteBinaryPropertyList(Array{deepestValue}).has_value());
    EXPECT_FALSE(WriteBinaryPropertyList(NestedArrays(kPropertyListDepthLimit + 2)).has_value());
    // Shared objects within the limits are read like any other.
    EXPECT_TRUE(ReadPropertyList(DoublingArrays(8)).has_value());
}

TEST(PropertyListTests, TextsThatAreNoUtf8ReadAndWriteWithReplacementCharacters)
{
    // An ASCII text object (0x5) holding bytes past 0x7F, as in {"k": "x\x9Dy"}.
    const std::optional<Value> read = ReadPropertyList(DictionaryWithText(0x9D));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, Value(Dictionary{{"k", "x\xEF\xBF\xBDy"}}));
    const std::optional<Data> written = WriteBinaryPropertyList(Value(Dictionary{{"\xC3", "a\xFF"}}));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(ReadPropertyList(*written), Value(Dictionary{{"\xEF\xBF\xBD", "a\xEF\xBF\xBD"}}));
}

TEST(PropertyListTests, ValuesWithoutAListFormAreNotWritten)
{
    EXPECT_FALSE(WriteBinaryPropertyList(Value()).has_value());
    EXPECT_FALSE(WriteBinaryPropertyList(Value(Array{Value("a"), Value()})).has_value());
    // A text with a zero inside would come back cut short.
    EXPECT_FALSE(WriteBinaryPropertyList(Value(std::string("a\0b", 3))).has_value());
}
