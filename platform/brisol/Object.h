#pragma once

// Brisol: our own scripting runtime, standing in for the platform's managed
// runtime. Script classes are C++ classes; their objects are reference counted
// (this header) and traced by a cycle collector through the metadata their
// classes register (Class.h).

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace brisol
{

class Class;
class Tracer;

// The header every script object starts with. A script class's C++
// constructor only zeroes its fields (the runtime may allocate an object, bind
// it, and only then run its registered `ctor()`), and its destructor releases
// what it holds.
class Object
{
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // System.Object, the root of every script class.
    static const Class* StaticClass();
    using Super = void;
    using BrisolDeclaredClass = Object;
    const Class* GetClass() const { return m_Class; }

    void Retain() const noexcept { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            DestroyObject(const_cast<Object*>(this));
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // An engine-mirror object whose native object is gone: references to it
    // test false, as scripts expect of a destroyed engine object.
    bool IsDestroyed() const { return (m_Flags.load(std::memory_order_acquire) & kFlagDestroyed) != 0; }
    void MarkDestroyed() { m_Flags.fetch_or(kFlagDestroyed, std::memory_order_acq_rel); }

    // Called by the runtime when the last reference goes. Not for script code.
    // Objects released by a destructor are freed after it returns, one at a
    // time, so no length of chain deepens the stack.
    static void DestroyObject(Object* object) noexcept;

    // Scratch word of the cycle collector, valid only while a collection runs.
    int32_t& CollectorScratch() { return m_CollectorScratch; }

private:
    friend class ObjectAllocator;
    friend class TrackedObjects;

    static constexpr uint32_t kFlagDestroyed = 1u << 0;
    static constexpr uint32_t kFlagTracked = 1u << 1;

    const Class* m_Class = nullptr;
    mutable std::atomic<int32_t> m_RefCount{0};
    std::atomic<uint32_t> m_Flags{0};
    int32_t m_CollectorScratch = 0;
    // Membership of the list of objects whose class holds references: the set
    // of objects the cycle collector examines.
    Object* m_TrackedPrevious = nullptr;
    Object* m_TrackedNext = nullptr;
};

// Objects of classes that hold references (registered reference fields or
// traced elements), in allocation order. The visitor must not allocate or free
// script objects; the collector holds the list locked while it looks.
class TrackedObjects
{
public:
    template <typename Visitor>
    static void ForEach(Visitor&& visit)
    {
        Lock();
        for (Object* object = First(); object != nullptr; object = object->m_TrackedNext)
            visit(object);
        Unlock();
    }
    static size_t Count();

private:
    friend class ObjectAllocator;
    friend class Object;
    static void Lock();
    static void Unlock();
    static Object* First();
    static void Link(Object* object);
    static void Unlink(Object* object);
};

} // namespace brisol
