#pragma once

#include "platform/brisol/Registration.h"

#include <cstddef>
#include <utility>
#include <type_traits>

namespace brisol
{

[[noreturn]] void RaiseIndexOutOfRange();

// A one-dimensional array: its class names the element class; the elements
// follow the header at kArrayDataOffset, each GetElementSize() bytes (a value
// for value types, one counted reference otherwise).
class Array : public Object
{
    BRISOL_CLASS(Array, Object)

public:
    ~Array() override;

    size_t GetLength() const { return m_Length; }
    const Class* GetElementClass() const { return GetClass()->GetElementClass(); }
    size_t GetElementSize() const { return GetElementClass()->GetElementSize(); }
    char* GetData();
    const char* GetData() const;
    // No bounds test: the native side's raw element access.
    void* GetElementAddress(size_t index) { return GetData() + index * GetElementSize(); }

    // Value elements: raise IndexOutOfRangeException past the end.
    template <typename T>
    T& At(size_t index)
    {
        static_assert(!kIsObjectReference<T>, "reference elements go through GetObject and SetObject");
        if (index >= m_Length)
            RaiseIndexOutOfRange();
        return *static_cast<T*>(GetElementAddress(index));
    }

    // Reference elements. SetObject raises ArrayTypeMismatchException for an
    // object the element class does not accept.
    Ref<Object> GetObject(size_t index);
    void SetObject(size_t index, Object* value);

    // The reference slots inside value elements (none for plain records).
    void VisitValueElementSlots(ReferenceSlotVisitor& visitor);

private:
    friend Ref<Array> NewArray(const Class* elementClass, size_t length);
    friend const Class* MakeArrayClass(const Class* elementClass);
    static void TraceElements(Object* array, Tracer& tracer);
    // Elements of a value type whose fields hold references.
    static void TraceValueElements(Object* array, Tracer& tracer);

    size_t m_Length = 0;
};

constexpr size_t kArrayDataOffset = (sizeof(Array) + 15) & ~size_t(15);

inline char* Array::GetData()
{
    return reinterpret_cast<char*>(this) + kArrayDataOffset;
}
inline const char* Array::GetData() const
{
    return reinterpret_cast<const char*>(this) + kArrayDataOffset;
}

// The declared type of a field or parameter holding an array of T:
// `Ref<ArrayOf<int32_t>>` is a script `int[]`. Its objects are plain arrays
// whose element class is T's, reached as Array.
template <typename T>
class ArrayOf : public Array
{
public:
    using BrisolDeclaredClass = ArrayOf;
    static const Class* StaticClass() { return ClassOf<T>()->GetArrayClass(); }
};

// A reference to an array of T: an object is never an ArrayOf, so the
// reference hands out the Array it is.
template <typename T>
class Ref<ArrayOf<T>> : public Ref<Array>
{
public:
    using ElementType = ArrayOf<T>;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref<Array>& array) : Ref<Array>(array) {}
    Ref(Ref<Array>&& array) noexcept : Ref<Array>(std::move(array)) {}

    static Ref FromObject(Object* object) { return Ref(Ref<Array>::FromObject(object)); }
};

// A zeroed array; null for a null element class; raises OutOfMemoryException
// when memory runs out.
Ref<Array> NewArray(const Class* elementClass, size_t length);

// Builds the array class of an element class (Class::GetArrayClass caches it).
const Class* MakeArrayClass(const Class* elementClass);

} // namespace brisol
