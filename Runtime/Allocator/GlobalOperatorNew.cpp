// The process's global new and delete, in every form, go through the memory
// manager under NewDelete. The manager is created by the first call, which may
// come from a static constructor, and is never destroyed, so blocks can still
// be freed by static destructors and by threads that end late.
#include "Runtime/Allocator/MemoryManager.h"

#include "Runtime/Allocator/Memory.h"

#include <cstddef>
#include <new>

// Every program that links the engine core is linked as if it referenced this
// symbol (see Runtime/CMakeLists.txt), which pulls these operators in even where
// a runtime library (a sanitizer's, say) also defines them and would otherwise
// satisfy the program's references to operator new first.
extern "C" const int g_OrvexGlobalOperatorsLinked = 1;

namespace
{
constexpr size_t kNewAlignment = 16;

// A request that may not fail never answers null: the manager ends the process
// after its out-of-memory report.
void* OperatorNew(size_t size, size_t alignment, const char* file)
{
    return GetMemoryLabelManager().Allocate(size == 0 ? 4 : size, alignment, kMemNewDelete,
                                            kAllocateOptionNone, file, 0);
}

void* OperatorNewNoThrow(size_t size, size_t alignment) noexcept
{
    return GetMemoryLabelManager().Allocate(size, alignment, kMemNewDelete, kAllocateOptionMayFail,
                                            "Overloaded New", 0);
}

void OperatorDelete(void* pointer) noexcept
{
    GetMemoryLabelManager().Deallocate(pointer, kMemNewDelete);
}

size_t AlignmentOf(std::align_val_t alignment)
{
    const size_t value = static_cast<size_t>(alignment);
    return value > kNewAlignment ? value : kNewAlignment;
}
} // namespace

void* operator new(size_t size)
{
    return OperatorNew(size, kNewAlignment, "Overloaded New");
}
void* operator new[](size_t size)
{
    return OperatorNew(size, kNewAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return OperatorNew(size, AlignmentOf(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return OperatorNew(size, AlignmentOf(alignment), "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return OperatorNewNoThrow(size, kNewAlignment);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return OperatorNewNoThrow(size, kNewAlignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OperatorNewNoThrow(size, AlignmentOf(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OperatorNewNoThrow(size, AlignmentOf(alignment));
}

void operator delete(void* pointer) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer) noexcept
{
    OperatorDelete(pointer);
}
void operator delete(void* pointer, size_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept
{
    OperatorDelete(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    OperatorDelete(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    OperatorDelete(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    OperatorDelete(pointer);
}
