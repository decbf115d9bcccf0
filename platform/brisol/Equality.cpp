/*
 * Implements equality and hashing by looking at an object's class at run time. ObjectEquals and
 * ObjectHashCode sort objects into strings, boxed floats, values holding references, plain values
 * and everything else; values holding references go field by field and come back to these two for
 * each reference. The rule to keep is that whatever compares equal hashes equal, so a case changed
 * on one side has to change on the other.
 */
#include "platform/brisol/Equality.h"

#include "platform/brisol/Class.h"

namespace brisol
{

namespace
{

// Goes through ValueEquals because bits mislead here: 0 and -0 differ in the sign bit, and a NaN
// has many bit patterns.
template <typename Float>
bool BoxedFloatsEqual(const Object* a, const Object* b)
{
    const Float x = *static_cast<const Float*>(UnboxValue(const_cast<Object*>(a)));
    const Float y = *static_cast<const Float*>(UnboxValue(const_cast<Object*>(b)));
    return ValueEquals(x, y);
}

// A field's value inside a bare value: field offsets count from the box.
const char* FieldIn(const void* value, const Field& field)
{
    // If kBoxedValueOffset were 16, a field registered at offset 24 would lie 8 bytes into the
    // bare value.
    return static_cast<const char*>(value) + field.offset - kBoxedValueOffset;
}

bool HoldsReferences(const Class* valueClass)
{
    return valueClass->GetValueOperations() != nullptr;
}

void FoldHash(uint32_t& hash, uint32_t part)
{
    hash = (hash ^ part) * 16777619u;
}

} // namespace

bool ValueFieldsEqual(const Class* valueClass, const void* a, const void* b)
{
    for (const Field& field : valueClass->GetFields())
    {
        const char* x = FieldIn(a, field);
        const char* y = FieldIn(b, field);
        bool equal;
        // ValueFieldsHashCode makes the same three-way choice, and the two must stay in step.
        if (field.holdsReference)
            equal = ObjectEquals(*reinterpret_cast<Object* const*>(x), *reinterpret_cast<Object* const*>(y));
        else if (HoldsReferences(field.type))
            equal = ValueFieldsEqual(field.type, x, y);
        else
            equal = std::memcmp(x, y, field.type->GetValueSize()) == 0;
        if (!equal)
            return false;
    }
    return true;
}

uint32_t ValueFieldsHashCode(const Class* valueClass, const void* value)
{
    // A value class without fields hashes to this start value, in line with ValueFieldsEqual,
    // which returns true for it.
    uint32_t hash = 2166136261u;
    for (const Field& field : valueClass->GetFields())
    {
        const char* x = FieldIn(value, field);
        if (field.holdsReference)
            FoldHash(hash, ObjectHashCode(*reinterpret_cast<Object* const*>(x)));
        else if (HoldsReferences(field.type))
            FoldHash(hash, ValueFieldsHashCode(field.type, x));
        else
            FoldHash(hash, HashBytes(x, field.type->GetValueSize()));
    }
    return hash;
}

uint32_t HashBytes(const void* data, size_t size)
{
    // FNV-1a: stable across runs, so iteration orders are reproducible.
    uint32_t hash = 2166136261u;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t index = 0; index < size; ++index)
        hash = (hash ^ bytes[index]) * 16777619u;
    return hash;
}

bool ObjectEquals(const Object* a, const Object* b)
{
    if (a == b)
        return true;
    // The class is part of the value: a boxed int 1 and a boxed long 1 are unequal.
    if (a == nullptr || b == nullptr || a->GetClass() != b->GetClass())
        return false;
    const Class* klass = a->GetClass();
    if (klass == String::StaticClass())
        return static_cast<const String*>(a)->Equals(static_cast<const String*>(b));
    if (!klass->IsValueType())
        return false;
    if (klass == ClassOf<float>())
        return BoxedFloatsEqual<float>(a, b);
    if (klass == ClassOf<double>())
        return BoxedFloatsEqual<double>(a, b);
    if (HoldsReferences(klass))
        return ValueFieldsEqual(klass, UnboxValue(const_cast<Object*>(a)), UnboxValue(const_cast<Object*>(b)));
    return std::memcmp(UnboxValue(const_cast<Object*>(a)), UnboxValue(const_cast<Object*>(b)),
                       klass->GetValueSize()) == 0;
}

uint32_t ObjectHashCode(const Object* object)
{
    if (object == nullptr)
        return 0;
    const Class* klass = object->GetClass();
    if (klass == String::StaticClass())
    {
        const String* string = static_cast<const String*>(object);
        // The length counts UTF-16 units of two bytes, so "ab" hashes four bytes.
        return HashBytes(string->GetChars(), sizeof(char16_t) * static_cast<size_t>(string->GetLength()));
    }
    if (klass == ClassOf<float>())
        return ValueHashCode(*static_cast<const float*>(UnboxValue(const_cast<Object*>(object))));
    if (klass == ClassOf<double>())
        return ValueHashCode(*static_cast<const double*>(UnboxValue(const_cast<Object*>(object))));
    // Asked before IsValueType, unlike in ObjectEquals, so this order relies on reference classes
    // having no value operations.
    if (HoldsReferences(klass))
        return ValueFieldsHashCode(klass, UnboxValue(const_cast<Object*>(object)));
    if (klass->IsValueType())
        return HashBytes(UnboxValue(const_cast<Object*>(object)), klass->GetValueSize());
    // Identity hash: the bytes of the address itself are hashed, so it stays the same just as long
    // as the object is not moved.
    const uintptr_t address = reinterpret_cast<uintptr_t>(object);
    return HashBytes(&address, sizeof(address));
}

} // namespace brisol
