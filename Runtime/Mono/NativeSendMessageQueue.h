#pragma once

// Messages that code outside the engine (the shell, plugin bridges, the
// publisher's libraries) sends to a named game object from any thread: a
// method name and a text. Once per frame the player loop drains the queue on
// the main thread and calls the method on the object's script components.

#include "Runtime/Mono/SendMessageValue.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>

struct QueuedSendMessage
{
    CountedString gameObjectName;
    CountedString methodName;
    SendMessageValue value;
};

class NativeSendMessageQueue
{
public:
    NativeSendMessageQueue() = default;
    NativeSendMessageQueue(const NativeSendMessageQueue&) = delete;
    NativeSendMessageQueue& operator=(const NativeSendMessageQueue&) = delete;

    // Any thread. A post made by the draining thread during a drain joins that
    // drain; every other post waits for the next one.
    void Post(QueuedSendMessage message);
    // Records waiting for the next drain.
    size_t GetPendingCount() const;

    // Takes the records out under the lock and delivers them without it, in
    // posting order, so a script that waits for a posting thread never
    // deadlocks. Main thread.
    void Dispatch();

private:
    void Deliver(const QueuedSendMessage& message);

    mutable Mutex m_Mutex;
    dynamic_array<QueuedSendMessage> m_Pending{kMemScriptingNativeRuntime};
    // The running drain's records, set while a drain runs on m_DrainThread.
    dynamic_array<QueuedSendMessage>* m_Draining = nullptr;
    ThreadId m_DrainThread{};
};

// The process's queue, made on first use by either side and never destroyed.
NativeSendMessageQueue& GetNativeSendMessageQueue();

// The plain entry point: game object name, method name and message text,
// zero-terminated UTF-8 (a null name reads as empty; the text must not be
// null).
extern "C" void QueueNativeSendMessage(const char* gameObjectName, const char* methodName,
                                       const char* message);

// The player loop's drain of the queue.
void DispatchQueuedSendMessages(NativeSendMessageQueue& queue);
