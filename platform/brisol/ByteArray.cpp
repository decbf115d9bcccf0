/*
 * Copies C++ bytes into a new script array and, the other way, gives a checked view of an array's
 * bytes without copying.
 */
#include "platform/brisol/ByteArray.h"

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Exception.h"

#include <cstring>
#include <string>

namespace brisol
{

Ref<Array> NewByteArray(std::span<const uint8_t> bytes)
{
    Ref<Array> array = NewArray(ClassOf<uint8_t>(), bytes.size());
    if (!bytes.empty())
        std::memcpy(array->GetData(), bytes.data(), bytes.size());
    return array;
}

std::span<const uint8_t> ByteArrayBytes(const Ref<Array>& array, const char* parameter)
{
    if (array.IsNull())
        Raise<ArgumentNullException>((std::string("Value cannot be null.\nParameter name: ") + parameter).c_str());
    if (array->GetElementClass() != ClassOf<uint8_t>())
        Raise<ArgumentException>((std::string("Only a byte array is accepted.\nParameter name: ") + parameter).c_str());
    // The span points into the array's own storage, so the caller must keep the array alive while
    // using it.
    return {reinterpret_cast<const uint8_t*>(array->GetData()), array->GetLength()};
}

} // namespace brisol
