/*
 * Compares and hashes strings with each unit upper-cased, without changing the strings. Both
 * methods must use the same mapping, or keys that compare equal could land under different hashes.
 */
#include "platform/brisol/StringComparer.h"

#include "platform/brisol/Equality.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"

#include <string>

namespace brisol
{
BRISOL_REGISTER(StringComparer, kCoreLibraryImageName, "System")
void StringComparer::Bind(ClassBuilder<StringComparer>& c)
{
    c.Method<&StringComparer::get_OrdinalIgnoreCase>("get_OrdinalIgnoreCase");
}

Ref<StringComparer> StringComparer::get_OrdinalIgnoreCase()
{
    // Stateless: a new one each time compares as every other.
    return New<StringComparer>();
}

bool StringComparer::Equals(const String* a, const String* b) const
{
    if (a == nullptr || b == nullptr)
        return a == b;
    // The mapping turns one unit into one unit, so texts of different length can never match.
    if (a->GetLength() != b->GetLength())
        return false;
    for (int32_t i = 0; i < a->GetLength(); ++i)
    {
        if (ToUpperInvariant(a->GetChars()[i]) != ToUpperInvariant(b->GetChars()[i]))
            return false;
    }
    return true;
}

uint32_t StringComparer::GetHashCode(const String* text) const
{
    if (text == nullptr)
        return 0;
    // Works on a copy because script strings are immutable. "Ab" and "aB" both become "AB" and
    // give the same hash.
    std::u16string upper(text->GetChars(), static_cast<size_t>(text->GetLength()));
    for (char16_t& unit : upper)
        unit = ToUpperInvariant(unit);
    return HashBytes(upper.data(), sizeof(char16_t) * upper.size());
}

} // namespace brisol
