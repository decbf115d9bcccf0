#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <atomic>
#include <cstdint>
#include <string>

enum AsyncReadState : int32_t
{
    kAsyncReadDone = 0,
    kAsyncReadQueued = 1,
    kAsyncReadFailed = 2,
    kAsyncReadNotSubmitted = 3,
};

enum AsyncReadKind : int32_t
{
    kAsyncReadKindRead = 0,
    // Closes the cached file of the request's path, before it is rewritten or deleted.
    kAsyncReadKindCloseFile = 1,
    kAsyncReadKindCloseAllFiles = 2,
};

// One read of `size` bytes at `offset` of the file at `path` into `buffer`.
// The caller owns the request and keeps it alive, unchanged, from Request until
// the state is Done or Failed. A request may be submitted again once complete.
struct AsyncReadRequest
{
    AsyncReadRequest() = default;
    AsyncReadRequest(const AsyncReadRequest&) = delete;
    AsyncReadRequest& operator=(const AsyncReadRequest&) = delete;

    AsyncReadState GetState() const { return state.load(); }
    bool IsComplete() const
    {
        const AsyncReadState now = GetState();
        return now == kAsyncReadDone || now == kAsyncReadFailed;
    }

    std::string path;
    void* buffer = nullptr;
    uint64_t size = 0;
    uint64_t offset = 0;
    // Changed only under the manager's mutex; callers may poll it.
    std::atomic<AsyncReadState> state{kAsyncReadNotSubmitted};
    AsyncReadKind kind = kAsyncReadKindRead;
    // A thread is blocked in WaitForRequest on this request.
    bool waiting = false;
    Semaphore wakeup;
};

// Reads resource data on one dedicated thread ("AsyncReadManager"), so the main
// and loading threads can queue a read and wait for it later. Requests are
// served in the order submitted. The last five files read stay open, so
// consecutive reads of one file do not reopen it.
//
// Requests still pending when the manager is destroyed complete as failed, so
// no waiter blocks forever; so do requests submitted while it shuts down.
class AsyncReadManager
{
public:
    static constexpr int kCachedFileCount = 5;

    AsyncReadManager();
    ~AsyncReadManager();
    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    void Request(AsyncReadRequest& request);
    // Returns once the request is Done or Failed (at once when it already is).
    // A request that was never submitted returns at once too.
    void WaitForRequest(AsyncReadRequest& request);
    // Closes the cached file of `path`, if any, and returns when it is closed.
    void CloseCachedFile(const char* path);

private:
    struct CachedFile
    {
        FileAccessor file;
        std::string path;
        uint64_t lastUse = 0;
    };

    static int32_t ThreadEntry(void* manager);
    void ReadLoop();
    void Process(AsyncReadRequest& request);
    // The open file of `path` from the cache, opening it in the least recently
    // used slot when it is not there; null when it cannot be opened.
    FileAccessor* OpenCachedFile(const std::string& path);
    void CloseCachedSlot(CachedFile& slot);
    void Complete(AsyncReadRequest& request, AsyncReadState state);
    // Fails every pending request. Called with m_Mutex held.
    void FailPending();

    dynamic_array<AsyncReadRequest*> m_Pending;
    Mutex m_Mutex;
    Thread m_Thread;
    Semaphore m_Submitted;
    CachedFile m_Cache[kCachedFileCount];
    uint64_t m_UseCounter = 0;
    // Set when the reader thread is gone or going (or never started): requests then fail at once.
    bool m_Stopping = false;
};

// The process-wide manager, created during engine start-up and destroyed at shutdown.
void CreateAsyncReadManager();
void DestroyAsyncReadManager();
AsyncReadManager* GetAsyncReadManager();
