/*
 * Checks a counting semaphore: each Signal adds one, each successful wait takes one, and Reset
 * drops what is pending. TryWaitForSignal never blocks, so the tests use it to ask whether
 * anything is left. The last test makes two threads take turns through a pair of semaphores.
 */
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

namespace
{
TEST(Semaphore, StartsEmptyAndKeepsEverySignal)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWaitForSignal());
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWaitForSignal());
    // Returns at once, because the second signal is still pending.
    semaphore.WaitForSignal();
    EXPECT_FALSE(semaphore.TryWaitForSignal());
}

TEST(Semaphore, ResetDropsPendingSignals)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Reset();
    EXPECT_FALSE(semaphore.TryWaitForSignal()) << "the next wait would block";
    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWaitForSignal()) << "signals after the reset count again";
}

// Two threads hand a token back and forth; a lost or doubled signal would
// hang the exchange or let the count run ahead.
struct PingPong
{
    static constexpr int kRounds = 2000;
    Semaphore ping;
    Semaphore pong;
    // Needs no atomic: the semaphores pass it back and forth, so only one thread touches it at a
    // time.
    int volleys = 0;
};

int32_t ReturnEveryBall(void* userData)
{
    PingPong* game = static_cast<PingPong*>(userData);
    for (int round = 0; round < PingPong::kRounds; ++round)
    {
        game->ping.WaitForSignal();
        // Must come before the pong, which lets the other thread read the count.
        ++game->volleys;
        game->pong.Signal();
    }
    return 0;
}

TEST(Semaphore, WakesAWaiterOnAnotherThreadOncePerSignal)
{
    PingPong game;
    Thread partner;
    ASSERT_TRUE(partner.Run(&ReturnEveryBall, &game));
    for (int round = 0; round < PingPong::kRounds; ++round)
    {
        game.ping.Signal();
        game.pong.WaitForSignal();
        ASSERT_EQ(game.volleys, round + 1);
    }
    partner.WaitForExit();
    // 2000 pongs met 2000 waits, so nothing may be left over.
    EXPECT_FALSE(game.pong.TryWaitForSignal());
}
} // namespace
