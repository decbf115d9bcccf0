/*
 * Checks that a sink gets each formatted line whole, and gets nothing more once a null sink has
 * replaced it.
 */
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(SystemLog, ASinkReceivesTheFormattedLinesUntilRemoved)
{
    std::vector<std::string> lines;
    foundation::SetSystemLogSink([&lines](const std::string& line) { lines.push_back(line); });
    foundation::SystemLog("count %d of %s: 100%%", 3, "four");
    // Long enough to show that a line is not cut to a small fixed buffer.
    foundation::SystemLog("%s", std::string(5000, 'x').c_str());
    foundation::SetSystemLogSink(nullptr);
    foundation::SystemLog("to syslog");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "count 3 of four: 100%");
    EXPECT_EQ(lines[1], std::string(5000, 'x'));
}
} // namespace
