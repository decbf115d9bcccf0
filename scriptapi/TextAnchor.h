#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// Where text sits in its rectangle: 3 × row (upper, middle, lower) + column
// (left, center, right).
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::TextAnchor)
