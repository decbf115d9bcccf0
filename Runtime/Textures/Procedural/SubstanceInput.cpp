#include "Runtime/Textures/Procedural/SubstanceInput.h"

int SubstanceComponentCount(int32_t internalType)
{
    switch (internalType)
    {
    case kSubstanceFloat1:
    case kSubstanceInteger1:
        return 1;
    case kSubstanceFloat2:
    case kSubstanceInteger2:
        return 2;
    case kSubstanceFloat3:
    case kSubstanceInteger3:
        return 3;
    case kSubstanceFloat4:
    case kSubstanceInteger4:
        return 4;
    default:
        return 0;
    }
}

bool IsSubstanceIntegerType(int32_t internalType)
{
    return internalType == kSubstanceInteger1 || internalType == kSubstanceInteger2 ||
           internalType == kSubstanceInteger3 || internalType == kSubstanceInteger4;
}
