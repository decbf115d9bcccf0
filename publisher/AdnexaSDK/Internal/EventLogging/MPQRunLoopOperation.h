#pragma once
// An operation that does its work on a chosen thread's run loop (the main
// loop unless told): created, then executing once started, then finished,
// never backwards. Cancelling hops to that loop and finishes an executing
// operation with the user-cancelled error; one cancelled before it started
// finishes as soon as it starts. Subclasses do their work in the two hooks.

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace foundation
{
class RunLoop;
class RunLoopThread;
} // namespace foundation

namespace adnexa
{
class MPQRunLoopOperation : public std::enable_shared_from_this<MPQRunLoopOperation>
{
public:
    enum class State
    {
        Created = 0,
        Executing = 1,
        Finished = 2,
    };

    virtual ~MPQRunLoopOperation() = default;

    // Null: the main thread.
    void setRunLoopThread(foundation::RunLoopThread* thread);
    foundation::RunLoopThread* runLoopThread() const;

    // From any thread, once.
    void start();
    // From any thread.
    void cancel();

    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;
    // The first error that finished it.
    std::optional<ErrorValue> error() const;

    // Called on the run-loop thread once the operation has finished.
    void setCompletion(std::function<void()> completion);
    void waitUntilFinished();

protected:
    virtual void operationDidStart() {}
    virtual void operationWillFinish() {}
    // On the run-loop thread; the first error is kept.
    void finishWithError(std::optional<ErrorValue> error);
    foundation::RunLoop& actualRunLoop() const;

private:
    void performOnRunLoopThread(std::function<void()> work);
    void startOnRunLoopThread();
    void cancelOnRunLoopThread();
    void setState(State state);

    mutable std::mutex m_Lock;
    std::condition_variable m_StateChanged;
    State m_State = State::Created;
    bool m_Cancelled = false;
    std::optional<ErrorValue> m_Error;
    foundation::RunLoopThread* m_RunLoopThread = nullptr;
    std::function<void()> m_Completion;
};
} // namespace adnexa
