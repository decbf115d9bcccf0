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

namespace detail
{
// Whether the calling thread owns the biased counts (ReferenceCounts.h); read
// by every Retain and Release, so kept where they read it without a call.
inline constinit thread_local bool t_OwnsBiasedCounts = false;
} // namespace detail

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

    // Counting is biased (see ReferenceCounts.h): the thread that owns the
    // runtime's biased counts counts the objects it made with plain loads and
    // stores; every other thread, and every object made elsewhere, counts
    // atomically in the shared word. The owner's plain count is laid out as
    // the straight path: it is nearly every count taken.
    void Retain() const noexcept
    {
        if (detail::t_OwnsBiasedCounts) [[likely]]
        {
            const int32_t biased = m_BiasedCount.load(std::memory_order_relaxed);
            if (biased >= 0) [[likely]]
            {
                m_BiasedCount.store(biased + 1, std::memory_order_relaxed);
                return;
            }
        }
        m_SharedCount.fetch_add(kSharedOne, std::memory_order_relaxed);
    }
    void Release() const noexcept
    {
        if (detail::t_OwnsBiasedCounts) [[likely]]
        {
            const int32_t biased = m_BiasedCount.load(std::memory_order_relaxed);
            if (biased > 1) [[likely]]
            {
                m_BiasedCount.store(biased - 1, std::memory_order_relaxed);
                return;
            }
            if (biased >= 0)
            {
                ReleaseEndingBias(biased);
                return;
            }
        }
        // Merged stays merged: the shared count is the whole count, as for
        // every object other threads made.
        if ((m_SharedCount.load(std::memory_order_relaxed) & kSharedMerged) != 0)
        {
            if (m_SharedCount.fetch_sub(kSharedOne, std::memory_order_acq_rel) - kSharedOne == kSharedMerged)
                DestroyObject(const_cast<Object*>(this));
            return;
        }
        ReleaseUnmerged();
    }
    // The true count: the owner's biased references and the shared ones. Read
    // off the owning thread it is exact only at a safe point, while no thread
    // changes references.
    int32_t GetRefCount() const
    {
        const int32_t biased = m_BiasedCount.load(std::memory_order_relaxed);
        return (biased > 0 ? biased : 0) + (m_SharedCount.load(std::memory_order_relaxed) >> kSharedFlagBits);
    }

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
    friend class BiasedCounting;

    static constexpr uint32_t kFlagDestroyed = 1u << 0;
    static constexpr uint32_t kFlagTracked = 1u << 1;

    // The shared word: the count of references taken off the owning thread,
    // in steps of kSharedOne, above two flags. "Merged": the biased count has
    // been folded in (or never existed), so the shared count is the whole
    // count and its last release frees. "Queued": a release took the shared
    // count below zero before a merge (or to zero while the owner had counted
    // none), and the owner was handed the object to merge at its next safe
    // point; until then only that merge frees it.
    static constexpr int32_t kSharedFlagBits = 2;
    static constexpr int32_t kSharedOne = 1 << kSharedFlagBits;
    static constexpr int32_t kSharedMerged = 1 << 0;
    static constexpr int32_t kSharedQueued = 1 << 1;
    // The biased count of an object that has none (made off the owning thread,
    // or merged).
    static constexpr int32_t kUnbiased = -1;

    // An owner's release that ends the bias: of its last biased reference
    // (biased 1), or, while it has counted none (biased 0, a fresh object),
    // of one counted in the shared word. Merges, and frees when that was the
    // last reference.
    void ReleaseEndingBias(int32_t biased) const noexcept;
    // A shared release before the merge: one that takes the shared count
    // below zero, or to zero while the owner has counted none, hands the
    // object to the owner.
    void ReleaseUnmerged() const noexcept;

    const Class* m_Class = nullptr;
    // Written only by the owning thread; atomic so that the collector may read
    // it from another thread at a safe point.
    mutable std::atomic<int32_t> m_BiasedCount{kUnbiased};
    mutable std::atomic<int32_t> m_SharedCount{kSharedMerged};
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
