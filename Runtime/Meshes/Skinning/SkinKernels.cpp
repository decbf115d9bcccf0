/*
 * Skins packed vertices with SSE, four floats at a time. GetSkinKernel picks one of nine instances
 * of a template by bones per vertex and channel set; the instance walks the vertices, blends each
 * one's bone matrices into a single matrix and transforms the attributes with it. Bone indices are
 * used unchecked, so they must be in range before a kernel runs. The matrix-array product at the
 * top is independent of the kernels.
 */
#include "Runtime/Meshes/Skinning/SkinKernels.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"

#include <xmmintrin.h>

#include <cstring>

// Every lane does the portable skin's multiplies and adds in the same order
// (no fused or reordered arithmetic), so the kernels give its bits exactly.

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The first product goes to a local and a[i] is not read again, so writing out[i] in the
        // second step does no harm when out is a.
        Matrix4x4f baseTimesA;
        MultiplyMatrices4x4(base, a[i], baseTimesA);
        MultiplyMatrices4x4(baseTimesA, b[i], out[i]);
    }
}

namespace
{
struct Columns
{
    __m128 c0, c1, c2, c3;
};

Columns LoadColumns(const Matrix4x4f& m)
{
    // Columns lie one after another: floats 0 to 3 are the first, 12 to 15 the translation.
    // Unaligned loads ask nothing of the array's alignment.
    const float* f = m.m_Data;
    return {_mm_loadu_ps(f + 0), _mm_loadu_ps(f + 4), _mm_loadu_ps(f + 8), _mm_loadu_ps(f + 12)};
}

// The record type follows Bones: a bare int32 index for one, BoneInfluence2 for two, BoneInfluence
// for four. Weights are used as stored, not normalised: 0.75 and 0.25 give 0.75 x a + 0.25 x b in
// each column.
template <int Bones>
Columns BlendedMatrix(const Matrix4x4f* matrices, const void* influences, size_t vertex)
{
    if constexpr (Bones == 1)
    {
        return LoadColumns(matrices[static_cast<const int32_t*>(influences)[vertex]]);
    }
    else if constexpr (Bones == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(influences)[vertex];
        const __m128 w0 = _mm_set1_ps(influence.weight[0]);
        const __m128 w1 = _mm_set1_ps(influence.weight[1]);
        const Columns a = LoadColumns(matrices[influence.boneIndex[0]]);
        const Columns b = LoadColumns(matrices[influence.boneIndex[1]]);
        return {_mm_add_ps(_mm_mul_ps(w0, a.c0), _mm_mul_ps(w1, b.c0)),
                _mm_add_ps(_mm_mul_ps(w0, a.c1), _mm_mul_ps(w1, b.c1)),
                _mm_add_ps(_mm_mul_ps(w0, a.c2), _mm_mul_ps(w1, b.c2)),
                _mm_add_ps(_mm_mul_ps(w0, a.c3), _mm_mul_ps(w1, b.c3))};
    }
    else
    {
        const BoneInfluence& influence = static_cast<const BoneInfluence*>(influences)[vertex];
        const __m128 w = _mm_loadu_ps(influence.weight);
        const __m128 w0 = _mm_shuffle_ps(w, w, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 w1 = _mm_shuffle_ps(w, w, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 w2 = _mm_shuffle_ps(w, w, _MM_SHUFFLE(2, 2, 2, 2));
        const __m128 w3 = _mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 3, 3, 3));
        const float* a = matrices[influence.boneIndex[0]].m_Data;
        const float* b = matrices[influence.boneIndex[1]].m_Data;
        const float* c = matrices[influence.boneIndex[2]].m_Data;
        const float* d = matrices[influence.boneIndex[3]].m_Data;
        auto column = [&](int offset)
        {
            // The sum runs left to right, ((w0 a + w1 b) + w2 c) + w3 d; adding it as two pairs
            // would round differently.
            __m128 sum = _mm_add_ps(_mm_mul_ps(w0, _mm_loadu_ps(a + offset)), _mm_mul_ps(w1, _mm_loadu_ps(b + offset)));
            sum = _mm_add_ps(sum, _mm_mul_ps(w2, _mm_loadu_ps(c + offset)));
            return _mm_add_ps(sum, _mm_mul_ps(w3, _mm_loadu_ps(d + offset)));
        };
        return {column(0), column(4), column(8), column(12)};
    }
}

// Uses only the first three columns, so no translation enters; SkinVertex adds c3 for positions.
// The fourth lane of v is ignored, so it may hold a float of the next attribute.
__m128 TransformDirection(const Columns& m, __m128 v)
{
    const __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c0, x), _mm_mul_ps(m.c1, y)), _mm_mul_ps(m.c2, z));
}

// One vertex: each three-float attribute is loaded and stored as four floats,
// the fourth lane landing where the next store (or the next vertex) writes.
// The tangent is stored last and exactly, with its w from the source.
template <int Channels>
void SkinVertex(const Columns& m, const float* in, float* out)
{
    _mm_storeu_ps(out, _mm_add_ps(TransformDirection(m, _mm_loadu_ps(in)), m.c3));
    if constexpr (Channels >= 1)
        _mm_storeu_ps(out + 3, TransformDirection(m, _mm_loadu_ps(in + 3)));
    if constexpr (Channels == 2)
    {
        const __m128 tangent = _mm_loadu_ps(in + 6);
        const __m128 xyz = TransformDirection(m, tangent);
        // (x', y', z', w): w comes back from the source.
        const __m128 zw = _mm_shuffle_ps(xyz, tangent, _MM_SHUFFLE(3, 3, 2, 2));
        // zw is (z', z', w, w), so its lanes 0 and 2 follow x' and y'.
        _mm_storeu_ps(out + 6, _mm_shuffle_ps(xyz, zw, _MM_SHUFFLE(2, 0, 1, 0)));
    }
}

template <int Bones, int Channels>
void SkinKernelOf(const Matrix4x4f* matrices, const uint8_t* begin, const uint8_t* end, const void* influences,
                  uint8_t* output)
{
    // Has to agree with SkinKernelStride, which the layout check relies on: three floats of
    // position, three more for a normal, four for a tangent.
    constexpr size_t kStride = Channels == 0 ? 12 : Channels == 1 ? 24 : 40;
    const size_t count = static_cast<size_t>(end - begin) / kStride;
    // Also keeps count - 1 below from wrapping.
    if (count == 0)
        return;
    const auto* in = reinterpret_cast<const float*>(begin);
    auto* out = reinterpret_cast<float*>(output);
    constexpr size_t kFloats = kStride / sizeof(float);
    // Ascending order matters, as a vertex's spilled lane is overwritten by the next. With 3
    // positions, vertex 1 stores floats 3 to 6 of 9, and vertex 2 then writes float 6.
    for (size_t v = 0; v + 1 < count; ++v)
        SkinVertex<Channels>(BlendedMatrix<Bones>(matrices, influences, v), in + v * kFloats, out + v * kFloats);

    // The wide loads and stores of the last vertex would reach 4 bytes past
    // both streams: it is skinned on the stack and copied out exactly.
    float lastIn[12] = {};
    float lastOut[12];
    const size_t last = count - 1;
    memcpy(lastIn, in + last * kFloats, kStride);
    SkinVertex<Channels>(BlendedMatrix<Bones>(matrices, influences, last), lastIn, lastOut);
    memcpy(out + last * kFloats, lastOut, kStride);
}

// Rows are 1, 2 and 4 bones, columns the channel set.
constexpr SkinKernel kKernels[3][3] = {
    {SkinKernelOf<1, 0>, SkinKernelOf<1, 1>, SkinKernelOf<1, 2>},
    {SkinKernelOf<2, 0>, SkinKernelOf<2, 1>, SkinKernelOf<2, 2>},
    {SkinKernelOf<4, 0>, SkinKernelOf<4, 1>, SkinKernelOf<4, 2>},
};
} // namespace

// The channel set indexes the table directly, so it is range-checked first. Three bones per vertex
// get null, not the four-bone kernel.
SkinKernel GetSkinKernel(int bonesPerVertex, int channels)
{
    if (channels < 0 || channels > 2)
        return nullptr;
    switch (bonesPerVertex)
    {
    case 1:
        return kKernels[0][channels];
    case 2:
        return kKernels[1][channels];
    case 4:
        return kKernels[2][channels];
    default:
        return nullptr;
    }
}

int SkinKernelStride(int channels)
{
    return channels == 0 ? 12 : channels == 1 ? 24 : 40;
}
