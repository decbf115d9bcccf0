#include "Runtime/BaseClasses/BatchDelete.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/Threads/Thread.h"

#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Threads/Mutex.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// The worker's stream (single producer, single consumer). Records: a count
// word (padded to a pointer's alignment), then that many object pointers,
// null allowed. A count of 0 ends the worker.
constexpr size_t kDeleteStreamSize = 0x80000;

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
}

std::atomic<BatchDeleteRecordListener> g_RecordListener{nullptr};

class BatchDeleteWorker
{
public:
    void Start()
    {
        if (!m_Stream.Create(kRingStreamThreaded, kDeleteStreamSize))
            return;
        m_Thread.SetName("BatchDeleteObjects");
        m_Thread.SetPriority(kBelowNormalPriority);
        m_Running = m_Thread.Run(&BatchDeleteWorker::Entry, this);
        if (!m_Running)
            m_Stream.Destroy();
    }

    void Stop()
    {
        if (!m_Running)
            return;
        // Records before the end mark are still freed.
        WriteRecord(DeleteBlock{nullptr, 0});
        m_Thread.WaitForExit(false);
        m_Stream.Destroy();
        m_Running = false;
    }

    bool IsRunning() const { return m_Running; }

    // Waits while the ring is full. The record is written whole, after its
    // objects were cleaned up, so a destruction that starts another while
    // its batch is being filled never publishes a half-filled record.
    void WriteRecord(const DeleteBlock& block)
    {
        Mutex::AutoLock lock(m_WriteMutex);
        uint8_t* buffer = static_cast<uint8_t*>(m_Stream.GetBuffer());
        size_t position = m_Stream.GetWritePosition();
        size_t end = position + kCountSize;
        if (!m_Stream.GetWriteSpace(position, end))
            return;
        std::memcpy(buffer + position, &block.count, sizeof(block.count));
        if (block.count != 0)
        {
            position = m_Stream.GetWritePosition();
            end = position + sizeof(Object*) * block.count;
            if (!m_Stream.GetWriteSpace(position, end))
                return;
            std::memcpy(buffer + position, block.objects, sizeof(Object*) * block.count);
        }
        m_Stream.SubmitWrite();
    }

private:
    static constexpr size_t kCountSize = alignof(Object*);

    static int32_t Entry(void* userData)
    {
        static_cast<BatchDeleteWorker*>(userData)->Run();
        return 0;
    }

    void Run()
    {
        Object* objects[BatchDelete::kMaxObjectsPerBatch];
        for (;;)
        {
            const uint8_t* buffer = static_cast<const uint8_t*>(m_Stream.GetBuffer());
            size_t position = m_Stream.GetReadPosition();
            size_t end = position + kCountSize;
            if (!m_Stream.GetReadSpace(position, end))
                return;
            uint32_t count = 0;
            std::memcpy(&count, buffer + position, sizeof(count));
            if (count == 0)
            {
                m_Stream.ReleaseReadData();
                return;
            }
            position = m_Stream.GetReadPosition();
            end = position + sizeof(Object*) * count;
            if (!m_Stream.GetReadSpace(position, end))
                return;
            std::memcpy(objects, buffer + position, sizeof(Object*) * count);
            if (BatchDeleteRecordListener listener = g_RecordListener.load(std::memory_order_acquire))
                listener(count);
            DeleteBlockObjects(DeleteBlock{objects, count});
            m_Stream.ReleaseReadData();
        }
    }

    Thread m_Thread;
    bool m_Running = false;
    Mutex m_WriteMutex;
    BlockingRingStream m_Stream;
};

BatchDeleteWorker& GetWorker()
{
    // Never destroyed: a process may end without stopping the worker, whose
    // thread is then still waiting on the stream while statics are torn down.
    static BatchDeleteWorker* worker = new BatchDeleteWorker();
    return *worker;
}

// Hands a cleaned-up block to the worker, or frees its objects here when
// there is none; the block's slots are returned either way.
void FreeBlock(const DeleteBlock& block)
{
    // An empty record would read as the end mark.
    if (block.count != 0 && GetWorker().IsRunning())
        GetWorker().WriteRecord(block);
    else
        DeleteBlockObjects(block);
    FreeBlockMemory(block.objects);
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
    // The worker reads a record of the reserved size: unused slots are null.
    for (uint32_t index = m_Count; index < m_Capacity; ++index)
        m_Objects[index] = nullptr;
    const DeleteBlock block{m_Objects, m_Capacity};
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

void DeleteObjectsInBatches(const int32_t* instanceIDs, size_t count)
{
    BatchDelete batch;
    for (size_t start = 0; start < count; start += BatchDelete::kMaxObjectsPerBatch)
    {
        const size_t remaining = count - start;
        batch.Reserve(static_cast<uint32_t>(std::min<size_t>(remaining, BatchDelete::kMaxObjectsPerBatch)));
        while (!batch.IsFull())
            batch.Add(FindLiveObject(instanceIDs[start + batch.GetCount()]));
        batch.Commit();
    }
}

void SetBatchDeleteRecordListener(BatchDeleteRecordListener listener)
{
    g_RecordListener.store(listener, std::memory_order_release);
}
