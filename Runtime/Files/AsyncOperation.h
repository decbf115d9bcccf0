#pragma once

#include <atomic>
#include <cstdint>

// The engine object type of the object model.
class Object;

// Finds the live engine object with an instance id; null for 0 or when no
// object exists. The object model installs it; until then no owner is ever
// found.
using AsyncOperationOwnerLookup = Object* (*)(int32_t instanceID);
void SetAsyncOperationOwnerLookup(AsyncOperationOwnerLookup lookup);

// An operation that finishes later (a load, a web request), with one slot for a
// completion callback: a coroutine that yields the operation stores a callback
// that resumes it; the owner of the operation invokes the slot when it finishes
// or cancels it when the operation is abandoned. Subclasses release their own
// resources in their destructors.
//
// Shared by whoever holds it (its creator, the queue that runs it, a script
// object): each holder owns one reference, and the last Release deletes it.
class AsyncOperation
{
public:
    using CompletionCallback = void (*)(Object* owner, void* userData);
    using CleanupCallback = void (*)(void* userData);

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // The creator holds the first reference.
    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release()
    {
        if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    virtual int32_t GetPriority() const { return 0; }
    virtual void SetPriority(int32_t) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // The owner is kept by instance id (0 for none), so the callback is skipped
    // when the owner is destroyed before the operation completes.
    void SetCoroutineCallback(CompletionCallback completion, int32_t ownerInstanceID, void* userData,
                              CleanupCallback cleanup);
    // Runs the completion callback when its owner still exists, then the
    // cleanup; the slot is emptied first, so each runs at most once even when a
    // callback invokes or cancels the operation again.
    void InvokeCoroutine();
    // Runs only the cleanup and empties the slot.
    void CancelCoroutineCallback();

    bool HasCoroutineCallback() const { return m_CompletionCallback != nullptr; }

private:
    std::atomic<int32_t> m_ReferenceCount{1};
    CompletionCallback m_CompletionCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_CallbackUserData = nullptr;
    int32_t m_CallbackOwner = 0;
};
