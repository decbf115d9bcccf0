#pragma once

#include "scriptapi/Color.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Color32: r g b a bytes in order.
struct Color32
{
    BRISOL_CLASS(Color32, void)

public:
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    Color32() = default;
    constexpr Color32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Each component clamped to [0, 1], times 255, truncated; NaN gives 0.
    Color32(Color c);
    // Each byte / 255.
    operator Color() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

    brisol::Ref<brisol::String> ToString() const;
};

static_assert(sizeof(Color32) == 4);

} // namespace OrvexEngine
