#pragma once

// System.StringComparer, as far as a dictionary's keys need it: the ordinal
// comparison that ignores case (each UTF-16 unit upper-cased invariantly).

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace brisol
{

class StringComparer : public Object
{
    BRISOL_CLASS(StringComparer, Object)

public:
    static Ref<StringComparer> get_OrdinalIgnoreCase();

    // Null equals only null; equal texts hash alike.
    bool Equals(const String* a, const String* b) const;
    uint32_t GetHashCode(const String* text) const;
};

} // namespace brisol
