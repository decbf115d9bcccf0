/*
 * Multiplies, copies and transposes 4×4 matrices with SSE, holding one column of four floats in
 * each register. Every function loads its inputs completely before its first store, so the
 * destination may be a source; keep that order when changing them. The loads and stores are the
 * unaligned kind, so a matrix needs no 16-byte alignment.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <xmmintrin.h>

// Each lane does exactly the scalar multiplies and adds, in the same order, so
// these kernels give the same bits as the plain loops would.

void MultiplyMatrices4x4(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& out)
{
    const float* l = lhs.m_Data;
    const float* r = rhs.m_Data;
    const __m128 l0 = _mm_loadu_ps(l + 0), l1 = _mm_loadu_ps(l + 4);
    const __m128 l2 = _mm_loadu_ps(l + 8), l3 = _mm_loadu_ps(l + 12);
    const __m128 r0 = _mm_loadu_ps(r + 0), r1 = _mm_loadu_ps(r + 4);
    const __m128 r2 = _mm_loadu_ps(r + 8), r3 = _mm_loadu_ps(r + 12);

    // Column j of the product is lhs's columns weighted by column j of rhs.
    auto column = [&](__m128 weights)
    {
        // Each shuffle spreads one weight over all four lanes: for weights (2, 0, 0, 1) the sum is
        // 2·l0 + l3. The additions run from l0 to l3, and regrouping them could change the last
        // bits, as float addition is not associative.
        __m128 sum = _mm_mul_ps(l0, _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(l1, _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(l2, _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(2, 2, 2, 2))));
        return _mm_add_ps(sum, _mm_mul_ps(l3, _mm_shuffle_ps(weights, weights, _MM_SHUFFLE(3, 3, 3, 3))));
    };
    const __m128 c0 = column(r0), c1 = column(r1), c2 = column(r2), c3 = column(r3);

    float* o = out.m_Data;
    _mm_storeu_ps(o + 0, c0);
    _mm_storeu_ps(o + 4, c1);
    _mm_storeu_ps(o + 8, c2);
    _mm_storeu_ps(o + 12, c3);
}

void CopyMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst)
{
    const __m128 c0 = _mm_loadu_ps(src.m_Data + 0), c1 = _mm_loadu_ps(src.m_Data + 4);
    const __m128 c2 = _mm_loadu_ps(src.m_Data + 8), c3 = _mm_loadu_ps(src.m_Data + 12);
    _mm_storeu_ps(dst.m_Data + 0, c0);
    _mm_storeu_ps(dst.m_Data + 4, c1);
    _mm_storeu_ps(dst.m_Data + 8, c2);
    _mm_storeu_ps(dst.m_Data + 12, c3);
}

void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst)
{
    __m128 c0 = _mm_loadu_ps(src.m_Data + 0), c1 = _mm_loadu_ps(src.m_Data + 4);
    __m128 c2 = _mm_loadu_ps(src.m_Data + 8), c3 = _mm_loadu_ps(src.m_Data + 12);
    // The macro rewrites its four arguments in place, so these registers cannot be const;
    // afterwards c0 holds row 0 of src, c1 row 1, and so on.
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    _mm_storeu_ps(dst.m_Data + 0, c0);
    _mm_storeu_ps(dst.m_Data + 4, c1);
    _mm_storeu_ps(dst.m_Data + 8, c2);
    _mm_storeu_ps(dst.m_Data + 12, c3);
}
