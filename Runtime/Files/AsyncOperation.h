#pragma once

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
class AsyncOperation
{
public:
    using CompletionCallback = void (*)(Object* owner, void* userData);
    using CleanupCallback = void (*)(void* userData);

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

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
    CompletionCallback m_CompletionCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_CallbackUserData = nullptr;
    int32_t m_CallbackOwner = 0;
};
