/*
 * Drives an operation through its states by posting work to one run loop, where the subclass hooks
 * run. start() and cancel() may be called elsewhere, since they only change locked state and post;
 * finishing happens on the loop, and waitUntilFinished() blocks another thread until then. One
 * mutex guards the fields, and it is released before a hook or the completion is called.
 */
#include "publisher/AdnexaSDK/Internal/EventLogging/MPQRunLoopOperation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopThread.h"

#include <cassert>

namespace adnexa
{
void MPQRunLoopOperation::setRunLoopThread(foundation::RunLoopThread* thread)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_RunLoopThread = thread;
}

foundation::RunLoopThread* MPQRunLoopOperation::runLoopThread() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_RunLoopThread;
}

foundation::RunLoop& MPQRunLoopOperation::actualRunLoop() const
{
    foundation::RunLoopThread* thread = runLoopThread();
    return thread != nullptr ? thread->GetRunLoop() : foundation::RunLoop::Main();
}

void MPQRunLoopOperation::performOnRunLoopThread(std::function<void()> work)
{
    // The thread is looked up at each call, so it has to be set before start(); a later change
    // would spread the operation's work over two loops.
    foundation::RunLoopThread* thread = runLoopThread();
    if (thread != nullptr)
        thread->Perform(std::move(work));
    else
        foundation::RunLoop::Main().PerformOnMainQueue(std::move(work));
}

void MPQRunLoopOperation::start()
{
    // Executing is set before the hop, so a cancel arriving in between already posts its own
    // finish.
    setState(State::Executing);
    performOnRunLoopThread([self = shared_from_this()] { self->startOnRunLoopThread(); });
}

void MPQRunLoopOperation::startOnRunLoopThread()
{
    // Catches a cancel made before this hop ran; operationDidStart() is then skipped.
    if (isCancelled())
        finishWithError(UserCancelledError());
    else
        operationDidStart();
}

void MPQRunLoopOperation::cancel()
{
    bool wasCancelled;
    bool executing;
    {
        // Flag and state are handled under one lock, so repeated cancels post at most one hop. For
        // an operation not yet started only the flag is set, and startOnRunLoopThread() acts on
        // it.
        std::lock_guard<std::mutex> lock(m_Lock);
        wasCancelled = m_Cancelled;
        m_Cancelled = true;
        executing = m_State == State::Executing;
    }
    if (!wasCancelled && executing)
        performOnRunLoopThread([self = shared_from_this()] { self->cancelOnRunLoopThread(); });
}

void MPQRunLoopOperation::cancelOnRunLoopThread()
{
    // Checked again because the operation may have finished while this work was waiting on the
    // loop.
    if (isExecuting())
        finishWithError(UserCancelledError());
}

void MPQRunLoopOperation::finishWithError(std::optional<ErrorValue> error)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_State == State::Finished)
            return;
        if (!m_Error)
            m_Error = std::move(error);
    }
    // Called without the lock, since a hook may use locked getters such as actualRunLoop() and
    // std::mutex is not recursive. The state is still Executing here.
    operationWillFinish();
    setState(State::Finished);
    std::function<void()> completion;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Moved out so that it runs once and outside the lock. Waiters were woken by setState()
        // just before, so waitUntilFinished() can return before the completion has run.
        completion = std::move(m_Completion);
    }
    if (completion)
        completion();
}

void MPQRunLoopOperation::setState(State state)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // A state only moves forward; anything else is a programming error.
    assert(state > m_State);
    m_State = state;
    m_StateChanged.notify_all();
}

bool MPQRunLoopOperation::isCancelled() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Cancelled;
}

bool MPQRunLoopOperation::isExecuting() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_State == State::Executing;
}

bool MPQRunLoopOperation::isFinished() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_State == State::Finished;
}

std::optional<ErrorValue> MPQRunLoopOperation::error() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Error;
}

void MPQRunLoopOperation::setCompletion(std::function<void()> completion)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Completion = std::move(completion);
}

void MPQRunLoopOperation::waitUntilFinished()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // The condition lets an already finished operation return at once and ignores spurious
    // wake-ups. Never wait on the operation's own run-loop thread: the finish has to run there.
    m_StateChanged.wait(lock, [this] { return m_State == State::Finished; });
}
} // namespace adnexa
