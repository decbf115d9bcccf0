#pragma once

#include "platform/brisol/Ref.h"
#include "platform/brisol/TypeKind.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brisol
{

class Class;
struct Method;

// An assembly. Its name is the file name without ".dll" ("mscorlib").
class Image
{
public:
    explicit Image(std::string name) : m_Name(std::move(name)) {}
    const std::string& GetName() const { return m_Name; }

private:
    std::string m_Name;
};

// What the cycle collector and the liveness walk see of an object: every
// object it references.
class Tracer
{
public:
    virtual void Visit(Object* referenced) = 0;

protected:
    ~Tracer() = default;
};

using TraceElementsFunction = void (*)(Object* container, Tracer& tracer);
// Constructs an object of the class in zeroed memory of the class's instance
// size; runs no script code.
using CreateFunction = Object* (*)(void* memory);
// Runs a method: `arguments` holds one pointer per parameter, to the value for
// value types and the object itself for reference types. Returns the result
// (boxed for value types), null for void.
using Invoker = Ref<Object> (*)(const Method& method, Object* target, void* const* arguments);
// Runs a void instance method as its Invoker does, but inside a script frame
// its caller has entered, so the call itself is only the method's own.
using FramelessInvoker = void (*)(const Method& method, Object* target, void* const* arguments);

// How values of a value type whose fields hold references are made, copied
// and dropped, so the references stay counted. Plain records have none and
// are copied as bytes.
struct ValueOperations
{
    // In zeroed memory of the value's size.
    void (*construct)(void* value);
    // Both already constructed.
    void (*copyAssign)(void* destination, const void* source);
    void (*destroy)(void* value);
};

// Receives each reference slot of an object or value, null ones included.
class ReferenceSlotVisitor
{
public:
    virtual void Slot(Object** slot) = 0;

protected:
    ~ReferenceSlotVisitor() = default;
};

struct Field
{
    const char* name = "";
    const Class* type = nullptr;
    const Class* declaringClass = nullptr;
    // From the start of the object, header counted; for a value type, from the
    // start of its boxed form (subtract kBoxedValueOffset for the bare value).
    size_t offset = 0;
    uint16_t flags = kFieldPublic;
    // The field is a Ref: the collector traces it.
    bool holdsReference = false;
    std::vector<const Class*> attributes;

    bool IsPublic() const { return (flags & kFieldAccessMask) == kFieldPublic; }
    bool HasAttribute(const Class* attribute) const;
};

struct Method
{
    const char* name = "";
    const Class* declaringClass = nullptr;
    const Class* returnType = nullptr;
    std::vector<const Class*> parameterTypes;
    bool isStatic = false;
    Invoker invoker = nullptr;
    // Only for an instance method (registration gives one to a void method);
    // a static method never has one.
    FramelessInvoker framelessInvoker = nullptr;
    std::vector<const Class*> attributes;
    // Written by the declaring class as its statics become initialised or
    // are reset; read through GetReadyFramelessInvoker.
    mutable FramelessInvoker readyFramelessInvoker = nullptr;

    int GetParameterCount() const { return static_cast<int>(parameterTypes.size()); }
    // The frameless invoker while the declaring class's statics are
    // initialised, else null: one load tells a caller it may skip both the
    // static-initialisation check and the general invoker.
    FramelessInvoker GetReadyFramelessInvoker() const
    {
        return std::atomic_ref(readyFramelessInvoker).load(std::memory_order_acquire);
    }
    bool HasAttribute(const Class* attribute) const;
};

struct EnumValue
{
    const char* name;
    int64_t value;
};

class Class
{
public:
    const Image* GetImage() const { return m_Image; }
    const char* GetNamespace() const { return m_Namespace.c_str(); }
    const char* GetName() const { return m_Name.c_str(); }
    // "Namespace.Name", or the name alone without a namespace.
    std::string GetFullName() const;
    const Class* GetParent() const { return m_Parent; }
    const Class* GetEnclosingClass() const { return m_EnclosingClass; }
    const std::vector<const Class*>& GetInterfaces() const { return m_Interfaces; }
    const std::vector<const Class*>& GetAttributes() const { return m_Attributes; }
    uint32_t GetFlags() const { return m_Flags; }
    TypeKind GetTypeKind() const { return m_Kind; }

    bool IsAbstract() const { return (m_Flags & kClassAbstract) != 0; }
    bool IsInterface() const { return (m_Flags & kClassInterface) != 0; }
    bool IsValueType() const { return (m_Flags & kClassValueType) != 0; }
    bool IsEnum() const { return (m_Flags & kClassEnum) != 0; }
    bool IsGeneric() const { return (m_Flags & kClassGeneric) != 0; }
    bool IsArray() const { return (m_Flags & kClassArray) != 0; }
    const Class* GetEnumUnderlyingType() const { return m_EnumUnderlyingType; }
    const std::vector<EnumValue>& GetEnumValues() const { return m_EnumValues; }

    // Arrays: the class of the elements. Generic instances: their first argument.
    const Class* GetElementClass() const { return m_ElementClass; }
    // Bytes one element of this class takes in an array: the value for value
    // types, one reference otherwise.
    size_t GetElementSize() const;
    // Bytes of the value of a value type (unboxed).
    size_t GetValueSize() const { return m_ValueSize; }
    // Null for a value type copied as bytes (and for reference types).
    const ValueOperations* GetValueOperations() const { return m_ValueOperations; }
    size_t GetInstanceSize() const { return m_InstanceSize; }
    size_t GetInstanceAlignment() const { return m_InstanceAlignment; }

    // In declaration order; the class's own members only.
    const std::vector<Field>& GetFields() const { return m_Fields; }
    const std::vector<Method>& GetMethods() const { return m_Methods; }
    // The class's own field first, then its parents'.
    const Field* FindField(const char* name) const;

    // True for the class itself and every class derived from `other`; with
    // `includeInterfaces`, also when the class or a parent implements it.
    bool IsSubclassOf(const Class* other, bool includeInterfaces = true) const;
    bool HasAttribute(const Class* attribute) const;
    // The class or a parent has "Finalize": its objects are registered for
    // finalization when allocated.
    bool HasFinalizer() const { return m_HasFinalizer; }
    // Whether an instance holds references the collector must trace.
    bool IsTraced() const { return m_Traced; }
    TraceElementsFunction GetTraceElements() const { return m_TraceElements; }
    CreateFunction GetCreateFunction() const { return m_Create; }

    // The one-dimensional array class of this element class, made on first use.
    const Class* GetArrayClass() const;

    // One word the layer that embeds the runtime may keep a per-class answer
    // of its own in (the engine's bridge caches the class's native class);
    // the runtime never reads it. Any thread, so the word should carry what
    // it needs to tell whether it is still current.
    uint64_t GetHostCache() const { return m_HostCache.load(std::memory_order_relaxed); }
    void SetHostCache(uint64_t word) const { m_HostCache.store(word, std::memory_order_relaxed); }

    // Runs the class's static constructor once (again after ResetClassStatics).
    void EnsureStaticInitialized() const
    {
        if (!m_StaticInitialized.load(std::memory_order_acquire))
            RunStaticConstructor();
    }

private:
    friend class ClassRecordBuilder;
    friend void ResetClassConstructors();

    void RunStaticConstructor() const;
    // The flag and every method's ready invoker together.
    void SetStaticInitialized(bool initialized) const;

    const Image* m_Image = nullptr;
    std::string m_Namespace;
    std::string m_Name;
    const Class* m_Parent = nullptr;
    const Class* m_EnclosingClass = nullptr;
    std::vector<const Class*> m_Interfaces;
    std::vector<const Class*> m_Attributes;
    uint32_t m_Flags = 0;
    TypeKind m_Kind = TypeKind::kClass;
    const Class* m_EnumUnderlyingType = nullptr;
    std::vector<EnumValue> m_EnumValues;
    const Class* m_ElementClass = nullptr;
    size_t m_ValueSize = 0;
    const ValueOperations* m_ValueOperations = nullptr;
    size_t m_InstanceSize = 0;
    size_t m_InstanceAlignment = alignof(std::max_align_t);
    std::vector<Field> m_Fields;
    std::vector<Method> m_Methods;
    bool m_Traced = false;
    bool m_HasFinalizer = false;
    TraceElementsFunction m_TraceElements = nullptr;
    CreateFunction m_Create = nullptr;
    mutable std::atomic<uint64_t> m_HostCache{0};
    void (*m_StaticConstructor)() = nullptr;
    mutable std::atomic<bool> m_StaticInitialized{false};
    // Guarded by the static-constructor lock.
    mutable bool m_StaticConstructorRunning = false;
    mutable std::atomic<const Class*> m_ArrayClass{nullptr};
};

// Fills a class record while it is registered; the only writer of records.
class ClassRecordBuilder
{
public:
    ClassRecordBuilder(const char* imageName, const char* namespaceName, const char* className,
                       const Class* parent);

    Class& Record() { return *m_Class; }
    void SetFlags(uint32_t flags) { m_Class->m_Flags |= flags; }
    void SetKind(TypeKind kind) { m_Class->m_Kind = kind; }
    void SetSizes(size_t instanceSize, size_t instanceAlignment, size_t valueSize);
    void SetCreate(CreateFunction create) { m_Class->m_Create = create; }
    void SetValueOperations(const ValueOperations* operations) { m_Class->m_ValueOperations = operations; }
    void SetTraceElements(TraceElementsFunction trace) { m_Class->m_TraceElements = trace; }
    void SetStaticConstructor(void (*function)()) { m_Class->m_StaticConstructor = function; }
    void SetEnclosingClass(const Class* enclosing) { m_Class->m_EnclosingClass = enclosing; }
    void SetEnumUnderlyingType(const Class* type) { m_Class->m_EnumUnderlyingType = type; }
    void SetElementClass(const Class* element) { m_Class->m_ElementClass = element; }
    void AddInterface(const Class* interfaceClass) { m_Class->m_Interfaces.push_back(interfaceClass); }
    void AddClassAttribute(const Class* attribute) { m_Class->m_Attributes.push_back(attribute); }
    void AddEnumValue(const char* name, int64_t value) { m_Class->m_EnumValues.push_back({name, value}); }
    // Refuses (with an error) a field at the offset of one already registered
    // in the class or a parent.
    void AddField(const char* name, const Class* type, size_t offset, uint16_t flags, bool holdsReference);
    // The same name and invoker a second time adds nothing. A static method
    // keeps no frameless invoker.
    void AddMethod(const char* name, const Class* returnType, std::vector<const Class*> parameterTypes,
                   bool isStatic, Invoker invoker, FramelessInvoker framelessInvoker = nullptr);
    // Adds an attribute to the member added last, or to the class before any.
    void AddAttribute(const Class* attribute);
    // The members every class of a kind gets before its own Bind runs are
    // nobody's choice: an attribute given first in Bind is the class's.
    void EndImplicitMembers() { m_LastMember = LastMember::kNone; }

    // Registers the record under its image, namespace and name (`listed`:
    // findable by name; generic instances are not) and hands it out. A second
    // listed class of the same image, namespace and name is reported.
    const Class* Finish(bool listed = true);

private:
    Class* m_Class;
    enum class LastMember
    {
        kNone,
        kField,
        kMethod,
        kRefused
    } m_LastMember = LastMember::kNone;
};

// Images, by the file name scripts open them with ("mscorlib.dll"); null when
// no class of that assembly is registered.
const Image* OpenImage(const char* fileName);
const Image* GetImageByName(const char* imageName);
const Image* GetCoreLibraryImage();
constexpr const char* kCoreLibraryImageName = "mscorlib";

// A class by image, namespace and name; null when absent.
const Class* FindClass(const Image* image, const char* namespaceName, const char* className);
// A class by namespace and name in any image, the core library first.
const Class* FindClassInAnyImage(const char* namespaceName, const char* className);
// The image's classes that are findable by name, in registration order.
std::vector<const Class*> GetImageClasses(const Image* image);

// Every reference the object holds: its registered reference fields through
// the parent chain (and those inside its value-type fields), then its class's
// traced elements.
void TraceReferences(Object* object, Tracer& tracer);

// The reference slots of the registered fields of `klass` and its parents,
// descending into value-type fields that hold references. `base` is where
// field offsets count from: the object, or for a bare value of a value type
// its address minus kBoxedValueOffset.
void VisitReferenceSlots(const Class* klass, char* base, ReferenceSlotVisitor& visitor);
// The same slots' references, the null ones skipped, handed to the tracer.
void TraceReferenceSlots(const Class* klass, char* base, Tracer& tracer);

// Values of a value-type class in memory: constructed in zeroed memory,
// copied and destroyed through the class's operations, or as bytes.
void ConstructValue(const Class* valueClass, void* value);
void CopyValue(const Class* valueClass, void* destination, const void* source);
void DestroyValue(const Class* valueClass, void* value);

} // namespace brisol
