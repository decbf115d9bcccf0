#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>

// Batch transforms of positions. Output may be the input (in-place). The strided
// forms step through interleaved vertex records by their own byte strides.

// out[i] = upper 3×3 · in[i] (no translation).
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                               size_t outStride, size_t count);
// out[i] = M·(in[i], 1) through the upper 3×4, without a perspective divide.
void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                               size_t outStride, size_t count);
