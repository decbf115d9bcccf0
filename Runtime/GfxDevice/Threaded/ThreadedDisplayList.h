#pragma once

#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/Threaded/DisplayListPatch.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// A display list the threaded client recorded: the command bytes, ending in
// the end-of-list command, the places where property values go, and the
// stencil reference the recording left.
class ThreadedDisplayList : public GfxDisplayList
{
public:
    // Copies `size` bytes of commands and the patches, and takes over a
    // reference to each list the commands call; one reference, the
    // caller's. Allocated under the device's label: drop it with Destroy.
    static ThreadedDisplayList* Create(const void* commands, size_t size, const DisplayListPatches& patches,
                                       const dynamic_array<ThreadedDisplayList*>& calledLists,
                                       int stencilRef);
    static void Destroy(ThreadedDisplayList*& list);

    // Replays the list on the main device with values from `properties`.
    void Call(const ShaderPropertySheet* properties) override;

    const uint8_t* GetCommands() const { return m_Commands.data(); }
    size_t GetCommandSize() const { return m_Commands.size(); }
    const DisplayListPatches& GetPatches() const { return m_Patches; }
    int GetStencilRef() const { return m_StencilRef; }
    // Writes one patch's value into the bytes (PatchedBytes of them).
    void WritePatchValue(DisplayListPatchKind kind, const DisplayListPatch& patch, const void* value);

private:
    ThreadedDisplayList(const void* commands, size_t size, const DisplayListPatches& patches,
                        const dynamic_array<ThreadedDisplayList*>& calledLists, int stencilRef);
    ~ThreadedDisplayList() override;

    dynamic_array<uint8_t> m_Commands;
    DisplayListPatches m_Patches;
    // The lists the commands call: they must outlive every playback.
    dynamic_array<ThreadedDisplayList*> m_CalledLists;
    int m_StencilRef;
};
