/*
 * Writes four vertices per particle for the billboard, stretched and flat-quad render modes.
 * GenerateParticleQuads builds a QuadContext with the alignment frame and decides whether a pivot
 * applies, Generate picks the loop for the mode, and the loop computes corner offsets that the
 * context turns into finished vertices. The index of a corner carries meaning throughout:
 * WriteSheetCoordinates gives corners 0 to 3 the texture's top left, top right, bottom right and
 * bottom left, so each loop must emit its corners in that order. The context holds references, so
 * its inputs have to outlive the call.
 */
#include "Runtime/Particles/Rendering/ParticleQuadGeometry.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// Squared pivot lengths up to this count as no pivot.
constexpr float kPivotEpsilon = 0.00001f;
// 45 degrees in radians, where sine and cosine are equal; FlatQuadLoop adds it so that unrotated
// corners lie on the diagonals of the two axes.
constexpr float kQuarterTurn = 0.7853981f;

// A quad shrunk to a point has zero offsets, and dividing by their length would put NaNs into the
// normals.
Vector3f DirectionOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// The xy part of v at unit length, z dropped; zero when that part is zero.
Vector3f PlanarDirection(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? Vector3f(v.x / length, v.y / length, 0.0f) : Vector3f(0.0f, 0.0f, 0.0f);
}

// The quad frame: the alignment's axes with the render scale on their world
// components. The scale's y and z go to world z and y respectively: content
// made for this engine relies on that order.
Matrix3x3f AxisMatrix(const Matrix4x4f& alignment, const Vector3f& renderScale)
{
    Matrix3x3f axes(alignment);
    // Multiplies rows, not columns, so the stretch follows the world axes whichever way the quad
    // faces.
    for (int column = 0; column < 3; ++column)
    {
        axes.Get(0, column) *= renderScale.x;
        axes.Get(1, column) *= renderScale.z;
        axes.Get(2, column) *= renderScale.y;
    }
    return axes;
}

// The negated angles make a positive z rotation turn the quad clockwise, as seen with the frame's
// x to the right and y up.
Matrix3x3f NegatedEuler(float x, float y, float z)
{
    Matrix3x3f rotation;
    EulerToMatrix(Vector3f(-x, -y, -z), rotation);
    return rotation;
}

// One sheet frame's rectangle; row 0 is the top row of the texture.
struct SheetRect
{
    float uLeft, uRight, vBottom, vTop;
};

SheetRect FrameRect(const ParticleRenderParams& params, int frame)
{
    // On a sheet of four columns and two rows with steps 0.25 and 0.5, frame 5 is column 1, row 1:
    // u from 0.25 to 0.5 and v from 0 to 0.5.
    const int column = frame % params.sheetTilesX;
    const int row = frame / params.sheetTilesX;
    const float uLeft = static_cast<float>(column) * params.sheetStepU;
    const float vBottom = 1.0f - params.sheetStepV - static_cast<float>(row) * params.sheetStepV;
    return {uLeft, uLeft + params.sheetStepU, vBottom, vBottom + params.sheetStepV};
}

// The four corners' texture coordinates and next-frame channel.
[[gnu::always_inline]] inline void WriteSheetCoordinates(const ParticleRenderParams& params,
                                                        const ParticleRenderArrays& arrays, size_t i,
                                                        ParticleVertex* quad)
{
    if (!params.sheetEnabled)
    {
        // The whole texture. The next-frame channel repeats the same coordinates with a blend of
        // 0, so it holds defined values without a sheet too.
        const Vector2f corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k)
        {
            quad[k].uv = corners[k];
            quad[k].nextFrame = Vector4f(corners[k].x, corners[k].y, 0.0f, 0.0f);
        }
        return;
    }
    // The whole part selects the frame and the fraction is the weight of the next one: position
    // 0.3 of 8 frames gives 2.4, frame 2 blended by 0.4 towards frame 3.
    const float g = arrays.sheetPosition[i] * params.sheetFrameCount;
    const int frame = static_cast<int>(g);
    const float blend = g - static_cast<float>(frame);
    // The frame after the last lies below the texture; its blend weight
    // keeps it from showing.
    const SheetRect a = FrameRect(params, frame);
    const SheetRect b = FrameRect(params, frame + 1);
    quad[0].uv = Vector2f(a.uLeft, a.vTop);
    quad[1].uv = Vector2f(a.uRight, a.vTop);
    quad[2].uv = Vector2f(a.uRight, a.vBottom);
    quad[3].uv = Vector2f(a.uLeft, a.vBottom);
    quad[0].nextFrame = Vector4f(b.uLeft, b.vTop, blend, 0.0f);
    quad[1].nextFrame = Vector4f(b.uRight, b.vTop, blend, 0.0f);
    quad[2].nextFrame = Vector4f(b.uRight, b.vBottom, blend, 0.0f);
    quad[3].nextFrame = Vector4f(b.uLeft, b.vBottom, blend, 0.0f);
}

// What every loop shares: the per-frame inputs and the per-particle steps
// around the corner offsets.
struct QuadContext
{
    const ParticleRenderParams& params;
    const ParticleRendererSettings& settings;
    const ParticleGeometrySource& source;
    const ParticleRenderArrays& arrays;
    Matrix3x3f axes;
    Vector3f pivot;

    // Takes a vector given in the alignment's axes to world space, render scale included.
    Vector3f Map(const Vector3f& v) const { return axes.MultiplyVector3(v); }

    // The half width after the screen-size clamp.
    float HalfSize(size_t i) const
    {
        const Vector3f& local = source.position[i];
        const Matrix4x4f& m = params.particleToCamera;
        // Only the depth in camera space is needed, so just the matrix's third row is evaluated;
        // it is negative in front of the camera.
        const float z = m.Get(2, 0) * local.x + m.Get(2, 1) * local.y + m.Get(2, 2) * local.z + m.Get(2, 3);
        // With minSizeSlope -0.02 and no offset, a particle at z = -10 has a lower limit of 0.2,
        // so a size of 0.1 is raised to 0.2 and the half size becomes 0.1.
        const float lower = z * params.minSizeSlope + params.minSizeOffset;
        const float upper = z * params.maxSizeSlope + params.maxSizeOffset;
        const float size = arrays.size[i];
        // A negative lower limit, as a positive z gives under a negative slope, yields 0 and
        // collapses the quad to a point.
        float half = lower >= 0.0f ? 0.5f * std::max(size, lower) : 0.0f;
        // Applied last, so the upper limit wins if the two conflict.
        if (upper >= 0.0f)
            half = std::min(half, 0.5f * upper);
        return half;
    }

    Vector3f BentNormal(const Vector3f& direction) const
    {
        // The sum is not normalised here, and a zero direction leaves the base normal alone.
        return params.normalBase + params.normalBend * DirectionOrZero(direction);
    }

    // corners are world positions; directions bend the normals.
    void Write(size_t i, const Vector3f (&corners)[4], const Vector3f (&directions)[4],
               ParticleVertex* quad) const
    {
        const Vector3f normals[4] = {BentNormal(directions[0]), BentNormal(directions[1]),
                                     BentNormal(directions[2]), BentNormal(directions[3])};
        WriteWithNormals(i, corners, normals, quad);
    }

    // Inlined into each loop, with the sheet coordinates: called out of
    // line, the corners the loop has just stored as floats are read back in
    // wider words, which stalls on every quad.
    [[gnu::always_inline]] void WriteWithNormals(size_t i, const Vector3f (&corners)[4],
                                                 const Vector3f (&normals)[4], ParticleVertex* quad) const
    {
        const ColorRGBA32 color = arrays.color[i];
        for (int k = 0; k < 4; ++k)
        {
            quad[k].position = corners[k];
            quad[k].normal = normals[k];
            quad[k].color = color;
        }
        WriteSheetCoordinates(params, arrays, i, quad);
    }
};

// One shared rotation and no pivot: every quad is the same square scaled by
// its half size, so its normals are the same for all (those of a quad
// shrunk to nothing excepted).
void SharedSquareLoop(const QuadContext& c, const Matrix3x3f& frame, ParticleVertex* out)
{
    const ParticleGeometrySource& s = c.source;
    const Vector3f r = frame.GetColumn(0);
    const Vector3f u = frame.GetColumn(1);
    // Diagonals of the square in corner order; multiplied by the half size they become the corner
    // offsets.
    const Vector3f directions[4] = {u - r, r + u, r - u, -(r + u)};
    const Vector3f normals[4] = {c.BentNormal(directions[0]), c.BentNormal(directions[1]),
                                 c.BentNormal(directions[2]), c.BentNormal(directions[3])};
    // What BentNormal returns for a zero direction, so a collapsed quad gets the same normals here
    // as in the loops that bend per particle.
    const Vector3f flat[4] = {c.params.normalBase, c.params.normalBase, c.params.normalBase, c.params.normalBase};
    for (size_t i = 0; i < s.count; ++i, out += 4)
    {
        const Vector3f p = c.params.particleToWorld.MultiplyPoint3(s.position[i]);
        const float h = c.HalfSize(i);
        const Vector3f corners[4] = {p + h * directions[0], p + h * directions[1], p + h * directions[2],
                                     p + h * directions[3]};
        c.WriteWithNormals(i, corners, h > 0.0f ? normals : flat, out);
    }
}

// Without a pivot the offsets point outwards from the quad's centre, so they double as the
// directions that bend the normals.
void WriteFromOffsets(const QuadContext& c, size_t i, const Vector3f& p, const Vector3f (&offsets)[4],
                      ParticleVertex* quad)
{
    const Vector3f corners[4] = {p + offsets[0], p + offsets[1], p + offsets[2], p + offsets[3]};
    c.Write(i, corners, offsets, quad);
}

// The pivot forms place each corner (x, y) of the unit square, with the
// normals of vertices 2 and 3 bent opposite to those of 0 and 1.
constexpr float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
// Paired by index with kCornerX: top left, top right, bottom right, bottom left.
constexpr float kCornerY[4] = {1.0f, 1.0f, -1.0f, -1.0f};

void WritePivotCorners(const QuadContext& c, size_t i, const Vector3f& p, const Vector3f (&offsets)[4],
                       ParticleVertex* quad)
{
    const Vector3f corners[4] = {p + offsets[0], p + offsets[1], p + offsets[2], p + offsets[3]};
    // The pivot is already part of the offsets, so -offsets[0] is in general not offsets[2]; these
    // directions are not the corners' own offsets.
    const Vector3f directions[4] = {offsets[0], offsets[1], -offsets[0], -offsets[1]};
    c.Write(i, corners, directions, quad);
}

// A template argument, so the choice between the forms is made once and not for each particle.
enum class BillboardRotation
{
    // One angle per particle, about the frame's z axis.
    Flat,
    // Three angles per particle; needs both rotationX and rotationY arrays.
    ThreeD,
    // The first particle's angles stand for all of them.
    Same,
};

template <BillboardRotation Rotation, bool Pivot>
void BillboardLoop(const QuadContext& c, ParticleVertex* out)
{
    const ParticleGeometrySource& s = c.source;
    Matrix3x3f sameFrame = c.axes;
    if constexpr (Rotation == BillboardRotation::Same)
    {
        // Reads element 0, which exists because GenerateParticleQuads returns early on an empty
        // source. A missing array counts as no rotation about that axis.
        const float x = s.rotationX != nullptr ? s.rotationX[0] : 0.0f;
        const float y = s.rotationY != nullptr ? s.rotationY[0] : 0.0f;
        // The rotation is on the right, so the quad is turned within its own frame before the
        // alignment and render scale apply.
        sameFrame = c.axes * NegatedEuler(x, y, s.rotation[0]);
        // With a pivot the general loop below runs instead, using this same frame for every
        // particle.
        if constexpr (!Pivot)
        {
            SharedSquareLoop(c, sameFrame, out);
            return;
        }
    }
    for (size_t i = 0; i < s.count; ++i, out += 4)
    {
        const Vector3f p = c.params.particleToWorld.MultiplyPoint3(s.position[i]);
        const float h = c.HalfSize(i);
        if constexpr (Rotation == BillboardRotation::Flat && !Pivot)
        {
            // The same result as NegatedEuler about z, without building a matrix. At 90 degrees a
            // is h and b is 0, so corner 0 moves from (-h, h) to (h, h): a clockwise quarter turn.
            const float a = h * PortableMath::Sin(s.rotation[i]);
            const float b = h * PortableMath::Cos(s.rotation[i]);
            const Vector3f r = c.axes.GetColumn(0);
            const Vector3f u = c.axes.GetColumn(1);
            const Vector3f o0 = (a - b) * r + (a + b) * u;
            const Vector3f o1 = (a + b) * r + (b - a) * u;
            // The square is symmetric about its centre, so the last two corners are the first two
            // negated.
            WriteFromOffsets(c, i, p, {o0, o1, -o0, -o1}, out);
            continue;
        }
        Matrix3x3f frame = sameFrame;
        if constexpr (Rotation == BillboardRotation::Flat)
            frame = c.axes * NegatedEuler(0.0f, 0.0f, s.rotation[i]);
        else if constexpr (Rotation == BillboardRotation::ThreeD)
            frame = c.axes * NegatedEuler(s.rotationX[i], s.rotationY[i], s.rotation[i]);
        const Vector3f r = frame.GetColumn(0);
        const Vector3f u = frame.GetColumn(1);
        if constexpr (!Pivot)
        {
            const Vector3f o0 = h * (u - r);
            const Vector3f o1 = h * (r + u);
            WriteFromOffsets(c, i, p, {o0, o1, -o0, -o1}, out);
        }
        else
        {
            // The pivot uses the particle's size before the screen clamp, while the corners use
            // the clamped half size.
            const float size = c.arrays.size[i];
            const Vector3f f = frame.GetColumn(2);
            Vector3f offsets[4];
            // With size 2, h 1 and pivot x 0.5 the corners run from 0 to 2 along r, which puts the
            // left edge on the particle. Pivot y is subtracted, so a positive value moves the quad
            // down.
            for (int k = 0; k < 4; ++k)
                offsets[k] = (kCornerX[k] * h + c.pivot.x * size) * r + (kCornerY[k] * h - c.pivot.y * size) * u +
                             (c.pivot.z * size) * f;
            WritePivotCorners(c, i, p, offsets, out);
        }
    }
}

template <bool Pivot>
void FlatQuadLoop(const QuadContext& c, ParticleVertex* out)
{
    const ParticleGeometrySource& s = c.source;
    // The axes come from the parameters; that is why ground-plane and upright quads can share this
    // loop.
    const Vector3f a = c.params.quadAxisA;
    const Vector3f b = c.params.quadAxisB;
    for (size_t i = 0; i < s.count; ++i, out += 4)
    {
        const Vector3f p = c.params.particleToWorld.MultiplyPoint3(s.position[i]);
        const float h = c.HalfSize(i);
        const float phi = s.rotation[i] + kQuarterTurn;
        const float cosPhi = PortableMath::Cos(phi);
        const float sinPhi = PortableMath::Sin(phi);
        if constexpr (!Pivot)
        {
            // At rotation 0 the sine and cosine are both about 0.707, so d1 is 0.707h(b - a) and
            // d2 is 0.707h(a + b), two neighbouring corners.
            const Vector3f d1 = c.Map((h * cosPhi) * b - (h * sinPhi) * a);
            const Vector3f d2 = c.Map((h * cosPhi) * a + (h * sinPhi) * b);
            WriteFromOffsets(c, i, p, {d2, d1, -d2, -d1}, out);
        }
        else
        {
            // Not the pivotless quad moved: content made for this engine
            // expects this form, which turns the square by half a turn at
            // rotation 0 and squeezes it at other angles.
            const float size = c.arrays.size[i];
            Vector3f offsets[4];
            for (int k = 0; k < 4; ++k)
            {
                const float x = kCornerX[k] * h + c.pivot.x * size;
                const float y = kCornerY[k] * h - c.pivot.y * size;
                // At rotation 0 and with negligible pivot terms corner 0 is -0.707h(a + b),
                // opposite the pivotless d2. At a rotation of 45 degrees cosPhi is about 0 and the
                // part along a vanishes. The pivot's depth is added before Map, so it follows the
                // alignment's z axis.
                offsets[k] = c.Map((x * cosPhi) * a - (y * sinPhi) * b + Vector3f(0.0f, 0.0f, c.pivot.z * size));
            }
            WritePivotCorners(c, i, p, offsets, out);
        }
    }
}

template <bool Pivot>
void StretchedLoop(const QuadContext& c, ParticleVertex* out)
{
    const ParticleGeometrySource& s = c.source;
    const ParticleRenderParams& params = c.params;
    // Subtracted below from a velocity already in camera space; a scale of 0 removes the camera's
    // influence.
    const Vector3f cameraVelocity = c.settings.cameraVelocityScale * params.cameraVelocity;
    for (size_t i = 0; i < s.count; ++i, out += 4)
    {
        const Vector3f p = params.particleToWorld.MultiplyPoint3(s.position[i]);
        const float h = c.HalfSize(i);
        const float size = c.arrays.size[i];
        const Vector3f v =
            params.particleToCamera.MultiplyVector3(s.velocity[i] + s.animatedVelocity[i]) - cameraVelocity;
        const float lengthSquared = SqrMagnitude(v);
        // The threshold is on the squared speed, so anything below about 0.003 units counts as
        // still and gets no direction, which also avoids dividing by zero.
        const Vector3f n = lengthSquared <= 0.00001f ? Vector3f(0.0f, 0.0f, 0.0f) : v / std::sqrt(lengthSquared);
        // The streak grows with speed and with size: speed 3, velocityScale 0.1, lengthScale 2 and
        // size 0.5 give 0.3 + 1 = 1.3 units.
        const Vector3f t = c.settings.velocityScale * v + (c.settings.lengthScale * size) * n;
        const Vector3f head = params.worldToCamera.MultiplyPoint3(p);
        const Vector3f tail = head - t;
        // Head and tail are vectors from the camera's origin, so their cross product is
        // perpendicular to the streak as seen from there. It is zero when the streak has no length
        // or lies along the line of sight, and the quad then has no width.
        const Vector3f widthDirection = PlanarDirection(Cross(tail, head));
        const Vector3f w = c.Map(h * widthDirection);
        Vector3f headWorld = p;
        // Goes straight back through the camera matrix, so the render scale affects the streak's
        // width, which passes through Map, but not its length.
        Vector3f tailWorld = params.cameraToWorld.MultiplyPoint3(tail);
        if constexpr (Pivot)
        {
            // One shift for both ends moves the streak without bending it: pivot x goes across, y
            // along the streak in the view plane and z along the camera's axis.
            const Vector3f shift = c.Map((c.pivot.x * size) * widthDirection +
                                         (c.pivot.y * size) * PlanarDirection(t) +
                                         Vector3f(0.0f, 0.0f, c.pivot.z * size));
            headWorld = headWorld + shift;
            tailWorld = tailWorld + shift;
        }
        // Corners 0 and 3 sit at the head and 1 and 2 at the tail, so the texture's u runs from
        // head to tail and v across the width.
        const Vector3f corners[4] = {headWorld + w, tailWorld + w, tailWorld - w, headWorld - w};
        // Normals bend across the width only; both ends of one side get the same normal.
        const Vector3f directions[4] = {w, w, -w, -w};
        c.Write(i, corners, directions, out);
    }
}

template <bool Pivot>
void Generate(const QuadContext& c, ParticleVertex* out)
{
    switch (c.settings.renderMode)
    {
        case kParticleRenderBillboard:
            // Tested before the 3D case, so a shared rotation uses the cheaper form even when
            // rotationX is present.
            if (c.params.sameRotation)
                BillboardLoop<BillboardRotation::Same, Pivot>(c, out);
            else if (c.source.rotationX != nullptr)
                BillboardLoop<BillboardRotation::ThreeD, Pivot>(c, out);
            else
                BillboardLoop<BillboardRotation::Flat, Pivot>(c, out);
            break;
        case kParticleRenderStretchedBillboard:
            StretchedLoop<Pivot>(c, out);
            break;
        case kParticleRenderGroundPlaneBillboard:
        case kParticleRenderUprightBillboard:
            FlatQuadLoop<Pivot>(c, out);
            break;
        // Other modes, mesh particles among them, leave the destination untouched.
        default:
            break;
    }
}

const Matrix4x4f& AlignmentMatrix(const ParticleRenderParams& params, const ParticleRendererSettings& settings)
{
    // Static because the function returns a reference, which must remain valid after it ends.
    static const Matrix4x4f identity;
    // The alignment setting applies to plain billboards only; stretched and flat quads always take
    // the camera's frame.
    if (settings.renderMode != kParticleRenderBillboard)
        return params.cameraToWorld;
    switch (settings.renderAlignment)
    {
        case kParticleAlignWorld:
            return identity;
        case kParticleAlignLocal:
            return params.systemRotation;
        default:
            return params.cameraToWorld;
    }
}

} // namespace

// The destination needs room for 4 * source.count vertices, written in source order.
void GenerateParticleQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                           const ParticleGeometrySource& source, const ParticleRenderArrays& arrays,
                           ParticleVertex* destination)
{
    if (source.count == 0)
        return;
    const QuadContext context{params, settings, source, arrays,
                              AxisMatrix(AlignmentMatrix(params, settings), params.renderScale), settings.pivot};
    // Compares the squared length: a pivot of length 0.003 squares to 0.000009 and is ignored,
    // while 0.004 gives 0.000016 and selects the pivot loops.
    if (SqrMagnitude(settings.pivot) > kPivotEpsilon)
        Generate<true>(context, destination);
    else
        Generate<false>(context, destination);
}
