#include "Runtime/BaseClasses/BatchDelete.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/Threads/Thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace
{
// How many committed blocks may wait for the worker before Reserve waits: the
// bound keeps a burst of destruction from holding unbounded memory.
constexpr size_t kMaxQueuedBlocks = 64;

struct DeleteBlock
{
    Object** objects;
    uint32_t count;
};

void FreeBlockMemory(Object** objects)
{
    FreeWithLabel(objects, kMemBaseObject);
}

void DeleteBlockObjects(const DeleteBlock& block)
{
    for (uint32_t index = 0; index < block.count; ++index)
        DeleteObjectMemory(block.objects[index]);
    FreeBlockMemory(block.objects);
}

class BatchDeleteWorker
{
public:
    void Start()
    {
        m_Thread.SetName("BatchDeleteObjects");
        m_Thread.SetPriority(kBelowNormalPriority);
        m_Running = m_Thread.Run(&BatchDeleteWorker::Entry, this);
    }

    void Stop()
    {
        if (!m_Running)
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // An empty block is the stop signal; blocks before it are still freed.
            m_Queue.push_back(DeleteBlock{nullptr, 0});
        }
        m_Wake.notify_all();
        m_Thread.WaitForExit(false);
        m_Running = false;
    }

    bool IsRunning() const { return m_Running; }

    void WaitForRoom()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Room.wait(lock, [this] { return m_Queue.size() < kMaxQueuedBlocks; });
    }

    void Push(const DeleteBlock& block)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back(block);
        }
        m_Wake.notify_one();
    }

private:
    static int32_t Entry(void* userData)
    {
        static_cast<BatchDeleteWorker*>(userData)->Run();
        return 0;
    }

    void Run()
    {
        for (;;)
        {
            DeleteBlock block;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Wake.wait(lock, [this] { return !m_Queue.empty(); });
                block = m_Queue.front();
                m_Queue.pop_front();
            }
            m_Room.notify_all();
            if (block.objects == nullptr)
                return;
            DeleteBlockObjects(block);
        }
    }

    Thread m_Thread;
    bool m_Running = false;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Room;
    std::deque<DeleteBlock> m_Queue;
};

BatchDeleteWorker& GetWorker()
{
    static BatchDeleteWorker worker;
    return worker;
}

void FreeBlock(const DeleteBlock& block)
{
    if (GetWorker().IsRunning())
        GetWorker().Push(block);
    else
        DeleteBlockObjects(block);
}

thread_local int t_HoldDepth = 0;
thread_local std::vector<DeleteBlock>* t_HeldBlocks = nullptr;
} // namespace

BatchDeleteHold::BatchDeleteHold()
{
    ++t_HoldDepth;
}

BatchDeleteHold::~BatchDeleteHold()
{
    if (--t_HoldDepth != 0 || t_HeldBlocks == nullptr)
        return;
    std::vector<DeleteBlock>* held = t_HeldBlocks;
    t_HeldBlocks = nullptr;
    for (const DeleteBlock& block : *held)
        FreeBlock(block);
    delete held;
}

BatchDelete::~BatchDelete()
{
    // Reserved and never committed: only the slots are returned.
    if (m_Objects != nullptr)
        FreeBlockMemory(m_Objects);
}

void BatchDelete::Reserve(uint32_t objectCount)
{
    if (m_Objects != nullptr)
        FreeBlockMemory(m_Objects);
    m_Capacity = objectCount < kMaxObjectsPerBatch ? objectCount : kMaxObjectsPerBatch;
    m_Count = 0;
    if (GetWorker().IsRunning())
        GetWorker().WaitForRoom();
    m_Objects = static_cast<Object**>(AllocateWithLabel(sizeof(Object*) * (m_Capacity == 0 ? 1 : m_Capacity),
                                                        alignof(Object*), kMemBaseObject, 0, "", __LINE__));
}

void BatchDelete::Commit()
{
    if (m_Objects == nullptr)
        return;
    {
        Mutex::AutoLock lock(GetObjectMutex());
        for (uint32_t index = 0; index < m_Count; ++index)
            Object::CleanupBeforeDelete(m_Objects[index]);
    }
    const DeleteBlock block{m_Objects, m_Count};
    m_Objects = nullptr;
    m_Count = 0;
    m_Capacity = 0;
    if (t_HoldDepth > 0)
    {
        if (t_HeldBlocks == nullptr)
            t_HeldBlocks = new std::vector<DeleteBlock>();
        t_HeldBlocks->push_back(block);
        return;
    }
    FreeBlock(block);
}

void StartBatchDeleteThread()
{
    if (!GetWorker().IsRunning())
        GetWorker().Start();
}

void StopBatchDeleteThread()
{
    GetWorker().Stop();
}

bool IsBatchDeleteThreadRunning()
{
    return GetWorker().IsRunning();
}
