#include "Classes/Orvex/WWWConnection.h"

#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include "Classes/Orvex/WWWConnectionClasses.h"

namespace
{
WebRequestCallbacks g_Callbacks{};
}

void SetWebRequestCallbacks(const WebRequestCallbacks& callbacks)
{
    g_Callbacks = callbacks;
}

OrvexWWWConnectionDelegate* CreateWebConnection(void* record, const char* method,
                                                const net::HeaderFields* headers, const char* url)
{
    const std::shared_ptr<OrvexWWWConnectionDelegate> delegate =
        ResolveConnectionDelegateClass()(url != nullptr ? url : "", record, g_Callbacks);
    delegate->SetRequest(method, headers);
    delegate->callerReference = delegate;
    return delegate.get();
}

void StartWebConnection(OrvexWWWConnectionDelegate* delegate, const void* body, uint32_t length, int blocking)
{
    delegate->Start(body, length, blocking == 1);
}

bool IsWebConnectionDone(OrvexWWWConnectionDelegate* delegate)
{
    return delegate->IsDone();
}

void WaitForWebConnection(OrvexWWWConnectionDelegate* delegate)
{
    delegate->Wait();
}

void AbortWebConnection(OrvexWWWConnectionDelegate* delegate)
{
    delegate->Abort();
}

void DestroyWebConnection(OrvexWWWConnectionDelegate* delegate)
{
    delegate->Cleanup();
    // The worker may hold references of its own until its connection ends.
    const std::shared_ptr<OrvexWWWConnectionDelegate> released = std::move(delegate->callerReference);
}
