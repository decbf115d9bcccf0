/*
 * Converts a script string to UTF-8 and hashes it, returning the unsigned id's bits as a signed
 * integer.
 */
#include "Runtime/Animator/AnimatorInternalCalls.h"

#include "Runtime/Animator/AnimatorNameHash.h"

#include <string>

namespace AnimatorInternalCalls
{

int32_t StringToHash(brisol::String* name)
{
    if (name == nullptr)
        return 0;
    const std::string text = ScriptingStringToUTF8(name);
    return static_cast<int32_t>(AnimatorStringToHash(text.c_str()));
}

} // namespace AnimatorInternalCalls
