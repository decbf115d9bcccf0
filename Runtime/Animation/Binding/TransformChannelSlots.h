#pragma once

#include "Runtime/Animation/Binding/ClipSetBindings.h"

#include <cstdint>

// Transform channels take their value slots in order, one run per kind:
// the n-th position channel reads position n, the n-th rotation (either
// form) rotation n, the n-th scale scale n.
struct TransformChannelSlots
{
    int32_t position = 0;
    int32_t rotation = 0;
    int32_t scale = 0;

    // The slot of the next channel of the attribute, -1 for one that has none.
    int32_t Next(uint32_t attribute)
    {
        switch (attribute)
        {
        case kBindTransformPosition:
            return position++;
        case kBindTransformRotation:
        case kBindTransformEuler:
            return rotation++;
        case kBindTransformScale:
            return scale++;
        default:
            return -1;
        }
    }
};
