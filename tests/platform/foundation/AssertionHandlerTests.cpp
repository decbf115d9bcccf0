/*
 * Reports failures through HandleAssertionFailure and checks the two places they go: a line on
 * stderr, and a process-wide record that TakeAssertionFailures returns and empties. Each test
 * first takes whatever earlier ones left, so its counts start from zero, and captures stderr to
 * keep the reports out of the test output.
 */
#include "platform/foundation/AssertionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(AssertionHandler, FailuresAreWrittenOutAndRecordedInOrderUntilTaken)
{
    foundation::TakeAssertionFailures();
    testing::internal::CaptureStderr();
    foundation::HandleAssertionFailure("first != 0");
    // A null message is accepted and still counts as a failure, recorded as an empty text.
    foundation::HandleAssertionFailure(nullptr);
    foundation::HandleAssertionFailure("second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*** Assertion failure: first != 0\n*** Assertion failure: \n*** Assertion failure: second\n");
    EXPECT_EQ(foundation::TakeAssertionFailures(), (std::vector<std::string>{"first != 0", "", "second"}));
    EXPECT_TRUE(foundation::TakeAssertionFailures().empty());
}

TEST(AssertionHandler, AFailureRepeatedForeverKeepsOnlyTheNewestInTheSink)
{
    foundation::TakeAssertionFailures();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 100000; ++i)
        foundation::HandleAssertionFailure(std::to_string(i).c_str());
    testing::internal::GetCapturedStderr();
    const std::vector<std::string> kept = foundation::TakeAssertionFailures();
    ASSERT_EQ(kept.size(), 1024u);
    // Of the reports 0 to 99999 the last 1024 stay, so the oldest one kept is 98976.
    EXPECT_EQ(kept.front(), std::to_string(100000 - 1024));
    EXPECT_EQ(kept.back(), "99999");
}

TEST(AssertionHandler, ThreadsReportingTogetherLoseNothing)
{
    foundation::TakeAssertionFailures();
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 100; ++i)
                    foundation::HandleAssertionFailure("threaded");
            });
    for (std::thread& thread : threads)
        thread.join();
    testing::internal::GetCapturedStderr();
    // 4 threads with 100 reports each make 400, well under the limit of 1024, so a smaller number
    // would mean lost entries and not dropped old ones.
    EXPECT_EQ(foundation::TakeAssertionFailures().size(), 400u);
}
} // namespace
