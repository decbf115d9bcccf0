#pragma once

#include <cstdint>

// Streams of commands written elsewhere that the render thread reads in the
// main stream's place: their writer names each with an id, marks it pending
// and learns here when the render thread has read it to its end. The lists
// are the process's, shared by every worker.

void AddPendingGfxStream(uint32_t id);
// True for an id still waiting for the render thread.
bool IsGfxStreamPending(uint32_t id);
// True once, for an id the render thread has finished: the id is forgotten.
bool TakeFinishedGfxStream(uint32_t id);
// Moves the first pending match to the finished ids; an id not pending is
// left alone.
void FinishPendingGfxStream(uint32_t id);
