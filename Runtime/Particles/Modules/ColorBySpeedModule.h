#pragma once

// Colour by speed: the drawn colour times a gradient at the particle's speed
// mapped from `range` onto [0, 1].

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range");
    }
    // After every transfer: range.y stays at least 0.001 above range.x.
    void Validate();

    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    MinMaxGradient gradient;
    // The speeds mapped to 0 and to 1.
    Vector2f range = Vector2f(0.0f, 1.0f);
};
