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
void LivenessEnd(LivenessState* state);

} // namespace brisol
