#pragma once

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"

#include "Runtime/Threads/Mutex.h"

#include <utility>

namespace brisol
{

// A static event of a script class: a multicast delegate of class D in a
// class static (reset with the other statics, a root of the collector).
// Adding and removing may happen on any attached thread; a raise calls the
// handlers subscribed when it started, in subscription order.
template <typename D>
class StaticEvent
{
public:
    void Add(const Ref<D>& handler)
    {
        Mutex::AutoLock lock(m_Mutex);
        Store(Delegate::Combine(m_Handlers.Get(), handler));
    }
    void Remove(const Ref<D>& handler)
    {
        Mutex::AutoLock lock(m_Mutex);
        Store(Delegate::Remove(m_Handlers.Get(), handler));
    }
    Ref<D> GetHandlers()
    {
        Mutex::AutoLock lock(m_Mutex);
        return m_Handlers.Get();
    }
    bool HasHandlers() { return !GetHandlers().IsNull(); }

    // Raises what a handler raises; the handlers after it are not called.
    template <typename... Arguments>
    void Invoke(Arguments&&... arguments)
    {
        Ref<D> handlers = GetHandlers();
        if (!handlers.IsNull())
            handlers->Invoke(std::forward<Arguments>(arguments)...);
    }

private:
    void Store(Ref<Delegate> handlers) { m_Handlers = Ref<D>(static_cast<D*>(handlers.Get())); }

    Mutex m_Mutex;
    ClassStatic<Ref<D>> m_Handlers;
};

} // namespace brisol
