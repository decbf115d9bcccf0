#pragma once

// Colour over lifetime: the drawn colour times a gradient at the particle's
// normalised age. The stored particle colour is left as it is.

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }

    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    MinMaxGradient gradient;
};
