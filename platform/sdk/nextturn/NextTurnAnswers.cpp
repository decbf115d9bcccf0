/*
 * Stamps queued work with the current generation; DropQueued raises it, so older work finds a
 * mismatch and does nothing.
 */
#include "platform/sdk/nextturn/NextTurnAnswers.h"

#include "platform/foundation/RunLoop.h"

#include <utility>

namespace nextturn
{
void NextTurnAnswers::Queue(std::function<void()> work)
{
    foundation::RunLoop::Main().PerformOnMainQueue(
        [this, work = std::move(work), generation = m_Generation]
        {
            if (generation == m_Generation)
                work();
        });
}
} // namespace nextturn
