#pragma once

// The colour space the engine renders in.
enum ColorSpace : int
{
    kUninitializedColorSpace = -1, // no player settings exist yet
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The player settings and the graphics device sit in modules above this
// library; each hands in how to read its part when it starts. A source left
// null reads as "no player settings" and "no sRGB support" respectively.
struct ColorSpaceSources
{
    // False while no player settings exist; otherwise stores their colour
    // space (already clamped to gamma or linear when the settings loaded).
    bool (*getPlayerSettingsColorSpace)(int& colorSpace) = nullptr;
    // Whether the graphics device can read and write sRGB surfaces.
    bool (*hasSRGBReadWrite)() = nullptr;
};

// Install at start-up, before anything asks for the colour space.
void SetColorSpaceSources(const ColorSpaceSources& sources);

// Linear rendering needs sRGB support, so without it the answer is gamma even
// when the settings ask for linear. A known answer is also remembered for
// GetCachedActiveColorSpace; kUninitializedColorSpace leaves the memory alone.
int GetActiveColorSpace();

// The last known answer of GetActiveColorSpace, without recomputing;
// kUninitializedColorSpace before the first known answer.
int GetCachedActiveColorSpace();
