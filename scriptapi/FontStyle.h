#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::FontStyle)
