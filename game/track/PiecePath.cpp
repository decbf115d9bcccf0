/*
 * Turns a piece's waypoints into the points and lengths of its main and branch paths. BuildPath
 * picks between a smooth curve, which borrows a guide point from each neighbour, and straight
 * lines through the waypoints. It needs the next piece to be linked; until then the path stays
 * marked dirty. The last method walks the same chain of pieces to tell how close a point is to the
 * coming turn.
 */
#include "game/data/GameLogger.h"
#include "game/objects/CurvePaths.h"
#include "game/gameplay/Environment.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Time.h"

#include <vector>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// Guide points of the spline lie at most this far from the path's ends, so
// a long neighbour does not swing the curve.
constexpr float kMaxGuideDistance = 2.0f;
// Pieces whose tight curves need five times the samples.
constexpr int32_t kDenseSampledIds[] = {30, 31, 32};
constexpr int32_t kDenseSampleFactor = 5;

GameLogger& PathLogger()
{
    static GameLogger logger("TrackPiece");
    return logger;
}

int32_t CountOf(const Ref<TrackPiece::TransformList>& list)
{
    return list.IsNull() ? 0 : list->get_Count();
}

Vector3 PositionAt(const Ref<TrackPiece::TransformList>& list, int32_t index)
{
    return list->get_Item(index)->get_position();
}

// Keeps the guide's direction but limits its distance: a guide 10 units from the end is pulled in
// to 2, and one at 1.5 stays where it is.
Vector3 ClampGuide(Vector3 end, Vector3 guide)
{
    const Vector3 away = guide - end;
    if (away.get_magnitude() > kMaxGuideDistance)
        return end + kMaxGuideDistance * away.get_normalized();
    return guide;
}

void AppendPositions(const Ref<TrackPiece::TransformList>& from, std::vector<Vector3>& to)
{
    for (int32_t i = 0; i < CountOf(from); ++i)
        to.push_back(PositionAt(from, i));
}

float LengthOf(const std::vector<Vector3>& points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}
} // namespace

void TrackPiece::ResetPath()
{
    PathLength = 0.0f;
    BranchPathLength = 0.0f;
    PathPoints.clear();
    BranchPathPoints.clear();
    PathDirty = true;
}

// The curve needs at least three waypoints and fewer than two branch waypoints; other pieces keep
// straight lines.
bool TrackPiece::UsesSpline() const
{
    const bool special = !Definition.IsNull() && Definition->Trait(kTraitSpecialZone);
    return !special && !HasAnyOfThreeTraits() && CountOf(Waypoints) > 2 && CountOf(BranchWaypoints) < 2;
}

void TrackPiece::BuildSplinePath()
{
    const int32_t n = CountOf(Waypoints);
    // Slots 1 to n hold the waypoints; slots 0 and n + 1 are guides that shape the curve at its
    // ends.
    std::vector<Vector3> controls(static_cast<size_t>(n) + 2);
    for (int32_t i = 1; i <= n; ++i)
        controls[static_cast<size_t>(i)] = PositionAt(Waypoints, i - 1);

    const bool previousHasPath = IsPresent(Previous) && CountOf(Previous->Waypoints) > 1;
    // The neighbour's last point but one gives the direction of arrival. Without such a neighbour
    // the guide falls on the first waypoint itself.
    const Vector3 before =
        previousHasPath ? PositionAt(Previous->Waypoints, CountOf(Previous->Waypoints) - 2) : controls[1];
    controls.front() = ClampGuide(controls[1], before);
    // Next is read without a check, so BuildPath must have found it present before calling.
    const bool nextHasPath = CountOf(Next->Waypoints) > 1;
    const Vector3 after = nextHasPath ? PositionAt(Next->Waypoints, 1) : controls[static_cast<size_t>(n)];
    controls.back() = ClampGuide(controls[static_cast<size_t>(n)], after);

    const CatmullRomPath spline(std::move(controls));
    // Three samples for each stretch between waypoints: 4 waypoints give 9 samples and so 10
    // points, or 45 samples and 46 points on a dense piece.
    int32_t samples = 3 * n - 3;
    for (const int32_t id : kDenseSampledIds)
        if (PieceId == id)
            samples *= kDenseSampleFactor;
    for (int32_t j = 0; j <= samples; ++j)
        PathPoints.push_back(spline.GetPoint(static_cast<float>(j) / static_cast<float>(samples)));
}

void TrackPiece::BuildPath()
{
    PathPoints.clear();
    // Leaves PathDirty set, so the path still counts as unbuilt once a next piece is linked.
    if (!IsPresent(Next))
        return;
    if (CountOf(Waypoints) >= 2)
    {
        if (UsesSpline())
            BuildSplinePath();
        else
        {
            AppendPositions(Waypoints, PathPoints);
            if (CountOf(BranchWaypoints) > 0)
            {
                BranchPathPoints.clear();
                AppendPositions(BranchWaypoints, BranchPathPoints);
            }
        }
        PathLength = LengthOf(PathPoints);
        if (!BranchPathPoints.empty())
            BranchPathLength = LengthOf(BranchPathPoints);
    }
    if (PathPoints.empty())
        PathLogger().ErrorFormat("Frame {0}: piece {1} ({2}) has no path: fewer than two waypoints",
                                 OrvexEngine::Time::get_frameCount(), GetInstanceID(), get_name());
    PathDirty = false;
}

// Only a straight-line path can have exactly three points, as a curve has at least seven. Other
// paths fall back to the piece's own position.
Vector3 TrackPiece::GetMidPoint()
{
    if (PathPoints.size() == 3)
        return PathPoints[1];
    return get_transform()->get_position();
}

bool TrackPiece::IsNearNextTurn(Vector3 point)
{
    // The search starts with this piece, so a turn counts as its own next turn. A chain that ends
    // without one gives false.
    Ref<TrackPiece> piece(this);
    while (IsPresent(piece) && !piece->HasAnyOfThreeTraits())
        piece = piece->Next;
    if (!IsPresent(piece))
        return false;
    if (RunQueries::Controller().IsNull())
        return false;
    const float reach = RunQueries::ControllerFloat("get_TurnWarningDistance");
    // Both sides are squared to save a root: a reach of 5 accepts squared distances below 25.
    return (point - piece->GetMidPoint()).get_sqrMagnitude() < reach * reach;
}

} // namespace Game
