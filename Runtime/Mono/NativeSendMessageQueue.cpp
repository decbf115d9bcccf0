#include "Runtime/Mono/NativeSendMessageQueue.h"

#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Mono/SendMessageToScripts.h"
#include "Runtime/Transform/Transform.h"

#include <utility>

namespace
{
bool IsCurrentThread(ThreadId thread)
{
    return pthread_equal(thread, GetCurrentThreadID()) != 0;
}

// Ends the drain however delivery leaves it, so a later post never reaches
// a list that no longer exists.
class DrainScope
{
public:
    DrainScope(Mutex& mutex, dynamic_array<QueuedSendMessage>*& draining)
        : m_Mutex(mutex), m_Draining(draining)
    {
    }
    ~DrainScope()
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Draining = nullptr;
    }
    DrainScope(const DrainScope&) = delete;
    DrainScope& operator=(const DrainScope&) = delete;

private:
    Mutex& m_Mutex;
    dynamic_array<QueuedSendMessage>*& m_Draining;
};
} // namespace

void NativeSendMessageQueue::Post(QueuedSendMessage message)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Draining != nullptr && IsCurrentThread(m_DrainThread))
        m_Draining->push_back(std::move(message));
    else
        m_Pending.push_back(std::move(message));
}

size_t NativeSendMessageQueue::GetPendingCount() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Pending.size();
}

void NativeSendMessageQueue::Dispatch()
{
    dynamic_array<QueuedSendMessage> records{kMemScriptingNativeRuntime};
    {
        Mutex::AutoLock lock(m_Mutex);
        // A drain started from inside a delivery leaves the work to the
        // running one, which takes what that thread posts.
        if (m_Draining != nullptr || m_Pending.empty())
            return;
        records.swap(m_Pending);
        m_Draining = &records;
        m_DrainThread = GetCurrentThreadID();
    }
    {
        DrainScope scope(m_Mutex, m_Draining);
        // Only this thread appends to `records` now, so it reads them without
        // the lock; the size is read again before each step.
        for (size_t index = 0; index < records.size(); ++index)
        {
            const QueuedSendMessage message = std::move(records[index]);
            Deliver(message);
        }
    }
    records.clear();
    // The emptied block goes back for the next frame's posts when none came
    // meanwhile.
    Mutex::AutoLock lock(m_Mutex);
    if (m_Pending.empty())
        m_Pending.swap(records);
}

void NativeSendMessageQueue::Deliver(const QueuedSendMessage& message)
{
    const char* objectName = message.gameObjectName.c_str();
    Transform* transform = FindGameObjectByPath(message.gameObjectName.View());
    GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
    if (gameObject == nullptr)
    {
        PrintConsole("SendMessage: object %s not found!\n", objectName);
        return;
    }
    ScriptingObjectRef argument = ConvertSendMessageValue(message.value);
    if (!SendMessageToScripts(*gameObject, message.methodName.c_str(), argument.Get()))
        PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", objectName,
                     message.methodName.c_str());
}

NativeSendMessageQueue& GetNativeSendMessageQueue()
{
    // Made once even when two threads ask first at the same time; never
    // destroyed.
    static NativeSendMessageQueue* queue = new NativeSendMessageQueue();
    return *queue;
}

extern "C" void QueueNativeSendMessage(const char* gameObjectName, const char* methodName,
                                       const char* message)
{
    QueuedSendMessage record;
    record.gameObjectName = CountedString(gameObjectName);
    record.methodName = CountedString(methodName);
    record.value.kind = kSendMessageString;
    record.value.string = CountedString(message);
    record.value.integer = -1;
    record.value.floatValue = -1.0f;
    GetNativeSendMessageQueue().Post(std::move(record));
}

void DispatchQueuedSendMessages(NativeSendMessageQueue& queue)
{
    queue.Dispatch();
}
