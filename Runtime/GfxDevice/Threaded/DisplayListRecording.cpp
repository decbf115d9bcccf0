/*
 * Starts a growable stream and, when a recording ends, builds a ThreadedDisplayList from
 * everything gathered.
 */
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"

#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

namespace
{
constexpr size_t kInitialRecordingSize = 4096;
}

DisplayListRecording::DisplayListRecording()
{
    m_Stream.Create(kRingStreamGrowable, kInitialRecordingSize);
}

ThreadedDisplayList* DisplayListRecording::TakeList()
{
    ThreadedDisplayList* list = ThreadedDisplayList::Create(m_Stream.GetBuffer(), m_Stream.GetDataSize(),
                                                            m_Patches, m_CalledLists, m_StencilRef);
    // The list must be created first, since it takes its arguments from the members reset here.
    m_Stream.ResetWritePosition();
    m_Patches.Clear();
    m_CalledLists.clear();
    m_StencilRef = 0;
    return list;
}
