#pragma once

// Size over lifetime: the drawn size times a curve at the particle's
// normalised age.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }

    void Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const;

    MinMaxCurve curve;
};
