#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/SerializeTraitsGradient.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

#include <cstdint>

enum MinMaxGradientState : int16_t
{
    kGradientModeColor = 0,
    kGradientModeGradient = 1,
    kGradientModeTwoColors = 2,
    kGradientModeTwoGradients = 3,
};

// An animatable colour of a particle module: a colour, a gradient, or a
// random pick between two colours or two gradients, fixed per particle by a
// random byte.
class MinMaxGradient
{
public:
    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The max table always, the min table in two-gradient mode only.
    void BuildTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const;
    // The two-gradient colour straight from the keys, where no table was built.
    uint32_t EvaluateTwoGradients(float t, uint8_t r8) const;

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kGradientModeColor;
};

// A normalised time as the 16-bit time of gradient tables: NaN and t <= 0 give
// 0, t > 1 gives 65535.
uint16_t QuantizeGradientTime(float t);
// A table's colour at a quantised time; opaque white with fewer than two entries.
uint32_t EvaluateGradientTable(const OptimizedGradient& table, uint32_t time);
// A gradient's colour straight from its keys at a quantised time.
uint32_t EvaluateGradientKeys(const Gradient& gradient, uint32_t time);

template <class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
