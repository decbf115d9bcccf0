#pragma once

// How a C++ class becomes a script class. In the class body:
//
//     class Player : public OrvexEngine::MonoBehaviour
//     {
//         BRISOL_CLASS(Player, OrvexEngine::MonoBehaviour)
//     public: ...
//     };
//
// and in its .cpp one block that names the members next to their pointers:
//
//     BRISOL_REGISTER(Player, "Bilm", "Game")
//     void Player::Bind(brisol::ClassBuilder<Player>& c)
//     {
//         c.Field("speed", &Player::speed).Attribute<SerializeField>();
//         c.Method<&Player::Jump>("Jump");
//     }
//
// A class's C++ constructor only zeroes fields; field initialisers and the
// constructor body go in `void ctor()` (registered as ".ctor" automatically;
// the parents' ctor() run first). Object, through the script parent, must be
// the first base of every script class; interfaces (brisol::Interface) follow
// and are named with `c.Interface<I>()`. Engine messages and Finalize that the
// class declares are bound without being named.

#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/MessageMethods.h"
#include "platform/brisol/New.h"
#include "platform/brisol/ScriptFrames.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace brisol
{

template <typename T>
Object* CreateInstance(void* memory)
{
    return new (memory) T();
}

namespace detail
{

template <typename Parameter>
decltype(auto) ArgumentFrom(void* argument)
{
    using Plain = std::remove_cvref_t<Parameter>;
    if constexpr (IsRef<Plain>::value)
        return Plain::FromObject(static_cast<Object*>(argument));
    else if constexpr (kIsObjectReference<Plain>)
        return static_cast<Plain>(static_cast<Object*>(argument));
    else
        return *static_cast<Plain*>(argument);
}

template <typename Result>
Ref<Object> ResultToObject(Result&& result)
{
    using Plain = std::remove_cvref_t<Result>;
    if constexpr (IsRef<Plain>::value)
        return Ref<Object>(result.GetObject());
    else if constexpr (kIsObjectReference<Plain>)
        return Ref<Object>(result);
    else
        return Box<Plain>(result);
}

template <typename Result>
const Class* ReturnClass()
{
    if constexpr (std::is_void_v<Result>)
        return ClassTraits<void>::Get();
    else
        return ClassOf<Result>();
}

// The target of an instance method as the class declaring it: an interface
// is reached by cross-cast, and a target that does not implement it raises
// InvalidCastException.
template <typename Owner>
Owner* TargetAs(Object* target)
{
    using Plain = std::remove_const_t<Owner>;
    if constexpr (std::is_base_of_v<Object, Plain>)
        return static_cast<Owner*>(target);
    else
    {
        Owner* implementation = dynamic_cast<Owner*>(target);
        if (implementation == nullptr)
            RaiseInvalidCast(target->GetClass(), Plain::StaticClass());
        return implementation;
    }
}

template <auto Function, typename Signature = decltype(Function)>
struct MethodThunk;

template <auto Function, typename Owner, typename Result, typename... Parameters>
struct MemberThunk
{
    static constexpr bool kStatic = false;
    static constexpr bool kHasFramelessInvoker = std::is_void_v<Result>;
    static std::vector<const Class*> ParameterTypes() { return {ClassOf<Parameters>()...}; }
    static const Class* ReturnType() { return ReturnClass<Result>(); }

    static Ref<Object> Invoke(const Method& method, Object* target, [[maybe_unused]] void* const* arguments)
    {
        ScriptFrame frame(method);
        return Call(TargetAs<Owner>(target), arguments, std::index_sequence_for<Parameters...>{});
    }
    // Registered for a void method only.
    static void InvokeFrameless(const Method&, Object* target, [[maybe_unused]] void* const* arguments)
    {
        Call(TargetAs<Owner>(target), arguments, std::index_sequence_for<Parameters...>{});
    }

    template <size_t... Index>
    static Ref<Object> Call(Owner* self, [[maybe_unused]] void* const* arguments,
                            std::index_sequence<Index...>)
    {
        if constexpr (std::is_void_v<Result>)
        {
            (self->*Function)(ArgumentFrom<Parameters>(arguments[Index])...);
            return nullptr;
        }
        else
            return ResultToObject((self->*Function)(ArgumentFrom<Parameters>(arguments[Index])...));
    }
};

template <auto Function, typename Result, typename... Parameters>
struct StaticThunk
{
    static constexpr bool kStatic = true;
    static constexpr bool kHasFramelessInvoker = false;
    static std::vector<const Class*> ParameterTypes() { return {ClassOf<Parameters>()...}; }
    static const Class* ReturnType() { return ReturnClass<Result>(); }

    static Ref<Object> Invoke(const Method& method, Object*, [[maybe_unused]] void* const* arguments)
    {
        ScriptFrame frame(method);
        return Call(arguments, std::index_sequence_for<Parameters...>{});
    }

    template <size_t... Index>
    static Ref<Object> Call([[maybe_unused]] void* const* arguments, std::index_sequence<Index...>)
    {
        if constexpr (std::is_void_v<Result>)
        {
            Function(ArgumentFrom<Parameters>(arguments[Index])...);
            return nullptr;
        }
        else
            return ResultToObject(Function(ArgumentFrom<Parameters>(arguments[Index])...));
    }
};

template <auto Function, typename Owner, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (Owner::*)(Parameters...)>
    : MemberThunk<Function, Owner, Result, Parameters...>
{
};
template <auto Function, typename Owner, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (Owner::*)(Parameters...) const>
    : MemberThunk<Function, const Owner, Result, Parameters...>
{
};
template <auto Function, typename Owner, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (Owner::*)(Parameters...) noexcept>
    : MemberThunk<Function, Owner, Result, Parameters...>
{
};
template <auto Function, typename Owner, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (Owner::*)(Parameters...) const noexcept>
    : MemberThunk<Function, const Owner, Result, Parameters...>
{
};
template <auto Function, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (*)(Parameters...)> : StaticThunk<Function, Result, Parameters...>
{
};
template <auto Function, typename Result, typename... Parameters>
struct MethodThunk<Function, Result (*)(Parameters...) noexcept>
    : StaticThunk<Function, Result, Parameters...>
{
};

} // namespace detail

// Lock held while any class record is built (recursive: building one class
// builds the classes its members name).
void LockClassBuilding();
void UnlockClassBuilding();

// Where a class's record is published. A class whose members name the class
// itself (an exception's inner exception) gets its record, still being
// filled, while it is being built.
class ClassSlot
{
public:
    template <typename BuildFunction>
    const Class* Resolve(BuildFunction build)
    {
        if (const Class* klass = m_Published.load(std::memory_order_acquire))
            return klass;
        LockClassBuilding();
        const Class* klass = m_Published.load(std::memory_order_relaxed);
        if (klass == nullptr)
            klass = m_InProgress;
        if (klass == nullptr)
        {
            klass = build(*this);
            m_Published.store(klass, std::memory_order_release);
        }
        UnlockClassBuilding();
        return klass;
    }
    void SetInProgress(const Class* klass) { m_InProgress = klass; }

private:
    std::atomic<const Class*> m_Published{nullptr};
    const Class* m_InProgress = nullptr;
};

// Registers one class's members, in declaration order, from its Bind function.
template <typename T>
class ClassBuilder
{
public:
    static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
    static constexpr bool kIsInterfaceType = kIsInterface<T>;
    static_assert(std::is_enum_v<T> || kDeclaresOwnClass<T>, BRISOL_OWN_CLASS_MESSAGE);

    // A field of the class (or of a C++ base that is not itself registered).
    template <typename Member, typename Owner>
    ClassBuilder& Field(const char* name, Member Owner::*member, uint16_t flags = kFieldPublic)
    {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cv_t<Member>;
        static_assert(!(std::is_pointer_v<Plain> &&
                        (kIsObjectReference<Plain> ||
                         std::is_base_of_v<::brisol::Interface, std::remove_cv_t<std::remove_pointer_t<Plain>>>)),
                      "a script object held in a field is a brisol::Ref<T>: a raw pointer is not counted "
                      "or traced and dangles once the object is freed");
        const size_t valueOffset = kIsObject ? 0 : kBoxedValueOffset;
        if constexpr (requires { typename Plain::EventDelegate; })
            static_assert(sizeof(Plain) == sizeof(Object*), "an event is one reference");
        m_Record.AddField(name, ClassOf<Plain>(), valueOffset + MemberOffset(member), flags,
                          kHoldsReference<Plain>);
        return *this;
    }

    // A method: a member function pointer, or a plain function for a static.
    template <auto Function>
    ClassBuilder& Method(const char* name)
    {
        using Thunk = detail::MethodThunk<Function>;
        FramelessInvoker frameless = nullptr;
        if constexpr (Thunk::kHasFramelessInvoker)
            frameless = &Thunk::InvokeFrameless;
        m_Record.AddMethod(name, Thunk::ReturnType(), Thunk::ParameterTypes(), Thunk::kStatic, &Thunk::Invoke,
                           frameless);
        return *this;
    }

    // An attribute of the member registered last (of the class before any).
    ClassBuilder& Attribute(const Class* attribute)
    {
        m_Record.AddAttribute(attribute);
        return *this;
    }
    template <typename AttributeClass>
    ClassBuilder& Attribute()
    {
        return Attribute(AttributeClass::StaticClass());
    }

    ClassBuilder& Interface(const Class* interfaceClass)
    {
        m_Record.AddInterface(interfaceClass);
        return *this;
    }
    // An interface the class derives from (after its script parent).
    template <typename InterfaceClass>
    ClassBuilder& Interface()
    {
        static_assert(std::is_base_of_v<InterfaceClass, T>, "the class must derive from the interface it names");
        return Interface(InterfaceClass::StaticClass());
    }
    ClassBuilder& Flags(uint32_t flags)
    {
        m_Record.SetFlags(flags);
        return *this;
    }
    // The element type the runtime reports for the class, when it is not the
    // default of its kind of record (System.String is kString).
    ClassBuilder& Kind(TypeKind kind)
    {
        m_Record.SetKind(kind);
        return *this;
    }
    ClassBuilder& StaticConstructor(void (*function)())
    {
        m_Record.SetStaticConstructor(function);
        return *this;
    }
    // Containers report the objects they hold to the collector.
    ClassBuilder& TraceElements(TraceElementsFunction trace)
    {
        m_Record.SetTraceElements(trace);
        return *this;
    }
    ClassBuilder& EnclosingClass(const Class* enclosing)
    {
        m_Record.SetEnclosingClass(enclosing);
        return *this;
    }
    // Classes made only by their own functions (strings, arrays).
    ClassBuilder& CreateWith(CreateFunction create)
    {
        m_Record.SetCreate(create);
        return *this;
    }
    ClassBuilder& Generic(const Class* elementClass)
    {
        m_Record.SetFlags(kClassGeneric);
        m_Record.SetElementClass(elementClass);
        return *this;
    }
    // Enumerations: one named value.
    ClassBuilder& Value(const char* name, T value)
    {
        static_assert(std::is_enum_v<T>);
        m_Record.AddEnumValue(name, static_cast<int64_t>(value));
        return *this;
    }

    using BindFunction = void (*)(ClassBuilder&);

    // `listed`: findable by name. Generic instances after the first are not.
    static const Class* Build(const char* imageName, const char* namespaceName, const char* className,
                              BindFunction bind, ClassSlot& slot, bool listed = true)
    {
        ClassRecordBuilder record(imageName, namespaceName, className, ParentClass());
        slot.SetInProgress(&record.Record());
        ClassBuilder builder(record);
        builder.Describe();
        record.EndImplicitMembers();
        bind(builder);
        return record.Finish(listed);
    }
    static const Class* Build(const char* imageName, const char* namespaceName, const char* className,
                              ClassSlot& slot)
    {
        return Build(imageName, namespaceName, className, &T::Bind, slot);
    }

private:
    explicit ClassBuilder(ClassRecordBuilder& record) : m_Record(record) {}
    ClassBuilder(const ClassBuilder&) = delete;

    static const Class* ParentClass()
    {
        if constexpr (kIsObject)
            return T::Super::StaticClass();
        else if constexpr (kIsInterfaceType)
            return nullptr;
        else if constexpr (std::is_enum_v<T>)
            return ClassTraits<EnumBase>::Get();
        else
            return ClassTraits<ValueTypeBase>::Get();
    }

    void Describe()
    {
        if constexpr (kIsObject)
        {
            m_Record.SetSizes(sizeof(T), alignof(T), 0);
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                m_Record.SetCreate(&CreateInstance<T>);
            if constexpr (requires(T & instance) { instance.ctor(); })
                m_Record.AddMethod(".ctor", ClassTraits<void>::Get(), {}, false, &RunConstructor);
            // A delegate type's Invoke gives the signature every bound method
            // is checked against: it is always registered.
            if constexpr (requires { typename T::DelegateSignature; })
                Method<&T::Invoke>("Invoke");
            BindDeclaredMessageMethods();
        }
        else if constexpr (kIsInterfaceType)
            m_Record.SetFlags(kClassInterface | kClassAbstract);
        else
        {
            m_Record.SetFlags(kClassValueType | kClassSealed);
            m_Record.SetKind(TypeKind::kValueType);
            m_Record.SetSizes(kBoxedValueOffset + sizeof(T), alignof(T), sizeof(T));
            if constexpr (std::is_trivially_copyable_v<T>)
                m_Record.SetCreate(&CreateBoxedValue);
            else
            {
                // A value holding references (Ref fields, each registered
                // with Field so the collector sees it) is copied through its
                // own constructor and assignment, which keep the counts.
                static_assert(std::is_nothrow_default_constructible_v<T> && std::is_copy_assignable_v<T> &&
                                  std::is_nothrow_destructible_v<T>,
                              "a value type holding references is default-constructible and copy-assignable");
                m_Record.SetCreate(&CreateBoxedRecord);
                m_Record.SetValueOperations(&kRecordOperations);
            }
            if constexpr (std::is_enum_v<T>)
            {
                m_Record.SetFlags(kClassEnum);
                m_Record.SetEnumUnderlyingType(ClassOf<std::underlying_type_t<T>>());
            }
        }
    }

    // Only a method the class itself declares: an inherited one is found
    // through the parent's record, and an overloaded name is left to Bind.
#define BRISOL_BIND_IF_DECLARED(Name)                                                                        \
    if constexpr (requires { &T::Name; })                                                                    \
    {                                                                                                        \
        if constexpr (std::is_same_v<typename detail::MemberFunctionClass<decltype(&T::Name)>::type, T>)     \
            Method<&T::Name>(#Name);                                                                         \
    }
    void BindDeclaredMessageMethods() { BRISOL_MESSAGE_METHODS(BRISOL_BIND_IF_DECLARED) }
#undef BRISOL_BIND_IF_DECLARED

    static void ConstructRecord(void* value) { new (value) T(); }
    static void CopyAssignRecord(void* destination, const void* source)
    {
        *static_cast<T*>(destination) = *static_cast<const T*>(source);
    }
    static void DestroyRecord(void* value) { static_cast<T*>(value)->~T(); }
    static constexpr ValueOperations kRecordOperations{&ConstructRecord, &CopyAssignRecord, &DestroyRecord};

    static Object* CreateBoxedRecord(void* memory)
    {
        Object* box = CreateBoxedValue(memory);
        ConstructRecord(static_cast<char*>(memory) + kBoxedValueOffset);
        return box;
    }

    static Ref<Object> RunConstructor(const ::brisol::Method& method, Object* target, void* const*)
    {
        ScriptFrame frame(method);
        detail::RunConstructorChain<T>(static_cast<T*>(target));
        return nullptr;
    }

    // In the Itanium C++ ABI (GCC and Clang) a pointer to data member is the
    // member's offset from the start of the class; converting it to a member
    // of T adds the base's offset. No instance is needed, so abstract classes
    // register fields too.
    template <typename Member, typename Owner>
    static size_t MemberOffset(Member Owner::*member)
    {
        Member T::*own = member;
        static_assert(sizeof(own) == sizeof(std::ptrdiff_t));
        std::ptrdiff_t offset;
        std::memcpy(&offset, &own, sizeof(offset));
        return static_cast<size_t>(offset);
    }

    ClassRecordBuilder& m_Record;
};

// Runs a class's registration during static initialisation, so classes are
// found by name before anything uses them.
struct ClassRegistrar
{
    explicit ClassRegistrar(const Class* (*registration)()) { registration(); }
};

} // namespace brisol

#define BRISOL_CONCAT_INNER(a, b) a##b
#define BRISOL_CONCAT(a, b) BRISOL_CONCAT_INNER(a, b)

// In the body of a script class (or of a value type, with Parent void).
#define BRISOL_CLASS(Self, Parent)                                                                           \
public:                                                                                                      \
    using Super = Parent;                                                                                    \
    using BrisolDeclaredClass = Self;                                                                        \
    static const ::brisol::Class* StaticClass();                                                             \
                                                                                                             \
private:                                                                                                     \
    friend class ::brisol::ClassBuilder<Self>;                                                               \
    static void Bind(::brisol::ClassBuilder<Self>& c);

// In the class's .cpp, inside its namespace, followed by the Bind definition.
#define BRISOL_REGISTER_NAMED(Self, imageName, namespaceName, className)                                     \
    static_assert(::brisol::kDeclaresOwnClass<Self>, BRISOL_OWN_CLASS_MESSAGE);                              \
    const ::brisol::Class* Self::StaticClass()                                                               \
    {                                                                                                        \
        static ::brisol::ClassSlot slot;                                                                     \
        return slot.Resolve(                                                                                 \
            [](::brisol::ClassSlot& building)                                                                \
            { return ::brisol::ClassBuilder<Self>::Build(imageName, namespaceName, className, building); }); \
    }                                                                                                        \
    static const ::brisol::ClassRegistrar BRISOL_CONCAT(s_BrisolRegistrar, __LINE__){&Self::StaticClass};
#define BRISOL_REGISTER(Self, imageName, namespaceName)                                                      \
    BRISOL_REGISTER_NAMED(Self, imageName, namespaceName, #Self)

// Enumerations: BRISOL_ENUM at global scope in the header, BRISOL_REGISTER_ENUM
// at global scope in the .cpp followed by a block that names the values on `c`.
#define BRISOL_ENUM(EnumType)                                                                                \
    template <>                                                                                              \
    struct brisol::ClassTraits<EnumType>                                                                     \
    {                                                                                                        \
        static const ::brisol::Class* Get();                                                                 \
    };
#define BRISOL_REGISTER_ENUM(EnumType, imageName, namespaceName, className)                                  \
    static void BRISOL_CONCAT(BrisolBindEnum, __LINE__)(::brisol::ClassBuilder<EnumType>&);                  \
    const ::brisol::Class* brisol::ClassTraits<EnumType>::Get()                                              \
    {                                                                                                        \
        static ::brisol::ClassSlot slot;                                                                     \
        return slot.Resolve(                                                                                 \
            [](::brisol::ClassSlot& building)                                                                \
            {                                                                                                \
                return ::brisol::ClassBuilder<EnumType>::Build(imageName, namespaceName, className,          \
                                                               &BRISOL_CONCAT(BrisolBindEnum, __LINE__),     \
                                                               building);                                    \
            });                                                                                              \
    }                                                                                                        \
    static const ::brisol::ClassRegistrar BRISOL_CONCAT(s_BrisolRegistrar,                                   \
                                                        __LINE__){&::brisol::ClassTraits<EnumType>::Get};    \
    static void BRISOL_CONCAT(BrisolBindEnum, __LINE__)([[maybe_unused]] ::brisol::ClassBuilder<EnumType> & c)
