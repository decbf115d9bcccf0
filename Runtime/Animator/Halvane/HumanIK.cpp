/*
 * Turns a human pose's look-at point and limb goals into joint rotations, editing a local pose in
 * place. EvaluateHumanIK wraps the three poses in a Pass and runs LookAt, ReachForGoals and
 * TurnToGoals in that order, because a step can move bones the next one starts from. The local
 * pose is the result, while the global pose is working state that goes stale below a turned node.
 * So the steps refresh a chain from local, measure in global space, turn one node there and store
 * it back. DistributeLimbTwist stands apart and is not called by the pass.
 */
#include "Runtime/Animator/Halvane/HumanIK.h"

#include "Runtime/Animator/Halvane/FastMath.h"
#include "Runtime/Animator/Halvane/GoalRotation.h"
#include "Runtime/Animator/Halvane/HumanSkeletonNodes.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"

#include <algorithm>
#include <cmath>

namespace halvane::human
{
namespace
{
using namespace math;
using animation::Skeleton;

// A share of the limb's length: a limb whose two segments add up to 1 ignores its hint until the
// middle joint stands more than 0.05 off the top-to-end line.
constexpr float kHintThreshold = 0.05f;
const float4 kHeadLookAxis{0.0f, 1.0f, 0.0f, 0.0f};
const float4 kEyeLookAxis{-1.0f, 0.0f, 0.0f, 0.0f};

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float4 Clamp01(const float4& v)
{
    return float4{Clamp01(v.x), Clamp01(v.y), Clamp01(v.z), Clamp01(v.w)};
}

// Scale, then rotation, then translation, the order that takes a point in a node's space to the
// space its transform is given in.
float4 ApplyXform(const xform& x, const float4& p)
{
    return Add(x.t, QuatRotate(x.q, MulPerComponent(x.s, p)));
}

// The pose's spans and the human's nodes the pass reads, every node checked
// against both the skeleton and the poses once.
struct Pass
{
    const HumanConstant& human;
    const Skeleton& skeleton;
    std::span<xform> local;
    std::span<xform> global;
    std::span<xform> scratch;

    int32_t Node(uint32_t bone) const
    {
        // The smallest of the three sizes is the bound, so a node returned here can index each
        // pose without another check. Callers take a negative result as a bone they cannot use.
        return HumanNode(human, std::min({local.size(), global.size(), scratch.size()}), bone);
    }
    void Refresh(int32_t node, int32_t stop) const
    {
        animation::SkeletonPoseComputeGlobalChain(skeleton, local, global, static_cast<uint32_t>(node),
                                                  static_cast<uint32_t>(stop));
    }
    void StoreRotation(int32_t node) const
    {
        // The local rotation is taken relative to the parent, so the parent's global transform has
        // to be current before this runs.
        animation::SkeletonPoseComputeLocalRotationChain(skeleton, global, local, static_cast<uint32_t>(node),
                                                         static_cast<uint32_t>(node));
    }
    void Turn(int32_t node, const float4& rotation) const
    {
        // Multiplying on the left turns the node in global space about its own position. Nodes
        // below it keep their old global transforms until a Refresh, which matters before their
        // positions are read again.
        global[node].q = QuatNormalize(QuatMul(rotation, global[node].q));
        StoreRotation(node);
    }
    float4 Frame(int32_t node) const { return NodeFrame(skeleton, global, static_cast<uint32_t>(node)); }
};

// Between the eyes when there are two, else at the head.
float4 LookOrigin(const Pass& pass, int32_t head)
{
    const int32_t left = pass.Node(kLeftEye);
    const int32_t right = pass.Node(kRightEye);
    const size_t rest = pass.human.m_HumanRestPose.size();
    // The rest pose is a separate array from the live poses, so the eye nodes need their own
    // bounds check against it.
    if (left < 0 || right < 0 || static_cast<size_t>(left) >= rest || static_cast<size_t>(right) >= rest)
        return pass.global[head].t;
    const xform* restPose = pass.human.m_HumanRestPose.data();
    // Rest translations are local, so their middle is placed by the head's transform and the eyes'
    // live poses play no part. This lets the origin follow the head without refreshing the eyes.
    const float4 middle = Scale(Add(restPose[left].t, restPose[right].t), 0.5f);
    return ApplyXform(pass.global[head], middle);
}

// The look-at point pulled back towards where the head looks now, so the
// head turns at most (1 - clamp) of a half turn. The shortened rotation is
// applied without normalising: its length is part of how far it pulls.
float4 ClampLookTarget(const Pass& pass, int32_t head, const float4& target, float clampWeight)
{
    const float4 origin = LookOrigin(pass, head);
    const float4 toTarget = Sub(target, origin);
    const float distance = Length3(toTarget);
    // As long as the distance to the target, so that an unshortened rotation carries it exactly
    // onto the target.
    const float4 look = QuatRotate(pass.Frame(head), float4{0.0f, -distance, 0.0f, 0.0f});
    float4 r = QuatFromTo(look, toTarget);
    // A quaternion and its negative are the same rotation. With w at or above zero, w is the
    // cosine of half the turn and can be compared with the limit below.
    if (r.w < 0.0f)
        r = Scale(r, -1.0f);
    // A clamp weight of 0.5 gives c = cos 45° = 0.707, which allows a 90° turn. A 120° turn has w
    // = 0.5, so t = 0.293: the axis part shrinks to 0.707 of itself and w becomes 0.793, about
    // 75°. A full half turn has w = 0 and t = 1, which leaves no turn at all. Division by c is
    // sound because the branch needs c above a w that is not negative.
    const float c = FastCos((1.0f - clampWeight) * kHalfPi);
    if (c > r.w)
    {
        const float t = (c - r.w) / c;
        r = float4{r.x * (1.0f - t), r.y * (1.0f - t), r.z * (1.0f - t), c + (1.0f - c) * t};
    }
    return Add(origin, QuatRotate(r, look));
}

void LookWithBody(const Pass& pass, int32_t head, const float4& target, float weight)
{
    // Without a spine the chest is not turned either. With both, the spine takes half the weight
    // and the chest then aims with the full weight from where the spine left it.
    const int32_t spine = pass.Node(kSpine);
    if (spine < 0)
        return;
    const int32_t chest = pass.Node(kChest);
    const float4 spineTurn =
        ComputeLookAtRotation(pass.global[spine].t, pass.global[head].t, pass.Frame(head), kHeadLookAxis,
                              target, chest >= 0 ? weight * 0.5f : weight);
    pass.Turn(spine, spineTurn);
    if (chest < 0)
        return;
    // Carries the spine's turn down to the chest and head, whose positions and frame the chest's
    // turn is measured from.
    pass.Refresh(head, spine);
    pass.Turn(chest, ComputeLookAtRotation(pass.global[chest].t, pass.global[head].t, pass.Frame(head),
                                           kHeadLookAxis, target, weight));
}

void LookWithHead(const Pass& pass, int32_t head, const float4& target, float weight)
{
    const int32_t neck = pass.Node(kNeck);
    if (neck >= 0)
        pass.Turn(neck, ComputeLookAtRotation(pass.global[neck].t, LookOrigin(pass, head), pass.Frame(head),
                                              kHeadLookAxis, target, weight * 0.5f));
    // The first round still sees the head where it was before the neck turned.
    for (int i = 0; i < 3; ++i)
    {
        // Turning the head also moves the look origin when that lies off the head joint, so the
        // aim is measured again each round. The weight is squared per round: 0.5 asks for 0.25
        // three times.
        pass.Turn(head, ComputeLookAtRotation(pass.global[head].t, LookOrigin(pass, head), pass.Frame(head),
                                              kHeadLookAxis, target, weight * weight));
        pass.Refresh(head, head);
    }
}

void LookWithEyes(const Pass& pass, const float4& target, float weight)
{
    const int32_t spine = pass.Node(kSpine);
    for (Bone bone : {kLeftEye, kRightEye})
    {
        const int32_t eye = pass.Node(bone);
        if (eye < 0)
            continue;
        // The eyes hang below everything turned so far, so their chain is rebuilt from the spine,
        // or from node 0 when there is none.
        pass.Refresh(eye, spine >= 0 ? spine : 0);
        const float4 at = pass.global[eye].t;
        // Pivot and look origin are the same point, so the turn does not shift the origin and one
        // round is enough.
        pass.Turn(eye, ComputeLookAtRotation(at, at, pass.Frame(eye), kEyeLookAxis, target, weight));
    }
}

void LookAt(const Pass& pass, const HumanPose& pose)
{
    const int32_t head = pass.Node(kHead);
    // The lanes are separate strengths: x clamps the target, y turns the body, z the head and w
    // the eyes. Clamping alone turns nothing.
    const float4 weight = Clamp01(pose.m_LookAtWeight);
    if (head < 0 || !(weight.x > 0.0f || weight.y > 0.0f || weight.z > 0.0f || weight.w > 0.0f))
        return;
    // Clamped once, against the head as it stood on entry, so body, head and eyes share one
    // target.
    const float4 target = weight.x > 0.0f ? ClampLookTarget(pass, head, pose.m_LookAtPosition, weight.x)
                                          : pose.m_LookAtPosition;
    const int32_t spine = pass.Node(kSpine);
    if (weight.y > 0.0f)
        LookWithBody(pass, head, target, weight.y);
    // The body's turn left the neck and head behind.
    pass.Refresh(head, spine >= 0 ? spine : 0);
    if (weight.z > 0.0f)
        LookWithHead(pass, head, target, weight.z);
    if (weight.w > 0.0f)
        LookWithEyes(pass, target, weight.w);
}

struct LimbNodes
{
    int32_t top = -1;
    int32_t middle = -1;
    int32_t end = -1;

    bool Complete() const { return top >= 0 && middle >= 0 && end >= 0; }
};

LimbNodes NodesOf(const Pass& pass, uint32_t goal)
{
    const GoalLimb& limb = GetGoalLimb(goal);
    return LimbNodes{pass.Node(limb.top), pass.Node(limb.middle), pass.Node(limb.end)};
}

void ReachForGoals(const Pass& pass, const HumanPose& pose)
{
    const int32_t hips = std::max(pass.Node(kHips), 0);
    for (uint32_t goal = 0; goal < kGoalCount; ++goal)
    {
        const LimbNodes limb = NodesOf(pass, goal);
        const HumanGoal& g = pose.m_GoalArray[goal];
        if (!limb.Complete())
            continue;
        const uint32_t top = static_cast<uint32_t>(limb.top);
        const uint32_t middle = static_cast<uint32_t>(limb.middle);
        const uint32_t end = static_cast<uint32_t>(limb.end);
        if (g.m_WeightT > 0.0f)
        {
            // Looking at a target may have turned the spine above the arms, so the limb is rebuilt
            // from the hips before its end is measured.
            pass.Refresh(limb.end, hips);
            const float w = Clamp01(g.m_WeightT);
            // Stretching is judged by the weighted point rather than the goal, so a lightly
            // weighted far goal does not lengthen the limb as a full one would.
            const float4 reach = Lerp(pass.global[end].t, g.m_X.t, w);
            // Relies on both foot goals being numbered before the hand goals.
            const float limit =
                goal < kLeftHandGoal ? pass.human.m_LegStretchLimit : pass.human.m_ArmStretchLimit;
            StretchLimb(top, middle, end, reach, limit * w, pass.local, pass.global);
            // StretchLimb changes only local translations; the solver needs the lengthened
            // segments in global space.
            pass.Refresh(limb.end, limb.top);
            SolveLimbIK(pass.skeleton, top, middle, end, g.m_X, g.m_WeightT, pass.local, pass.global);
        }
        if (g.m_HintWeightT > 0.0f)
        {
            // After a position solve the global middle and end do not yet include the top bone's
            // final turn, and the hint is measured from them.
            pass.Refresh(limb.end, limb.top);
            ApplyLimbHint(pass.skeleton, top, middle, end, g.m_HintT, Clamp01(g.m_HintWeightT), pass.local,
                          pass.global, kHintThreshold);
        }
    }
}

void TurnToGoals(const Pass& pass, const HumanPose& pose)
{
    const int32_t hips = std::max(pass.Node(kHips), 0);
    for (uint32_t goal = 0; goal < kGoalCount; ++goal)
    {
        const LimbNodes limb = NodesOf(pass, goal);
        const HumanGoal& g = pose.m_GoalArray[goal];
        if (!limb.Complete() || !(g.m_WeightR > 0.0f))
            continue;
        // Runs after the reaching loop, since bending a limb also turns the hand or foot at its
        // end.
        pass.Refresh(limb.end, hips);
        const float4 current = pass.Frame(limb.end);
        // Lerp works on the raw components, so both quaternions must lie in the same half of the
        // space or the blend would take the long way round.
        const float4 wanted = QuatOnHemisphereOf(current, g.m_X.q);
        const float4 blended = QuatNormalize(Lerp(current, wanted, Clamp01(g.m_WeightR)));
        // The blend is done in the node's frame, which includes its post rotation; the conjugate
        // takes that out again to give the node's own rotation.
        const float4 post = NodePostRotation(pass.skeleton, static_cast<uint32_t>(limb.end));
        ApplyGoalRotation(pass.human, QuatNormalize(QuatMul(blended, QuatConj(post))), goal, pass.local,
                          pass.global, pass.scratch);
    }
}

// An axis a straight limb's middle joint can bend about: its own bend axis
// (z, the muscle it loses 10 % of), turned so the joint bends the way its
// limits give it more room, off the limb's line; else any direction across
// the line.
float4 StraightLimbBendAxis(const Skeleton& skeleton, std::span<const xform> global, uint32_t middle,
                            const float4& limb)
{
    // Limits of -1.4 to 0.2 leave more room below zero and give -1, which a negative sign in the
    // axes turns back to 1. Equal room counts as positive.
    float sense = 1.0f;
    if (const animation::SkeletonAxes* axes = skeleton.AxesOf(middle))
        sense = (axes->m_LimitMax.z >= -axes->m_LimitMin.z ? 1.0f : -1.0f) *
                (axes->m_Sgn.z < 0.0f ? -1.0f : 1.0f);
    const float4 z = QuatRotate(NodeFrame(skeleton, global, middle), float4{0.0f, 0.0f, sense, 0.0f});
    const float limbLengthSquared = Dot3(limb, limb);
    if (limbLengthSquared > 0.0f)
    {
        // Removes the part of z along the limb: z = (0.6, 0.8, 0) with limb = (2, 0, 0) has factor
        // 1.2 / 4 = 0.3 and leaves (0, 0.8, 0).
        const float4 across = Sub(z, Scale(limb, Dot3(z, limb) / limbLengthSquared));
        if (Length3(across) > 1e-3f)
            return across;
    }
    const float4 halfTurn = QuatFromTo(limb, Scale(limb, -1.0f));
    return float4{halfTurn.x, halfTurn.y, halfTurn.z, 0.0f};
}

// The cosine of the angle at the middle joint of a triangle with sides a, b
// and the third side's squared length.
float JointCosine(float a, float b, float thirdSquared)
{
    // Law of cosines. With a = b = 1, a squared side of 2 gives 0, a right angle, and 4 gives -1,
    // a straight limb. A side of 3 would give -3.5, so clamping makes an unreachable target
    // straighten the limb. Both lengths must be above zero.
    return std::clamp((a * a + b * b - thirdSquared) / (2.0f * a * b), -1.0f, 1.0f);
}

// The rotation by the angle between two joint angles given by their cosines,
// now minus wanted, about `axis`: built from the cosines through half-angle
// identities, so no angle is ever rounded through a polynomial.
float4 JointTurn(const float4& axis, float cosineNow, float cosineWanted)
{
    const float sineNow = std::sqrt(std::fmax(0.0f, 1.0f - cosineNow * cosineNow));
    const float sineWanted = std::sqrt(std::fmax(0.0f, 1.0f - cosineWanted * cosineWanted));
    const float cosine = std::clamp(cosineNow * cosineWanted + sineNow * sineWanted, -1.0f, 1.0f);
    // The sign is positive when the wanted angle is the smaller one, which bends the joint further
    // about the axis. From straight (-1) to a right angle (0), both halves are 0.707: a quarter
    // turn.
    const float halfSine = std::copysign(std::sqrt(0.5f * (1.0f - cosine)), cosineWanted - cosineNow);
    const float halfCosine = std::sqrt(0.5f * (1.0f + cosine));
    const float4 unit = QuatNormalize(float4{axis.x, axis.y, axis.z, 0.0f});
    return float4{unit.x * halfSine, unit.y * halfSine, unit.z * halfSine, halfCosine};
}
} // namespace

void EvaluateHumanIK(const HumanConstant& human, const HumanPose& pose, std::span<xform> local,
                     std::span<xform> global, std::span<xform> scratch)
{
    const Skeleton* skeleton = human.m_HumanSkeleton.Get();
    if (skeleton == nullptr)
        return;
    const Pass pass{human, *skeleton, local, global, scratch};
    LookAt(pass, pose);
    ReachForGoals(pass, pose);
    TurnToGoals(pass, pose);
}

void DistributeLimbTwist(const HumanConstant& human, std::span<xform> local, std::span<xform> scratch)
{
    // On each limb the lower segment's pair comes before the upper's. The two share the forearm or
    // lower leg, so swapping them can change the result.
    const struct
    {
        Bone top;
        Bone child;
        float share;
    } pairs[] = {
        {kLeftLowerArm, kLeftHand, human.m_ForearmTwistShare},
        {kLeftUpperArm, kLeftLowerArm, human.m_UpperArmTwistShare},
        {kRightLowerArm, kRightHand, human.m_ForearmTwistShare},
        {kRightUpperArm, kRightLowerArm, human.m_UpperArmTwistShare},
        {kLeftLowerLeg, kLeftFoot, human.m_LowerLegTwistShare},
        {kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwistShare},
        {kRightLowerLeg, kRightFoot, human.m_LowerLegTwistShare},
        {kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwistShare},
    };
    for (const auto& pair : pairs)
        DistributeTwist(human, local, scratch, pair.top, pair.child, pair.share);
}

void StretchLimb(uint32_t top, uint32_t middle, uint32_t end, const float4& target, float stretch,
                 std::span<xform> local, std::span<xform> global)
{
    const float4& a = global[top].t;
    const float4& b = global[middle].t;
    const float4& c = global[end].t;
    const float length = Length3(Sub(b, a)) + Length3(Sub(c, b));
    if (!(stretch > 0.0f) || !(length > 0.0f))
        return;
    const float ratio = Length3(Sub(target, a)) / length;
    if (!(ratio > 1.0f - stretch))
        return;
    // With stretch 0.1 lengthening starts at ratio 0.9. Ratio 1.0 gives x = 0.5 and k = 1.025;
    // ratio 1.1 gives x = 1 and k = 1.1, and farther targets add nothing. Squaring x makes the
    // growth start gently.
    const float x = Clamp01((ratio - (1.0f - stretch)) / (2.0f * stretch));
    const float k = 1.0f + stretch * x * x;
    for (uint32_t node : {middle, end})
        local[node].t =
            float4{local[node].t.x * k, local[node].t.y * k, local[node].t.z * k, local[node].t.w};
}

void SolveLimbIK(const Skeleton& skeleton, uint32_t top, uint32_t middle, uint32_t end, const xform& goal,
                 float weight, std::span<xform> local, std::span<xform> global)
{
    // Saved before the muscles are rewritten below, because both weight blends start from these
    // rotations.
    const float4 topAtEntry = local[top].q;
    const float4 middleAtEntry = local[middle].q;

    // The joint keeps its twist, loses its sideways swing and opens a little,
    // so a limb bent the wrong way round can come back.
    const float4 muscles = animation::GetMuscleValues(skeleton, local, middle);
    animation::SetMuscleValues(skeleton, local, float4{muscles.x, 0.0f, 0.9f * muscles.z, 0.0f}, middle);
    animation::SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    const float4 a = global[top].t;
    const float4 upper = Sub(global[middle].t, a);
    const float4 lower = Sub(global[end].t, global[middle].t);
    const float upperLength = Length3(upper);
    const float lowerLength = Length3(lower);
    const float4 target = goal.t;
    // A segment without length has no joint angle to solve, so such a limb is only aimed.
    if (upperLength > 0.0f && lowerLength > 0.0f)
    {
        const float4 reach = Sub(global[end].t, a);
        const float4 wanted = Sub(target, a);
        const float cosineNow = JointCosine(upperLength, lowerLength, Dot3(reach, reach));
        const float cosineWanted = JointCosine(upperLength, lowerLength, Dot3(wanted, wanted));
        float4 axis = Cross3(upper, lower);
        // The cross product's length is both segment lengths times the sine of the bend, so this
        // tests the sine alone, whatever the limb's size.
        if (!(Length3(axis) > 1e-6f * upperLength * lowerLength))
            axis = StraightLimbBendAxis(skeleton, global, middle, upper);
        global[middle].q = QuatNormalize(QuatMul(JointTurn(axis, cosineNow, cosineWanted), global[middle].q));
        animation::SkeletonPoseComputeLocalChain(skeleton, global, local, middle, middle);
    }
    const float4 bent = QuatOnHemisphereOf(middleAtEntry, local[middle].q);
    local[middle].q = QuatNormalize(Lerp(middleAtEntry, bent, weight));

    // The aim starts from the end's place after the weighted bend, not the full one.
    animation::SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);
    const float4 aim = QuatFromTo(Sub(global[end].t, a), Sub(target, a));
    global[top].q = QuatNormalize(QuatMul(aim, global[top].q));
    animation::SkeletonPoseComputeLocalChain(skeleton, global, local, top, top);
    const float4 aimed = local[top].q;
    // At weight 0.5 only 0.0625 of the entry rotation stays. The blend goes to local alone: the
    // global top keeps the full aim, so refresh from the top before reading the limb again.
    const float stay = FastPow(std::fmax(0.0f, 1.0f - weight), 4.0f);
    local[top].q = QuatNormalize(Lerp(aimed, QuatOnHemisphereOf(aimed, topAtEntry), stay));
}

void ApplyLimbHint(const Skeleton& skeleton, uint32_t top, uint32_t middle, uint32_t end, const float4& hint,
                   float weight, std::span<xform> local, std::span<xform> global, float threshold)
{
    const float4 a = global[top].t;
    const float4 span = Sub(global[end].t, a);
    const float spanLength = Length3(span);
    if (!(spanLength > 0.0f))
        return;
    const float4 line = Scale(span, 1.0f / spanLength);
    const float4 toMiddle = Sub(global[middle].t, a);
    const float4 toHint = Sub(hint, a);
    // Both vectors lose their part along the line, so the turn between them is about the line
    // itself and the end stays put. A hint lying on the line gives no direction and is ignored.
    const float4 bend = Sub(toMiddle, Scale(line, Dot3(toMiddle, line)));
    const float4 wanted = Sub(toHint, Scale(line, Dot3(toHint, line)));
    const float bendLength = Length3(bend);
    if (!(bendLength > 0.0f) || !(Length3(wanted) > 0.0f))
        return;
    const float edge = threshold * (Length3(toMiddle) + Length3(Sub(global[end].t, global[middle].t)));
    if (!(bendLength > edge))
        return;
    // Fades in between one and two edges: with edge 0.05, a bend of 0.075 gets half the weight and
    // 0.1 all of it, so the limb does not snap as it straightens.
    const float factor = bendLength > 2.0f * edge ? weight : weight * (bendLength - edge) / edge;
    // Opposite bends turn half a turn about the limb's own line, which keeps
    // the end where it is.
    float4 turn = QuatFromTo(bend, wanted);
    if (turn.w == 0.0f)
        turn = float4{line.x, line.y, line.z, 0.0f};
    // Shrinking the axis part and normalising gives a partial turn: a 90° turn at factor 0.5
    // becomes about 53°.
    turn = QuatNormalize(float4{turn.x * factor, turn.y * factor, turn.z * factor, turn.w});
    global[top].q = QuatNormalize(QuatMul(turn, global[top].q));
    animation::SkeletonPoseComputeLocalChain(skeleton, global, local, top, top);
}
} // namespace halvane::human
