/*
 * Checks that FormatString and its argument list form, VFormatString, format as printf does, cut
 * long results at 10239 characters and keep zero bytes.
 */
#include "Runtime/Utilities/FormatString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace
{
// Holds the result in a local, because va_end has to run before the function returns.
std::string FormatThroughArgumentList(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormatString(format, arguments);
    va_end(arguments);
    return result;
}
} // namespace

TEST(FormatString, FormatsLikePrintf)
{
    EXPECT_EQ(FormatString("%s(%d) : %s", "file.cpp", 12, "oops"), "file.cpp(12) : oops");
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00.
    EXPECT_EQ(FormatString("%.2f|%5i|%-3s|%x", 1.005, 7, "a", 255u), "1.00|    7|a  |ff");
    EXPECT_EQ(FormatString("%s", ""), "");
    EXPECT_EQ(FormatThroughArgumentList("%s=%u", "count", 3u), "count=3");
}

TEST(FormatString, KeepsAtMostTheFirst10239Characters)
{
    const std::string head(10239, 'a');
    const std::string tail(20000 - head.size(), 'b');
    const std::string longText = head + tail;

    EXPECT_EQ(FormatString("%s", longText.c_str()), head);
    EXPECT_EQ(FormatThroughArgumentList("%s", longText.c_str()), head);

    const std::string fits(10239, 'c');
    EXPECT_EQ(FormatString("%s", fits.c_str()), fits);
    // The full text has 10240 characters, one too many, so only the exclamation mark is lost.
    EXPECT_EQ(FormatString("%s!", fits.c_str()), fits) << "the cut falls on the last character";
}

TEST(FormatString, KeepsEmbeddedZeroBytes)
{
    // The result's length has to come from the formatted count; looking for a terminator would
    // stop after the a.
    const std::string result = FormatString("a%cb", 0);
    EXPECT_EQ(result, std::string("a\0b", 3));
}
