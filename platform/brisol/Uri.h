#pragma once

// System.Uri's two escaping functions: each character outside its set of
// characters left as they are becomes "%XX" per UTF-8 byte (upper-case hex).

#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace brisol
{

class UriFormatException : public FormatException
{
    BRISOL_CLASS(UriFormatException, FormatException)
};

class Uri : public Object
{
    BRISOL_CLASS(Uri, Object)

public:
    // Texts longer than this raise UriFormatException, as the runtime's
    // escaping does.
    static constexpr int32_t kMaxEscapedLength = 32766;

    // Leaves ASCII letters, digits and - _ . ! ~ * ' ( ): for one query value.
    static Ref<String> EscapeDataString(Ref<String> text);
    // Leaves also # $ & + , / : ; = ? @: for a whole address, so "&" and "="
    // inside a value survive and split it.
    static Ref<String> EscapeUriString(Ref<String> text);
};

} // namespace brisol
