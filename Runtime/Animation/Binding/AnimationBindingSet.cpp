/*
 * Connects the channels of a clip set to the transforms and properties they drive, and prepares
 * the layout, default values and per-node indices that evaluation needs. A short-lived builder
 * collects the transforms under the root, binds and optionally trims the transform channels, then
 * fills one allocator-owned set step by step; when a step fails, the partial set is destroyed and
 * null returned. It works either from the live hierarchy or, without one, from the avatar's
 * skeleton and stored pose. A finished set listens for the destruction of its targets, so it must
 * be released through the destroy function, with the same allocator.
 */
#include "Runtime/Animation/Binding/AnimationBindingSet.h"

#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animation/Binding/TransformBindingCollection.h"
#include "Runtime/Animation/Binding/TransformChannelSlots.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
using namespace halvane::animation;
using halvane::memory::Allocator;

// Constant channels within this of the scene need not be written.
constexpr float kConstantTolerance = 0.00001f;
constexpr float kDegreesPerRadian = 57.29578f;

// Runs when a bound object is about to be destroyed. The set itself is the user data, so the
// callback has to be removed before the set's memory goes.
void ForgetDestroyed(void* userData, Object* sender, int32_t eventID)
{
    if (eventID != kWillDestroyEvent)
        return;
    AnimationBindingSet& set = *static_cast<AnimationBindingSet*>(userData);
    // Matching curves are reset in place rather than removed, because other data refers to curves
    // by index. One object can be the target of many curves, so the search does not stop at the
    // first.
    auto forget = [sender](BoundCurve* curves, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            if (curves[i].targetObject == sender)
                curves[i] = BoundCurve{};
    };
    forget(set.transforms, set.transformCount);
    forget(set.floats, set.floatCount);
    forget(set.pptrs, set.pptrCount);
}

// Visits the target of each bound curve, once per curve: an object driven by three curves is
// visited three times. Curves with no target, or whose target was forgotten, are skipped.
template <class Visit>
void ForEachTarget(const AnimationBindingSet& set, Visit visit)
{
    auto each = [&visit](const BoundCurve* curves, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            if (curves[i].targetObject != nullptr)
                visit(*curves[i].targetObject);
    };
    each(set.transforms, set.transformCount);
    each(set.floats, set.floatCount);
    each(set.pptrs, set.pptrCount);
}

// The map holds one entry per skeleton node, with -1 for nodes outside the human skeleton. A
// missing avatar, a negative node or a node beyond the map counts as not human.
bool IsHumanBone(const AvatarConstant* avatar, int32_t node)
{
    if (avatar == nullptr || node < 0)
        return false;
    const OffsetArray<int32_t>& map = avatar->m_AvatarToHumanIndex;
    return static_cast<uint32_t>(node) < map.size() && map.data()[node] != -1;
}

const Skeleton* AvatarSkeleton(const AvatarConstant* avatar)
{
    return avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

// Null when there is no avatar, no stored pose or no entry for the node, so callers need no range
// check of their own.
const xform* StoredPose(const AvatarConstant* avatar, int32_t node)
{
    const SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
    if (pose == nullptr || node < 0 || static_cast<uint32_t>(node) >= pose->m_X.size())
        return nullptr;
    return pose->m_X.data() + node;
}

// The channel's components as the scene has them: (x, y, z[, w]).
int SceneValue(uint32_t attribute, const Vector3f& position, const Quaternionf& rotation,
               const Vector3f& scale, float out[4])
{
    // The return value is the number of components written to `out`. An attribute that is not a
    // transform channel gives 0, which makes the comparison in TrimmedCount pass over it.
    switch (attribute)
    {
    case kBindTransformPosition:
        out[0] = position.x, out[1] = position.y, out[2] = position.z;
        return 3;
    case kBindTransformScale:
        out[0] = scale.x, out[1] = scale.y, out[2] = scale.z;
        return 3;
    case kBindTransformRotation:
        out[0] = rotation.x, out[1] = rotation.y, out[2] = rotation.z, out[3] = rotation.w;
        return 4;
    case kBindTransformEuler:
    {
        // The conversion yields radians while the constants it is compared with are in degrees: a
        // turn of 1.570796 about one axis becomes 90.
        const Vector3f euler = QuaternionToEuler(rotation, kOrderZXY) * kDegreesPerRadian;
        out[0] = euler.x, out[1] = euler.y, out[2] = euler.z;
        return 3;
    }
    default:
        return 0;
    }
}

// Holds the working data of one build. It keeps references to its arguments, so it must not
// outlive the call that made it; only the set from Build lives on.
class BindingSetBuilder
{
public:
    BindingSetBuilder(const ClipSetBindings& clipSet, Transform& root, const AvatarConstant* avatar,
                      const ControllerBindingView* controller, bool withHierarchy, Allocator& allocator)
        : m_ClipSet(clipSet), m_Root(root), m_Avatar(avatar), m_Controller(controller),
          m_WithHierarchy(withHierarchy), m_Allocator(allocator),
          m_Collected(CollectTransformBindings(
              root, avatar, withHierarchy ? NodeLookup::kSkeleton : NodeLookup::kPathTable))
    {
        for (size_t i = 0; i < m_Collected.size(); ++i)
        {
            // try_emplace leaves an existing key alone, so when two transforms share a path hash,
            // say entries 2 and 5, the path reaches entry 2. The same holds for nodes. Transforms
            // without a skeleton node get no node key, so a failed node lookup, being negative,
            // can never hit one.
            m_FirstByPath.try_emplace(m_Collected[i].pathHash, i);
            if (m_Collected[i].node >= 0)
                m_FirstByNode.try_emplace(m_Collected[i].node, i);
        }
    }

    AnimationBindingSet* Build(bool trimConstants, const SkeletonBindingSet* skeleton)
    {
        m_Set = halvane::memory::ConstructRecord<AnimationBindingSet>(m_Allocator);
        if (m_Set == nullptr)
            return nullptr;
        // Has to come before TrimmedCount, which reads the bound transforms to compare constants
        // with the scene.
        if (m_WithHierarchy)
            BindTransforms();
        const uint32_t written = trimConstants ? TrimmedCount() : m_ClipSet.transformCount;
        // True only when trimming was asked for and no constant has to be written. It is also true
        // when the clip set has no constant transform channels at all.
        m_Set->allConstantsTrimmed = trimConstants && written == m_ClipSet.firstConstantTransform;
        // The steps run in this order and stop at the first failure. Evaluation comes last because
        // its defaults are read through the float and object-reference curves bound earlier.
        // Without the hierarchy no transform curves are made, yet `written` still goes to the
        // evaluation data, which covers those channels by skeleton node.
        const bool complete = FillTransforms(m_WithHierarchy ? written : 0) && BindValues() &&
                              (skeleton == nullptr || FillRendererScaleFlags(*skeleton)) &&
                              FillEvaluation(written);
        if (!complete)
        {
            DestroyAnimationBindingSet(m_Set, m_Allocator);
            return nullptr;
        }
        ForEachTarget(*m_Set,
                      [this](Object& target)
                      {
                          // Several curves may share a target, and the check keeps the callback to
                          // one registration per object and set.
                          if (!Object::HasEvent(&target, ForgetDestroyed, m_Set))
                              Object::AddEvent(&target, ForgetDestroyed, m_Set);
                      });
        return m_Set;
    }

private:
    const TransformBinding* AtPath(uint32_t path) const
    {
        const auto it = m_FirstByPath.find(path);
        return it != m_FirstByPath.end() ? &m_Collected[it->second] : nullptr;
    }

    // The transform a float or object-reference binding's path reaches.
    Transform* ValueTarget(uint32_t path) const
    {
        // With the hierarchy, the path finds its transform directly. Without it, the path is first
        // turned into a skeleton node and then into the transform collected for that node.
        if (m_WithHierarchy)
        {
            const TransformBinding* found = AtPath(path);
            return found != nullptr ? found->transform : nullptr;
        }
        const auto it = m_FirstByNode.find(FindNodeByPath(m_Avatar, path));
        return it != m_FirstByNode.end() ? m_Collected[it->second].transform : nullptr;
    }

    // The skeleton node of the clip set's transform binding `i`.
    int32_t NodeOfChannel(uint32_t i) const
    {
        // Reuses what BindTransforms recorded, so a channel it left unbound answers -1 and gets no
        // entry in the node values.
        if (m_WithHierarchy)
            return m_Bound[i] != nullptr ? m_BoundNode[i] : -1;
        return FindNodeByPath(m_Avatar, m_ClipSet.transformBindings[i].path);
    }

    // The humanoid pose drives human bones: their channels stay unbound.
    void BindTransforms()
    {
        const bool human = IsHumanAvatarConstant(m_Avatar);
        // Both arrays get one entry per channel, including channels that find no transform, so
        // index `i` means the same channel here and in the clip set's bindings.
        m_Bound.assign(m_ClipSet.transformCount, nullptr);
        m_BoundNode.assign(m_ClipSet.transformCount, -1);
        for (uint32_t i = 0; i < m_ClipSet.transformCount; ++i)
        {
            const TransformBinding* found = AtPath(m_ClipSet.transformBindings[i].path);
            if (found == nullptr || (human && IsHumanBone(m_Avatar, found->node)))
                continue;
            m_Bound[i] = found->transform;
            m_BoundNode[i] = found->node;
        }
    }

    // How many transform channels must be written: every varying one, and
    // the constants up to the last that differs from the scene.
    uint32_t TrimmedCount() const
    {
        // The result is a prefix length, not a count of differing channels. With constants at 4, 5
        // and 6 of which only 5 differs, it is 6: channel 4 is kept although it matches, and
        // channel 6 is dropped. If none differs it stays at the first constant, 4.
        uint32_t written = m_ClipSet.firstConstantTransform;
        uint32_t offset = 0;
        for (uint32_t i = m_ClipSet.firstConstantTransform; i < m_ClipSet.transformCount; ++i)
        {
            const uint32_t attribute = m_ClipSet.transformBindings[i].attribute;
            const uint32_t curves = GetBindingCurveCount(attribute);
            float scene[4];
            int components = 0;
            // The reference value comes from the live transform or, without the hierarchy, from
            // the avatar's stored pose. If neither is there, `components` stays 0 and the channel
            // cannot extend the written range.
            if (m_WithHierarchy && m_Bound[i] != nullptr)
            {
                const Transform& t = *m_Bound[i];
                components = SceneValue(attribute, t.GetLocalPosition(), t.GetLocalRotation(),
                                        t.GetLocalScale(), scene);
            }
            else if (const xform* pose = m_WithHierarchy ? nullptr : StoredPose(m_Avatar, NodeOfChannel(i)))
            {
                components = SceneValue(attribute, Vector3f(pose->t.x, pose->t.y, pose->t.z),
                                        Quaternionf(pose->q.x, pose->q.y, pose->q.z, pose->q.w),
                                        Vector3f(pose->s.x, pose->s.y, pose->s.z), scene);
            }
            for (int c = 0; c < components && offset + c < m_ClipSet.constantValueCount; ++c)
                if (std::fabs(scene[c] - m_ClipSet.constantValues[offset + c]) > kConstantTolerance)
                    written = i + 1;
            // Constants are packed one channel after another, so the offset moves on even for a
            // channel that had nothing to compare. If a position takes three curves, the channel
            // after it starts at offset 3.
            offset += curves;
        }
        return written;
    }

    // Makes the curves of the first `written` channels and notes what applying them will touch.
    // With `written` 0, the case without a hierarchy, the loop does not run and the empty binding
    // arrays are not read.
    bool FillTransforms(uint32_t written)
    {
        AnimationBindingSet& set = *m_Set;
        set.useSetters = m_WithHierarchy && m_Root.GetClassID() == ClassID::RectTransform;
        set.transforms = halvane::memory::ConstructElements<BoundCurve>(m_Allocator, written);
        if (written != 0 && set.transforms == nullptr)
            return false;
        // Stored only once the array is known to exist, since the destroy function walks the
        // curves by this count.
        set.transformCount = written;
        TransformChannelSlots slots;
        for (uint32_t i = 0; i < written; ++i)
        {
            const uint32_t attribute = m_ClipSet.transformBindings[i].attribute;
            // Drawn before the check for a missing target. Next is told nothing but the attribute,
            // so leaving out the call for an unbound channel would put the later slots out of step
            // with FillNodeValues and FillDefaults, which draw one for each channel too.
            const int32_t slot = slots.Next(attribute);
            Transform* target = m_Bound[i];
            set.transforms[i].kind = static_cast<int32_t>(attribute);
            set.transforms[i].targetObject = target;
            if (target == nullptr)
                continue;
            // A single RectTransform among the targets, or as the root, switches the whole set to
            // setters.
            set.useSetters |= target->GetClassID() == ClassID::RectTransform;
            // A scale channel adds the bit of value 8 to the two bits that each bound channel
            // sets. The bits accumulate, so one scale among many positions still gives 11.
            set.changeBits |= attribute == kBindTransformScale ? 11u : 3u;
            if (target != &m_Root)
                continue;
            // The root's slots are noted separately from the curves. Rotation and Euler channels
            // share one index, and if several channels of a kind name the root, the last one
            // counts.
            if (attribute == kBindTransformPosition)
                set.rootPositionIndex = slot;
            else if (attribute == kBindTransformScale)
                set.rootScaleIndex = slot;
            else if (attribute == kBindTransformRotation || attribute == kBindTransformEuler)
                set.rootRotationIndex = slot;
        }
        return true;
    }

    bool BindValues()
    {
        AnimationBindingSet& set = *m_Set;
        set.floats = halvane::memory::ConstructElements<BoundCurve>(m_Allocator, m_ClipSet.floatCount);
        set.pptrs = halvane::memory::ConstructElements<BoundCurve>(m_Allocator, m_ClipSet.pptrCount);
        if ((m_ClipSet.floatCount != 0 && set.floats == nullptr) ||
            (m_ClipSet.pptrCount != 0 && set.pptrs == nullptr))
            return false;
        set.floatCount = m_ClipSet.floatCount;
        set.pptrCount = m_ClipSet.pptrCount;
        GenericBindingRegistry& registry = GetGenericBindingRegistry();
        // Curve `i` stays at the index of binding `i` whether or not it binds, because
        // FillDefaults pairs curves and values by that index. A failed bind resets the whole
        // curve, so nothing the registry may have written into it remains.
        for (uint32_t i = 0; i < set.floatCount; ++i)
            if (Transform* target = ValueTarget(m_ClipSet.floatBindings[i].path))
                if (registry.Bind(m_ClipSet.floatBindings[i], *target, set.floats[i]) == -1)
                    set.floats[i] = BoundCurve{};
        for (uint32_t i = 0; i < set.pptrCount; ++i)
            if (Transform* target = ValueTarget(m_ClipSet.pptrBindings[i].path))
                if (registry.BindPPtr(m_ClipSet.pptrBindings[i], *target, set.pptrs[i]) == -1)
                    set.pptrs[i] = BoundCurve{};
        return true;
    }

    // A node is scaled when a scale channel names it or a node above it;
    // the humanoid pose never scales human bones.
    bool FillRendererScaleFlags(const SkeletonBindingSet& skeleton)
    {
        const Skeleton* avatarSkeleton = AvatarSkeleton(m_Avatar);
        const uint32_t nodeCount = avatarSkeleton != nullptr ? avatarSkeleton->NodeCount() : 0;
        std::vector<uint8_t> scaled(nodeCount, 0);
        // Goes through all transform channels of the clip set, not just the written ones, so a
        // constant scale that was trimmed still marks its node.
        for (uint32_t i = 0; i < m_ClipSet.transformCount; ++i)
        {
            if (m_ClipSet.transformBindings[i].attribute != kBindTransformScale)
                continue;
            const int32_t node = FindNodeByPath(m_Avatar, m_ClipSet.transformBindings[i].path);
            if (node >= 0 && static_cast<uint32_t>(node) < nodeCount)
                scaled[node] = 1;
        }
        const bool human = IsHumanAvatarConstant(m_Avatar);
        // One forward pass is enough only if a parent's index is lower than its children's. With a
        // chain 1, 2, 3 and a scale channel on 1, node 2 takes the flag from 1 and node 3 from 2.
        for (uint32_t node = 0; node < nodeCount; ++node)
        {
            const int32_t parent = avatarSkeleton->ParentOf(node);
            if (parent >= 0 && scaled[parent] != 0)
                scaled[node] = 1;
            // Cleared after inheriting and before the children are reached, so a human bone also
            // stops a scale above it from passing down through it.
            if (human && IsHumanBone(m_Avatar, static_cast<int32_t>(node)))
                scaled[node] = 0;
        }
        m_Set->rendererScaleFlags =
            halvane::memory::ConstructElements<uint8_t>(m_Allocator, skeleton.exposedCount);
        if (skeleton.exposedCount != 0 && m_Set->rendererScaleFlags == nullptr)
            return false;
        // Each exposed entry takes the flag of its skinning root node; an entry without a valid
        // node counts as unscaled.
        for (uint32_t i = 0; i < skeleton.exposedCount; ++i)
        {
            const int32_t node = skeleton.exposed[i].skinningRootNode;
            m_Set->rendererScaleFlags[i] =
                node >= 0 && static_cast<uint32_t>(node) < nodeCount ? scaled[node] : 0;
        }
        return true;
    }

    // Keeps the avatar and clip data as plain pointers, so both must outlive the set. The layout
    // and the defaults are the set's own copies.
    bool FillEvaluation(uint32_t written)
    {
        BindingEvaluationData& evaluation = m_Set->evaluation;
        evaluation.avatar = m_Avatar;
        evaluation.clipData = m_ClipSet.clipData;
        const ValueArrayConstant* layout = m_ClipSet.clipData->m_ValueArrayConstant;
        // Only trimmed transform channels leave the layout: 20 values with 7 transform channels, 6
        // of them written, keep 19. The arithmetic is unsigned, so the layout must hold at least
        // as many values as are trimmed.
        const uint32_t kept = layout->m_ValueArray.size() - (m_ClipSet.transformCount - written);
        evaluation.layout = CopyValueArrayConstant(*layout, kept, m_Allocator);
        if (evaluation.layout == nullptr)
            return false;
        // Made from the shortened layout, not the clip's, so values and layout agree. The node
        // values have to be filled before FillDefaults, which finds the slots for the stored pose
        // through them.
        evaluation.defaults = CreateValueArray(*evaluation.layout, m_Allocator);
        if (evaluation.defaults == nullptr || !FillNodeValues(written) || !FillLayerFlags())
            return false;
        FillDefaults(written);
        return true;
    }

    bool FillNodeValues(uint32_t written)
    {
        BindingEvaluationData& evaluation = m_Set->evaluation;
        const Skeleton* skeleton = AvatarSkeleton(m_Avatar);
        const uint32_t nodeCount = skeleton != nullptr ? skeleton->NodeCount() : 0;
        evaluation.nodeValues =
            halvane::memory::ConstructElements<TransformValueIndices>(m_Allocator, nodeCount);
        if (nodeCount != 0 && evaluation.nodeValues == nullptr)
            return false;
        evaluation.nodeCount = nodeCount;
        TransformChannelSlots slots;
        for (uint32_t i = 0; i < written; ++i)
        {
            const uint32_t attribute = m_ClipSet.transformBindings[i].attribute;
            const int32_t slot = slots.Next(attribute);
            const int32_t node = NodeOfChannel(i);
            // Channels with no value slot, or whose path has no node in the avatar's skeleton, are
            // left out. Their slot has been drawn all the same, which keeps the following ones in
            // step.
            if (slot < 0 || node < 0 || static_cast<uint32_t>(node) >= nodeCount)
                continue;
            TransformValueIndices& values = evaluation.nodeValues[node];
            if (attribute == kBindTransformPosition)
                values.m_PositionIndex = slot;
            else if (attribute == kBindTransformScale)
                values.m_ScaleIndex = slot;
            else
                values.m_RotationIndex = slot;
        }
        return true;
    }

    // Works out for each controller layer whether it affects the root motion node. With no
    // controller or no layers there is nothing to fill, which counts as success.
    bool FillLayerFlags()
    {
        BindingEvaluationData& evaluation = m_Set->evaluation;
        if (m_Controller == nullptr || m_Controller->layerMasks.empty())
            return true;
        const auto layerCount = static_cast<uint32_t>(m_Controller->layerMasks.size());
        evaluation.layerHasRoot = halvane::memory::ConstructElements<bool>(m_Allocator, layerCount);
        if (evaluation.layerHasRoot == nullptr)
            return false;
        evaluation.layerCount = layerCount;
        const uint32_t rootID = RootNodeID();
        for (uint32_t layer = 0; layer < layerCount; ++layer)
        {
            const std::span<const LayerMaskEntry> mask = m_Controller->layerMasks[layer];
            // An empty mask lets everything through, so the layer has the root. Otherwise the
            // first entry for the root decides by its weight: 0.5 gives true, 0 gives false, and a
            // mask that doesn't list the root gives false.
            bool hasRoot = mask.empty();
            for (const LayerMaskEntry& entry : mask)
                if (entry.nodeID == rootID)
                {
                    hasRoot = entry.weight > 0.0f;
                    break;
                }
            evaluation.layerHasRoot[layer] = hasRoot;
        }
        return true;
    }

    // Falls back to 0 when there is no skeleton or no valid root motion node; a mask entry with id
    // 0 is then the one that decides.
    uint32_t RootNodeID() const
    {
        const Skeleton* skeleton = AvatarSkeleton(m_Avatar);
        if (skeleton == nullptr || m_Avatar->m_RootMotionNodeIndex < 0 ||
            static_cast<uint32_t>(m_Avatar->m_RootMotionNodeIndex) >= skeleton->m_ID.size())
            return 0;
        return skeleton->m_ID.data()[m_Avatar->m_RootMotionNodeIndex];
    }

    // Gives each value its starting content: transforms from the scene or the stored pose, then
    // floats and object references as their targets hold them now. Curves that did not bind are
    // passed over. The controller's defaults are merged last because they override the others.
    void FillDefaults(uint32_t written)
    {
        ValueArray& defaults = *m_Set->evaluation.defaults;
        if (m_WithHierarchy)
        {
            TransformChannelSlots slots;
            for (uint32_t i = 0; i < written; ++i)
            {
                const uint32_t attribute = m_ClipSet.transformBindings[i].attribute;
                const int32_t slot = slots.Next(attribute);
                if (m_Bound[i] != nullptr)
                    CopySceneDefault(attribute, slot, *m_Bound[i], defaults);
            }
        }
        else
        {
            const BindingEvaluationData& evaluation = m_Set->evaluation;
            for (uint32_t node = 0; node < evaluation.nodeCount; ++node)
                if (const xform* pose = StoredPose(m_Avatar, static_cast<int32_t>(node)))
                    CopyPoseDefault(evaluation.nodeValues[node], *pose, defaults);
        }
        for (uint32_t i = 0; i < m_Set->floatCount; ++i)
            if (float* value = ElementAt(defaults.m_FloatValues, static_cast<int32_t>(i));
                value != nullptr && m_Set->floats[i].kind != kBoundCurveUnbound)
                *value = GetBoundFloatValue(m_Set->floats[i]);
        for (uint32_t i = 0; i < m_Set->pptrCount; ++i)
            if (int32_t* value = ElementAt(defaults.m_IntValues, static_cast<int32_t>(i));
                value != nullptr && m_Set->pptrs[i].kind != kBoundCurveUnbound)
                *value = GetBoundPPtrValue(m_Set->pptrs[i]);
        if (m_Controller != nullptr && m_Controller->defaultLayout != nullptr &&
            m_Controller->defaultValues != nullptr)
            MergeControllerDefaults(*m_Controller->defaultLayout, *m_Controller->defaultValues);
    }

    // Rotation and Euler channels both end in the last branch, so an Euler channel's default is
    // stored as a quaternion, not as angles. The unused fourth component is 0 for a position and 1
    // for a scale.
    static void CopySceneDefault(uint32_t attribute, int32_t slot, const Transform& transform,
                                 ValueArray& defaults)
    {
        const Vector3f& t = transform.GetLocalPosition();
        const Quaternionf& q = transform.GetLocalRotation();
        const Vector3f& s = transform.GetLocalScale();
        if (attribute == kBindTransformPosition)
        {
            if (float4* value = ElementAt(defaults.m_PositionValues, slot))
                *value = {t.x, t.y, t.z, 0.0f};
        }
        else if (attribute == kBindTransformScale)
        {
            if (float4* value = ElementAt(defaults.m_ScaleValues, slot))
                *value = {s.x, s.y, s.z, 1.0f};
        }
        else if (float4* value = ElementAt(defaults.m_QuaternionValues, slot))
        {
            *value = {q.x, q.y, q.z, q.w};
        }
    }

    static void CopyPoseDefault(const TransformValueIndices& slots, const xform& pose, ValueArray& defaults)
    {
        if (float4* value = ElementAt(defaults.m_PositionValues, slots.m_PositionIndex))
            *value = pose.t;
        if (float4* value = ElementAt(defaults.m_QuaternionValues, slots.m_RotationIndex))
            *value = pose.q;
        if (float4* value = ElementAt(defaults.m_ScaleValues, slots.m_ScaleIndex))
            *value = pose.s;
    }

    // The controller's own defaults win where a value of the same id and
    // kind exists in both.
    void MergeControllerDefaults(const ValueArrayConstant& sourceLayout, const ValueArray& source)
    {
        const ValueArrayConstant& layout = *m_Set->evaluation.layout;
        // For each value of the set's layout, the index of its match in the controller's, or -1
        // for none. Layout ids 7, 8, 9 against controller ids 9, 7 of the same types give 1, -1,
        // 0. The type must match as well, since an index is only meaningful within its own kind of
        // value.
        std::vector<int32_t> map(layout.m_ValueArray.size(), -1);
        for (uint32_t i = 0; i < layout.m_ValueArray.size(); ++i)
        {
            const ValueConstant& slot = layout.m_ValueArray.data()[i];
            for (uint32_t j = 0; j < sourceLayout.m_ValueArray.size(); ++j)
            {
                const ValueConstant& other = sourceLayout.m_ValueArray.data()[j];
                if (other.m_ID == slot.m_ID && other.m_Type == slot.m_Type)
                {
                    map[i] = static_cast<int32_t>(j);
                    break;
                }
            }
        }
        ValueArrayGather(sourceLayout, source, layout, *m_Set->evaluation.defaults, map);
    }

    // The references and the avatar and controller pointers are borrowed from the caller. Either
    // pointer may be null, and the methods check for that.
    const ClipSetBindings& m_ClipSet;
    Transform& m_Root;
    const AvatarConstant* m_Avatar;
    const ControllerBindingView* m_Controller;
    bool m_WithHierarchy;
    Allocator& m_Allocator;
    std::vector<TransformBinding> m_Collected;
    std::unordered_map<uint32_t, size_t> m_FirstByPath;
    std::unordered_map<int32_t, size_t> m_FirstByNode;
    // Per transform binding of the clip set: its transform and node.
    std::vector<Transform*> m_Bound;
    std::vector<int32_t> m_BoundNode;
    AnimationBindingSet* m_Set = nullptr;
};
} // namespace

AnimationBindingSet* CreateAnimationBindingSet(const ClipSetBindings& clipSet, Transform& root,
                                               const AvatarConstant* avatar,
                                               const ControllerBindingView* controller, bool trimConstants,
                                               Allocator& allocator)
{
    // The builder reads the clip data and its value layout without further checks, so a clip set
    // lacking either ends here with null.
    if (clipSet.clipData == nullptr || clipSet.clipData->m_ValueArrayConstant == nullptr)
        return nullptr;
    return BindingSetBuilder(clipSet, root, avatar, controller, true, allocator)
        .Build(trimConstants, nullptr);
}

AnimationBindingSet* CreateAnimationBindingSetWithoutHierarchy(const ClipSetBindings& clipSet,
                                                               Transform& root, const AvatarConstant* avatar,
                                                               const ControllerBindingView* controller,
                                                               const SkeletonBindingSet& skeleton,
                                                               bool trimConstants, Allocator& allocator)
{
    if (clipSet.clipData == nullptr || clipSet.clipData->m_ValueArrayConstant == nullptr)
        return nullptr;
    // Passing the skeleton is what makes Build fill the renderer scale flags; the variant with the
    // hierarchy passes null and leaves them out.
    return BindingSetBuilder(clipSet, root, avatar, controller, false, allocator)
        .Build(trimConstants, &skeleton);
}

// Also called by Build on a half-filled set, so parts may still be missing. Null is accepted and
// does nothing.
void DestroyAnimationBindingSet(AnimationBindingSet* set, Allocator& allocator)
{
    if (set == nullptr)
        return;
    // Must come first: the targets are found through the curve arrays freed below, and a callback
    // left behind would later write into freed memory.
    ForEachTarget(*set, [set](Object& target) { Object::RemoveEvent(&target, ForgetDestroyed, set); });
    DestroyValueArray(set->evaluation.defaults, allocator);
    DestroyValueArrayConstant(set->evaluation.layout, allocator);
    allocator.Deallocate(set->evaluation.nodeValues);
    allocator.Deallocate(set->evaluation.layerHasRoot);
    allocator.Deallocate(set->transforms);
    allocator.Deallocate(set->floats);
    allocator.Deallocate(set->pptrs);
    allocator.Deallocate(set->rendererScaleFlags);
    // The record goes last because the calls above read their pointers from it.
    halvane::memory::DestroyRecord(set, allocator);
}
