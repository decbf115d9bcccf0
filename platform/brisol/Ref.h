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

// The base of script interfaces (click handlers, IComparable, ...). An
// interface is not an Object: a class derives from its script parent first
// and from any number of interfaces after it, and the object behind an
// interface is reached by a cross-cast.
//
//     class IClickHandler : public brisol::Interface
//     {
//         BRISOL_CLASS(IClickHandler, brisol::Interface)
//     public:
//         virtual void OnClick(int32_t button) = 0;
//     };
class Interface
{
public:
    virtual ~Interface() = default;
};

template <typename T>
constexpr bool kIsInterface = std::is_base_of_v<Interface, T> && !std::is_base_of_v<Object, T>;

// The way script code holds a script object: an intrusive, counted reference.
// Member access through a null Ref raises NullReferenceException instead of
// crashing. A Ref to an engine object whose native object was destroyed tests
// false (but still reaches the object's fields, as in scripts).
//
// A Ref holds the address of the object itself, also for an interface type
// (whose part of the object is reached by dynamic_cast on access).
template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Object(Store(object)) { RetainIfSet(); }
    Ref(const Ref& other) : m_Object(other.m_Object) { RetainIfSet(); }
    Ref(Ref&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Object(other.m_Object)
    {
        RetainIfSet();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr))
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

    T* Get() const
    {
        if constexpr (kIsInterface<T>)
            return m_Object == nullptr ? nullptr : dynamic_cast<T*>(m_Object);
        else
            return static_cast<T*>(m_Object);
    }
    // The object itself, whatever type the reference is of.
    Object* GetObject() const { return m_Object; }
    T* operator->() const
    {
        if (m_Object == nullptr)
            RaiseNullReferenceOnAccess();
        return Get();
    }
    T& operator*() const { return *operator->(); }

    // Scripts' truth test: false for null and for a destroyed engine object.
    explicit operator bool() const { return m_Object != nullptr && !m_Object->IsDestroyed(); }
    bool IsNull() const { return m_Object == nullptr; }

    // Hands the counted reference to the caller.
    T* Detach()
    {
        T* object = Get();
        m_Object = nullptr;
        return object;
    }
    // A new counted reference to an object trusted to be a T.
    static Ref FromObject(Object* object)
    {
        Ref result;
        result.m_Object = object;
        result.RetainIfSet();
        return result;
    }
    // Takes over a reference the caller already counted.
    static Ref Adopt(T* object)
    {
        Ref result;
        result.m_Object = Store(object);
        return result;
    }

    void Swap(Ref& other) noexcept { std::swap(m_Object, other.m_Object); }

    template <typename U>
    bool operator==(const Ref<U>& other) const
    {
        return GetObject() == other.GetObject();
    }
    // Scripts compare with null as they test truth: a destroyed engine object
    // equals null. IsNull() tells whether there is an object at all.
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }

private:
    template <typename>
    friend class Ref;

    static Object* Store(T* object)
    {
        if constexpr (kIsInterface<T>)
            return object == nullptr ? nullptr : dynamic_cast<Object*>(object);
        else
            return static_cast<Object*>(const_cast<std::remove_const_t<T>*>(object));
    }
    void RetainIfSet()
    {
        if (m_Object != nullptr)
            m_Object->Retain();
    }
    void ReleaseIfSet()
    {
        if (m_Object != nullptr)
            m_Object->Release();
    }

    // Always the object's own address, so a reference field reads as an
    // Object* whatever its declared type.
    Object* m_Object = nullptr;
};

// The object an interface reference stands for as another interface or
// class, as `as` casts: null when the object is not one.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from)
{
    Object* object = from.GetObject();
    if (object == nullptr)
        return nullptr;
    return Ref<To>(dynamic_cast<To*>(object));
}

template <typename T>
struct IsRef : std::false_type
{
};
template <typename T>
struct IsRef<Ref<T>> : std::true_type
{
};

} // namespace brisol
