// The core library's root classes and primitives ("mscorlib").

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Registration.h"

namespace brisol
{

namespace
{

// The null parent makes this the top of the class tree, where a walk up through the parents ends.
const Class* BuildObjectClass()
{
    ClassRecordBuilder record(kCoreLibraryImageName, "System", "Object", nullptr);
    record.SetKind(TypeKind::kObject);
    record.SetSizes(sizeof(Object), alignof(Object), 0);
    record.SetCreate(&CreateInstance<Object>);
    return record.Finish();
}

// Serves classes that exist only as parents: it marks them abstract, gives a value size of 0 and
// sets no create function.
const Class* BuildAbstractBase(const char* name, const Class* parent)
{
    ClassRecordBuilder record(kCoreLibraryImageName, "System", name, parent);
    record.SetFlags(kClassAbstract);
    record.SetSizes(sizeof(BoxedValue), alignof(BoxedValue), 0);
    return record.Finish();
}

const Class* BuildPrimitive(const char* name, TypeKind kind, size_t size)
{
    ClassRecordBuilder record(kCoreLibraryImageName, "System", name, ClassTraits<ValueTypeBase>::Get());
    record.SetFlags(kClassValueType | kClassSealed);
    record.SetKind(kind);
    // A boxed value is the header up to kBoxedValueOffset followed by the value, so Int32 takes
    // kBoxedValueOffset + 4 bytes and has a value size of 4.
    record.SetSizes(kBoxedValueOffset + size, alignof(std::max_align_t), size);
    // Void is the one primitive with size 0. It has no value to box, so it is left without a
    // create function.
    if (size != 0)
        record.SetCreate(&CreateBoxedValue);
    return record.Finish();
}

} // namespace

const Class* Object::StaticClass()
{
    // The local static is built on the first call, once even if threads race for it, and later
    // calls return the same pointer. Code may therefore compare classes by address, and a static
    // initialiser in another source file may call this before this file's own statics exist.
    static const Class* const klass = BuildObjectClass();
    return klass;
}

const Class* ClassTraits<ValueTypeBase>::Get()
{
    // Asking for the parent inside the initialiser fixes the order: a first request for Enum
    // builds Object, then ValueType, then Enum. A parent's getter must not ask for its child in
    // turn, as that would re-enter a static that is still being initialised.
    static const Class* const klass = BuildAbstractBase("ValueType", Object::StaticClass());
    return klass;
}

const Class* ClassTraits<EnumBase>::Get()
{
    static const Class* const klass = BuildAbstractBase("Enum", ClassTraits<ValueTypeBase>::Get());
    return klass;
}

// Each use defines one ClassTraits getter with its own static record. A new primitive needs a line
// here and also an entry in s_CoreRegistrars below.
#define BRISOL_PRIMITIVE(CppType, name, kind, size)                                                          \
    const Class* ClassTraits<CppType>::Get()                                                                 \
    {                                                                                                        \
        static const Class* const klass = BuildPrimitive(name, kind, size);                                  \
        return klass;                                                                                        \
    }
BRISOL_PRIMITIVE(void, "Void", TypeKind::kVoid, 0)
BRISOL_PRIMITIVE(bool, "Boolean", TypeKind::kBoolean, sizeof(bool))
BRISOL_PRIMITIVE(char16_t, "Char", TypeKind::kChar, sizeof(char16_t))
BRISOL_PRIMITIVE(int8_t, "SByte", TypeKind::kI1, 1)
BRISOL_PRIMITIVE(uint8_t, "Byte", TypeKind::kU1, 1)
BRISOL_PRIMITIVE(int16_t, "Int16", TypeKind::kI2, 2)
BRISOL_PRIMITIVE(uint16_t, "UInt16", TypeKind::kU2, 2)
BRISOL_PRIMITIVE(int32_t, "Int32", TypeKind::kI4, 4)
BRISOL_PRIMITIVE(uint32_t, "UInt32", TypeKind::kU4, 4)
BRISOL_PRIMITIVE(int64_t, "Int64", TypeKind::kI8, 8)
BRISOL_PRIMITIVE(uint64_t, "UInt64", TypeKind::kU8, 8)
BRISOL_PRIMITIVE(float, "Single", TypeKind::kR4, 4)
BRISOL_PRIMITIVE(double, "Double", TypeKind::kR8, 8)
BRISOL_PRIMITIVE(IntPtr, "IntPtr", TypeKind::kI, sizeof(void*))
#undef BRISOL_PRIMITIVE

// Every core class is findable by name from the start.
static const ClassRegistrar s_CoreRegistrars[] = {
    ClassRegistrar(&Object::StaticClass),        ClassRegistrar(&ClassTraits<ValueTypeBase>::Get),
    ClassRegistrar(&ClassTraits<EnumBase>::Get), ClassRegistrar(&ClassTraits<void>::Get),
    ClassRegistrar(&ClassTraits<bool>::Get),     ClassRegistrar(&ClassTraits<char16_t>::Get),
    ClassRegistrar(&ClassTraits<int8_t>::Get),   ClassRegistrar(&ClassTraits<uint8_t>::Get),
    ClassRegistrar(&ClassTraits<int16_t>::Get),  ClassRegistrar(&ClassTraits<uint16_t>::Get),
    ClassRegistrar(&ClassTraits<int32_t>::Get),  ClassRegistrar(&ClassTraits<uint32_t>::Get),
    ClassRegistrar(&ClassTraits<int64_t>::Get),  ClassRegistrar(&ClassTraits<uint64_t>::Get),
    ClassRegistrar(&ClassTraits<float>::Get),    ClassRegistrar(&ClassTraits<double>::Get),
    ClassRegistrar(&ClassTraits<IntPtr>::Get),
};

} // namespace brisol
