#pragma once

#include "platform/brisol/Class.h"

#include <cstddef>
#include <cstdint>

namespace brisol
{

// Strong, pinned handles: a table entry that holds one reference to its
// target, so native code can keep a script object alive. Objects never move,
// so every handle is pinned. 0 is no handle.
using GCHandle = uint32_t;
constexpr GCHandle kNoGCHandle = 0;

// Null targets get no handle.
GCHandle GCHandleNew(Object* target);
// The target, counted while the table is locked: a thread that frees the
// handle at the same moment then drops only the handle's own reference, never
// the caller's. Null for no handle or one already freed.
Ref<Object> GCHandleGetTarget(GCHandle handle);
// Freeing no handle, or one already freed, does nothing.
void GCHandleFree(GCHandle handle);
size_t GCHandleCount();
// Every handle's target. The collector needs no such pass (a handle holds a
// counted reference, so its target always has an outside holder), and the
// liveness walk leaves handles out: every engine object's own script object
// is held by one, so counting them would keep every such object alive.
void TraceGCHandleTargets(Tracer& tracer);

} // namespace brisol
