#pragma once

#include <semaphore.h>

// A counting semaphore that starts at zero. Waits have no time-out; signals
// given while nobody waits are kept and satisfy later waits.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until a signal is available and consumes it.
    void WaitForSignal();
    // Consumes a signal when one is available; never blocks.
    bool TryWaitForSignal();
    void Signal();
    // Drops every pending signal by starting over at zero. Nobody may be
    // waiting on the semaphore while it is reset.
    void Reset();

private:
    sem_t m_Semaphore;
};
