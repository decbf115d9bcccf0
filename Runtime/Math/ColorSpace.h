#pragma once

// The colour space the engine renders in.
enum ColorSpace : int
{
    kUninitializedColorSpace = -1, // no player settings exist yet
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The player settings and the graphics device sit in modules above this
// library; each hands in how to read its own half when it starts, without
// touching the other's. A source left null reads as "no player settings" and
// "no sRGB support" respectively.

// False while no player settings exist; otherwise stores their colour space
// (already clamped to gamma or linear when the settings loaded).
using PlayerSettingsColorSpaceSource = bool (*)(int& colorSpace);
// Whether the graphics device can read and write sRGB surfaces.
using SRGBReadWriteSource = bool (*)();

void SetPlayerSettingsColorSpaceSource(PlayerSettingsColorSpaceSource source);
void SetSRGBReadWriteSource(SRGBReadWriteSource source);

// Linear rendering needs sRGB support, so without it the answer is gamma even
// when the settings ask for linear. A known answer is also remembered for
// GetCachedActiveColorSpace; kUninitializedColorSpace leaves the memory alone.
int GetActiveColorSpace();

// The last known answer of GetActiveColorSpace, without recomputing;
// kUninitializedColorSpace before the first known answer.
int GetCachedActiveColorSpace();

// The sRGB transfer curves on one channel, in 32-bit floats. Values above 1
// (HDR colours) follow a plain 2.2 power so that they survive a round trip.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
