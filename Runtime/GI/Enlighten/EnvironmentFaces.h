#pragma once

#include "Runtime/Math/ColorRGBAf.h"

class ImageReference;

// The kit's environment is a small cube of linear colours: six square faces
// in the order +X, -X, +Y, -Y, +Z, -Z, each stored row by row, one ColorRGBAf
// per texel. Whoever asks for a capture owns the memory.
constexpr int kEnvironmentFaceCount = 6;

// Converts one square image (its width is the face resolution) into face
// `face` of the cube. Every texel gets alpha 1. ARGB32 bytes are scaled by
// multiplier / 255 and go through the gamma-to-linear curve; ARGBFloat values
// are brought to gamma space first when the engine renders linear, so that
// the multiplier acts on gamma values either way. Other formats write nothing.
void CopyImageToEnvironmentFace(ColorRGBAf* cube, float multiplier, const ImageReference& image, int face);
