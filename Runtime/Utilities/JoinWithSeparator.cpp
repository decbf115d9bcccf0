/*
 * Concatenates two strings around an optional separator, sizing the result before appending.
 */
#include "Runtime/Utilities/JoinWithSeparator.h"

EngineString JoinWithSeparator(const EngineString& base, const EngineString& separator,
                               const EngineString& tail)
{
    const bool needsSeparator = !base.empty() && !tail.empty();
    EngineString result;
    // For "a", "/" and "b" this reserves 3; with an empty tail, 1.
    result.reserve(base.size() + (needsSeparator ? separator.size() : 0) + tail.size());
    result += base;
    if (needsSeparator)
        result += separator;
    result += tail;
    return result;
}
