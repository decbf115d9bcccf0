#pragma once

#include "platform/brisol/Class.h"
#include "platform/brisol/ClassOf.h"

#include <type_traits>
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

namespace detail
{

// Deduces the class that declares the parameterless ctor() a class reaches.
template <typename Result, typename Declaring>
std::type_identity<Declaring> ConstructorDeclaredBy(Result (Declaring::*)());

template <typename T>
using ConstructorOwner = typename decltype(ConstructorDeclaredBy(&T::ctor))::type;

template <typename T>
constexpr bool kHasConstructor = requires(T& instance) { instance.ctor(); };

template <typename T>
constexpr bool kHasScriptParent = !std::is_void_v<typename T::Super> && !std::is_same_v<typename T::Super, Object>;

// Whether T's ctor() is one its script parent does not already run: a class
// that only inherits its parent's ctor() must not run it twice.
template <typename T>
constexpr bool RunsOwnConstructor()
{
    if constexpr (!kHasConstructor<T>)
        return false;
    else if constexpr (!kHasScriptParent<T>)
        return true;
    else if constexpr (!kHasConstructor<typename T::Super>)
        return true;
    else
        return !std::is_same_v<ConstructorOwner<T>, ConstructorOwner<typename T::Super>>;
}

// Constructors chain: the parents' ctor() run first, outermost parent first,
// so a derived ctor() never has to remember to call its parent's.
template <typename T>
void RunConstructorChain(T* self)
{
    if constexpr (kHasScriptParent<T>)
        RunConstructorChain<typename T::Super>(self);
    if constexpr (RunsOwnConstructor<T>())
        self->T::ctor();
}

} // namespace detail

// `new T(arguments...)` of script code: allocates, then runs the parents'
// ctor() and the class's own `ctor(arguments...)`.
template <typename T, typename... Arguments>
Ref<T> New(Arguments&&... arguments)
{
    static_assert(kDeclaresOwnClass<T>, BRISOL_OWN_CLASS_MESSAGE);
    Object* object = ObjectAllocator::Allocate(T::StaticClass());
    if (object == nullptr)
        RaiseOutOfMemory();
    Ref<T> result(static_cast<T*>(object));
    if constexpr (sizeof...(Arguments) == 0)
        detail::RunConstructorChain<T>(result.Get());
    else
    {
        static_assert(requires(T & instance) { instance.ctor(std::forward<Arguments>(arguments)...); },
                      "the class has no ctor() taking these arguments");
        if constexpr (detail::kHasScriptParent<T>)
            detail::RunConstructorChain<typename T::Super>(result.Get());
        result.Get()->ctor(std::forward<Arguments>(arguments)...);
    }
    return result;
}

} // namespace brisol
