#pragma once

#include <cstdint>

class Matrix4x4f;

// out[i] = base x a[i] x b[i]; `out` may be `a`.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, int count);

// A skinning kernel over packed vertices from `begin` to `end` (its layout's
// stride apart), one influence record per vertex, output packed the same way.
// Each lane computes the portable skin's multiplies and adds in its order.
using SkinKernel = void (*)(const Matrix4x4f* matrices, const uint8_t* begin, const uint8_t* end,
                            const void* influences, uint8_t* output);

// The kernel for 1, 2 or 4 bones per vertex and channels 0 (positions), 1
// (positions, normals) or 2 (positions, normals, tangents), or null.
SkinKernel GetSkinKernel(int bonesPerVertex, int channels);
// The packed stride of kernel channels 0, 1, 2: 12, 24, 40.
int SkinKernelStride(int channels);
