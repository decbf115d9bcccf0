#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/InitCleanup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

// When a runtime static builds its object. Every mode destroys it at runtime
// cleanup.
enum RuntimeStaticMode : int32_t
{
    kRuntimeStaticConstructNow = 0,              // during static initialisation
    kRuntimeStaticConstructAtInitialization = 1, // with the registry's start-up pass
    kRuntimeStaticConstructOnFirstUse = 2,       // by the first call of EnsureConstructed
};

// The holder of an engine-wide singleton that needs heap memory. The holder
// itself is a plain static; the object lives in the memory manager, under the
// holder's label, from its construction until runtime cleanup.
template <typename T>
class RuntimeStatic
{
public:
    static constexpr size_t kNameCapacity = 32;

    RuntimeStatic(MemLabelId label, uint32_t alignment, const char* areaName, const char* objectName,
                  RuntimeStaticMode mode, int32_t order,
                  InitCleanupRegistry& registry = GetInitCleanupRegistry())
        : m_Label(label), m_Alignment(alignment)
    {
        Initialize(areaName, objectName, mode, order, registry);
    }
    RuntimeStatic(const RuntimeStatic&) = delete;
    RuntimeStatic& operator=(const RuntimeStatic&) = delete;

    void Construct()
    {
        if (m_Object != nullptr)
            return;
        const size_t alignment = std::max<size_t>(m_Alignment, alignof(T));
        void* memory = NewWithLabel(sizeof(T), m_Label, alignment, "", __LINE__);
        if (memory != nullptr)
            m_Object = new (memory) T();
    }

    void Destroy()
    {
        if (m_Object == nullptr)
            return;
        m_Object->~T();
        FreeWithLabel(m_Object, m_Label);
        m_Object = nullptr;
    }

    // Null before construction and after cleanup.
    T* Get() const { return m_Object; }
    T& EnsureConstructed()
    {
        Construct();
        return *m_Object;
    }

    const char* AreaName() const { return m_AreaName; }
    const char* ObjectName() const { return m_ObjectName; }

private:
    void Initialize(const char* areaName, const char* objectName, RuntimeStaticMode mode, int32_t order,
                    InitCleanupRegistry& registry)
    {
        CopyName(m_AreaName, areaName);
        CopyName(m_ObjectName, objectName);
        if (mode == kRuntimeStaticConstructNow)
            Construct();
        registry.Register(mode == kRuntimeStaticConstructAtInitialization ? &ConstructCallback : nullptr,
                          &DestroyCallback, order, this);
    }

    static void CopyName(char (&destination)[kNameCapacity], const char* name)
    {
        strncpy(destination, name != nullptr ? name : "", kNameCapacity - 1);
        destination[kNameCapacity - 1] = '\0';
    }

    static void ConstructCallback(void* holder) { static_cast<RuntimeStatic*>(holder)->Construct(); }
    static void DestroyCallback(void* holder) { static_cast<RuntimeStatic*>(holder)->Destroy(); }

    T* m_Object = nullptr;
    MemLabelId m_Label;
    uint32_t m_Alignment;
    char m_AreaName[kNameCapacity] = {};
    char m_ObjectName[kNameCapacity] = {};
};
