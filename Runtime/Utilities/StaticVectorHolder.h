#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring>
#include <new>

// A growable array that lives as long as the engine, allocated under its own
// memory label and named for memory reports. Made at once, it is never freed;
// made by the start-up pass of an init/cleanup registry, it is destroyed
// (elements first, then its block) by the matching cleanup, which leaves the
// holder empty again.
template <typename T>
class StaticVectorHolder
{
public:
    static constexpr size_t kNameCapacity = 32;

    // `atStartUp` false allocates the array now; true registers its creation
    // and destruction under `order`.
    StaticVectorHolder(const char* name, const char* area, MemLabelId label, uint32_t alignment,
                       bool atStartUp, int32_t order,
                       InitCleanupRegistry& registry = GetInitCleanupRegistry())
        : m_Label(label), m_Alignment(alignment)
    {
        CopyCut(m_Name, name);
        CopyCut(m_Area, area);
        if (!atStartUp)
            Create();
        else
            registry.Register(&CreateCallback, &DestroyCallback, order, this);
    }
    StaticVectorHolder(const StaticVectorHolder&) = delete;
    StaticVectorHolder& operator=(const StaticVectorHolder&) = delete;

    // Null before creation and after cleanup.
    dynamic_array<T>* Get() const { return m_Array; }
    const char* Name() const { return m_Name; }
    const char* Area() const { return m_Area; }

private:
    void Create()
    {
        if (m_Array != nullptr)
            return;
        void* memory = AllocateWithLabel(sizeof(dynamic_array<T>), m_Alignment, m_Label, 0, "", __LINE__);
        m_Array = new (memory) dynamic_array<T>(m_Label);
    }

    void Destroy()
    {
        if (m_Array == nullptr)
            return;
        m_Array->~dynamic_array<T>();
        FreeWithLabel(m_Array, m_Label);
        m_Array = nullptr;
    }

    static void CopyCut(char (&destination)[kNameCapacity], const char* source)
    {
        std::strncpy(destination, source != nullptr ? source : "", kNameCapacity - 1);
        destination[kNameCapacity - 1] = '\0';
    }

    static void CreateCallback(void* holder) { static_cast<StaticVectorHolder*>(holder)->Create(); }
    static void DestroyCallback(void* holder) { static_cast<StaticVectorHolder*>(holder)->Destroy(); }

    dynamic_array<T>* m_Array = nullptr;
    MemLabelId m_Label;
    uint32_t m_Alignment;
    char m_Name[kNameCapacity] = {};
    char m_Area[kNameCapacity] = {};
};
