#pragma once
// The add, remove and raise operations of a script class's static event
// whose handler takes no arguments: the handlers subscribed so far live
// combined in one class static of the event's delegate type.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"

namespace OrvexEngine
{
template <typename Handler>
void AddStaticEventHandler(brisol::ClassStatic<brisol::Ref<Handler>>& event, brisol::Ref<Handler> handler)
{
    event = brisol::Ref<Handler>(dynamic_cast<Handler*>(brisol::Delegate::Combine(*event, handler).Get()));
}

template <typename Handler>
void RemoveStaticEventHandler(brisol::ClassStatic<brisol::Ref<Handler>>& event, brisol::Ref<Handler> handler)
{
    event = brisol::Ref<Handler>(dynamic_cast<Handler*>(brisol::Delegate::Remove(*event, handler).Get()));
}

// Calls the subscribed handlers, if any.
template <typename Handler>
void RaiseStaticEvent(brisol::ClassStatic<brisol::Ref<Handler>>& event)
{
    if (!event->IsNull())
        (*event)->Invoke();
}
} // namespace OrvexEngine
