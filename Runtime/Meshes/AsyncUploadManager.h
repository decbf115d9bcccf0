#pragma once

#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Meshes/UploadRingBuffer.h"
#include "Runtime/Textures/StreamedTextureUpload.h"
#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/AtomicNodePool.h"

#include <atomic>
#include <cstdint>
#include <memory>

class AtomicQueue;
class GfxDevice;

// One streamed upload from queueing until its bytes reached the device (or
// its read failed). Records are pooled and never freed while the manager
// lives, so a handle's request pointer always stays readable.
struct AsyncUploadRequest : AtomicNode
{
    StreamedTextureUpload upload;
    // Starts at 1; advanced each time the request finishes.
    std::atomic<uint32_t> generation{1};
    // Its texture went away: read or not, nothing goes to the device.
    std::atomic<bool> cancelled{false};
    uint64_t reservedSize = 0;
    uint8_t* data = nullptr;
};

// Reads the pixels of streamed textures through the asynchronous read manager
// into one ring buffer (at most kReadSlots reads in flight, issued in queue
// order) and uploads them on the main thread within a time slice per frame.
// The ring exists only while requests are outstanding. Queue may run on any
// thread; everything else runs on the main thread.
class AsyncUploadManager : public StreamedTextureUploader
{
public:
    static constexpr int kReadSlots = 32;
    // What Wait runs with until the player's first update names its own.
    static constexpr int kDefaultBufferMB = 4;
    // The most ring the buffer setting alone may ask for.
    static constexpr int kMaxBufferMB = 512;
    static constexpr float kWaitSliceMs = 2.0f;

    AsyncUploadManager();
    ~AsyncUploadManager() override;
    AsyncUploadManager(const AsyncUploadManager&) = delete;
    AsyncUploadManager& operator=(const AsyncUploadManager&) = delete;

    // StreamedTextureUploader
    StreamedUploadHandle Queue(const StreamedTextureUpload& upload) override;
    bool IsDone(StreamedUploadHandle handle) const override;
    // Updates with a 2 ms slice and the last buffer size given until done.
    void Wait(StreamedUploadHandle handle) override;
    void Cancel(StreamedUploadHandle handle) override;

    // One frame's step: collects finished reads, uploads what is ready while
    // the slice lasts (checked before each upload after the first), sizes the
    // ring, then issues the reads that fit.
    void Update(GfxDevice& device, float timeSliceMs, int bufferMB);

    int32_t GetScheduledCount() const { return m_Scheduled; }
    int32_t GetCompletedCount() const { return m_Completed; }
    uint64_t GetRingSize() const { return m_RingSize; }
    uint64_t GetLargestRingSize() const { return m_LargestRingSize; }
    bool HasRing() const { return m_Ring != nullptr; }

private:
    struct ReadSlot
    {
        AsyncReadRequest read;
        AsyncUploadRequest* request = nullptr;
    };

    void ProcessReadSlots();
    void IssueReads();
    // False when the request must wait (no ring space or slot).
    bool Issue(AsyncUploadRequest& request);
    void ResizeRing(int bufferMB);
    // Counts the request finished, frees its ring space and returns it.
    void Finish(AsyncUploadRequest& request);
    void FailRead(AsyncUploadRequest& request);
    AsyncUploadRequest* TakePending();

    AtomicNodePool m_RequestPool;
    AtomicNodePool m_PendingNodes;
    AtomicNodePool m_UploadNodes;
    AtomicQueue* m_Pending = nullptr;
    AtomicQueue* m_Uploads = nullptr;
    std::atomic<int32_t> m_Queued{0};
    int32_t m_Scheduled = 0;
    int32_t m_Completed = 0;
    int m_ReadCursor = 0;
    int m_IssueCursor = 0;
    AsyncUploadRequest* m_Held = nullptr;
    ReadSlot m_Slots[kReadSlots];
    std::unique_ptr<UploadRingBuffer> m_Ring;
    uint64_t m_RingSize = 0;
    uint64_t m_LargestRequest = 0;
    uint64_t m_LargestRingSize = 0;
    int m_LastBufferMB = kDefaultBufferMB;
};

// Created and installed as the textures' streamed uploader by the meshes
// library's start-up; null before and after.
void CreateAsyncUploadManager();
void DestroyAsyncUploadManager();
AsyncUploadManager* GetAsyncUploadManager();
