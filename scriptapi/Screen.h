#pragma once

// OrvexEngine.Screen: the screen's size in pixels and its density.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

class Screen : public brisol::Object
{
    BRISOL_CLASS(Screen, brisol::Object)

public:
    static int32_t get_width();
    static int32_t get_height();
    // Pixels per inch.
    static float get_dpi();
};

} // namespace OrvexEngine
