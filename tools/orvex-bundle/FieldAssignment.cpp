/*
 * Walks a path of field names down a FieldData tree and writes a described value into the field it
 * ends at, converted to that field's stored type. AssignField finds the field, then Assign picks
 * the conversion from the type tree node: array, string, reference, number, or a structure whose
 * members go back through Assign. Numbers are range-checked before StoreLeaf overwrites the leaf's
 * bytes. A value that fails stops the assignment with a text in `error`, but what was written
 * before it stays in the tree, so a caller cannot take the data as unchanged.
 */
#include "FieldAssignment.h"

#include "Runtime/BaseClasses/ClassRegistry.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
std::string TypeName(const FieldData& data)
{
    return data.node.GetType();
}

// Array elements share one element node and thus one name, so a name cannot pick one of them; an
// array yields null here, which ends a path as not found.
FieldData* FindChild(FieldData& parent, const std::string& name)
{
    if (IsArrayNode(parent.node))
        return nullptr;
    for (FieldData& child : parent.children)
        if (name == child.node.GetName())
            return &child;
    return nullptr;
}

bool IsStringField(const FieldData& data)
{
    // The type name alone is not enough: AssignBytes later fills the child array with one byte per
    // element, so the element must be one byte wide.
    if (TypeName(data) != "string" || data.children.size() != 1 || !IsArrayNode(data.children[0].node))
        return false;
    const TypeTreeIterator element = ArrayElementNode(data.children[0].node);
    return !element.IsNull() && element.GetNode().m_ByteSize == 1;
}

bool IsReferenceField(const FieldData& data)
{
    return TypeName(data).rfind("PPtr<", 0) == 0 && data.children.size() == 2;
}

// A container the class stores as a node around its "Array" (vectors, maps, sets).
FieldData* WrappedArray(FieldData& data)
{
    if (data.children.size() == 1 && IsArrayNode(data.children[0].node))
        return &data.children[0];
    return nullptr;
}

// The leaf takes the size of T, not the other way round, so T has to have the width the type tree
// gives the field; otherwise EncodeFieldData would shift the data after it.
template <class T>
void StoreLeaf(FieldData& leaf, T value)
{
    leaf.bytes.resize(sizeof(T));
    std::memcpy(leaf.bytes.data(), &value, sizeof(T));
}

// Decides both the parser and the limits for a number. "bool" is not matched here, so -1 for a
// bool is parsed as signed and then refused as neither true nor false.
bool IsUnsignedType(const std::string& type)
{
    return type.rfind("UInt", 0) == 0 || type.rfind("unsigned", 0) == 0 || type == "FileSize";
}

enum class Parsed
{
    kValue,
    kNoNumber,
    kOutOfRange,
};

Parsed ParseWhole(const std::string& text, long double& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtold(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        return Parsed::kNoNumber;
    // Digits too many for even the widest float are a finite number out of
    // range; only the infinity and NaN words are no number at all.
    if (errno == ERANGE)
        return Parsed::kOutOfRange;
    return std::isfinite(value) ? Parsed::kValue : Parsed::kNoNumber;
}

// A finite number the stored type cannot hold: too large, or so small that
// it would be stored as zero.
template <class T>
bool OutOfFloatRange(long double number)
{
    const T stored = static_cast<T>(number);
    return std::isinf(stored) || (stored == 0 && number != 0);
}

// Decimal, or hexadecimal after "0x": a leading zero is no octal prefix.
int IntegerBase(const std::string& text)
{
    // The sign is skipped to look for the prefix: "-0x10" is read in base 16 as -16, "010" in base
    // 10 as 10.
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    return text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0 ? 16 : 10;
}

Parsed ParseInteger(const std::string& text, bool isUnsigned, long double& value)
{
    errno = 0;
    char* end = nullptr;
    const int base = IntegerBase(text);
    if (isUnsigned)
    {
        // strtoull accepts a minus sign and wraps the value, turning "-1" into the largest 64-bit
        // number, so the sign has to be refused before the call.
        if (text[0] == '-')
            return Parsed::kOutOfRange;
        value = static_cast<long double>(std::strtoull(text.c_str(), &end, base));
    }
    else
        value = static_cast<long double>(std::strtoll(text.c_str(), &end, base));
    if (end == text.c_str() || *end != '\0')
        return Parsed::kNoNumber;
    // strtoll and strtoull clamp an overflowing number and report it through errno, hence the
    // reset to 0 above.
    return errno == 0 ? Parsed::kValue : Parsed::kOutOfRange;
}

template <class T>
bool StoreInteger(FieldData& leaf, long double value)
{
    // Compared before the cast, since converting a floating value outside T's range is undefined:
    // 255 fits a uint8_t, 256 is refused.
    if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
        value > static_cast<long double>(std::numeric_limits<T>::max()))
        return false;
    StoreLeaf(leaf, static_cast<T>(value));
    return true;
}

AssignResult Fail(std::string& error, const std::string& text)
{
    error = text;
    return AssignResult::kFailed;
}

AssignResult AssignLeaf(FieldData& leaf, const ContentValue& value, std::string& error)
{
    const std::string type = TypeName(leaf);
    const size_t size = leaf.bytes.size();
    const std::string field = "'" + std::string(leaf.node.GetName()) + "' (" + type + ")";
    long double number = 0;
    switch (value.kind)
    {
    case ContentValue::Kind::kBool:
        number = value.text == "true" ? 1 : 0;
        break;
    case ContentValue::Kind::kClassID:
        number = ClassNameToClassID(value.text.c_str());
        if (number == kNoClassID)
            return Fail(error, "unknown class '" + value.text + "'");
        break;
    case ContentValue::Kind::kNumber:
    {
        // An integer field gets the integer parser, which stops at a point or exponent: "1.5" and
        // "1e3" are no value for an int.
        const bool floating = type == "float" || type == "double";
        const Parsed parsed =
            floating ? ParseWhole(value.text, number) : ParseInteger(value.text, IsUnsignedType(type), number);
        if (parsed == Parsed::kNoNumber)
            return Fail(error, "'" + value.text + "' is no value for " + field);
        if (parsed == Parsed::kOutOfRange)
            return Fail(error, "'" + value.text + "' is out of range for " + field);
        break;
    }
    default:
        return Fail(error, field + " takes a number");
    }
    if (type == "bool" && number != 0 && number != 1)
        return Fail(error, field + " takes true or false");
    if (type == "float")
    {
        if (OutOfFloatRange<float>(number))
            return Fail(error, "'" + value.text + "' is out of range for " + field);
        StoreLeaf(leaf, static_cast<float>(number));
        return AssignResult::kAssigned;
    }
    if (type == "double")
    {
        if (OutOfFloatRange<double>(number))
            return Fail(error, "'" + value.text + "' is out of range for " + field);
        StoreLeaf(leaf, static_cast<double>(number));
        return AssignResult::kAssigned;
    }
    const bool isUnsigned = IsUnsignedType(type) || type == "bool";
    bool stored = false;
    // The parser ranges over 64 bits; the narrowing to the field's width happens here. 0xFFFFFFFF
    // for a four-byte int parses as 4294967295 and is then refused as above 2147483647.
    switch (size)
    {
    case 1:
        stored = isUnsigned ? StoreInteger<uint8_t>(leaf, number) : StoreInteger<int8_t>(leaf, number);
        break;
    case 2:
        stored = isUnsigned ? StoreInteger<uint16_t>(leaf, number) : StoreInteger<int16_t>(leaf, number);
        break;
    case 4:
        stored = isUnsigned ? StoreInteger<uint32_t>(leaf, number) : StoreInteger<int32_t>(leaf, number);
        break;
    case 8:
        stored = isUnsigned ? StoreInteger<uint64_t>(leaf, number) : StoreInteger<int64_t>(leaf, number);
        break;
    default:
        return Fail(error, field + " cannot be given a value");
    }
    if (!stored)
        return Fail(error, "'" + value.text + "' is out of range for " + field);
    return AssignResult::kAssigned;
}

AssignResult Assign(FieldData& data, const ContentValue& value, const ReferenceResolver& resolve,
                    std::string& error);

// Text into an array of one-byte elements (strings, byte arrays).
void AssignBytes(FieldData& array, const std::string& text)
{
    const TypeTreeIterator element = ArrayElementNode(array.node);
    // One child per byte, not per character, because EncodeFieldData writes the child count as the
    // stored length.
    array.children.clear();
    for (char c : text)
    {
        FieldData& byte = array.children.emplace_back();
        byte.node = element;
        byte.bytes.assign(1, static_cast<uint8_t>(c));
    }
}

AssignResult AssignArray(FieldData& array, const ContentValue& value, const ReferenceResolver& resolve,
                         std::string& error)
{
    const TypeTreeIterator element = ArrayElementNode(array.node);
    if (value.kind == ContentValue::Kind::kString && element.GetNode().m_ByteSize == 1 &&
        element.FirstChild().IsNull())
    {
        AssignBytes(array, value.text);
        return AssignResult::kAssigned;
    }
    if (value.kind != ContentValue::Kind::kList)
        return Fail(error, "'" + std::string(array.node.GetName()) + "' takes a list [...]");
    // A list replaces the array's content, and an empty list empties it. Elements start from
    // defaults, so members a record leaves out are zero or empty.
    array.children.clear();
    for (const ContentValue& elementValue : value.elements)
    {
        array.children.push_back(DefaultFieldData(element));
        const AssignResult result = Assign(array.children.back(), elementValue, resolve, error);
        if (result != AssignResult::kAssigned)
            return AssignResult::kFailed;
    }
    return AssignResult::kAssigned;
}

AssignResult Assign(FieldData& data, const ContentValue& value, const ReferenceResolver& resolve,
                    std::string& error)
{
    const std::string name = data.node.GetName();
    // Strings and references are structures in the type tree too, so they are tested before the
    // general structure case at the end; a string would otherwise pass for a wrapped array.
    if (IsArrayNode(data.node))
        return AssignArray(data, value, resolve, error);
    if (IsStringField(data))
    {
        if (value.kind != ContentValue::Kind::kString)
            return Fail(error, "'" + name + "' takes a quoted string");
        AssignBytes(data.children[0], value.text);
        return AssignResult::kAssigned;
    }
    if (IsReferenceField(data))
    {
        int32_t fileID = 0;
        int64_t pathID = 0;
        if (value.kind == ContentValue::Kind::kReference)
        {
            if (!resolve(value, fileID, pathID, error))
                return AssignResult::kFailed;
        }
        else if (value.kind != ContentValue::Kind::kNull)
            return Fail(error, "'" + name + "' takes a reference (&ID, &FILE:ID or null)");
        // A null value leaves both ids at 0. The variable types fix the stored widths: four bytes
        // for the file id, eight for the path id.
        StoreLeaf(data.children[0], fileID);
        StoreLeaf(data.children[1], pathID);
        return AssignResult::kAssigned;
    }
    if (IsLeafNode(data.node))
        return AssignLeaf(data, value, error);
    if (value.kind == ContentValue::Kind::kList)
    {
        if (FieldData* array = WrappedArray(data))
            return AssignArray(*array, value, resolve, error);
    }
    if (value.kind != ContentValue::Kind::kRecord)
        return Fail(error, "'" + name + "' (" + TypeName(data) + ") takes a structure {name: value, ...}");
    // Members the record does not name keep their present value, unlike the elements of a list,
    // which are built anew.
    for (const auto& [memberName, memberValue] : value.members)
    {
        FieldData* member = FindChild(data, memberName);
        if (member == nullptr)
            return Fail(error, "unknown field '" + memberName + "' in '" + name + "' (" + TypeName(data) + ")");
        if (Assign(*member, memberValue, resolve, error) != AssignResult::kAssigned)
            return AssignResult::kFailed;
    }
    return AssignResult::kAssigned;
}
} // namespace

AssignResult AssignField(FieldData& root, const std::vector<std::string>& path, const ContentValue& value,
                         const ReferenceResolver& resolve, std::string& error)
{
    // An empty path leaves the root itself as the target. A missing name is reported without
    // touching `error`, which lets the caller tell it from a failed value.
    FieldData* field = &root;
    for (const std::string& name : path)
    {
        field = FindChild(*field, name);
        if (field == nullptr)
            return AssignResult::kFieldNotFound;
    }
    return Assign(*field, value, resolve, error);
}
