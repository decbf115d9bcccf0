#pragma once

// The reusable managed float array through which the script filters get
// their samples: sized to the kit's DSP block and its widest channel count,
// so the usual block allocates nothing. Its mutex is held for a whole read
// callback and by Refresh, so no callback uses the array while it is
// replaced.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Threads/Mutex.h"

#include <cstddef>

namespace audiokit
{
class System;
}

class ScriptBufferManager
{
public:
    explicit ScriptBufferManager(audiokit::System& system);

    // Makes the array anew from the kit's current block length and channel
    // counts; the previous array is let go.
    void Refresh();
    // The cached array when it has n elements, else a new one of n.
    ScriptingObjectRef GetDSPArray(size_t n);
    size_t GetDSPArrayLength() const { return m_DSPArrayLength; }
    Mutex& GetMutex() { return m_DSPMutex; }

private:
    audiokit::System& m_System;
    ScriptingObjectRef m_DSPArray;
    size_t m_DSPArrayLength = 0;
    Mutex m_DSPMutex;
};
