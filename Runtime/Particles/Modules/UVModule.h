#pragma once

// Texture-sheet animation: each particle's position in a sheet of
// tilesX × tilesY frames, [0, 1) over the whole sheet row by row. The
// renderer turns it into a frame and a blend towards the next.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class UVModule : public ParticleSystemModule
{
public:
    enum AnimationType : int32_t
    {
        kWholeSheet = 0,
        kSingleRow = 1,
    };

    UVModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
    // After every transfer: whole tiles and cycles, a row inside the sheet,
    // a frame curve scalar in [0, 1].
    void CheckConsistency();

    void Update(const ParticleBuffer& particles, float* sheetPositions, size_t first, size_t end) const;

    // The position in the animation over normalised age, 0 to 1.
    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = kWholeSheet;
    // The row of single-row mode when randomRow is off.
    int32_t rowIndex = 0;
    // How often the animation runs over a particle's life.
    float cycles = 1.0f;
    bool randomRow = true;
};
