#include "Runtime/Meshes/TransformVertices.h"

#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <xmmintrin.h>

namespace
{
uint8_t* WriteFloats(uint8_t* destination, const float* values, size_t count)
{
    memcpy(destination, values, count * sizeof(float));
    return destination + count * sizeof(float);
}

uint8_t* WriteVector3(uint8_t* destination, const Vector3f& v)
{
    const float values[3] = {v.x, v.y, v.z};
    return WriteFloats(destination, values, 3);
}

// A matrix's columns, one output component a lane. Each lane does the
// scalar multiplies and adds in the scalar order (x, then y, then z, then
// the translation). Both loops transform positions and normals through
// these, so a vertex gets the same bits whichever loop copies it: when two
// NaNs meet, which one an operation hands on depends on its operand order,
// which the compiler may swap in scalar code.
struct LaneColumns
{
    __m128 x, y, z, translation;
};

LaneColumns PointColumns(const Matrix4x4f& matrix)
{
    const float* m = matrix.GetPtr();
    return {_mm_loadu_ps(m + 0), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

LaneColumns DirectionColumns(const Matrix3x3f& matrix)
{
    const float* n = matrix.GetPtr();
    return {_mm_setr_ps(n[0], n[1], n[2], 0.0f), _mm_setr_ps(n[3], n[4], n[5], 0.0f),
            _mm_setr_ps(n[6], n[7], n[8], 0.0f), _mm_setzero_ps()};
}

// Directions get no translation: adding a zero would turn -0 into +0.
__m128 TransformDirection(const LaneColumns& columns, const uint8_t* bytes)
{
    float v[3];
    memcpy(v, bytes, sizeof(v));
    __m128 result = _mm_mul_ps(columns.x, _mm_set1_ps(v[0]));
    result = _mm_add_ps(result, _mm_mul_ps(columns.y, _mm_set1_ps(v[1])));
    return _mm_add_ps(result, _mm_mul_ps(columns.z, _mm_set1_ps(v[2])));
}

__m128 TransformPoint(const LaneColumns& columns, const uint8_t* bytes)
{
    return _mm_add_ps(TransformDirection(columns, bytes), columns.translation);
}

// The first three lanes, twelve bytes.
uint8_t* WriteLanes3(uint8_t* destination, __m128 lanes)
{
    float* out = reinterpret_cast<float*>(destination);
    _mm_storel_pi(reinterpret_cast<__m64*>(out), lanes);
    _mm_store_ss(out + 2, _mm_movehl_ps(lanes, lanes));
    return destination + 3 * sizeof(float);
}

// Positions and normals alone. The position's store takes four lanes: its
// spare one lands where the normal is written next, inside the vertex.
uint8_t* TransformPositionsAndNormals(uint8_t* destination, const LaneColumns& point,
                                      const LaneColumns& normal, uint32_t count, const uint8_t* vertex,
                                      uint32_t stride, int32_t normalOffset)
{
    for (uint32_t i = 0; i < count; ++i, vertex += stride)
    {
        _mm_storeu_ps(reinterpret_cast<float*>(destination), TransformPoint(point, vertex));
        destination =
            WriteLanes3(destination + 3 * sizeof(float), TransformDirection(normal, vertex + normalOffset));
    }
    return destination;
}
} // namespace

uint8_t* TransformVertices(uint8_t* destination, const Matrix4x4f& matrix, uint32_t count,
                           const TransformVerticesSource& source, uint32_t flags)
{
    const Matrix3x3f rotation(matrix);
    Matrix3x3f normalMatrix = rotation;
    if ((flags & kBatchNormalsInverseTranspose) != 0)
        normalMatrix.InvertTranspose();
    const Vector3f fillNormal = rotation.MultiplyVector3(Vector3f(0, 0, 1));
    const Vector3f fillTangent = rotation.MultiplyVector3(Vector3f(1, 0, 0));
    const LaneColumns point = PointColumns(matrix);
    const LaneColumns normal = DirectionColumns(normalMatrix);
    static const uint8_t kWhite[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    static const float kZeroTexCoord[2] = {0.0f, 0.0f};

    const uint8_t* vertex = source.vertices;
    const uint8_t* extra = source.extra;
    // Lit meshes are mostly positions and normals alone: that layout gets a
    // loop without the per-vertex tests, computing the same values.
    const uint32_t fills = kBatchFillColor | kBatchFillTexCoord0 | kBatchFillTangent;
    if (source.normalOffset >= 0 && source.tangentOffset < 0 && (flags & fills) == 0 &&
        (extra == nullptr || source.extraBytes == 0))
    {
        return TransformPositionsAndNormals(destination, point, normal, count, vertex, source.stride,
                                            source.normalOffset);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        destination = WriteLanes3(destination, TransformPoint(point, vertex));
        if (source.normalOffset >= 0)
            destination = WriteLanes3(destination, TransformDirection(normal, vertex + source.normalOffset));
        else if ((flags & kBatchFillNormal) != 0)
            destination = WriteVector3(destination, fillNormal);
        if ((flags & kBatchFillColor) != 0)
        {
            memcpy(destination, kWhite, sizeof(kWhite));
            destination += sizeof(kWhite);
        }
        if ((flags & kBatchFillTexCoord0) != 0)
            destination = WriteFloats(destination, kZeroTexCoord, 2);
        if (extra != nullptr && source.extraBytes > 0)
        {
            memcpy(destination, extra, source.extraBytes);
            destination += source.extraBytes;
            extra += source.extraStride;
        }
        if (source.tangentOffset >= 0)
        {
            float tangent[4];
            memcpy(tangent, vertex + source.tangentOffset, sizeof(tangent));
            const Vector3f xyz = rotation.MultiplyVector3(Vector3f(tangent[0], tangent[1], tangent[2]));
            const float values[4] = {xyz.x, xyz.y, xyz.z, tangent[3]};
            destination = WriteFloats(destination, values, 4);
        }
        else if ((flags & kBatchFillTangent) != 0)
        {
            const float values[4] = {fillTangent.x, fillTangent.y, fillTangent.z, 1.0f};
            destination = WriteFloats(destination, values, 4);
        }
        vertex += source.stride;
    }
    return destination;
}
