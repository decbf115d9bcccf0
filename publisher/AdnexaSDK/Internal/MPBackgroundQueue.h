#pragma once
// The ad library's background-priority global queue: work that must not
// hold up the main thread (decoding images) and may run side by side.

#include "platform/foundation/OperationQueue.h"

#include <functional>

namespace adnexa
{
foundation::OperationQueue& MPBackgroundQueue();

// Asks `question` on the main thread and waits for its answer. Only from a
// background thread, while the main run loop turns: a main thread waiting
// for the asker would never answer.
bool MPAskMainThread(std::function<bool()> question);
} // namespace adnexa
