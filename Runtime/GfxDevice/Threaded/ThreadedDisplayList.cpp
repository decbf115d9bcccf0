/*
 * Keeps a recorded command list alive and hands it to the threaded client for playback. Create and
 * Destroy manage references, and the destructor drops those held on called lists. Call passes the
 * list to the client, and WritePatchValue overwrites property values directly in the stored bytes.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>
#include <new>

ThreadedDisplayList* ThreadedDisplayList::Create(const void* commands, size_t size,
                                                 const DisplayListPatches& patches,
                                                 const dynamic_array<ThreadedDisplayList*>& calledLists,
                                                 int stencilRef)
{
    // The memory comes from the labelled allocator because Destroy releases the list with the same
    // label.
    void* memory = ORVEX_MALLOC(kMemGfxDevice, sizeof(ThreadedDisplayList));
    return new (memory) ThreadedDisplayList(commands, size, patches, calledLists, stencilRef);
}

void ThreadedDisplayList::Destroy(ThreadedDisplayList*& list)
{
    if (list != nullptr)
        list->Release(kMemGfxDevice);
    // The caller's pointer is cleared even if other references keep the list alive.
    list = nullptr;
}

ThreadedDisplayList::ThreadedDisplayList(const void* commands, size_t size, const DisplayListPatches& patches,
                                         const dynamic_array<ThreadedDisplayList*>& calledLists,
                                         int stencilRef)
    : m_Commands(kMemGfxDevice), m_Patches(patches), m_CalledLists(calledLists), m_StencilRef(stencilRef)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(commands);
    m_Commands.assign(bytes, bytes + size);
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* list : m_CalledLists)
        Destroy(list);
}

void ThreadedDisplayList::Call(const ShaderPropertySheet* properties)
{
    // The current device may be missing or of another type; either way an error is logged and
    // nothing is played.
    auto* client = IsGfxDevice() ? dynamic_cast<GfxDeviceClient*>(&GetGfxDevice()) : nullptr;
    if (client == nullptr)
    {
        ReportLogMessage("Display list called without the threaded device that recorded it", 0, "", 0,
                         kLogModeError);
        return;
    }
    client->CallDisplayList(*this, properties);
}

void ThreadedDisplayList::WritePatchValue(DisplayListPatchKind kind, const DisplayListPatch& patch,
                                          const void* value)
{
    const size_t size = PatchedBytes(kind, patch);
    // A value that would run past the end is skipped without a message: offset 60 plus 16 bytes
    // needs 76, so a 64-byte list stays unchanged.
    if (size_t(patch.dataOffset) + size <= m_Commands.size())
        memcpy(m_Commands.data() + patch.dataOffset, value, size);
}
