/*
 * Drives the callback table through a full cycle: two callbacks go in, one comes out, the rest of
 * the table is filled, one more is refused, and everything is removed. The indices handed out at
 * registration link the steps, since lookups and removals go through them.
 */
#include "Runtime/Camera/RenderingCommandBufferCallbacks.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Distinct functions, one per index.
template <int N>
void NumberedCallback(int32_t)
{
}
template <int... N>
std::vector<RenderingDeviceCallback> NumberedCallbacks(std::integer_sequence<int, N...>)
{
    return {&NumberedCallback<N>...};
}

TEST(RenderingDeviceCallbacks, IndicesStayWithTheirCallbackAndAFullTableRefuses)
{
    LogCapture log;
    const std::vector<RenderingDeviceCallback> callbacks =
        NumberedCallbacks(std::make_integer_sequence<int, kMaxRenderingDeviceCallbacks + 1>());
    const int32_t first = RegisterRenderingDeviceCallback(callbacks[0]);
    const int32_t second = RegisterRenderingDeviceCallback(callbacks[1]);
    ASSERT_GE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(RegisterRenderingDeviceCallback(callbacks[0]), first);
    EXPECT_EQ(FindRenderingDeviceCallback(second), callbacks[1]);
    for (int32_t index : {-1, kMaxRenderingDeviceCallbacks, 0x7FFFFFFF})
        EXPECT_EQ(FindRenderingDeviceCallback(index), nullptr) << index;

    // Unregistering one leaves the other where it was.
    UnregisterRenderingDeviceCallback(first);
    EXPECT_EQ(FindRenderingDeviceCallback(first), nullptr);
    EXPECT_EQ(FindRenderingDeviceCallback(second), callbacks[1]);

    std::vector<int32_t> taken{second};
    // Only second is still registered, so these kMaxRenderingDeviceCallbacks - 1 registrations
    // fill the table exactly, and one of them has to take the slot that first gave up.
    for (int i = 2; i <= kMaxRenderingDeviceCallbacks; ++i)
        taken.push_back(RegisterRenderingDeviceCallback(callbacks[static_cast<size_t>(i)]));
    EXPECT_THAT(taken, ::testing::Each(::testing::Ge(0)));
    EXPECT_EQ(RegisterRenderingDeviceCallback(callbacks[0]), -1);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Callback registration failed. Increase kMaxCallback."));
    // The table outlives the test, so what was registered here must be taken out again.
    for (int32_t index : taken)
        UnregisterRenderingDeviceCallback(index);
}
} // namespace
