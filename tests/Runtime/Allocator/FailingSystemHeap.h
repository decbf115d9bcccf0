#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

// A system heap for allocator tests: counts what passes through it and refuses
// requests on command (every request from a given call on, or every request of
// at least a given size).
struct FailingSystemHeap
{
    static inline int s_Mallocs = 0;
    static inline int s_Frees = 0;
    static inline int s_FailAfterCalls = -1;    // -1: never
    static inline size_t s_RefuseFromBytes = 0; // 0: no limit
    static inline size_t s_LargestRefused = 0;

    static void Reset()
    {
        s_Mallocs = s_Frees = 0;
        s_FailAfterCalls = -1;
        s_RefuseFromBytes = 0;
        s_LargestRefused = 0;
    }

    static bool Refuses(size_t size)
    {
        const bool refuse = s_FailAfterCalls == 0 || (s_RefuseFromBytes != 0 && size >= s_RefuseFromBytes);
        if (s_FailAfterCalls > 0)
            --s_FailAfterCalls;
        if (refuse && size > s_LargestRefused)
            s_LargestRefused = size;
        return refuse;
    }

    static void* Malloc(size_t size)
    {
        if (Refuses(size))
            return nullptr;
        ++s_Mallocs;
        return malloc(size);
    }
    static void* Realloc(void* pointer, size_t size)
    {
        if (Refuses(size))
            return nullptr;
        if (pointer == nullptr)
            ++s_Mallocs;
        return realloc(pointer, size);
    }
    static void Free(void* pointer)
    {
        if (pointer != nullptr)
            ++s_Frees;
        free(pointer);
    }
    static void* Calloc(size_t count, size_t size)
    {
        if (Refuses(count * size))
            return nullptr;
        ++s_Mallocs;
        return calloc(count, size);
    }
    static int Live() { return s_Mallocs - s_Frees; }
};
