/*
 * Pins down which observers a post reaches when callbacks change the observer list while it is
 * being delivered, and how name filtering and removal by name behave. Delivery happens inside the
 * post call, so the tests inspect their recordings right after it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using foundation::Notification;
using foundation::NotificationCenter;

TEST(NotificationCenter, ObserversRemovedOrAddedDuringAPostFollowThePlatformRules)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    int first = 0, second = 0, late = 0;
    center.AddObserver(&first, "kName",
                       [&](const Notification&)
                       {
                           calls.push_back("first");
                           // The second observer is registered but has not been called yet, so
                           // removing it here must already silence it in this post. The late one,
                           // added during the same post, has to wait for the next.
                           center.RemoveObserver(&second);
                           center.AddObserver(&late, "kName",
                                              [&](const Notification&) { calls.push_back("late"); });
                       });
    center.AddObserver(&second, "kName", [&](const Notification&) { calls.push_back("second"); });
    center.Post("kName");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // If the first observer stayed, the next post would record it again and add another late
    // observer.
    center.RemoveObserver(&first);
    center.Post("kName");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(NotificationCenter, DeliversNameObjectAndUserInfoToObserversOfTheNameOnly)
{
    NotificationCenter center;
    int sender = 0;
    std::vector<Notification> received;
    center.AddObserver(&received, "kWanted", [&](const Notification& n) { received.push_back(n); });
    center.AddObserver(&received, "kOther", [&](const Notification& n) { received.push_back(n); });
    // Removal with a name drops just that registration; the same observer still hears the other
    // name.
    center.RemoveObserver(&received, "kOther");
    center.Post("kOther", &sender);
    center.Post("kWanted", &sender, foundation::Value("info"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, &sender);
    EXPECT_EQ(received[0].userInfo, foundation::Value("info"));
    EXPECT_EQ(center.GetObserverCount("kOther"), 0u);
}
} // namespace
