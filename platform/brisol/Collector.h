#pragma once

#include "platform/brisol/Class.h"

#include <cstddef>

namespace brisol
{

// Objects that hold references somewhere other than registered fields (a
// coroutine frame, a native table) trace them through their class's
// TraceElements and drop them here, so the collector can break a cycle that
// runs through them.
class ClearableReferences
{
public:
    virtual void ClearReferences() = 0;

protected:
    ~ClearableReferences() = default;
};

// The cycle collector. Reference counting frees everything except cycles; a
// collection finds objects that only other collectable objects reference:
// each tracked object's count minus the references found by tracing is what
// holds it from outside (locals, statics, handles, native code, coroutine
// frames). Objects with outside holders are roots; what no root reaches is
// garbage. Garbage with a pending finalizer is kept (with everything it
// reaches) until its finalizer has run; the rest has its references dropped,
// which frees it.
//
// Runs at a safe point: on the main thread between frames or from GC.Collect,
// while no other thread changes references of script objects.
// Returns the number of objects found to be garbage and freed.
size_t CollectGarbage();

} // namespace brisol
