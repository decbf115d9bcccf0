#pragma once

#include <cstdint>

namespace brisol
{

// ECMA-335 element types: what kind of value a field, parameter or class is.
enum class TypeKind : uint8_t
{
    kEnd = 0x00,
    kVoid = 0x01,
    kBoolean = 0x02,
    kChar = 0x03,
    kI1 = 0x04,
    kU1 = 0x05,
    kI2 = 0x06,
    kU2 = 0x07,
    kI4 = 0x08,
    kU4 = 0x09,
    kI8 = 0x0a,
    kU8 = 0x0b,
    kR4 = 0x0c,
    kR8 = 0x0d,
    kString = 0x0e,
    kPtr = 0x0f,
    kByRef = 0x10,
    kValueType = 0x11,
    kClass = 0x12,
    kVar = 0x13,
    kArray = 0x14,
    kGenericInst = 0x15,
    kTypedByRef = 0x16,
    kI = 0x18,
    kU = 0x19,
    kFnPtr = 0x1b,
    kObject = 0x1c,
    kSzArray = 0x1d,
    kMVar = 0x1e,
};

// ECMA-335 field attributes.
enum FieldAttributes : uint16_t
{
    kFieldAccessMask = 0x0007,
    kFieldPrivate = 0x0001,
    kFieldFamily = 0x0004,
    kFieldPublic = 0x0006,
    kFieldStatic = 0x0010,
    kFieldInitOnly = 0x0020,
    kFieldLiteral = 0x0040,
    kFieldNotSerialized = 0x0080,
};

enum ClassFlags : uint32_t
{
    kClassAbstract = 1u << 0,
    kClassInterface = 1u << 1,
    kClassValueType = 1u << 2,
    kClassEnum = 1u << 3,
    // A generic definition or an instance of one (List`1 of some element).
    kClassGeneric = 1u << 4,
    kClassArray = 1u << 5,
    kClassSealed = 1u << 6,
    // The type attribute Serializable (0x2000): objects of the class may be
    // stored inside the fields of other objects.
    kClassSerializable = 1u << 7,
};

} // namespace brisol
