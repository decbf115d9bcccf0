#include "Runtime/Meshes/TransformVertices.h"

#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>
#include <xmmintrin.h>

namespace
{
Vector3f ReadVector3(const uint8_t* bytes)
{
    float value[3];
    memcpy(value, bytes, sizeof(value));
    return Vector3f(value[0], value[1], value[2]);
}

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

// Positions and normals, four lanes at a time. Each lane does the scalar
// multiplies and adds in the scalar order (x, then y, then z, then the
// translation), so the bits are those of MultiplyPoint3 and MultiplyVector3.
// The stores stay inside each vertex's 24 bytes: the position's spare lane
// lands where the normal is written next.
uint8_t* TransformPositionsAndNormals(uint8_t* destination, const Matrix4x4f& matrix,
                                      const Matrix3x3f& normalMatrix, uint32_t count, const uint8_t* vertex,
                                      uint32_t stride, int32_t normalOffset)
{
    const float* m = matrix.GetPtr();
    const __m128 p0 = _mm_loadu_ps(m + 0), p1 = _mm_loadu_ps(m + 4);
    const __m128 p2 = _mm_loadu_ps(m + 8), p3 = _mm_loadu_ps(m + 12);
    const float* n = normalMatrix.GetPtr();
    const __m128 n0 = _mm_setr_ps(n[0], n[1], n[2], 0.0f);
    const __m128 n1 = _mm_setr_ps(n[3], n[4], n[5], 0.0f);
    const __m128 n2 = _mm_setr_ps(n[6], n[7], n[8], 0.0f);
    for (uint32_t i = 0; i < count; ++i, vertex += stride, destination += 6 * sizeof(float))
    {
        float in[6];
        memcpy(in, vertex, 3 * sizeof(float));
        memcpy(in + 3, vertex + normalOffset, 3 * sizeof(float));
        __m128 position = _mm_mul_ps(p0, _mm_set1_ps(in[0]));
        position = _mm_add_ps(position, _mm_mul_ps(p1, _mm_set1_ps(in[1])));
        position = _mm_add_ps(position, _mm_mul_ps(p2, _mm_set1_ps(in[2])));
        position = _mm_add_ps(position, p3);
        __m128 normal = _mm_mul_ps(n0, _mm_set1_ps(in[3]));
        normal = _mm_add_ps(normal, _mm_mul_ps(n1, _mm_set1_ps(in[4])));
        normal = _mm_add_ps(normal, _mm_mul_ps(n2, _mm_set1_ps(in[5])));
        float* out = reinterpret_cast<float*>(destination);
        _mm_storeu_ps(out, position);
        _mm_storel_pi(reinterpret_cast<__m64*>(out + 3), normal);
        _mm_store_ss(out + 5, _mm_movehl_ps(normal, normal));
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
        return TransformPositionsAndNormals(destination, matrix, normalMatrix, count, vertex, source.stride,
                                            source.normalOffset);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        destination = WriteVector3(destination, matrix.MultiplyPoint3(ReadVector3(vertex)));
        if (source.normalOffset >= 0)
            destination = WriteVector3(
                destination, normalMatrix.MultiplyVector3(ReadVector3(vertex + source.normalOffset)));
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
