/*
 * Serves file requests on one reader thread. Request queues a pointer under the mutex and signals
 * the semaphore; ReadLoop takes the whole queue as a batch, Process handles each entry, and
 * Complete publishes the state and wakes a waiter. The file cache and its use counter have no
 * lock, because only the reader touches them until the destructor has seen it exit. That is why
 * closing a cached file is itself a request.
 */
#include "Runtime/Files/AsyncReadManager.h"

#include "Runtime/Logging/LogAssert.h"

namespace
{
constexpr size_t kReservedRequests = 16;

AsyncReadManager* g_AsyncReadManager = nullptr;
} // namespace

AsyncReadManager::AsyncReadManager() : m_Pending(kMemDynamicArray)
{
    m_Pending.reserve(kReservedRequests);
    m_Thread.SetName("AsyncReadManager");
    if (!m_Thread.Run(&ThreadEntry, this))
        m_Stopping = true;
}

AsyncReadManager::~AsyncReadManager()
{
    {
        Mutex::AutoLock lock(m_Mutex);
        // Set under the same lock that fails the queue, so no request can slip in between and be
        // left waiting.
        m_Stopping = true;
        FailPending();
    }
    // Quit is raised before the semaphore, so the woken reader sees it and leaves its loop. A
    // batch it has already taken is finished first.
    m_Thread.SignalQuit();
    m_Submitted.Signal();
    m_Thread.WaitForExit(false);
    for (CachedFile& slot : m_Cache)
        CloseCachedSlot(slot);
}

void AsyncReadManager::Request(AsyncReadRequest& request)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Stopping)
        {
            request.state = kAsyncReadFailed;
            return;
        }
        // Set before the reader can see the request; set later, it could overwrite the reader's
        // final state with Queued.
        request.state = kAsyncReadQueued;
        m_Pending.push_back(&request);
    }
    m_Submitted.Signal();
}

void AsyncReadManager::WaitForRequest(AsyncReadRequest& request)
{
    if (request.GetState() != kAsyncReadQueued)
        return;
    m_Mutex.Lock();
    // Checked again under the lock: the request may have completed since the first check, and its
    // Complete would have seen no waiter and sent no signal, so waiting now would block forever.
    if (request.GetState() != kAsyncReadQueued)
    {
        m_Mutex.Unlock();
        return;
    }
    request.waiting = true;
    // Released before blocking, since Complete needs the mutex to send the wake-up.
    m_Mutex.Unlock();
    request.wakeup.WaitForSignal();
    // Taking the mutex also waits until the reader has let go of the request.
    Mutex::AutoLock lock(m_Mutex);
    request.waiting = false;
}

void AsyncReadManager::CloseCachedFile(const char* path)
{
    AsyncReadRequest request;
    request.path = path;
    request.kind = kAsyncReadKindCloseFile;
    Request(request);
    WaitForRequest(request);
}

void AsyncReadManager::Complete(AsyncReadRequest& request, AsyncReadState state)
{
    Mutex::AutoLock lock(m_Mutex);
    // Read before the state changes: a caller that polls may drop the request
    // as soon as it sees the request complete.
    const bool wake = request.waiting;
    request.state = state;
    if (wake)
        request.wakeup.Signal();
}

void AsyncReadManager::FailPending()
{
    // Complete locks the mutex that the caller already holds, so this relies on the same thread
    // being able to lock it again.
    for (AsyncReadRequest* request : m_Pending)
        Complete(*request, kAsyncReadFailed);
    m_Pending.clear();
}

int32_t AsyncReadManager::ThreadEntry(void* manager)
{
    static_cast<AsyncReadManager*>(manager)->ReadLoop();
    return 0;
}

void AsyncReadManager::ReadLoop()
{
    dynamic_array<AsyncReadRequest*> batch(kMemFile);
    batch.reserve(kReservedRequests);
    for (;;)
    {
        // One signal arrives per request but one wake-up takes the whole queue. After three quick
        // requests the first pass may take all three, and the other two find an empty batch and do
        // nothing.
        m_Submitted.WaitForSignal();
        if (m_Thread.IsQuitSignaled())
            break;
        {
            Mutex::AutoLock lock(m_Mutex);
            // Copied out so that the slow file work runs without the lock and other threads can go
            // on queueing.
            batch.assign(m_Pending.begin(), m_Pending.end());
            m_Pending.clear();
        }
        for (AsyncReadRequest* request : batch)
            Process(*request);
    }
}

void AsyncReadManager::Process(AsyncReadRequest& request)
{
    switch (request.kind)
    {
    case kAsyncReadKindCloseAllFiles:
        for (CachedFile& slot : m_Cache)
            CloseCachedSlot(slot);
        Complete(request, kAsyncReadDone);
        return;
    case kAsyncReadKindCloseFile:
        for (CachedFile& slot : m_Cache)
        {
            if (!slot.path.empty() && slot.path == request.path)
                CloseCachedSlot(slot);
        }
        Complete(request, kAsyncReadDone);
        return;
    case kAsyncReadKindRead:
    {
        FileAccessor* file = OpenCachedFile(request.path);
        uint64_t read = 0;
        // A short read is a failure: 60 bytes for a request of 100 completes as Failed, though the
        // buffer may have been partly filled.
        const bool complete = file != nullptr &&
                              file->ReadAt(request.offset, request.size, request.buffer, &read) &&
                              read == request.size;
        Complete(request, complete ? kAsyncReadDone : kAsyncReadFailed);
        return;
    }
    }
    // Reached only for a kind outside the enum; completing it keeps a waiter from blocking.
    Complete(request, kAsyncReadFailed);
}

FileAccessor* AsyncReadManager::OpenCachedFile(const std::string& path)
{
    ++m_UseCounter;
    for (CachedFile& slot : m_Cache)
    {
        if (!slot.path.empty() && slot.path == path)
        {
            slot.lastUse = m_UseCounter;
            return &slot.file;
        }
    }

    // Empty slots have lastUse 0 and real uses start at 1, so an empty slot is taken before any
    // file is evicted. With 7, 0, 5, 9 and 3 the second slot is chosen.
    CachedFile* oldest = &m_Cache[0];
    for (CachedFile& slot : m_Cache)
    {
        if (slot.lastUse < oldest->lastUse)
            oldest = &slot;
    }
    CloseCachedSlot(*oldest);
    if (!oldest->file.Open(path.c_str(), FileOpenMode::Read))
    {
        const std::string message = "Could not open file " + path + " for read";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
        CloseCachedSlot(*oldest);
        return nullptr;
    }
    oldest->lastUse = m_UseCounter;
    // Set only after a successful open, because a non-empty path is what marks a slot as holding
    // an open file.
    oldest->path = path;
    return &oldest->file;
}

void AsyncReadManager::CloseCachedSlot(CachedFile& slot)
{
    if (!slot.path.empty())
        slot.file.Close();
    slot.path.clear();
    slot.lastUse = 0;
}

void CreateAsyncReadManager()
{
    if (g_AsyncReadManager == nullptr)
        g_AsyncReadManager = new AsyncReadManager();
}

void DestroyAsyncReadManager()
{
    delete g_AsyncReadManager;
    g_AsyncReadManager = nullptr;
}

AsyncReadManager* GetAsyncReadManager()
{
    return g_AsyncReadManager;
}
