#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// Objects destroyed together are cleaned up on the calling thread (they leave
// the instance-id map there) and then handed to the "BatchDeleteObjects"
// worker, which runs their destructors and frees their memory off the main
// thread. Without a running worker the commit frees them itself.
class BatchDelete
{
public:
    static constexpr uint32_t kMaxObjectsPerBatch = 256;

    BatchDelete() = default;
    ~BatchDelete();
    BatchDelete(const BatchDelete&) = delete;
    BatchDelete& operator=(const BatchDelete&) = delete;

    // Takes slots for min(count, 256) objects.
    void Reserve(uint32_t objectCount);
    // Under the object mutex, cleans up every object in order, then hands the
    // block to the worker as one record of the reserved size (unused slots
    // null), waiting while the worker's stream is full. Leaves the batch
    // empty; it may be reserved again.
    void Commit();

    bool IsFull() const { return m_Count == m_Capacity; }
    // Null is allowed: the slot is skipped.
    void Add(Object* object) { m_Objects[m_Count++] = object; }
    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }

private:
    Object** m_Objects = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};

// While a destruction runs, a handler it calls may destroy more objects, some of
// which the outer destruction still holds (a child leaving a parent that a
// handler destroys, taking the child along). Blocks committed while a hold is
// alive on the calling thread are cleaned up as usual but freed only when its
// outermost hold ends, so no destruction frame is left with freed objects.
class BatchDeleteHold
{
public:
    BatchDeleteHold();
    ~BatchDeleteHold();
    BatchDeleteHold(const BatchDeleteHold&) = delete;
    BatchDeleteHold& operator=(const BatchDeleteHold&) = delete;
};

// Destroys the objects of the ids (ids without a live object are skipped) in
// batches of at most 256: unregistered here, destructed and freed by the
// worker. The objects' ids stay with their files, so a later use reloads them.
void DeleteObjectsInBatches(const int32_t* instanceIDs, size_t count);

// Called on the worker thread with the pointer count of every record it reads.
using BatchDeleteRecordListener = void (*)(uint32_t pointerCount);
void SetBatchDeleteRecordListener(BatchDeleteRecordListener listener);

void StartBatchDeleteThread();
// Lets the worker finish every block handed to it, then ends it.
void StopBatchDeleteThread();
bool IsBatchDeleteThreadRunning();
