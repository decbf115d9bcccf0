#pragma once

#include "platform/brisol/Object.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace brisol
{

// Raises System.NullReferenceException; what a script gets for using a null
// reference.
[[noreturn]] void RaiseNullReferenceOnAccess();

// The way script code holds a script object: an intrusive, counted reference.
// Member access through a null Ref raises NullReferenceException instead of
// crashing. A Ref to an engine object whose native object was destroyed tests
// false (but still reaches the object's fields, as in scripts).
template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Object(object) { RetainIfSet(); }
    Ref(const Ref& other) : m_Object(other.m_Object) { RetainIfSet(); }
    Ref(Ref&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Object(other.Get())
    {
        RetainIfSet();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_Object(other.Detach())
    {
    }
    ~Ref() { ReleaseIfSet(); }

    Ref& operator=(const Ref& other)
    {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Ref().Swap(*this);
        return *this;
    }

    using ElementType = T;

    T* Get() const { return m_Object; }
    T* operator->() const
    {
        if (m_Object == nullptr)
            RaiseNullReferenceOnAccess();
        return m_Object;
    }
    T& operator*() const { return *operator->(); }

    // Scripts' truth test: false for null and for a destroyed engine object.
    explicit operator bool() const { return m_Object != nullptr && !m_Object->IsDestroyed(); }
    bool IsNull() const { return m_Object == nullptr; }

    // Hands the counted reference to the caller.
    T* Detach() { return std::exchange(m_Object, nullptr); }
    // Takes over a reference the caller already counted.
    static Ref Adopt(T* object)
    {
        Ref result;
        result.m_Object = object;
        return result;
    }

    void Swap(Ref& other) noexcept { std::swap(m_Object, other.m_Object); }

    template <typename U>
    bool operator==(const Ref<U>& other) const
    {
        return static_cast<const Object*>(m_Object) == static_cast<const Object*>(other.Get());
    }
    // Scripts compare with null as they test truth: a destroyed engine object
    // equals null. IsNull() tells whether there is an object at all.
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }

private:
    void RetainIfSet()
    {
        if (m_Object != nullptr)
            static_cast<const Object*>(m_Object)->Retain();
    }
    void ReleaseIfSet()
    {
        if (m_Object != nullptr)
            static_cast<const Object*>(m_Object)->Release();
    }

    T* m_Object = nullptr;
};

template <typename T>
struct IsRef : std::false_type
{
};
template <typename T>
struct IsRef<Ref<T>> : std::true_type
{
};

} // namespace brisol
