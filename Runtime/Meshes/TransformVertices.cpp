#include "Runtime/Meshes/TransformVertices.h"

#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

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
        for (uint32_t i = 0; i < count; ++i, vertex += source.stride)
        {
            destination = WriteVector3(destination, matrix.MultiplyPoint3(ReadVector3(vertex)));
            destination = WriteVector3(
                destination, normalMatrix.MultiplyVector3(ReadVector3(vertex + source.normalOffset)));
        }
        return destination;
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
