#include "publisher/analytics/DataChangeHelper.h"
#include "publisher/analytics/VKAEncodings.h"
#include "publisher/analytics/VKAJSON.h"
#include "publisher/analytics/VKASignature.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

using namespace analytics;
using foundation::Array;
using foundation::Data;
using foundation::Dictionary;
using foundation::Number;
using foundation::Value;

TEST(EncodingsTests, PercentEncodingsKeepTheirOwnSets)
{
    struct Case
    {
        std::string text;
        std::string url;
        std::string parameter;
    };
    const Case cases[] = {
        {"a=b&c", "a%3Db%26c", "a%3Db%26c"},
        {"x+y", "x%2By", "x%2By"},
        {"~-_.", "~-_.", "~-_."},
        {"!*'();@$,", "!*'();@$,", "%21%2A%27%28%29%3B%40%24%2C"},
        {"%2B", "%252B", "%252B"},
        {": /?#", "%3A%20%2F%3F%23", "%3A%20%2F%3F%23"},
        {"é", "%C3%A9", "%C3%A9"},
        {std::string("\0z", 2), "%00z", "%00z"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(encodedURLString(c.text), c.url) << c.text;
        EXPECT_EQ(encodedURLParameterString(c.text), c.parameter) << c.text;
    }
}

TEST(EncodingsTests, Base64MatchesLibcryptoAndDecodesLeniently)
{
    for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xff\xfe\x00\x01"})
    {
        const Data bytes(text.begin(), text.end());
        std::string expected(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        expected.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                                            bytes.data(), static_cast<int>(bytes.size()))));
        EXPECT_EQ(base64Encoding(bytes), expected);
        EXPECT_EQ(dataWithBase64EncodedString(expected), bytes);
    }
    struct Case
    {
        const char* text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"Zm9v YmFy", "foobar"},
        {"Zm9v\nYmFy", "foobar"},
        {"Z=m9v", "foo"},
        {"Zm8", "fo"},
        {"Zg", "f"},
        {"", ""},
        {"Z", std::nullopt},
        {"Zm9v*", std::nullopt},
        {"Zm9vY", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const std::optional<Data> decoded = dataWithBase64EncodedString(c.text);
        ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << c.text;
        if (decoded)
        {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.decoded) << c.text;
        }
    }
}

TEST(EncodingsTests, QueryTextsSplitAtRunsOfSeparatorsAndDecodeAfterSplitting)
{
    const Dictionary query = queryDictionary("a=1&&b=x%26y;;c=%20&d&e=1=2&a=3&=empty");
    EXPECT_EQ(query, (Dictionary{{"a", "3"}, {"b", "x&y"}, {"c", " "}, {"", "empty"}}));
}

// The last entry is followed by " " and then the closing " ]" or " }".
TEST(EncodingsTests, JsonWriterSpacesAndEscapesKeysLikeValues)
{
    struct Case
    {
        Value value;
        std::string json;
    };
    const Case cases[] = {
        {Value(), ""},
        {Dictionary{}, "{  }"},
        {Dictionary{{"flag", Number::Bool(true)}, {"n", Number::Integer(-3)}}, "{ \"flag\" : 1, \"n\" : -3  }"},
        {Dictionary{{"say \"hi\"\n", "a\\b\"c\x01"}}, "{ \"say \\\"hi\\\"\\n\" : \"a\\\\b\\\"c\\u0001\"  }"},
        {Dictionary{{"list", Array{Number::Integer(1), Array{}, Dictionary{{"k", Value()}}}}},
         "{ \"list\" : [ 1, [  ], { \"k\" : null  }  ]  }"},
        {Dictionary{{"r", Number::Real(2.5)}}, "{ \"r\" : 2.5  }"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VKAJSON::JSONStringFromDictionary(c.value), c.json);
    EXPECT_EQ(VKAJSON::JSONStringFromArray(Value()), "");
    EXPECT_EQ(VKAJSON::JSONStringFromArray(Array{}), "[  ]");
    EXPECT_EQ(VKAJSON::JSONStringFromArray(Array{"a", Number::Integer(2)}), "[ \"a\", 2  ]");
}

TEST(EncodingsTests, IdentifiersAreEncipheredInWholeBlocksWithoutAPaddingBlock)
{
    const IdentifierKey key = *DataChangeHelper::parseIdentifierKey("000102030405060708090a0b0c0d0e0f");
    // FIPS-197's AES-128 example: one block in, one block out.
    const std::string fipsPlain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    EXPECT_EQ(DataChangeHelper::VKAChange(fipsPlain, key), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(DataChangeHelper::VKAChange(std::string(16, 'a'), key)->size(), 32u);
    EXPECT_EQ(DataChangeHelper::VKAChange(std::string(17, 'a'), key)->size(), 64u);
    EXPECT_EQ(DataChangeHelper::VKAChange(std::string("6F1C2B8E-3D47-4A5B-9C0D-1E2F3A4B5C6D"), key)->size(), 96u);
    // Short texts are filled with zero bytes, so "a" and "a\0" encipher alike.
    EXPECT_EQ(DataChangeHelper::VKAChange(std::string("a"), key), DataChangeHelper::VKAChange(std::string("a\0", 2), key));
    EXPECT_FALSE(DataChangeHelper::VKAChange(std::nullopt, key).has_value());
    for (const char* bad : {"", "00", "000102030405060708090a0b0c0d0e0g", "000102030405060708090a0b0c0d0e0f00"})
        EXPECT_FALSE(DataChangeHelper::parseIdentifierKey(bad).has_value()) << bad;
}

TEST(EncodingsTests, TheAnalyticsBaseStringEncodesValuesTwice)
{
    EXPECT_EQ(AnalyticsBaseString(Dictionary{{"b", Number::Integer(1)}, {"a", "x y"}}), "a%3Dx%252By%26b%3D1");
    EXPECT_EQ(AnalyticsBaseString(Dictionary{{"q", "1&2=3"}}), "q%3D1%25262%253D3");
    // Binary fields are not signed, whatever they hold.
    EXPECT_EQ(AnalyticsBaseString(Dictionary{{"a", "1"}, {"photo", Data{1, 2}}}), "a%3D1");
    EXPECT_EQ(GenericBaseString(Dictionary{{"a", "1"}}, "POST", "http://h/p"), "POST&http%3A%2F%2Fh%2Fp&a%3D1");
}

TEST(EncodingsTests, TheGeneralCipherHelpersRoundTripAndRefuseAWrongKey)
{
    // A key past 32 bytes is cut there; no vector means zeros.
    const std::string longKey(40, 'k');
    const std::optional<std::string> enciphered = DataChangeHelper::changeBase64String("secret text", longKey);
    ASSERT_TRUE(enciphered.has_value());
    EXPECT_EQ(dataWithBase64EncodedString(*enciphered)->size(), 16u) << "one padded block";
    EXPECT_EQ(DataChangeHelper::revertBase64String(*enciphered, std::string(32, 'k')), "secret text");
    EXPECT_FALSE(DataChangeHelper::revertBase64String(*enciphered, "another key").has_value());
    EXPECT_FALSE(DataChangeHelper::revertBase64String("*not base64*", longKey).has_value());

    const std::vector<uint8_t> data(33, 7);
    const std::vector<uint8_t> key{1, 2, 3};
    const std::vector<uint8_t> iv(20, 9);
    const auto withVector = DataChangeHelper::changeData(data, key, iv);
    ASSERT_TRUE(withVector.has_value());
    EXPECT_EQ(withVector->size(), 48u);
    EXPECT_NE(withVector, DataChangeHelper::changeData(data, key, std::nullopt));
    EXPECT_EQ(DataChangeHelper::revertData(*withVector, key, std::vector<uint8_t>(iv.begin(), iv.begin() + 16)), data);
    EXPECT_FALSE(DataChangeHelper::revertData(std::vector<uint8_t>(15, 0), key, iv).has_value());
}
