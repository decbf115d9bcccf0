// A line of coins along a piece: down the path in one lane, rising in arcs
// over the jumps of the piece, or along the piece's own curve of path nodes.

#include "game/data/GameConfig.h"
#include "game/gameplay/Environment.h"
#include "game/objects/PathNode.h"
#include "game/objects/PieceVariantSet.h"
#include "game/track/PlacementTuning.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "scriptapi/Random.h"

#include <algorithm>

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr const char* kCoinLinesKey = "track.coin_lines";
constexpr float kCoinHeight = 0.5f;
// WalkPath's arc formula uses half of this length, 4, and its inverse, 0.25, as plain numbers; all
// three must change together.
constexpr float kArcLength = 8.0f;
constexpr int32_t kArcCoinsAtLeast = 12;

using NodeList = brisol::List<Ref<PathNode>>;
} // namespace

int32_t TrackPiece::RingKindA()
{
    return PlacementTuning::Run().RingKind2 ? 2 : 0;
}

int32_t TrackPiece::RingKindB()
{
    // Kind 1 wins when both flags are set; with neither, the kind is 0, as in RingKindA.
    const RunTuning& tuning = PlacementTuning::Run();
    return tuning.RingKind1 ? 1 : tuning.RingKind2 ? 2 : 0;
}

Ref<PieceVariantSet> TrackPiece::FirstVariantSet()
{
    const Ref<VariantSetList> sets = GetVariantSets();
    return sets->get_Count() > 0 && IsPresent(sets->get_Item(0)) ? sets->get_Item(0) : nullptr;
}

bool TrackPiece::ChooseRingPattern()
{
    // A line that already has coins keeps its lane. Otherwise a one-sided piece fixes it, or one
    // of lanes 0, 1 and 2 is drawn, the upper bound being exclusive.
    int32_t lane = RingIndex != 0                  ? RingLane
                   : HasTrait(kTraitLeftLaneOnly)  ? 0
                   : HasTrait(kTraitRightLaneOnly) ? 2
                                                   : OrvexEngine::Random::Range(0, 3);
    // The prop arrangement may leave no room for coins, or only one side.
    if (const Ref<PieceVariantSet> set = FirstVariantSet())
    {
        const int32_t mode = set->GetPickupMode();
        if (mode == 0)
            return false;
        // Mode 2 forces lane 0 and mode 3 lane 2, even for a line under way; RingLineRefused then
        // refuses the piece if that differs from the line's lane.
        lane = mode == 2 ? 0 : mode == 3 ? 2 : lane;
    }
    return PlaceRingPickups(lane);
}

bool TrackPiece::RingLineRefused(int32_t lane) const
{
    // Uses Definition and Pickups unchecked; PlaceRingPickups creates the list and tests the
    // definition before it calls this.
    const PieceDefinition& d = *Definition;
    const bool special = d.Trait(kTraitSpecialZone);
    const RunTuning& tuning = PlacementTuning::Run();
    // A special zone is excused from two rules, the one about pickups already present and the one
    // about the gap. Two path points are the least that make a segment to walk.
    return (lane != 0 && d.Trait(kTraitLeftLaneOnly)) || (lane != 2 && d.Trait(kTraitRightLaneOnly)) ||
           (lane == 2 && d.TurnRight) || (lane == 0 && d.TurnLeft) || d.Trait(kTraitNoCoins) ||
           (RingIndex > 0 && lane != RingLane) || (Pickups->get_Count() > 0 && !special) ||
           !tuning.RingsEnabled || static_cast<int32_t>(PathPoints.size()) < 2 ||
           (DistanceSinceRing < tuning.RingGap && !special);
}

bool TrackPiece::PlaceRingPickups(int32_t lane)
{
    if (Pickups.IsNull())
        Pickups = brisol::New<PickupList>();
    if (!GameConfig::GetBool(kCoinLinesKey, true) || Definition.IsNull() || RingLineRefused(lane))
        return false;
    Ref<NodeList> nodes = brisol::New<NodeList>();
    get_transform()->GetComponentsInChildren<PathNode>(true, nodes);
    const bool special = Definition->Trait(kTraitSpecialZone);
    const float spacing = PlacementTuning::RingSpacing(special);
    // A spacing of none or less would never move the walk on.
    if (!(spacing > 0.0f))
        return false;

    // Stored only after all refusals, so a refused piece leaves the line's lane as it was.
    RingLane = lane;
    // RingJump is the distance already covered in an arc, or negative when no arc is under way.
    bool arcAllowed = RingJump >= 0.0f;
    if (Definition->Trait(kTraitJumpGap) || Definition->Trait(kTraitBlock) ||
        Definition->Trait(kTraitJumpedPillars))
    {
        // A piece with its own jump drops any unfinished arc, so that its arc can start afresh.
        RingJump = -1.0f;
        arcAllowed = true;
    }
    // Coin arcs start where the layout says, or over the arrangement's
    // jumps where its props stand.
    std::vector<float> jumps{IsPresent(Layout) ? Layout->PickupStartOffset : 0.0f};
    if (const Ref<PieceVariantSet> set = FirstVariantSet())
    {
        const Ref<brisol::List<float>> offsets = set->GetPickupOffsets();
        jumps.clear();
        for (int32_t i = 0; i < offsets->get_Count(); ++i)
            jumps.push_back(offsets->get_Item(i));
        if (!jumps.empty())
            RingJump = -1.0f;
        // The arrangement overrides the traits above: without offsets no new arc starts, even on a
        // jump piece.
        arcAllowed = !jumps.empty();
    }
    const int32_t limit =
        OrvexEngine::Random::Range(PlacementTuning::Run().RingCountMin, PlacementTuning::Run().RingCountMax);
    // Path nodes take precedence over the plain path, and their walk ignores lane, spacing and
    // jumps. A special zone without nodes counts as done with no coins placed.
    if (nodes->get_Count() > 0)
        return WalkPathNodes(nodes, limit);
    if (special)
        return true;
    return WalkPath(lane, limit, spacing, arcAllowed, jumps);
}

bool TrackPiece::WalkPath(int32_t lane, int32_t limit, float spacing, bool arcAllowed, const std::vector<float>& jumps)
{
    float along = 0.75f * spacing;
    // An arc under way began before this piece: with RingJump at 3 it starts at -3, so a coin 1.5
    // along is 4.5 into it.
    float arcStart = RingJump >= 0.0f ? -RingJump : jumps.empty() ? 0.0f : jumps[0];
    size_t jumpIndex = 0;
    float state = RingJump;
    float lastArc = 0.0f;
    // Lanes 0, 1 and 2 become minus one, zero and plus one lane width.
    const float offset = static_cast<float>(lane - 1) * kLaneWidth;
    float walked = 0.0f;
    // Distances run along the whole path, so spacing carries over corners. With segments of length
    // 5 and a spacing of 2, coins fall at 1.5 and 3.5, then at 5.5, which is 0.5 into the second
    // segment.
    for (int32_t i = 0; i + 1 < static_cast<int32_t>(PathPoints.size()); ++i)
    {
        const Vector3 from = PathPoints[static_cast<size_t>(i)];
        const Vector3 segment = PathPoints[static_cast<size_t>(i) + 1] - from;
        const Vector3 dir = Vector3::Normalize(segment);
        const float end = walked + segment.get_magnitude();
        for (; along < end; along += spacing)
        {
            const Vector3 pos = from + dir * (along - walked) + Vector3::Cross(Vector3::up, dir) * offset;
            float height = pos.y + kCoinHeight;
            const bool starts = along >= arcStart && arcAllowed && state < 0.0f;
            // Raises a low limit so the line is less likely to end in mid-arc: 8 becomes 12, while
            // 15 stays.
            if (starts)
                limit = std::max(limit, kArcCoinsAtLeast);
            if (state >= 0.0f || starts)
            {
                const float diff = along - arcStart;
                if (diff < kArcLength)
                {
                    // Maps the arc onto -1 to 1 for a parabola that peaks at 2: a distance of 0
                    // gives height 0, 4 gives 2, and 6 gives 1.5.
                    const float z = (diff - 4.0f) * 0.25f;
                    lastArc = 2.0f - 2.0f * z * z;
                    height = pos.y + lastArc + kCoinHeight;
                    state = diff;
                }
                else
                {
                    // The first coin past an arc lies at the normal height and selects the next
                    // jump, so another arc can begin at the following coin at the earliest.
                    if (++jumpIndex < jumps.size())
                        arcStart = jumps[jumpIndex];
                    else
                        arcAllowed = false;
                    state = -1.0f;
                }
            }
            // Saved for every coin, so if the path ends within an arc its progress is kept.
            RingJump = state;
            SpawnRingPickup(pos.x, height, pos.z, lastArc + 0.45f, state < 0.0f);
            // RingIndex counts the whole line, including coins it had before this piece. Reaching
            // the limit restarts the gap and clears the arc; running out of path does neither.
            if (RingIndex >= limit)
            {
                DistanceSinceRing = 0.0f;
                RingJump = -1.0f;
                return true;
            }
        }
        walked = end;
    }
    return true;
}

bool TrackPiece::WalkPathNodes(const Ref<brisol::List<Ref<PathNode>>>& nodes, int32_t limit)
{
    const Ref<PathNode> first = nodes->get_Item(0);
    // All nodes are moved to one height, taken from the first waypoint or else from the piece,
    // which flattens the curve before any point on it is read.
    const float height = Waypoints->get_Count() > 0 ? Waypoints->get_Item(0)->get_position().y + kCoinHeight
                                                    : get_transform()->get_position().y + kCoinHeight;
    for (int32_t i = 0; i < nodes->get_Count(); ++i)
    {
        Ref<OrvexEngine::Transform> node = nodes->get_Item(i)->get_transform();
        const Vector3 at = node->get_position();
        node->set_position(Vector3{at.x, height, at.z});
    }
    // A lone node is only a point: there is no curve to walk.
    if (first->Next.IsNull())
        return true;
    const float pieceHeight = get_transform()->get_position().y;
    Ref<PathNode> node = first;
    float t = 0.01f;
    // Each segment once: links that loop back past the first node, or a
    // step too small to move the parameter (nodes far apart), end the walk.
    int32_t segmentsLeft = nodes->get_Count() - 1;
    while (t < 1.0f)
    {
        const Vector3 p = PathNode::GetPoint(node, t);
        SpawnRingPickup(p.x, p.y, p.z, p.y - pieceHeight, true);
        const float speed = PathNode::GetTangent(node, t).get_magnitude();
        if (!(speed > 0.0f))
            break;
        // Speed is distance per unit of t, so this steps about one unit along the curve: a speed
        // of 10 adds 0.1.
        const float stepped = t + 1.0f / speed;
        if (!(stepped > t))
            break;
        t = stepped;
        // Moves on only if the next node has a successor to form a segment with; otherwise t stays
        // at 1 or more and the loop ends. The excess carries over, so 1.04 becomes 0.04.
        if (t >= 1.0f && !node->Next.IsNull() && !node->Next->Next.IsNull())
        {
            node = node->Next;
            t -= 1.0f;
            if (node.Get() == first.Get() || --segmentsLeft <= 0)
                break;
        }
    }
    // Tested after the walk, so the limit doesn't cut the curve short; it decides whether the line
    // ends here.
    if (RingIndex >= limit)
    {
        DistanceSinceRing = 0.0f;
        RingJump = -1.0f;
    }
    return true;
}

Ref<OrvexEngine::GameObject> TrackPiece::SpawnRingPickup(float x, float y, float z, float drop, bool marker)
{
    // In each five coins the first two take RingKindA, the next two RingKindB and the last kind 0.
    const int32_t step = RingIndex % 5;
    const int32_t kind = step == 4 ? 0 : step >= 2 ? RingKindB() : RingKindA();
    Ref<PooledPickup> pickup = PooledPickup::Spawn(kind);
    if (pickup.IsNull())
    {
        // RingIndex stays as it was, so the next successful coin takes over this one's kind and
        // angle.
        Logger().WarningFormat("No coin of kind {0} could be spawned", kind);
        return nullptr;
    }
    Ref<OrvexEngine::Transform> placed = pickup->get_transform();
    // Each coin is turned 36 degrees further than the last, from -90 for index 0 to 90 for index
    // 5, repeating after ten.
    placed->set_eulerAngles(Vector3{0.0f, static_cast<float>(RingIndex) * 36.0f - 90.0f, 0.0f});
    placed->set_position(Vector3{x, y, z});
    pickup->SetVisible(marker);
    pickup->SetModelLocalPosition(HasTrait(kTraitSpecialZone) ? Vector3{0.0f, -100.0f, 0.0f}
                                                              : Vector3{0.0f, -drop, 0.0f});
    if (Pickups.IsNull())
        Pickups = brisol::New<PickupList>();
    Pickups->Add(pickup);
    // Raised last, because the kind and the angle above both use the index from before this coin.
    RingIndex += 1;
    return pickup->get_gameObject();
}

} // namespace Game
