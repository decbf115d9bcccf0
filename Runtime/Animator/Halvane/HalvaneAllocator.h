#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Animator/Halvane/Allocator.h"

// Labelled engine blocks, one per request. Safe from the evaluation jobs: the
// labelled allocation is thread-safe, and the temporary label keeps each
// thread's scratch records apart.
namespace halvane::memory
{
class HalvaneAllocator final : public Allocator
{
public:
    explicit HalvaneAllocator(MemLabelId label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;

    MemLabelId GetLabel() const { return m_Label; }

private:
    MemLabelId m_Label;
};
} // namespace halvane::memory
