#pragma once
// The answers a vendor SDK stand-in gives on a later turn of the main run
// loop, as the vendor's SDK answers once its own work is done. Resetting
// the stand-in drops the answers still queued, so a test's leftovers never
// reach the next one. Main thread only.

#include <functional>

namespace nextturn
{
class NextTurnAnswers
{
public:
    // Runs `work` on a later turn, unless the queue is dropped first.
    void Queue(std::function<void()> work);
    // The answers queued so far will not run.
    void DropQueued() { ++m_Generation; }

private:
    unsigned m_Generation = 0;
};
} // namespace nextturn
