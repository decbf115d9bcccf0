/*
 * Queues listeners and answers them from the platform's advertising settings. AddListener stores
 * the listener, has the query fill in the answer through SetAnswer, then empties the queue and
 * calls everyone in it; one mutex guards both the queue and the answer.
 */
#include "Runtime/Files/AdvertisingIdentifierRequest.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/Modules/RuntimeStatic.h"

namespace
{
RuntimeStatic<AdvertisingIdentifierRequest> g_Request(kMemManager, 16, nullptr, nullptr,
                                                      kRuntimeStaticConstructAtInitialization, 0);
} // namespace

AdvertisingIdentifierRequest::AdvertisingIdentifierRequest()
    : m_TrackingEnabled(false), m_Listeners(LabelledAllocator<AdvertisingIdentifierListener*>(kMemDefault))
{
}

bool AdvertisingIdentifierRequest::AddListener(AdvertisingIdentifierListener* listener)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Listeners.push_back(listener);
    }
    // The queue lock has been dropped by now, so the platform is queried without it; SetAnswer
    // takes the mutex itself.
    if (!QueryAdvertisingIdentifier(*this))
        return true;

    Mutex::AutoLock lock(m_Mutex);
    // Taken out of the member list before the calls, so a listener that adds
    // another one cannot change the list being walked.
    ListenerList waiting(m_Listeners.get_allocator());
    // Lists may be swapped only when their allocators are equal or propagate, hence the allocator
    // passed to the local list.
    waiting.swap(m_Listeners);
    for (AdvertisingIdentifierListener* waitingListener : waiting)
    {
        // A null listener is accepted and skipped, so adding one still refreshes the answer.
        if (waitingListener != nullptr)
            waitingListener->OnAdvertisingIdentifier(*this, m_TrackingEnabled, &m_DetailText);
    }
    return true;
}

EngineString AdvertisingIdentifierRequest::GetAdvertisingIdentifier() const
{
    Mutex::AutoLock lock(m_Mutex);
    // Returns a copy made under the lock, so a later SetAnswer cannot change it in the caller's
    // hands.
    return m_AdvertisingIdentifier;
}

bool AdvertisingIdentifierRequest::IsTrackingEnabled() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_TrackingEnabled;
}

void AdvertisingIdentifierRequest::SetAnswer(const char* identifier, bool trackingEnabled)
{
    Mutex::AutoLock lock(m_Mutex);
    m_AdvertisingIdentifier = identifier != nullptr ? identifier : "";
    m_TrackingEnabled = trackingEnabled;
}

AdvertisingIdentifierRequest* GetAdvertisingIdentifierRequest()
{
    return g_Request.Get();
}

bool QueryAdvertisingIdentifier(AdvertisingIdentifierRequest& request)
{
    request.SetAnswer(GetAdvertisingIdentifier(), IsAdvertisingTrackingEnabled());
    return true;
}
