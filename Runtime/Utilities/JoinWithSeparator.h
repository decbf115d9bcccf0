#pragma once

#include "Runtime/Strings/EngineString.h"

// base, then separator when both base and tail are non-empty, then tail.
EngineString JoinWithSeparator(const EngineString& base, const EngineString& separator,
                               const EngineString& tail);
