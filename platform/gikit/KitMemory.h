#pragma once

// Stands in for the realtime-GI kit's memory services. Every object the kit
// hands out (read objects, buffers, systems, probe sets, update managers) and
// every object a host derives from a kit class is allocated here, so the host
// installs one allocator and sees all of the kit's memory through it. Without
// an installed allocator the kit uses the plain heap.

#include <cstddef>
#include <new>
#include <utility>

namespace gikit
{
class IAllocator
{
public:
    virtual ~IAllocator() = default;
    // alignment is a power of two; answers null on failure.
    virtual void* Allocate(size_t size, size_t alignment, const char* file, int line, const char* label) = 0;
    virtual void Free(void* pointer, const char* file, int line, const char* label) = 0;
};

// The plain heap with the requested alignment.
class PlainHeapAllocator final : public IAllocator
{
public:
    void* Allocate(size_t size, size_t alignment, const char* file, int line, const char* label) override;
    void Free(void* pointer, const char* file, int line, const char* label) override;
};

// Not owned; null restores the plain heap. Set before the kit allocates and
// removed after everything allocated through it is freed.
void SetAllocator(IAllocator* allocator);
IAllocator* GetAllocator();

void* Allocate(size_t size, size_t alignment, const char* label, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
// Null is ignored.
void Free(void* pointer, const char* label, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Constructs a T in kit memory (16-byte aligned at least); null when the
// allocation fails.
template <class T, class... Args>
T* NewObject(const char* label, Args&&... args)
{
    void* memory = Allocate(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, label);
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void DeleteObject(T* object, const char* label)
{
    if (!object)
        return;
    object->~T();
    Free(object, label);
}
} // namespace gikit
