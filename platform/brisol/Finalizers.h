#pragma once

#include "platform/brisol/Class.h"

#include <cstddef>

namespace brisol
{

// Finalizers run on the main thread, from a queue drained once per frame;
// there is no finalizer thread. An object is finalizable once registered: its
// class (or a parent) has a method "Finalize" without parameters (every object
// of such a class is registered when allocated), and the registration holds a
// reference to it. When that reference is the only one
// left (or the collector finds the object in unreachable garbage) the object
// is queued; RunPendingFinalizers calls Finalize and lets the reference go.

// False when the class has no Finalize method; registering twice is harmless.
bool RegisterForFinalize(Object* object);
// GC.SuppressFinalize: the object will not be finalized (unless registered again).
void SuppressFinalize(Object* object);
bool IsRegisteredForFinalize(const Object* object);

// Queues the finalizable objects nothing else references, then runs every
// queued finalizer in queue order. An exception a finalizer raises is logged
// and the next one runs. Only the main thread runs finalizers; elsewhere this
// does nothing. Returns the number of finalizers run.
size_t RunPendingFinalizers();
size_t GetPendingFinalizerCount();

// For the collector: visit every registered object (the registry's references
// are not outside holders), and queue those of the given unreachable objects
// that are registered, answering which were queued.
void TraceFinalizationRegistry(Tracer& tracer);
bool QueueIfRegistered(Object* object);

} // namespace brisol
