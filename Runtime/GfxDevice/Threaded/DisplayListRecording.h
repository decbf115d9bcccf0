#pragma once

#include "Runtime/GfxDevice/Threaded/DisplayListPatch.h"
#include "Runtime/Jobs/BlockingRingStream.h"

class ThreadedDisplayList;

// What the client gathers while it records a display list: the commands in a
// buffer that grows as they come, the places property values go, and the
// stencil reference last set. One per client: recordings do not nest.
class DisplayListRecording
{
public:
    DisplayListRecording();

    BlockingRingStream& GetStream() { return m_Stream; }
    // Where the next command byte goes.
    size_t GetPosition() const { return m_Stream.GetWritePosition(); }
    // Builders of property values add a patch per value they wrote.
    DisplayListPatches& GetPatches() { return m_Patches; }
    void SetStencilRef(int stencilRef) { m_StencilRef = stencilRef; }
    // A list called inside the recording, with the reference the call took:
    // the list recorded keeps it for as long as it lives.
    void AddCalledList(ThreadedDisplayList* list) { m_CalledLists.push_back(list); }

    // A list of everything recorded, then starts over empty.
    ThreadedDisplayList* TakeList();

private:
    BlockingRingStream m_Stream;
    DisplayListPatches m_Patches;
    dynamic_array<ThreadedDisplayList*> m_CalledLists;
    int m_StencilRef = 0;
};
