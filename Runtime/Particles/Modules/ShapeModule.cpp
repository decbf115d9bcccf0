/*
 * Gives new particles a start position and direction from an emitter shape and bounds the space
 * they can reach. Start computes a point and a direction in shape space for each particle and
 * passes both to PlaceParticle, which converts them with the matrix; mesh shapes go to StartOnMesh
 * instead. GetBounds repeats the geometry of Start as boxes, so a change to a shape has to be made
 * in both. The formulas count on the ranges that Validate sets.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"

#include "Runtime/Math/PortableMath.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;
constexpr float kMinLength = 0.00001f;
constexpr float kMinRadius = 0.01f;

// |sqrt| that reads -infinity as +infinity, as a power of 0.5 does; the
// square root itself is one instruction where the power is a library call.
float RootOf(float x)
{
    return x == -std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::infinity()
                                                         : std::fabs(std::sqrt(x));
}

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // A vector this short gives zero instead of a division by almost nothing, and PlaceParticle
    // then leaves the particle without velocity.
    return length > kMinLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

float Positive(float value)
{
    return value > 0.0f ? value : 0.0f;
}
} // namespace

ShapeModule::ShapeModule() : ParticleSystemModule(true) {}

ShapeModule::ShapeModule(const ShapeModule& other) : ParticleSystemModule(other)
{
    *this = other;
}

// Copies the settings, the resolved mesh and its cache, but not the mesh hold, skin pose or user
// link: those belong to one module, and a copied m_MeshData would be released twice. A new field
// must be added here by hand.
ShapeModule& ShapeModule::operator=(const ShapeModule& other)
{
    if (this == &other)
        return *this;
    ParticleSystemModule::operator=(other);
    type = other.type;
    radius = other.radius;
    angle = other.angle;
    length = other.length;
    boxX = other.boxX;
    boxY = other.boxY;
    boxZ = other.boxZ;
    arc = other.arc;
    placementMode = other.placementMode;
    m_Mesh = other.m_Mesh;
    m_MeshRenderer = other.m_MeshRenderer;
    m_SkinnedMeshRenderer = other.m_SkinnedMeshRenderer;
    m_MeshMaterialIndex = other.m_MeshMaterialIndex;
    m_MeshNormalOffset = other.m_MeshNormalOffset;
    randomDirection = other.randomDirection;
    m_UseMeshMaterialIndex = other.m_UseMeshMaterialIndex;
    m_UseMeshColors = other.m_UseMeshColors;
    mesh = other.mesh;
    meshBox = other.meshBox;
    meshArea = other.meshArea;
    m_Random = other.m_Random;
    m_Triangles.assign(other.m_Triangles.begin(), other.m_Triangles.end());
    m_LargestIndex = other.m_LargestIndex;
    return *this;
}

ShapeModule::~ShapeModule()
{
    ReleaseHolds();
}

void ShapeModule::Validate()
{
    type = std::clamp<int32_t>(type, kShapeSphereVolume, kShapeSkinnedMeshRenderer);
    placementMode = std::clamp<int32_t>(placementMode, 0, 2);
    // NaN fails the comparison and becomes 0, where std::clamp would let it through; radius and
    // arc are written the same way.
    angle = angle > 0.0f ? std::min(angle, 90.0f) : 0.0f;
    radius = radius > kMinRadius ? radius : kMinRadius;
    length = Positive(length);
    boxX = Positive(boxX);
    boxY = Positive(boxY);
    boxZ = Positive(boxZ);
    arc = arc > 0.0f ? std::min(arc, 360.0f) : 0.0f;
    // Without a resolved mesh the index stays as it is until ResolveMesh clamps it.
    if (const Mesh* resolved = mesh.Dereference())
        m_MeshMaterialIndex = std::clamp<int32_t>(m_MeshMaterialIndex, 0,
                                                  std::max<int32_t>(int32_t(resolved->GetSubMeshCount()) - 1, 0));
}

void ShapeModule::SeedRandom(const ParticleSystemSettings& settings)
{
    // A seed of 0 asks for an automatic one.
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticSeed());
}

// Moves particle i by a point and turns its velocity along a direction, both given in shape space.
// The velocity must already hold the start speed, since only its length is kept.
void ShapeModule::PlaceParticle(const ParticleSystemState& state, ParticleBuffer& buffer,
                                const Matrix4x4f& matrix, size_t i, Vector3f point, Vector3f direction,
                                bool randomize)
{
    if (randomize)
    {
        // Builds a unit vector from height and turn: z 0.6 gives s 0.8, and 0.36 + 0.64 = 1. Equal
        // steps of height cover equal areas of a sphere, so even values of z do not crowd the
        // poles.
        const float z = 1.0f - 2.0f * U();
        const float phi = kTwoPi * (1.0f - U());
        const float s = std::sqrt(1.0f - z * z);
        direction = Vector3f(s * PortableMath::Cos(phi), s * PortableMath::Sin(phi), z);
    }
    direction = NormalizedOrZero(direction);
    point = Scale(point, state.shapeScale);
    // The translation is taken out, because the position already has the origin the initial module
    // gave it.
    const Vector3f offset = matrix.MultiplyPoint3(point) - matrix.GetPosition();
    buffer.position[i] += offset;
    buffer.velocity[i] = matrix.MultiplyVector3(direction * Magnitude(buffer.velocity[i]));
    if (buffer.UsesAxisOfRotation())
    {
        // A quarter turn of the direction in the XY plane. A direction within 0.1 of the Z axis
        // leaves too little to normalize, so the offset is tried the same way and then plain Y:
        // direction (0, 0, 1) with offset (2, 0, 0) gives (0, 2, 0), stored as (0, 1, 0).
        Vector3f axis(-direction.y, direction.x, 0.0f);
        if (double(axis.x) * axis.x + double(axis.y) * axis.y <= 0.01)
        {
            axis = Vector3f(-offset.y, offset.x, 0.0f);
            if (double(axis.x) * axis.x + double(axis.y) * axis.y <= 0.01)
                axis = Vector3f(0.0f, 1.0f, 0.0f);
        }
        buffer.axisOfRotation[i] = axis / Magnitude(axis);
    }
}

void ShapeModule::Start(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                        size_t first)
{
    if (IsMeshShape())
    {
        StartOnMesh(state, buffer, matrix, first);
        return;
    }
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinAlpha = PortableMath::Sin(alpha);
    const float cosAlpha = PortableMath::Cos(alpha);
    const float arcRadians = arc / 360.0f * kTwoPi;
    const size_t count = buffer.Count();
    for (size_t i = first; i < count; ++i)
    {
        Vector3f p(0.0f, 0.0f, 0.0f);
        Vector3f d(0.0f, 0.0f, 1.0f);
        bool randomize = randomDirection;
        switch (type)
        {
        case kShapeSphereVolume:
        case kShapeSphereSurface:
        case kShapeHemisphereVolume:
        case kShapeHemisphereSurface:
        {
            const float z = 1.0f - 2.0f * U();
            const float phi = kTwoPi * (1.0f - U());
            const float s = std::sqrt(1.0f - z * z);
            const bool volume = type == kShapeSphereVolume || type == kShapeHemisphereVolume;
            // The volume inside a radius grows with its cube, so the cube root spreads points
            // evenly: 0.125 gives k 0.5, and the inner half of the radius holds an eighth of the
            // volume.
            const float k = volume ? PortableMath::Pow(U(), kOneThird) : 1.0f;
            p = Vector3f(s * PortableMath::Cos(phi), s * PortableMath::Sin(phi), z) * (radius * k);
            if (type == kShapeHemisphereVolume || type == kShapeHemisphereSurface)
                p.z = std::fabs(p.z);
            d = p;
            break;
        }
        case kShapeConeBase:
        {
            const float phi = kTwoPi * (1.0f - U());
            // The root does for a disc what the cube root does for a ball: 0.25 gives rho 0.5, and
            // the inner half of the radius holds a quarter of the area.
            const float rho = RootOf(1.0f - U());
            p = Vector3f(radius * rho * PortableMath::Cos(phi), radius * rho * PortableMath::Sin(phi), 0.0f);
            // On a cone base a random direction stays inside the cone, so randomize is cleared
            // below to keep PlaceParticle from replacing it with one from the whole sphere.
            if (randomDirection)
            {
                const float phi2 = kTwoPi * (1.0f - U());
                const float rho2 = RootOf(1.0f - U());
                d = Vector3f(sinAlpha * rho2 * PortableMath::Cos(phi2), sinAlpha * rho2 * PortableMath::Sin(phi2),
                             cosAlpha);
            }
            else
            {
                // Directions fan out with the distance from the centre: with angle 30, rho 0 goes
                // straight along Z and rho 1 leans by the full 30 degrees.
                d = Vector3f(sinAlpha * rho * PortableMath::Cos(phi), sinAlpha * rho * PortableMath::Sin(phi),
                             cosAlpha);
            }
            randomize = false;
            break;
        }
        case kShapeBoxVolume:
        {
            const float hx = 0.5f * boxX, hy = 0.5f * boxY, hz = 0.5f * boxZ;
            const float ux = U(), uy = U(), uz = U();
            p = Vector3f(hx * (1.0f - ux) - hx * ux, hy * (1.0f - uy) - hy * uy, hz * (1.0f - uz) - hz * uz);
            d = Vector3f(0.0f, 0.0f, 1.0f);
            break;
        }
        case kShapeConeRim:
        case kShapeConeMantle:
        {
            const float phi = kTwoPi * (1.0f - U());
            Vector3f rim = NormalizedOrZero(Vector3f(PortableMath::Cos(phi), PortableMath::Sin(phi), 0.0f));
            const Vector3f base(radius * rim.x, radius * rim.y, 0.0f);
            d = Vector3f(sinAlpha * rim.x, sinAlpha * rim.y, cosAlpha);
            if (type == kShapeConeMantle)
            {
                // Leaves before randomize is cleared, so a mantle with randomDirection gets
                // directions from the whole sphere, as GetBounds assumes.
                p = base + NormalizedOrZero(d) * (length * U());
                break;
            }
            p = base;
            if (randomDirection)
            {
                const float phi2 = kTwoPi * (1.0f - U());
                const float rho2 = RootOf(1.0f - U());
                d = Vector3f(sinAlpha * rho2 * PortableMath::Cos(phi2), sinAlpha * rho2 * PortableMath::Sin(phi2),
                             cosAlpha);
            }
            randomize = false;
            break;
        }
        case kShapeConeInterior:
        {
            const float phi = kTwoPi * (1.0f - U());
            const float rho = RootOf(1.0f - U());
            const Vector3f base(radius * rho * PortableMath::Cos(phi), radius * rho * PortableMath::Sin(phi), 0.0f);
            d = Vector3f(sinAlpha * rho * PortableMath::Cos(phi), sinAlpha * rho * PortableMath::Sin(phi), cosAlpha);
            // Away from the rim d is shorter than 1, so it is normalized to make length a distance
            // along the slant.
            p = base + NormalizedOrZero(d) * (length * U());
            break;
        }
        case kShapeCircleArea:
        {
            const float phi = arcRadians * (1.0f - U());
            const float u = U();
            // Linear in u, without the root of the cone base, so points lie closer together
            // towards the centre.
            const float rho = 0.00001f * u + radius * (1.0f - u);
            p = d = Vector3f(rho * PortableMath::Cos(phi), rho * PortableMath::Sin(phi), 0.0f);
            break;
        }
        case kShapeCircleArc:
        {
            const float phi = arcRadians * (1.0f - U());
            p = d = Vector3f(PortableMath::Cos(phi), PortableMath::Sin(phi), 0.0f) * radius;
            break;
        }
        case kShapeLineSegment:
        {
            const float u = U();
            p = Vector3f(radius * (1.0f - u) - radius * u, 0.0f, 0.0f);
            d = Vector3f(0.0f, 1.0f, 0.0f);
            break;
        }
        default:
            break;
        }
        PlaceParticle(state, buffer, matrix, i, p, d, randomize);
    }
}

// Grows the given box, without ever shrinking it, to hold the shape and the way particles travel
// from it. nearReach and farReach are distances along the start direction.
void ShapeModule::GetBounds(Vector3f& boxMin, Vector3f& boxMax, const Vector3f& shapeScale, float nearReach,
                            float farReach) const
{
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinAlpha = PortableMath::Sin(alpha);
    Vector3f low, high;
    switch (type)
    {
    case kShapeSphereVolume:
    case kShapeSphereSurface:
        low = Vector3f(-radius, -radius, -radius);
        high = Vector3f(radius, radius, radius);
        break;
    case kShapeHemisphereVolume:
    case kShapeHemisphereSurface:
        low = Vector3f(-radius, -radius, 0.0f);
        high = Vector3f(radius, radius, radius);
        break;
    case kShapeConeBase:
    case kShapeConeRim:
        low = Vector3f(-radius, -radius, 0.0f);
        high = Vector3f(radius, radius, 0.0f);
        break;
    case kShapeBoxVolume:
        high = Vector3f(boxX, boxY, boxZ) * 0.5f;
        low = -high;
        break;
    case kShapeConeInterior:
    case kShapeConeMantle:
    {
        // With radius 1, length 2 and angle 30 the far end reaches 1 + 2 * 0.5 = 2 sideways and
        // about 1.73 along Z.
        const float e = radius + length * sinAlpha;
        low = Vector3f(-e, -e, 0.0f);
        high = Vector3f(e, e, length * PortableMath::Cos(alpha));
        break;
    }
    case kShapeCircleArea:
    case kShapeCircleArc:
        low = Vector3f(-radius, -radius, -0.1f);
        high = Vector3f(radius, radius, 0.1f);
        break;
    case kShapeLineSegment:
        low = Vector3f(-radius, -0.1f, -0.1f);
        high = Vector3f(radius, 0.1f, 0.1f);
        break;
    default:
        // The mesh shapes use the box ResolveMesh stored, which is zero without a mesh.
        low = meshBox.GetMin();
        high = meshBox.GetMax();
        break;
    }
    low = Scale(low, shapeScale);
    high = Scale(high, shapeScale);

    Vector3f dmin(-1.0f, -1.0f, -1.0f), dmax(1.0f, 1.0f, 1.0f);
    const bool cone = type == kShapeConeBase || type == kShapeConeRim;
    if (randomDirection)
    {
        if (cone)
        {
            dmin = Vector3f(-sinAlpha, -sinAlpha, 0.0f);
            dmax = Vector3f(sinAlpha, sinAlpha, 1.0f);
        }
        else
        {
            // With a reach of -3, lo + dmin * farReach would move inwards and be dropped by
            // std::min. The direction range is the same both ways here, so the absolute value
            // loses nothing.
            nearReach = std::fabs(nearReach);
            farReach = std::fabs(farReach);
        }
    }
    else if (type == kShapeHemisphereVolume || type == kShapeHemisphereSurface)
    {
        dmin = Vector3f(-1.0f, -1.0f, 0.0f);
    }
    else if (cone || type == kShapeConeInterior || type == kShapeConeMantle)
    {
        dmin = Vector3f(-sinAlpha, -sinAlpha, 0.0f);
        dmax = Vector3f(sinAlpha, sinAlpha, 1.0f);
    }
    else if (type == kShapeBoxVolume)
    {
        dmin = Vector3f(0.0f, 0.0f, 0.0f);
        dmax = Vector3f(0.0f, 0.0f, 1.0f);
    }
    else if (type == kShapeLineSegment)
    {
        dmin = Vector3f(0.0f, 0.0f, 0.0f);
        dmax = Vector3f(0.0f, 1.0f, 0.0f);
    }
    for (int a = 0; a < 3; ++a)
    {
        float lo = std::min(boxMin[a], low[a]);
        float hi = std::max(boxMax[a], high[a]);
        // The far reach starts at the edges of the box: -1..1 with directions -1..1 and a farReach
        // of 5 becomes -6..6.
        lo = std::min(lo, lo + dmin[a] * farReach);
        hi = std::max(hi, hi + dmax[a] * farReach);
        // The near reach is measured from the origin. A negative one swaps the two ends, so both
        // products are tried on each side.
        lo = std::min({lo, dmin[a] * nearReach, dmax[a] * nearReach});
        hi = std::max({hi, dmin[a] * nearReach, dmax[a] * nearReach});
        boxMin[a] = lo;
        boxMax[a] = hi;
    }
}
