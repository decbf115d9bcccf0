/*
 * Checks the two questions a BodyLengthBound answers, about a length announced up front and about
 * a piece arriving on top of what is held, at the bound and at the ends of the integer ranges.
 */
#include "platform/net/BodyLengthBound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
constexpr size_t kBound = 100;

TEST(BodyLengthBound, RefusesOnlyAnnouncementsPastTheBound)
{
    const struct
    {
        // The length is signed: -1 turned into a size_t would be huge and wrongly refused.
        int64_t announced;
        bool refused;
    } cases[] = {
        {-1, false}, // none announced: the pieces are counted instead
        {0, false},
        {100, false},
        {101, true},
        {std::numeric_limits<int64_t>::max(), true},
    };
    for (const auto& c : cases)
    {
        net::Response response;
        response.expectedContentLength = c.announced;
        EXPECT_EQ(net::BodyLengthBound{kBound}.RefusesAnnounced(response), c.refused) << c.announced;
    }
}

TEST(BodyLengthBound, RefusesThePieceThatWouldPassTheBoundWithoutWrapping)
{
    // Overflow threatens both ways: held + arriving can wrap, and bound - held does so once held
    // is 101, which would make room for anything.
    const struct
    {
        size_t held;
        size_t arriving;
        bool refused;
    } cases[] = {
        {0, 100, false},
        {99, 1, false},
        {100, 0, false},
        {100, 1, true},
        {1, std::numeric_limits<size_t>::max(), true}, // held + arriving wraps to 0
        {101, 0, true},                                 // already past: nothing more fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::BodyLengthBound{kBound}.RefusesMore(c.held, c.arriving), c.refused)
            << c.held << " + " << c.arriving;
}
} // namespace
