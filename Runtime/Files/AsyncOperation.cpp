/*
 * Runs or cancels the single completion callback of an operation. The owner is looked up by
 * instance id through an installable function at the moment of completion, so no pointer to it is
 * kept in between.
 */
#include "Runtime/Files/AsyncOperation.h"

#include <atomic>

namespace
{
std::atomic<AsyncOperationOwnerLookup> g_OwnerLookup{nullptr};

Object* FindOwner(int32_t instanceID)
{
    const AsyncOperationOwnerLookup lookup = g_OwnerLookup.load();
    return instanceID == 0 || lookup == nullptr ? nullptr : lookup(instanceID);
}
} // namespace

void SetAsyncOperationOwnerLookup(AsyncOperationOwnerLookup lookup)
{
    g_OwnerLookup.store(lookup);
}

void AsyncOperation::SetCoroutineCallback(CompletionCallback completion, int32_t ownerInstanceID,
                                          void* userData, CleanupCallback cleanup)
{
    m_CompletionCallback = completion;
    m_CallbackOwner = ownerInstanceID;
    m_CallbackUserData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    const CompletionCallback completion = m_CompletionCallback;
    if (completion == nullptr)
        return;
    // Everything is copied to locals first: the completion callback may store a new callback in
    // the slot or release the last reference to this operation, so no member is read after it
    // runs.
    const CleanupCallback cleanup = m_CleanupCallback;
    void* const userData = m_CallbackUserData;
    const int32_t owner = m_CallbackOwner;
    m_CompletionCallback = nullptr;

    if (Object* object = FindOwner(owner))
        completion(object, userData);
    // Runs even when the owner is gone, so the user data still gets its cleanup.
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCoroutineCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    // Emptied before the cleanup, so a cleanup that cancels again returns at the check above.
    m_CompletionCallback = nullptr;
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_CallbackUserData);
}
