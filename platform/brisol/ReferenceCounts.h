#pragma once

// Biased reference counting (Choi, Shull and Torrellas, "Biased Reference
// Counting", PACT 2018). Nearly every reference to a script object is taken
// and dropped on the main thread, where an atomic add costs more than the
// rest of a typical call. So one thread, the owner, keeps a plain count in
// each object it made, and every other thread counts in the object's atomic
// shared word (Object.h). The two together are the object's count.
//
// The owner's count reaching zero merges the two; the object is freed when
// the shared count is zero as well, and otherwise from then on is counted in
// the shared word alone. A release on another thread that takes the shared
// count below zero (the reference it drops was counted by the owner), or to
// zero while the owner has counted none (it handed a fresh object over
// uncounted), hands the object to the owner, which merges it at its next
// safe point: the object is not freed before then, however soon its last
// reference goes. The owner dropping a shared reference while it has counted
// none merges at once.
//
// Only the process's main thread owns biased counts, and only once the
// runtime is started there: a thread that ended would leave counts nobody
// merges. Objects made on any other thread are counted atomically only.

#include <cstddef>

namespace brisol
{

// Makes the calling thread the owner of biased counts if it is the process's
// main thread; objects it makes from then on are biased. True when the
// caller owns them (now or already). The owner never changes.
bool OwnBiasedReferenceCounts();
bool OwnsBiasedReferenceCounts();

// The owner's safe point: merges every object other threads handed it,
// freeing those whose last reference went. Does nothing on another thread.
// Returns the number of objects merged.
size_t MergeQueuedReferenceCounts();
// Objects waiting for the owner's merge.
size_t GetQueuedReferenceCountMerges();

} // namespace brisol
