/*
 * Checks the text forms of Guid and the parsing and range rules of Version with GoogleTest. The
 * Guid tests generate values and compare the other formats with the default one, while the Version
 * tests run a table through TryParse and construct a value with a negative part. Where a call must
 * raise, the test catches ScriptException and compares the class of the exception it carries.
 */
#include "platform/brisol/Exception.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/Version.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace brisol::testing
{
namespace
{

TEST(Guid, NewGuidsAreRandomVersionFourInEveryTextForm)
{
    std::set<std::string> seen;
    for (int index = 0; index < 1000; ++index)
    {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        // The 4 that opens the third group and the 8, 9, a or b that opens the fourth are the
        // version and variant marks of a random UUID. regex_match has to cover the whole text, so
        // stray characters at either end fail too.
        EXPECT_TRUE(std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << text;
        seen.insert(text);
        std::string digits = text;
        std::erase(digits, '-');
        EXPECT_EQ(guid.ToString("N"), digits);
        EXPECT_EQ(guid.ToString("B"), "{" + text + "}");
        EXPECT_EQ(guid.ToString("P"), "(" + text + ")");
        EXPECT_EQ(StringToUTF8(guid.ToText().Get()), text);
    }
    // The set drops duplicates, so a size of 1000 means that no value came twice.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, UnknownFormatRaises)
{
    try
    {
        Guid::NewGuid().ToString("X");
        FAIL() << "nothing raised";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ClassOf<FormatException>());
    }
}

TEST(Version, TryParseTakesTwoToFourPartsOfDigits)
{
    struct Case
    {
        const char* text;
        const char* parsed; // null when it fails
        int32_t major, minor, build, revision;
    };
    // Spaces around a part are accepted and dropped, signs are not. 2147483647 is the largest
    // int32_t, so one more must fail instead of wrapping. Parts that the text leaves out read as
    // -1.
    const Case cases[] = {
        {"9.3.2", "9.3.2", 9, 3, 2, -1},
        {"10.0", "10.0", 10, 0, -1, -1},
        {"1.2.3.4", "1.2.3.4", 1, 2, 3, 4},
        {" 7 . 1 ", "7.1", 7, 1, -1, -1},
        {"2147483647.0", "2147483647.0", 2147483647, 0, -1, -1},
        {"10", nullptr, 0, 0, 0, 0},
        {"", nullptr, 0, 0, 0, 0},
        {"9.", nullptr, 0, 0, 0, 0},
        {".9", nullptr, 0, 0, 0, 0},
        {"9..3", nullptr, 0, 0, 0, 0},
        {"9.-1", nullptr, 0, 0, 0, 0},
        {"+9.1", nullptr, 0, 0, 0, 0},
        {"9a.3", nullptr, 0, 0, 0, 0},
        {"1.2.3.4.5", nullptr, 0, 0, 0, 0},
        {"2147483648.0", nullptr, 0, 0, 0, 0},
        {"iPhone OS", nullptr, 0, 0, 0, 0},
    };
    for (const Case& parseCase : cases)
    {
        // Starts out non-null, so the failing cases show that TryParse clears the reference and
        // does not merely leave it alone.
        Ref<Version> version = New<Version>(5, 5);
        const bool parsed = Version::TryParse(NewStringFromUTF8(parseCase.text), version);
        // Fatal on a mismatch, because the checks below dereference version.
        ASSERT_EQ(parsed, parseCase.parsed != nullptr) << parseCase.text;
        if (!parsed)
        {
            EXPECT_TRUE(version.IsNull()) << parseCase.text;
            continue;
        }
        EXPECT_EQ(version->ToString(), parseCase.parsed);
        EXPECT_EQ(version->get_Major(), parseCase.major);
        EXPECT_EQ(version->get_Minor(), parseCase.minor);
        EXPECT_EQ(version->get_Build(), parseCase.build);
        EXPECT_EQ(version->get_Revision(), parseCase.revision);
    }
    Ref<Version> version;
    // Null text is an ordinary failure here: false comes back and nothing is raised.
    EXPECT_FALSE(Version::TryParse(nullptr, version));
}

TEST(Version, NegativePartsRaise)
{
    try
    {
        New<Version>(1, -1);
        FAIL() << "nothing raised";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ClassOf<ArgumentOutOfRangeException>());
    }
    EXPECT_EQ(New<Version>(1, 2, 3)->ToString(), "1.2.3");
}

} // namespace
} // namespace brisol::testing
