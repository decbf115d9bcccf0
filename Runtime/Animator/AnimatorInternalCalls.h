#pragma once

// The native side of OrvexEngine.Animator.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace AnimatorInternalCalls
{
// 0 for a null name; other names are hashed over their UTF-8 bytes.
int32_t StringToHash(brisol::String* name);
} // namespace AnimatorInternalCalls
