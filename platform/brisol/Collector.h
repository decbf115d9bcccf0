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
// Runs on the main thread, between frames or from GC.Collect, and only while
// no other thread is in script work (ScriptWorkGate.h), which waits for it
// meanwhile. Asked for while another thread is in script work, it is put off
// to the main thread's next safe point (CollectPutOffGarbage) and frees
// nothing now. Returns the number of objects found to be garbage and freed.
size_t CollectGarbage();
// The main thread's safe point, once a frame: runs a collection that was put
// off, if no other thread is in script work now.
size_t CollectPutOffGarbage();
bool IsCollectionPutOff();

} // namespace brisol
