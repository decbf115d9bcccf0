#include "Runtime/Modules/ISubstanceSystem.h"

namespace
{
constinit ISubstanceSystem* s_SubstanceSystem = nullptr;
}

ISubstanceSystem* GetSubstanceSystem()
{
    return s_SubstanceSystem;
}

void SetSubstanceSystem(ISubstanceSystem* system)
{
    s_SubstanceSystem = system;
}
