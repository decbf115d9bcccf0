#pragma once

#include "platform/brisol/Class.h"

namespace brisol
{

// The liveness walk: which objects of a class are reachable from the roots a
// caller names (its own roots and the class statics). The unused-asset
// collector uses it to learn which engine objects scripts still reference.
// Each reachable object whose class derives from the filter (every object for
// a null filter) is reported once per walk, in batches of at most the batch
// size; the last batch is reported by LivenessEnd.
using LivenessCallback = void (*)(Object** objects, int count, void* userData);

struct LivenessState;

// Null for a null callback or a batch size below 1.
LivenessState* LivenessBegin(const Class* filter, int batchSize, LivenessCallback callback, void* userData);
void LivenessFromRoot(Object* root, LivenessState* state);
void LivenessFromStatics(LivenessState* state);
// Walks from every object something outside the heap holds (a C++ local, a
// coroutine frame's owner, native code): those whose count exceeds the
// references found by tracing the tracked objects and the handle table. A
// handle is left out on purpose: every engine object's own script object has
// one, so counting it would keep every such object alive. Objects of classes
// without references are not tracked; `alsoConsider` names such objects the
// caller wants looked at too, each one something holds: on the thread that
// owns the biased counts the walk first frees what other threads let go of.
void LivenessFromOutsideHolders(LivenessState* state, Object* const* alsoConsider, size_t count);
void LivenessEnd(LivenessState* state);

} // namespace brisol
