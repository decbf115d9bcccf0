/*
 * Transforms arrays of points by a matrix, with or without its translation. The public functions
 * choose the matrix product and hand it as a callable to one shared loop, which steps through
 * input and output by separate byte strides.
 */
#include "Runtime/Math/TransformPoints.h"

#include <cstring>

namespace
{
// Vertex records need not align a Vector3f, so points move through memcpy.
template <typename Transform>
void TransformStrided(const void* in, size_t inStride, void* out, size_t outStride, size_t count,
                      Transform transform)
{
    const unsigned char* source = static_cast<const unsigned char*>(in);
    unsigned char* destination = static_cast<unsigned char*>(out);
    // Only the bytes of the point itself are written, so other data in an output record stays as
    // it was. A count of zero touches nothing.
    for (size_t i = 0; i < count; ++i, source += inStride, destination += outStride)
    {
        Vector3f point;
        std::memcpy(&point, source, sizeof(point));
        // The point is a local copy, so writing the result over its own source is fine when both
        // strides match.
        const Vector3f result = transform(point);
        std::memcpy(destination, &result, sizeof(result));
    }
}
} // namespace

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count)
{
    TransformPoints3x3Strided(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                               size_t outStride, size_t count)
{
    // Extracted once, before the loop, rather than for each point.
    const Matrix3x3f rotationScale(m);
    TransformStrided(in, inStride, out, outStride, count,
                     [&](const Vector3f& p) { return rotationScale.MultiplyVector3(p); });
}

void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out,
                               size_t outStride, size_t count)
{
    TransformStrided(in, inStride, out, outStride, count,
                     [&](const Vector3f& p) { return m.MultiplyPoint3(p); });
}
