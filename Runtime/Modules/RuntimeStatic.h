#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/InitCleanup.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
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

    // First users on several threads (a loading thread and the main thread,
    // say) must still build exactly one object: the others wait for it.
    void Construct()
    {
        if (m_Object.load(std::memory_order_acquire) != nullptr)
            return;
        std::lock_guard<std::mutex> lock(m_ConstructMutex);
        if (m_Object.load(std::memory_order_relaxed) != nullptr)
            return;
        const size_t alignment = std::max<size_t>(m_Alignment, alignof(T));
        void* memory = NewWithLabel(sizeof(T), m_Label, alignment, "", __LINE__);
        if (memory != nullptr)
            m_Object.store(new (memory) T(), std::memory_order_release);
    }

    void Destroy()
    {
        T* object = m_Object.load(std::memory_order_acquire);
        if (object == nullptr)
            return;
        object->~T();
        FreeWithLabel(object, m_Label);
        m_Object.store(nullptr, std::memory_order_release);
    }

    // Null before construction and after cleanup.
    T* Get() const { return m_Object.load(std::memory_order_acquire); }
    T& EnsureConstructed()
    {
        Construct();
        return *Get();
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

    std::atomic<T*> m_Object{nullptr};
    std::mutex m_ConstructMutex;
    MemLabelId m_Label;
    uint32_t m_Alignment;
    char m_AreaName[kNameCapacity] = {};
    char m_ObjectName[kNameCapacity] = {};
};
