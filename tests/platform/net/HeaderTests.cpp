#include "platform/net/ResponseHeaderReader.h"
#include "platform/net/Url.h"

#include <gtest/gtest.h>

namespace
{
using net::ResponseHeaderReader;

net::Response ReadHeader(std::initializer_list<const char*> lines)
{
    ResponseHeaderReader reader;
    for (const char* line : lines)
        reader.AddLine(line);
    return reader.response();
}

TEST(ResponseHeaderReader, RepeatedFieldsJoinUnderTheirFirstNameAndFoldedLinesContinueTheirField)
{
    const net::Response response =
        ReadHeader({"HTTP/1.1 404 Not Found\r\n", "X-Tag: a\r\n", "Server: loop\r\n", "x-tag: b\r\n",
                    "X-Long: first\r\n", "\t second\r\n", "\r\n"});
    EXPECT_EQ(404, response.statusCode);
    ASSERT_EQ(3u, response.headers.size());
    auto field = response.headers.begin();
    EXPECT_EQ("X-Tag", field->first);
    EXPECT_EQ("a, b", field->second);
    EXPECT_EQ("Server", (++field)->first);
    EXPECT_EQ("first second", (++field)->second);
}

TEST(ResponseHeaderReader, AnInterimResponseIsForgottenWhenTheFinalOneStarts)
{
    ResponseHeaderReader reader;
    EXPECT_FALSE(reader.AddLine("HTTP/1.1 100 Continue\r\n"));
    EXPECT_FALSE(reader.AddLine("X-Interim: yes\r\n"));
    EXPECT_TRUE(reader.AddLine("\r\n"));
    reader.AddLine("HTTP/2 200\r\n");
    EXPECT_TRUE(reader.AddLine("\r\n"));
    EXPECT_EQ(200, reader.response().statusCode);
    EXPECT_EQ(nullptr, reader.response().headers.Find("X-Interim"));
}

TEST(ResponseHeaderReader, ExpectedLengthComesOnlyFromAPlainDecimalContentLength)
{
    const struct
    {
        const char* field;
        int64_t expected;
    } cases[] = {
        {"Content-Length: 12\r\n", 12},
        {"content-length:   5000000000 \r\n", 5000000000},
        {"Content-Length: -3\r\n", -1},
        {"Content-Length: 12abc\r\n", -1},
        {"Content-Length: 99999999999999999999\r\n", -1},
        {"Content-Length:\r\n", -1},
        {"Content-Type: text/plain\r\n", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.expected, ReadHeader({"HTTP/1.1 200 OK\r\n", c.field, "\r\n"}).expectedContentLength);
    }
}

TEST(HeaderFields, SetAppendAndRemoveKeepTheOrderOfFirstAppearance)
{
    net::HeaderFields fields;
    fields.Set("A", "1");
    fields.Set("B", "2");
    fields.Set("C", "3");
    fields.Append("b", "two");
    fields.Remove("a");
    fields.Set("c", "three");
    fields.Set("D", "4");
    std::vector<net::HeaderFields::Field> expected = {{"B", "2, two"}, {"C", "three"}, {"D", "4"}};
    EXPECT_EQ(expected, std::vector<net::HeaderFields::Field>(fields.begin(), fields.end()));
    EXPECT_EQ(nullptr, fields.Find("A"));
    EXPECT_EQ("4", *fields.Find("d"));
}

TEST(HeaderFields, AValueTakenFromTheFieldsItselfIsCopiedWhole)
{
    // Short (kept inside the string) and long (moved when the field grows).
    for (const std::string& value : {std::string("v"), std::string(100, 'x')})
    {
        net::HeaderFields fields;
        fields.Set("X-Same", value);
        fields.Append("x-same", *fields.Find("X-Same"));
        EXPECT_EQ(value + ", " + value, *fields.Find("X-Same"));
        fields.Set("X-Other", *fields.Find("X-Same"));
        fields.Set("X-Same", *fields.Find("X-Same"));
        EXPECT_EQ(*fields.Find("X-Other"), *fields.Find("X-Same"));
    }
}

TEST(ResponseHeaderReader, AHeaderOfAHundredThousandFieldsIsReadWhole)
{
    ResponseHeaderReader reader;
    reader.AddLine("HTTP/1.1 200 OK\r\n");
    for (int i = 0; i < 100000; ++i)
    {
        reader.AddLine("X-Field-" + std::to_string(i) + ": v\r\n");
        reader.AddLine("X-Same: s\r\n");
    }
    reader.AddLine("\r\n");
    EXPECT_EQ(100001u, reader.response().headers.size());
    EXPECT_EQ(100000u * 3 - 2, reader.response().headers.Find("x-same")->size());
}

TEST(ResponseHeaderReader, AFieldFoldedOverAHundredThousandLinesIsReadWhole)
{
    // Each continuation extends the value where it is: copying the value per
    // line would make a hostile header quadratic.
    ResponseHeaderReader reader;
    reader.AddLine("HTTP/1.1 200 OK\r\n");
    reader.AddLine("X-Long: v\r\n");
    for (int i = 0; i < 100000; ++i)
        reader.AddLine(" yyyyyyyy\r\n");
    EXPECT_TRUE(reader.AddLine("\r\n"));
    const std::string* value = reader.response().headers.Find("X-Long");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(1u + 100000u * 9, value->size());
    EXPECT_EQ("v yyyyyyyy yyyyyyyy", value->substr(0, 19));
}

TEST(Url, CredentialsAreTakenOutAndEveryOtherPartIsKept)
{
    const std::string url = "http://us%20er:p%40ss@example.com:8080/a/b.txt?x=1&y=2#frag";
    const auto parts = net::ParseUrl(url);
    ASSERT_TRUE(parts);
    EXPECT_EQ("http", parts->scheme);
    EXPECT_TRUE(parts->hasUser);
    EXPECT_EQ("us er", parts->user);
    EXPECT_EQ("p@ss", parts->password);
    EXPECT_EQ("http://example.com:8080/a/b.txt?x=1&y=2#frag", net::RemoveUrlCredentials(url));

    EXPECT_EQ("https", net::ParseUrl("HTTPS://example.com/")->scheme);
    EXPECT_FALSE(net::ParseUrl("https://example.com/")->hasUser);
    EXPECT_FALSE(net::ParseUrl("not a url"));
    EXPECT_FALSE(net::RemoveUrlCredentials("/relative/path"));
}

TEST(Url, AnOriginIsSchemeHostAndPortWithTheDefaultPortFilledIn)
{
    const struct
    {
        const char* other;
        bool same;
    } cases[] = {
        {"http://Example.COM/elsewhere?q", true}, {"http://u:p@example.com:80/", true},
        {"http://example.com:8080/", false},      {"https://example.com/", false},
        {"https://example.com:80/", false},       {"http://example.org/", false},
        {"http://sub.example.com/", false},       {"not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.same, net::IsSameOrigin("http://example.com/a", c.other)) << c.other;
}

// A link-local address names a different machine on each interface: the
// zone is part of the host.
TEST(Url, AnIPv6ZoneIsPartOfTheOrigin)
{
    const std::string base = "http://[fe80::1%25eth0]:8080/";
    EXPECT_TRUE(net::IsSameOrigin(base, "http://[fe80::1%25eth0]:8080/other"));
    EXPECT_FALSE(net::IsSameOrigin(base, "http://[fe80::1%25eth1]:8080/"));
    EXPECT_FALSE(net::IsSameOrigin(base, "http://[fe80::1]:8080/"));
}
} // namespace
