/*
 * Creates script strings and converts and compares them. The characters sit directly behind the
 * String object in one allocation, so NewString is the one place that sizes and fills them, and
 * the UTF-8 creators end there too.
 */
#include "platform/brisol/String.h"

#include "platform/brisol/TextConversion.h"

#include <cstring>
#include <limits>
#include <new>

namespace brisol
{

BRISOL_REGISTER(String, kCoreLibraryImageName, "System")
void String::Bind(ClassBuilder<String>& c)
{
    // No creator is registered here, as a string's size depends on its text; NewString passes
    // CreateString itself.
    c.Flags(kClassSealed).Kind(TypeKind::kString).CreateWith(nullptr);
    c.Method<&String::GetLength>("get_Length");
}

namespace
{

Object* CreateString(void* memory)
{
    return new (memory) String();
}

} // namespace

std::string String::ToUTF8() const
{
    return Utf16ToUtf8(GetChars(), static_cast<size_t>(m_Length));
}

bool String::Equals(const String* other) const
{
    // Lengths are compared first, so memcmp never reads beyond the shorter text.
    return other != nullptr && other->m_Length == m_Length &&
           std::memcmp(GetChars(), other->GetChars(), sizeof(char16_t) * static_cast<size_t>(m_Length)) == 0;
}

Ref<String> NewString(const char16_t* units, size_t unitCount)
{
    // The limit is 1073741759 units. With the terminator that makes 2147483520 bytes, which leaves
    // 127 below the int32 maximum for the object itself.
    if (unitCount > static_cast<size_t>(std::numeric_limits<int32_t>::max()) / sizeof(char16_t) - 64)
        return nullptr;
    const size_t size = sizeof(String) + sizeof(char16_t) * (unitCount + 1);
    Object* object = ObjectAllocator::Allocate(String::StaticClass(), size, &CreateString);
    if (object == nullptr)
        RaiseOutOfMemory();
    String* string = static_cast<String*>(object);
    string->m_Length = static_cast<int32_t>(unitCount);
    // An empty text may come with a null pointer, which memcpy must not be given.
    if (unitCount != 0)
        std::memcpy(const_cast<char16_t*>(string->GetChars()), units, sizeof(char16_t) * unitCount);
    return Ref<String>(string);
}

Ref<String> NewStringFromUTF8(const char* utf8)
{
    if (utf8 == nullptr)
        return nullptr;
    // Stops at the first zero byte; text with embedded zeros needs the overload that takes a
    // length.
    return NewStringFromUTF8(utf8, std::strlen(utf8));
}

Ref<String> NewStringFromUTF8(const char* utf8, size_t byteLength)
{
    if (utf8 == nullptr)
        return nullptr;
    return NewString(Utf8ToUtf16(utf8, byteLength));
}

std::string StringToUTF8(const String* string)
{
    return string == nullptr ? std::string() : string->ToUTF8();
}

bool StringEquals(const String* a, const String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->Equals(b);
}

} // namespace brisol
