/*
 * Converts between Value trees and libplist node trees, with one recursive family of functions per
 * direction. Reading checks the nesting depth in the raw bytes, lets libplist parse them, then
 * copies the nodes into a Value through FromPlist. Writing first looks for texts libplist would
 * cut, then builds nodes through ToPlist and has libplist serialize them. A failure at any level
 * fails the whole conversion, with no partial result.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/PropertyListDepth.h"
#include "platform/foundation/WellFormedUtf8.h"

#include <plist/plist.h>

#include <cstring>
#include <limits>
#include <memory>

namespace foundation
{
namespace
{
// Property-list dates count from 2001-01-01 00:00 UTC.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// plist_t is a plain void pointer, so the owner is a unique_ptr to void with this deleter;
// plist_free releases a node together with everything below it.
struct PlistDeleter
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using OwnedPlist = std::unique_ptr<void, PlistDeleter>;

std::optional<Value> FromPlist(plist_t node, size_t depth);

// The items stay owned by the array node, so nothing is freed here. One unreadable item refuses
// the whole array.
std::optional<Value> ArrayFromPlist(plist_t node, size_t depth)
{
    Array array;
    const uint32_t count = plist_array_get_size(node);
    array.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        std::optional<Value> item = FromPlist(plist_array_get_item(node, i), depth + 1);
        if (!item)
            return std::nullopt;
        array.push_back(std::move(*item));
    }
    return Value(std::move(array));
}

// libplist allocates the iterator and each key for the caller, so both the normal end and the
// failing return free them. If two keys become equal once made well-formed UTF-8, the later one
// wins.
std::optional<Value> DictionaryFromPlist(plist_t node, size_t depth)
{
    Dictionary dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    for (;;)
    {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (item == nullptr)
        {
            free(key);
            break;
        }
        std::optional<Value> value = FromPlist(item, depth + 1);
        const std::string name = WellFormedUtf8(key != nullptr ? key : "");
        free(key);
        if (!value)
        {
            free(iterator);
            return std::nullopt;
        }
        dictionary[name] = std::move(*value);
    }
    free(iterator);
    return Value(std::move(dictionary));
}

std::optional<Value> FromPlist(plist_t node, size_t depth)
{
    // The root is at depth 0, so values down to depth 256 pass and one at 257 is refused. The null
    // check also covers a failed parse, which leaves the root null.
    if (node == nullptr || depth > kPropertyListDepthLimit)
        return std::nullopt;
    switch (plist_get_node_type(node))
    {
    case PLIST_BOOLEAN:
    {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Value(Number::Bool(flag != 0));
    }
    case PLIST_UINT:
    {
        uint64_t integer = 0;
        plist_get_uint_val(node, &integer);
        // Reverses the cast in NumberToPlist: -1 is written as 0xFFFFFFFFFFFFFFFF and comes back
        // as -1.
        return Value(Number::Integer(static_cast<int64_t>(integer)));
    }
    case PLIST_REAL:
    {
        double real = 0.0;
        plist_get_real_val(node, &real);
        return Value(Number::Real(real));
    }
    case PLIST_STRING:
    {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return Value(text != nullptr ? WellFormedUtf8(std::string_view(text, strnlen(text, length))) : std::string());
    }
    case PLIST_DATA:
    {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        Data data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + (bytes ? length : 0));
        free(bytes);
        return Value(std::move(data));
    }
    case PLIST_DATE:
    {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return Value(Date{kSecondsFrom1970To2001 + seconds + microseconds / 1e6});
    }
    case PLIST_UID:
    {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        // A UID becomes a plain integer, so writing the value again produces an integer node, not
        // a UID.
        return Value(Number::Integer(static_cast<int64_t>(uid)));
    }
    case PLIST_ARRAY:
        return ArrayFromPlist(node, depth);
    case PLIST_DICT:
        return DictionaryFromPlist(node, depth);
    default:
        return std::nullopt;
    }
}

plist_t ToPlist(const Value& value, size_t depth);

plist_t NumberToPlist(const Number& number)
{
    if (IsFloatingNumberType(number.type))
        return plist_new_real(number.real);
    // A Char of 0 or 1 is written as a boolean, while one of 65 goes out as an integer.
    if (number.type == NumberType::Char && (number.integer == 0 || number.integer == 1))
        return plist_new_bool(number.integer != 0 ? 1 : 0);
    // Negative integers travel as their 64-bit pattern and read back whole.
    return plist_new_uint(static_cast<uint64_t>(number.integer));
}

plist_t DateToPlist(const Date& date)
{
    const double sinceReference = date.secondsSince1970 - kSecondsFrom1970To2001;
    // A negated range test, so that NaN, for which both comparisons are false, is refused too. The
    // limits are those of the 32-bit seconds passed to libplist.
    if (!(sinceReference > std::numeric_limits<int32_t>::min() && sinceReference < std::numeric_limits<int32_t>::max()))
        return nullptr;
    // Truncates toward zero, so the fraction keeps the sign of the whole: -1.5 becomes -1 second
    // and -500000 microseconds, which FromPlist adds back to -1.5.
    const double whole = sinceReference < 0 ? -static_cast<double>(static_cast<int64_t>(-sinceReference))
                                            : static_cast<double>(static_cast<int64_t>(sinceReference));
    return plist_new_date(static_cast<int32_t>(whole), static_cast<int32_t>((sinceReference - whole) * 1e6));
}

// The value must be an array or a dictionary, since whatever is not an array is taken as a
// dictionary. Each child passes to the parent node when it is added; an early return frees the
// part built so far, and release hands the finished node to the caller.
plist_t ContainerToPlist(const Value& value, size_t depth)
{
    if (const Array* array = value.As<Array>())
    {
        OwnedPlist node(plist_new_array());
        for (const Value& item : *array)
        {
            plist_t child = ToPlist(item, depth + 1);
            if (child == nullptr)
                return nullptr;
            plist_array_append_item(node.get(), child);
        }
        return node.release();
    }
    OwnedPlist node(plist_new_dict());
    for (const auto& [key, item] : *value.As<Dictionary>())
    {
        plist_t child = ToPlist(item, depth + 1);
        if (child == nullptr)
            return nullptr;
        plist_dict_set_item(node.get(), WellFormedUtf8(key).c_str(), child);
    }
    return node.release();
}

plist_t ToPlist(const Value& value, size_t depth)
{
    if (depth > kPropertyListDepthLimit)
        return nullptr;
    if (const Number* number = value.As<Number>())
        return NumberToPlist(*number);
    if (const std::string* text = value.As<std::string>())
        return plist_new_string(WellFormedUtf8(*text).c_str());
    if (const Data* data = value.As<Data>())
        return plist_new_data(reinterpret_cast<const char*>(data->data()), data->size());
    if (const Date* date = value.As<Date>())
        return DateToPlist(*date);
    if (value.As<Array>() != nullptr || value.As<Dictionary>() != nullptr)
        return ContainerToPlist(value, depth);
    // Reached by a value of none of these types, such as the null value; the failure then spreads
    // up through the enclosing containers.
    return nullptr;
}

// Data is not searched, because it is handed to libplist with its length and may hold zeros.
bool HasEmbeddedZero(const Value& value, size_t depth)
{
    // Too deep counts as no zero found; ToPlist applies the same limit and refuses the value
    // afterwards.
    if (depth > kPropertyListDepthLimit)
        return false;
    if (const std::string* text = value.As<std::string>())
        return text->find('\0') != std::string::npos;
    if (const Array* array = value.As<Array>())
    {
        for (const Value& item : *array)
        {
            if (HasEmbeddedZero(item, depth + 1))
                return true;
        }
    }
    if (const Dictionary* dictionary = value.As<Dictionary>())
    {
        for (const auto& [key, item] : *dictionary)
        {
            if (key.find('\0') != std::string::npos || HasEmbeddedZero(item, depth + 1))
                return true;
        }
    }
    return false;
}
} // namespace

std::optional<Value> ReadPropertyList(const uint8_t* bytes, size_t length)
{
    // The length is passed to libplist as 32 bits, so a longer input would be cut by the casts
    // below.
    if (bytes == nullptr || length == 0 || length > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(bytes);
    const bool binary = length >= 8 && std::memcmp(text, "bplist00", 8) == 0;
    // libplist's readers recurse once per level: refuse deeper lists before
    // they are handed over.
    if (!(binary ? BinaryPropertyListDepthWithin(bytes, length, kPropertyListDepthLimit)
                 : XmlPropertyListDepthWithin(bytes, length, kPropertyListDepthLimit)))
        return std::nullopt;
    plist_t root = nullptr;
    if (binary)
        plist_from_bin(text, static_cast<uint32_t>(length), &root);
    else
        plist_from_xml(text, static_cast<uint32_t>(length), &root);
    const OwnedPlist owned(root);
    return FromPlist(root, 0);
}

std::optional<Value> ReadPropertyList(const Data& bytes)
{
    return ReadPropertyList(bytes.data(), bytes.size());
}

std::optional<Data> WriteBinaryPropertyList(const Value& value)
{
    // libplist keeps texts zero-terminated: one with a zero inside would be cut.
    if (HasEmbeddedZero(value, 0))
        return std::nullopt;
    const OwnedPlist root(ToPlist(value, 0));
    if (!root)
        return std::nullopt;
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
    if (bytes == nullptr)
        return std::nullopt;
    // Copied because the buffer was allocated by libplist and goes back through its own
    // plist_to_bin_free.
    Data data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length);
    plist_to_bin_free(bytes);
    return data;
}
} // namespace foundation
