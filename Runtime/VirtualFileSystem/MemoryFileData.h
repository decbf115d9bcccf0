#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

#include <cstdint>
#include <utility>

// The bytes of a memory file, shared by reference count between the memory
// file system's entry and every open MemoryFile on them. Each kind serialises
// its own operations, so files on several threads may share one data object.
// A data object is allocated under the label it is given (NewMemoryFileData)
// and frees itself under that label when the last reference goes.
class MemoryFileData : public ThreadSharedObject
{
public:
    explicit MemoryFileData(MemLabelId label) : m_Label(label) {}

    using ThreadSharedObject::Release;
    void Release() const { ThreadSharedObject::Release(m_Label); }
    MemLabelId GetLabel() const { return m_Label; }

    // One contiguous view of every byte; the data stays locked, for every other
    // thread, until UnlockContents is given the same pointer. The view is null
    // when the data is empty. False when the kind has no contiguous view.
    virtual bool LockContents(void** contents) = 0;
    virtual void UnlockContents(void* contents) = 0;
    // Copies at most `size` bytes from `position`, which must not lie past the
    // end; returns the count copied.
    virtual uint64_t ReadBytes(uint64_t position, uint64_t size, void* destination) = 0;
    // Returns the count stored, which a kind with a fixed buffer may cut.
    virtual uint64_t WriteBytes(uint64_t position, uint64_t size, const void* source) = 0;
    virtual void SetDataLength(uint64_t length) = 0;
    virtual uint64_t GetDataLength() = 0;

protected:
    ~MemoryFileData() override = default;

    const MemLabelId m_Label;
};

// Allocates data of kind T under `label`, which T is also constructed with.
// The caller holds the one reference.
template <class T, class... Arguments>
T* NewMemoryFileData(MemLabelId label, Arguments&&... arguments)
{
    return NewObjectWithLabel<T>(label, label, std::forward<Arguments>(arguments)...);
}
