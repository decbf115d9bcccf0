/*
 * Posts a script message from another thread and checks that the next frame of the player loop
 * takes it off the queue and logs the missing target.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using NativeMessagesOnTheLoop = FrameFixture;

TEST_F(NativeMessagesOnTheLoop, EachFrameDrainsWhatWasPostedBeforeIt)
{
    LogCapture log;
    std::thread poster([] { QueueNativeSendMessage("Elsewhere", "OnPurchase", "receipt"); });
    // Joining first guarantees that the message is queued before the count is read.
    poster.join();
    EXPECT_EQ(GetNativeSendMessageQueue().GetPendingCount(), 1u);
    Frame(0.02);
    EXPECT_EQ(log.TakeConsoleText(), "SendMessage: object Elsewhere not found!\n");
    EXPECT_EQ(GetNativeSendMessageQueue().GetPendingCount(), 0u);
}

} // namespace
