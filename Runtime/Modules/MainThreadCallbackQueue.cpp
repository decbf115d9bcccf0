#include "Runtime/Modules/MainThreadCallbackQueue.h"

#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Threads/AtomicQueue.h"

namespace
{
constexpr int kCallbackPayloadWord = 0;
// Nodes carved up front so the first frames post without growing the pool.
constexpr int kPreparedNodeCount = 8;

RuntimeStatic<MainThreadCallbackQueue> s_MainThreadCallbackQueue(kMemMessageLoop, 16, nullptr, nullptr,
                                                                 kRuntimeStaticConstructAtInitialization, 0);
} // namespace

MainThreadCallbackQueue::MainThreadCallbackQueue() : m_NodePool(AtomicNodePool::Of<AtomicQueueNode>())
{
    AtomicNode* prepared[kPreparedNodeCount] = {};
    for (AtomicNode*& node : prepared)
        node = m_NodePool.Allocate();
    for (AtomicNode* node : prepared)
    {
        if (node != nullptr)
            m_NodePool.Release(node);
    }
    m_Queue = CreateAtomicQueue(m_NodePool);
}

MainThreadCallbackQueue::~MainThreadCallbackQueue()
{
    if (m_Queue == nullptr)
        return;
    while (AtomicQueueNode* node = m_Queue->Dequeue())
    {
        DestroyCallback(static_cast<MainThreadCallback*>(node->GetPayload(kCallbackPayloadWord)));
        m_NodePool.Release(node);
    }
    DestroyAtomicQueue(m_Queue);
}

bool MainThreadCallbackQueue::Post(MainThreadCallback* callback)
{
    AtomicQueueNode* node =
        m_Queue != nullptr ? static_cast<AtomicQueueNode*>(m_NodePool.Allocate()) : nullptr;
    if (node == nullptr)
    {
        DestroyCallback(callback);
        return false;
    }
    node->SetPayload(kCallbackPayloadWord, callback);
    m_Queue->Enqueue(node);
    return true;
}

void MainThreadCallbackQueue::Drain()
{
    if (m_Queue == nullptr)
        return;
    while (AtomicQueueNode* node = m_Queue->Dequeue())
    {
        MainThreadCallback* callback =
            static_cast<MainThreadCallback*>(node->GetPayload(kCallbackPayloadWord));
        m_NodePool.Release(node);
        callback->Run();
        DestroyCallback(callback);
    }
}

bool MainThreadCallbackQueue::IsEmpty() const
{
    return m_Queue == nullptr || m_Queue->IsEmpty();
}

void MainThreadCallbackQueue::DestroyCallback(MainThreadCallback* callback)
{
    if (callback == nullptr)
        return;
    // The allocation starts at the most derived object.
    void* allocation = dynamic_cast<void*>(callback);
    callback->~MainThreadCallback();
    FreeWithLabel(allocation, kMemMessageLoop);
}

MainThreadCallbackQueue* GetMainThreadCallbackQueue()
{
    return s_MainThreadCallbackQueue.Get();
}
