#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <list>

class AdvertisingIdentifierRequest;

// Told once the identifier is known; reads it from the request.
class AdvertisingIdentifierListener
{
public:
    virtual void OnAdvertisingIdentifier(AdvertisingIdentifierRequest& request, bool trackingEnabled,
                                         const EngineString* detailText) = 0;

protected:
    ~AdvertisingIdentifierListener() = default;
};

// Delivers the device's advertising identifier and the user's tracking setting
// to whoever asks. One instance lives from runtime start-up to cleanup.
class AdvertisingIdentifierRequest
{
public:
    AdvertisingIdentifierRequest();

    // Queues the listener, refreshes the answer from the platform and, when the
    // answer is complete, calls every waiting listener once, in the order they
    // were added, and forgets them. Always true. A listener may add another
    // listener from its callback; that one is called by its own AddListener.
    bool AddListener(AdvertisingIdentifierListener* listener);

    EngineString GetAdvertisingIdentifier() const;
    bool IsTrackingEnabled() const;
    // Stores the platform's answer; the platform query calls it.
    void SetAnswer(const char* identifier, bool trackingEnabled);

private:
    using ListenerList =
        std::list<AdvertisingIdentifierListener*, LabelledAllocator<AdvertisingIdentifierListener*>>;

    EngineString m_AdvertisingIdentifier;
    bool m_TrackingEnabled;
    EngineString m_DetailText;
    ListenerList m_Listeners;
    mutable Mutex m_Mutex;
};

// Null before start-up and after cleanup.
AdvertisingIdentifierRequest* GetAdvertisingIdentifierRequest();

// The platform side: fills the request from the device's advertising service.
// True when the answer is complete, which on this platform it always is.
bool QueryAdvertisingIdentifier(AdvertisingIdentifierRequest& request);
