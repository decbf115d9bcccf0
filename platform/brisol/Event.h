#pragma once

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"

#include "Runtime/Threads/Mutex.h"

#include <utility>

namespace brisol
{

namespace detail
{
// Guards the handler lists of every instance event: an event is one
// reference wide, with no room for a lock of its own. It is held only to
// read or replace a list, never while handlers run.
Mutex& InstanceEventMutex();
} // namespace detail

// An event of a script object: a field holding the multicast delegate of its
// handlers, registered like any field (`c.Field("Clicked", &Button::Clicked)`)
// and traced by the collector. Handlers may be added and removed on any
// attached thread while others raise the event; a raise calls the handlers
// subscribed when it started, in subscription order, and raises what a
// handler raises (the handlers after it are not called).
template <typename D>
class Event
{
public:
    using EventDelegate = D;

    void Add(const Ref<D>& handler)
    {
        Mutex::AutoLock lock(detail::InstanceEventMutex());
        Store(Delegate::Combine(m_Handlers, handler));
    }
    void Remove(const Ref<D>& handler)
    {
        Mutex::AutoLock lock(detail::InstanceEventMutex());
        Store(Delegate::Remove(m_Handlers, handler));
    }
    Ref<D> GetHandlers() const
    {
        Mutex::AutoLock lock(detail::InstanceEventMutex());
        return m_Handlers;
    }
    bool HasHandlers() const { return !GetHandlers().IsNull(); }

    template <typename... Arguments>
    void Invoke(Arguments&&... arguments)
    {
        Ref<D> handlers = GetHandlers();
        if (!handlers.IsNull())
            handlers->Invoke(std::forward<Arguments>(arguments)...);
    }

private:
    void Store(Ref<Delegate> handlers) { m_Handlers = Ref<D>(static_cast<D*>(handlers.Get())); }

    // The only member: the collector reads and clears it as a reference field.
    Ref<D> m_Handlers;
};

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
