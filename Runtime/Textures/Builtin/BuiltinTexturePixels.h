#pragma once

#include <cstdint>

// The pixels of the computed built-in textures, one function per image. Each
// fills rows bottom-up, left to right, packed.

// Marsaglia's xorshift128, seeded from 0 the way the engine seeds it; the
// random-rotation texture draws one float per pixel from it.
class BuiltinRandom
{
public:
    BuiltinRandom();
    uint32_t Next();
    // In [0, 1]: the low 23 bits of the next value over 2^23 - 1.
    float NextFloat();

private:
    uint32_t m_X, m_Y, m_Z, m_W;
};

// RGBA32 16x16: (c, s) of a random angle as R = A = 0.5 + 0.5c, G = 0.5 - 0.5s,
// B = 0.5 + 0.5s.
void FillRandomRotation(uint8_t* pixels, int width, int height, BuiltinRandom& random);
// Alpha8: a disc fading from 255 at the centre to 0 at the edge.
void FillHalo(uint8_t* pixels, int width, int height);
// One row of the light falloff; 16-bit (Alpha16) or 8-bit values.
void FillAttenuation(uint8_t* pixels, int width, bool sixteenBits);
// The specular lookup of N.H against roughness, sRGB-encoded.
void FillNHxRoughness(uint8_t* pixels, int width, int height, bool sixteenBits);
// Sixteen 4x4 Alpha8 layers (256 bytes): layer i has i texels set for i up to 7,
// layer 15 - i the complement.
void FillDitherMasks(uint8_t* pixels);
