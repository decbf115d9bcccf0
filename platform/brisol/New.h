#pragma once

#include "platform/brisol/Class.h"

#include <utility>

namespace brisol
{

// Makes objects: zeroed memory of the class's instance size, the class's
// C++ constructor (which only zeroes fields), the class record in the header.
class ObjectAllocator
{
public:
    // Null when the memory is not there.
    static Object* Allocate(const Class* klass);
    // Objects whose size depends on their content (strings, arrays, boxes).
    static Object* Allocate(const Class* klass, size_t size, CreateFunction create);
};

// A new object of the class without running its script constructor (the
// bridge binds it first); null for an abstract class, an interface, a class
// made only by its own functions (strings, arrays) or when memory runs out.
Ref<Object> NewObject(const Class* klass);

[[noreturn]] void RaiseOutOfMemory();

// `new T(arguments...)` of script code: allocates, then runs the registered
// `ctor(arguments...)` when the class has one.
template <typename T, typename... Arguments>
Ref<T> New(Arguments&&... arguments)
{
    Object* object = ObjectAllocator::Allocate(T::StaticClass());
    if (object == nullptr)
        RaiseOutOfMemory();
    Ref<T> result(static_cast<T*>(object));
    if constexpr (requires(T & instance) { instance.ctor(std::forward<Arguments>(arguments)...); })
        result.Get()->ctor(std::forward<Arguments>(arguments)...);
    else
        static_assert(sizeof...(Arguments) == 0, "the class has no ctor() taking these arguments");
    return result;
}

} // namespace brisol
