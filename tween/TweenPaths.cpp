/*
 * Offers the path operations to scripts: building and sampling control points, measuring a path,
 * placing an object on it and drawing it. Paths come in as arrays of points or of transforms, and
 * PointsOf first copies either kind into a plain vector, so the rest of the code has one form to
 * handle. The spline arithmetic is left to BuildControlPoints, InterpolateControlPoints and
 * SplineLength. Paths that are too short are dealt with here before any spline is built, except
 * for length, where SplineLength itself returns 0.
 */
#include "scriptapi/Debug.h"
#include "scriptapi/Gizmos.h"
#include "tween/TweenLibrary.h"

#include <vector>

namespace Tween
{

namespace
{

using Vector3Array = Ref<brisol::ArrayOf<Vector3>>;
using TransformArray = Ref<brisol::ArrayOf<Ref<Transform>>>;

// A null array gives an empty vector, so callers treat a missing path just like one with no
// points.
std::vector<Vector3> PointsOf(const Vector3Array& path)
{
    std::vector<Vector3> points;
    for (size_t index = 0; !path.IsNull() && index < path->GetLength(); ++index)
        points.push_back(path->At<Vector3>(index));
    return points;
}

// Takes a snapshot of the positions at the time of the call; transforms that move afterwards do
// not change the result.
std::vector<Vector3> PointsOf(const TransformArray& path)
{
    std::vector<Vector3> points;
    for (size_t index = 0; !path.IsNull() && index < path->GetLength(); ++index)
        points.push_back(brisol::RefCast<Transform>(path->GetObject(index))->get_position());
    return points;
}

Vector3Array ToArray(const std::vector<Vector3>& points)
{
    Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<Vector3>(), points.size());
    for (size_t index = 0; index < points.size(); ++index)
        array->At<Vector3>(index) = points[index];
    return array;
}

// Has the side effect of logging on failure, which some callers use on its own without reading the
// result.
bool LongEnough(const std::vector<Vector3>& points)
{
    if (points.size() >= 2)
        return true;
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kPathTooShort));
    return false;
}

// The point at a fraction of a path; the origin (after an error line) for a
// path too short to have a spline.
Vector3 PointAt(const std::vector<Vector3>& points, float percent)
{
    if (!LongEnough(points))
        return Vector3::zero;
    const std::vector<Vector3> controlPoints = BuildControlPoints(points.data(), points.size());
    return InterpolateControlPoints(controlPoints.data(), controlPoints.size(), percent);
}

void PutAt(Transform& transform, const std::vector<Vector3>& points, float percent)
{
    // The length is tested before PointAt is called, because PointAt answers a short path with the
    // origin and the transform would jump there. In the other branch LongEnough is called just for
    // its log line, and the transform stays where it was.
    if (points.size() >= 2)
        transform.set_position(PointAt(points, percent));
    else
        LongEnough(points);
}

void LogHandles()
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kHandlesUnavailable));
}

void DrawLineWith(const std::vector<Vector3>& points, Color color, Word drawing)
{
    OrvexEngine::Gizmos::set_color(color);
    // Written as index + 1 so that an empty list ends at once; size() - 1 would wrap round to a
    // huge unsigned number.
    for (size_t index = 0; index + 1 < points.size(); ++index)
    {
        // Any word other than these two draws nothing and logs nothing.
        if (drawing == Word::Gizmos)
            OrvexEngine::Gizmos::DrawLine(points[index], points[index + 1]);
        else if (drawing == Word::Handles)
            LogHandles();
    }
}

void DrawPathWith(const std::vector<Vector3>& points, Color color, Word drawing)
{
    // Returns without a log line and before the gizmo colour is touched, whereas DrawLineWith sets
    // the colour even when it has no segment to draw.
    if (points.size() < 2)
        return;
    const std::vector<Vector3> controlPoints = BuildControlPoints(points.data(), points.size());
    Vector3 previous = InterpolateControlPoints(controlPoints.data(), controlPoints.size(), 0.0f);
    OrvexEngine::Gizmos::set_color(color);
    // The same density as SplineLength uses: 3 points give 60 straight pieces, with t rising by
    // 1/60 to exactly 1 at the last step.
    const size_t steps = points.size() * 20;
    for (size_t step = 1; step <= steps; ++step)
    {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const Vector3 current = InterpolateControlPoints(controlPoints.data(), controlPoints.size(), t);
        if (drawing == Word::Gizmos)
            OrvexEngine::Gizmos::DrawLine(current, previous);
        else if (drawing == Word::Handles)
            LogHandles();
        previous = current;
    }
}

} // namespace

// Adds one point at each end: points at 0 and 10 on an axis become -10, 0, 10 and 20. The result
// is what InterpolatePath expects, and it is null when the path is too short.
Vector3Array TweenLibrary::BuildPathControlPoints(Vector3Array path)
{
    const std::vector<Vector3> points = PointsOf(path);
    if (!LongEnough(points))
        return nullptr;
    return ToArray(BuildControlPoints(points.data(), points.size()));
}

Vector3 TweenLibrary::InterpolatePath(Vector3Array controlPoints, float t)
{
    const std::vector<Vector3> points = PointsOf(controlPoints);
    // Sections number the point count minus three, so four points are the least that give one. The
    // input must already be padded; a bare path would be accepted, but the curve would run only
    // from its second point to its last but one. With five control points there are two sections,
    // and t of 0.5 lands on the middle point.
    if (points.size() < 4)
    {
        // An empty list fails the check whatever the real count is, so this forces the log line
        // even for 2 or 3 points, which LongEnough would accept.
        LongEnough({});
        return Vector3::zero;
    }
    return InterpolateControlPoints(points.data(), points.size(), t);
}

float TweenLibrary::PathLength(Vector3Array path)
{
    const std::vector<Vector3> points = PointsOf(path);
    // An empty or single-point path gives 0 without a log line.
    return SplineLength(points.data(), points.size());
}

float TweenLibrary::PathLength(TransformArray path)
{
    const std::vector<Vector3> points = PointsOf(path);
    return SplineLength(points.data(), points.size());
}

void TweenLibrary::PutOnPath(Ref<GameObject> target, Vector3Array path, float percent)
{
    PutAt(*target->get_transform(), PointsOf(path), percent);
}

void TweenLibrary::PutOnPath(Ref<Transform> target, Vector3Array path, float percent)
{
    PutAt(*target, PointsOf(path), percent);
}

void TweenLibrary::PutOnPath(Ref<GameObject> target, TransformArray path, float percent)
{
    PutAt(*target->get_transform(), PointsOf(path), percent);
}

void TweenLibrary::PutOnPath(Ref<Transform> target, TransformArray path, float percent)
{
    PutAt(*target, PointsOf(path), percent);
}

Vector3 TweenLibrary::PointOnPath(Vector3Array path, float percent)
{
    return PointAt(PointsOf(path), percent);
}

Vector3 TweenLibrary::PointOnPath(TransformArray path, float percent)
{
    return PointAt(PointsOf(path), percent);
}

// Defines four overloads for one operation: either kind of array, with a given colour or the
// default one. TweenDefaults::color is read at each call, not fixed when the macro expands.
#define TWEEN_DRAW_FORMS(Operation, With, DrawingWord)                                                       \
    void TweenLibrary::Operation(Vector3Array points)                                                        \
    {                                                                                                        \
        With(PointsOf(points), TweenDefaults::color, DrawingWord);                                           \
    }                                                                                                        \
    void TweenLibrary::Operation(Vector3Array points, Color color)                                           \
    {                                                                                                        \
        With(PointsOf(points), color, DrawingWord);                                                          \
    }                                                                                                        \
    void TweenLibrary::Operation(TransformArray points)                                                      \
    {                                                                                                        \
        With(PointsOf(points), TweenDefaults::color, DrawingWord);                                           \
    }                                                                                                        \
    void TweenLibrary::Operation(TransformArray points, Color color)                                         \
    {                                                                                                        \
        With(PointsOf(points), color, DrawingWord);                                                          \
    }

// The plain names draw exactly as their Gizmos variants do; only the Handles variants pass the
// word that leads to the error line.
TWEEN_DRAW_FORMS(DrawLine, DrawLineWith, Word::Gizmos)
TWEEN_DRAW_FORMS(DrawLineGizmos, DrawLineWith, Word::Gizmos)
TWEEN_DRAW_FORMS(DrawLineHandles, DrawLineWith, Word::Handles)
TWEEN_DRAW_FORMS(DrawPath, DrawPathWith, Word::Gizmos)
TWEEN_DRAW_FORMS(DrawPathGizmos, DrawPathWith, Word::Gizmos)
TWEEN_DRAW_FORMS(DrawPathHandles, DrawPathWith, Word::Handles)
#undef TWEEN_DRAW_FORMS

} // namespace Tween
