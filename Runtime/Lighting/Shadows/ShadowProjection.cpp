// The light's view and projection matrices: six cube faces for point
// lights, one perspective view for spot lights and up to four orthographic
// cascades, tiles of one map, for directional lights.
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCasterJobs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stored as the squared radius of a cascade that was not fitted. A squared distance is never
// negative, so no point can lie inside such a sphere.
constexpr float kInvalidRadius = -1e9f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Basis rows x, y, z of each face's view, in device face order (+x, -x,
// +y, -y, +z, -z). Each face looks along its axis (down the view's -z) and
// puts a direction where the cube lookup reads it back: the lookup's
// horizontal and vertical coordinates are the view's x and y.
constexpr float kCubeFaceBasis[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

Vector3f Row(const float (&row)[3])
{
    return Vector3f(row[0], row[1], row[2]);
}

// The light's matrices have forward along +z, while the projections expect a view that looks down
// -z. Multiplied on the left of a world-to-light matrix, this turns a point 5 units ahead from z =
// 5 into z = -5.
Matrix4x4f FlipZ()
{
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    return flip;
}

// One hundredth of the range, at most 0.1, unless the light's own near plane is larger. A range of
// 5 gives 0.05 and a range of 50 gives 0.1; a near plane set to 0.2 wins over both.
float LocalLightNear(const ShadowMapJob& job)
{
    return std::max(job.shadowNearPlane, std::min(0.1f, 0.01f * job.lightRange));
}

// A spot light has a single view, kept in cascade slot 0 and marked valid without any fitting. The
// product for worldToShadow applies from right to left: world to light, then projection, then the
// texture bias.
void ComputeSpot(ShadowMapJob& job)
{
    job.lightNear = LocalLightNear(job);
    job.lightFar = job.lightRange;
    ShadowCascade& view = job.cascades[0];
    view.valid = true;
    view.worldToLight = FlipZ() * job.worldToLightLocal;
    view.projection.SetPerspectiveCotan(job.spotCotangent, job.lightNear, job.lightFar);
    job.worldToShadow[0] = ShadowTextureBias() * view.projection * view.worldToLight;
}

// Fills the face matrices instead of the cascades and leaves worldToShadow at zero. The 90 degree,
// square projection makes the six faces meet without gaps or overlap. The far plane lies 1% past
// the range, 10.1 for a range of 10, so that geometry right at the range is not clipped.
void ComputePoint(ShadowMapJob& job)
{
    job.lightNear = LocalLightNear(job);
    job.lightFar = 1.01f * job.lightRange;
    Matrix4x4f toLight;
    toLight.SetTranslate(-job.lightPosition);
    for (int face = 0; face < 6; ++face)
    {
        Matrix4x4f basis;
        basis.SetBasisTransposed(Row(kCubeFaceBasis[face][0]), Row(kCubeFaceBasis[face][1]),
                                 Row(kCubeFaceBasis[face][2]));
        // The light has to move to the origin before the rotation, so the translation stands on
        // the right.
        job.faceViews[face] = basis * toLight;
        job.faceProjections[face].SetPerspective(90.0f, 1.0f, job.lightNear, job.lightFar);
    }
}

// The fraction of the camera's shadow range the cascades cover.
float EffectiveFarFraction(const ShadowMapJob& job)
{
    const ShadowCullData& cull = job.cullData;
    const float range = cull.projectionFar - cull.projectionNear;
    if (range <= 0.0f)
        return 0.0f;
    if (job.shadowProjection == 0 || job.cameraOrthographic)
        return (cull.shadowDistance - cull.projectionNear) / range;
    // Stable fit: the spheres sit pushed forward, so the slices reach a
    // little further along the view for the spheres to reach the distance.
    const float tangent = std::tan(job.cameraFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Squared distance from the eye to a corner of the view at depth 1. With a 90 degree field of
    // view and aspect 1 the corner is at (1, 1, 1), which gives 3.
    const float r2 = 1.0f + tangent * tangent * (1.0f + job.cameraAspect * job.cameraAspect);
    const float c = CalculateShadowSphereOffset(*cull.camera, job.cameraFieldOfView);
    // Positive root of r2*k^2 - 2*c*k = 1 - 2*c, in units of the shadow distance. It is the depth
    // k at which the view's corners touch a sphere centred at depth c with radius 1 - c, so the
    // sphere itself ends exactly at the shadow distance. With c = 0 and r2 = 3, k is about 0.577.
    const float k = (c + std::sqrt(c * c + r2 * (1.0f - 2.0f * c))) / r2;
    return (cull.shadowDistance * k - cull.projectionNear) / range;
}

struct Slice
{
    Vector3f corners[8]; // near four, then far four
};

// Takes the four edges of the camera's volume from its near to its far plane and interpolates
// along each in world space. The corners go round the rectangle in order, so corner (i + 2) % 4 is
// the one opposite i; SliceSphere relies on that.
Slice CutSlice(const ShadowCullData& cull, float nearFraction, float farFraction)
{
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Slice slice;
    for (int i = 0; i < 4; ++i)
    {
        Vector3f nearPoint, farPoint;
        cull.shadowClipToWorld.PerspectiveMultiplyPoint3(Vector3f(kCorners[i][0], kCorners[i][1], -1.0f),
                                                         nearPoint);
        cull.shadowClipToWorld.PerspectiveMultiplyPoint3(Vector3f(kCorners[i][0], kCorners[i][1], 1.0f),
                                                         farPoint);
        slice.corners[i] = nearPoint + (farPoint - nearPoint) * nearFraction;
        slice.corners[i + 4] = nearPoint + (farPoint - nearPoint) * farFraction;
    }
    return slice;
}

// The sphere of a diagonal when it holds every corner, else one around the
// corners' centre.
Vector4f SliceSphere(const Slice& slice)
{
    auto holdsAll = [&slice](const Vector3f& centre, float radius)
    {
        // The ends of the diagonal lie exactly on the sphere, so without the small tolerance
        // rounding could reject the very corners that define it.
        for (const Vector3f& corner : slice.corners)
            if (SqrMagnitude(corner - centre) > radius * radius * 1.0001f)
                return false;
        return true;
    };
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& a = slice.corners[i];
        // Pairs a near corner with the opposite far one: near corner 1 goes with index 4 + 3 = 7.
        const Vector3f& b = slice.corners[4 + (i + 2) % 4];
        const Vector3f centre = (a + b) * 0.5f;
        const float radius = Magnitude(b - a) * 0.5f;
        if (holdsAll(centre, radius))
            return Vector4f(centre.x, centre.y, centre.z, radius * radius);
    }
    Vector3f centre(0.0f, 0.0f, 0.0f);
    for (const Vector3f& corner : slice.corners)
        centre = centre + corner * 0.125f;
    // The farthest corner sets the radius, so this sphere also holds the whole slice. The value is
    // returned squared, as in the diagonal case.
    float radiusSq = 0.0f;
    for (const Vector3f& corner : slice.corners)
        radiusSq = std::max(radiusSq, SqrMagnitude(corner - centre));
    return Vector4f(centre.x, centre.y, centre.z, radiusSq);
}

// Bits 0, 1 and 2 of the index choose the maximum of x, y and z. Index 5, binary 101, is maximum
// x, minimum y, maximum z.
void BoxCorners(const MinMaxAABB& box, Vector3f (&out)[8])
{
    for (int i = 0; i < 8; ++i)
        out[i] = Vector3f((i & 1) ? box.m_Max.x : box.m_Min.x, (i & 2) ? box.m_Max.y : box.m_Min.y,
                          (i & 4) ? box.m_Max.z : box.m_Min.z);
}

bool IsEmptyBox(const MinMaxAABB& box)
{
    // Written as a negated test so that a box with a NaN bound also counts as empty: any
    // comparison with NaN is false.
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

// Fits one orthographic view around the part of the camera's range that belongs to this cascade.
// It needs the splits and the cell size to be set already. The cascade starts out invalid and
// becomes valid only in the last line, so each early return leaves one that ComputeDirectional
// skips and whose worldToShadow stays zero.
void ComputeCascade(ShadowMapJob& job, int index, float farFraction)
{
    ShadowCascade& cascade = job.cascades[index];
    cascade = ShadowCascade();
    cascade.sphere = Vector4f(0.0f, 0.0f, 0.0f, kInvalidRadius);
    cascade.projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    if (IsEmptyBox(job.receiverCasterBounds) || farFraction <= 1e-5f)
        return;
    const ShadowCullData& cull = job.cullData;
    // The split fractions are relative to the shadowed part, so they are scaled to the camera's
    // whole range. Inner split 0.25 with farFraction 0.1 gives cascade 0 the range 0 to 0.025 and
    // cascade 1 the range 0.025 to 0.1; neighbours share their border.
    const float nearFraction = job.splits.fractions[index] * farFraction;
    const float endFraction = job.splits.fractions[index + 1] * farFraction;
    const Slice slice = CutSlice(cull, nearFraction, endFraction);
    const float range = cull.projectionFar - cull.projectionNear;
    cascade.splitNear = cull.projectionNear + range * nearFraction;
    cascade.splitFar = cull.projectionNear + range * endFraction;

    // Unit length matters: the dot products below are then distances in world units, even when the
    // light's transform is scaled.
    const Vector3f x = Normalize(job.lightToWorld.GetAxisX());
    const Vector3f y = Normalize(job.lightToWorld.GetAxisY());
    const Vector3f forward = Normalize(job.lightDirection);
    const Vector4f sphere = SliceSphere(slice);
    const Vector3f sphereCentre(sphere.x, sphere.y, sphere.z);

    // Rectangle across the light: the slice sphere for stable fit (its size
    // stays while the camera turns), else the slice's extent limited to the
    // casters' own.
    float centreX, centreY, width, height;
    if (job.shadowProjection == 1)
    {
        const float radius = std::sqrt(sphere.w);
        centreX = Dot(sphereCentre, x);
        centreY = Dot(sphereCentre, y);
        width = height = 2.0f * radius;
    }
    else
    {
        float minX = kInfinity, maxX = -kInfinity, minY = kInfinity, maxY = -kInfinity;
        for (const Vector3f& corner : slice.corners)
        {
            minX = std::min(minX, Dot(corner, x));
            maxX = std::max(maxX, Dot(corner, x));
            minY = std::min(minY, Dot(corner, y));
            maxY = std::max(maxY, Dot(corner, y));
        }
        Vector3f casterCorners[8];
        BoxCorners(job.casterBounds, casterCorners);
        float casterMinX = kInfinity, casterMaxX = -kInfinity, casterMinY = kInfinity,
              casterMaxY = -kInfinity;
        for (const Vector3f& corner : casterCorners)
        {
            casterMinX = std::min(casterMinX, Dot(corner, x));
            casterMaxX = std::max(casterMaxX, Dot(corner, x));
            casterMinY = std::min(casterMinY, Dot(corner, y));
            casterMaxY = std::max(casterMaxY, Dot(corner, y));
        }
        // Intersection of the two rectangles: area without casters would only waste texels. When
        // nothing is left, the cascade stays invalid.
        minX = std::max(minX, casterMinX);
        maxX = std::min(maxX, casterMaxX);
        minY = std::max(minY, casterMinY);
        maxY = std::min(maxY, casterMaxY);
        if (minX >= maxX || minY >= maxY)
            return;
        centreX = (minX + maxX) * 0.5f;
        centreY = (minY + maxY) * 0.5f;
        width = maxX - minX;
        height = maxY - minY;
    }
    if (job.splits.cascadeCount > 1)
    {
        // Adds ten texels in total, about five on each side, between the slice and the
        // neighbouring tile. A width of 50 in a cell of 1000 texels becomes 50.5. The texel size
        // below must be taken from the widened rectangle, which is what the projection covers.
        width += 10.0f * width / static_cast<float>(job.cellWidth);
        height += 10.0f * height / static_cast<float>(job.cellHeight);
    }
    cascade.texelSizeX = width / static_cast<float>(job.cellWidth);
    cascade.texelSizeY = height / static_cast<float>(job.cellHeight);
    // Whole texels only: a camera moving less than one keeps the map's texels
    // where they were, so the shadow edges do not crawl.
    const double snappedX = centreX - std::fmod(static_cast<double>(centreX), cascade.texelSizeX);
    // fmod keeps the sign of its first argument, so centres snap toward zero: with texels of 0.25,
    // 10.3 becomes 10.25 and -10.3 becomes -10.25.
    const double snappedY = centreY - std::fmod(static_cast<double>(centreY), cascade.texelSizeY);

    // Depth along the light over the casters, from behind all of them.
    MinMaxAABB depthBox = job.receiverCasterBounds;
    depthBox.Encapsulate(job.casterBounds.m_Min);
    depthBox.Encapsulate(job.casterBounds.m_Max);
    Vector3f depthCorners[8];
    BoxCorners(depthBox, depthCorners);
    float minDepth = kInfinity, maxDepth = -kInfinity;
    for (const Vector3f& corner : depthCorners)
    {
        minDepth = std::min(minDepth, Dot(corner, forward));
        maxDepth = std::max(maxDepth, Dot(corner, forward));
    }
    // Casters in a plane that faces the light have no depth at all; the lower limit keeps the near
    // and far planes apart.
    const float halfDepth = std::max((maxDepth - minDepth) * 0.5f, 1e-4f);
    const Vector3f centre = x * static_cast<float>(snappedX) + y * static_cast<float>(snappedY) +
                            forward * (minDepth + halfDepth);
    // For depths 0 to 20, halfDepth is 10 and the view sits at -1. The near plane, 1 ahead, then
    // falls on depth 0 and the far plane, 22 ahead, on depth 21, so the whole box fits. A positive
    // near plane offset moves only the near plane back toward the light.
    const Vector3f position = centre - forward * (1.1f * halfDepth);
    const float nearOffset = job.shadowNearPlaneOffset > 0.0f ? job.shadowNearPlaneOffset : 0.0f;

    Matrix4x4f lightToWorld;
    lightToWorld.SetPositionAndAxes(position, x, y, forward);
    Matrix4x4f worldToLight;
    InvertMatrix4x4Affine(lightToWorld, worldToLight);
    cascade.worldToLight = FlipZ() * worldToLight;
    cascade.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f,
                                0.1f * halfDepth - nearOffset, 2.2f * halfDepth);
    cascade.worldToShadowLocal = ShadowTextureBias() * cascade.projection * cascade.worldToLight;
    cascade.sphere = sphere;
    cascade.valid = true;
}

void ComputeDirectional(ShadowMapJob& job)
{
    const int32_t count = job.splits.cascadeCount;
    // Two cascades sit side by side and four form a 2 by 2 grid. A 2048 map gives cells of 1024 by
    // 2048 for two and 1024 by 1024 for four. The cells must be known before ComputeCascade, which
    // divides by them for the texel size.
    job.cascadeColumns = count == 1 ? 1 : 2;
    job.cascadeRows = count == 4 ? 2 : 1;
    job.cellWidth = job.width / job.cascadeColumns;
    job.cellHeight = job.height / job.cascadeRows;
    const float farFraction = EffectiveFarFraction(job);
    for (int i = 0; i < count; ++i)
        ComputeCascade(job, i, farFraction);
    const Vector3f x = Normalize(job.lightToWorld.GetAxisX());
    const Vector3f y = Normalize(job.lightToWorld.GetAxisY());
    // Has to follow the loop above, because it takes the fitted cascades as input.
    CalculateCascadeCasterMasks(job.casters.data(), job.casters.size(), job.cascades, count,
                                job.shadowProjection == 1, x, y, Normalize(job.lightDirection), job.cullData);
    for (int i = 0; i < count; ++i)
    {
        if (!job.cascades[i].valid)
            continue;
        // Cascade 3 of 4 lands in column 1, row 1: scaled by 0.5 and moved by 0.5 on both axes,
        // its local point (0.2, 0.6) becomes (0.6, 0.8) in the shared map.
        const int column = i % job.cascadeColumns, row = i / job.cascadeColumns;
        Matrix4x4f tile;
        tile.SetScale(Vector3f(1.0f / static_cast<float>(job.cascadeColumns),
                               1.0f / static_cast<float>(job.cascadeRows), 1.0f));
        tile.Get(0, 3) = static_cast<float>(column) / static_cast<float>(job.cascadeColumns);
        tile.Get(1, 3) = static_cast<float>(row) / static_cast<float>(job.cascadeRows);
        job.worldToShadow[i] = tile * job.cascades[i].worldToShadowLocal;
    }
}
} // namespace

void ComputeShadowProjection(ShadowMapJob& job)
{
    // Cleared first, so a job without casters, a cascade that was not fitted or another light type
    // leaves zero matrices rather than those of an earlier use.
    for (Matrix4x4f& matrix : job.worldToShadow)
        matrix.SetZero();
    if (job.casters.empty())
        return;
    switch (job.lightType)
    {
    case kLightSpot:
        ComputeSpot(job);
        break;
    case kLightPoint:
        ComputePoint(job);
        break;
    case kLightDirectional:
        ComputeDirectional(job);
        break;
    default:
        break;
    }
}
