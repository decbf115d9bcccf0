#pragma once

#include "Runtime/Animation/Binding/ClipSetBindings.h"
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"
#include "Runtime/Modules/IAnimationBinding.h"

#include <cstdint>
#include <span>

class Transform;
struct SkeletonBindingSet;

namespace halvane::animation
{
struct AvatarConstant;
struct SkeletonPose;
} // namespace halvane::animation

// One entry of a layer's skeleton mask: a node id and its weight.
struct LayerMaskEntry
{
    uint32_t nodeID = 0;
    float weight = 0.0f;
};

// What a binding set reads of the animator's controller: each layer's
// skeleton mask and the controller's own default values.
struct ControllerBindingView
{
    std::span<const std::span<const LayerMaskEntry>> layerMasks;
    const ValueArrayConstant* defaultLayout = nullptr;
    const halvane::animation::ValueArray* defaultValues = nullptr;
};

// What an evaluation needs to fill in the values no clip animates.
struct BindingEvaluationData
{
    // The clip set's layout without the constant transform channels that
    // already match the scene.
    ValueArrayConstant* layout = nullptr;
    halvane::animation::ValueArray* defaults = nullptr;
    // Per avatar skeleton node, its value slots.
    uint32_t nodeCount = 0;
    halvane::animation::TransformValueIndices* nodeValues = nullptr;
    // Per controller layer: its skeleton mask takes in the avatar's root node.
    uint32_t layerCount = 0;
    bool* layerHasRoot = nullptr;
    const halvane::animation::AvatarConstant* avatar = nullptr;
    const halvane::animation::BindingConstant* clipData = nullptr;
};

// For one animator and one clip set: where each value of the clip set's
// layout goes in the scene, in layout order. Curves whose target is
// destroyed are zeroed and skipped from then on.
struct AnimationBindingSet
{
    uint32_t transformCount = 0;
    // kind = the binding's attribute, targetObject = the transform.
    BoundCurve* transforms = nullptr;
    uint32_t floatCount = 0;
    BoundCurve* floats = nullptr;
    uint32_t pptrCount = 0;
    BoundCurve* pptrs = nullptr;
    // Without a hierarchy, per exposed renderer: some scale curve animates
    // its skinning root or an ancestor of it.
    uint8_t* rendererScaleFlags = nullptr;
    uint32_t changeBits = 0;
    // The root or a bound transform is a RectTransform.
    bool useSetters = false;
    BindingEvaluationData evaluation;
    bool allConstantsTrimmed = false;
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
};

// With `trimConstants`, trailing constant transform channels whose value the
// scene already has are neither evaluated nor written. Both answer null when
// the allocator runs dry, with nothing left taken.
AnimationBindingSet* CreateAnimationBindingSet(const ClipSetBindings& clipSet, Transform& root,
                                               const halvane::animation::AvatarConstant* avatar,
                                               const ControllerBindingView* controller, bool trimConstants,
                                               halvane::memory::Allocator& allocator);
// Transform channels reach the scene through the skeleton pose instead.
AnimationBindingSet* CreateAnimationBindingSetWithoutHierarchy(
    const ClipSetBindings& clipSet, Transform& root, const halvane::animation::AvatarConstant* avatar,
    const ControllerBindingView* controller, const SkeletonBindingSet& skeleton, bool trimConstants,
    halvane::memory::Allocator& allocator);
// Null does nothing.
void DestroyAnimationBindingSet(AnimationBindingSet* set, halvane::memory::Allocator& allocator);

// Writers. Transform writes only mark the transforms' pending changes;
// SendBindingTransformChanges (and the root write) deliver them. A rotation
// of zero length is written as the identity.
void WriteTransformValues(const AnimationBindingSet& set, const halvane::animation::ValueArray& values,
                          const Transform& root);
void WriteRootTransformValues(const AnimationBindingSet& set, const halvane::animation::ValueArray& values,
                              Transform& root, bool rootMotionOwnsRoot);
bool HasRootTransformValues(const AnimationBindingSet& set, bool rootMotionOwnsRoot);
void WriteFloatValues(const AnimationBindingSet& set, const halvane::animation::ValueArray& values);
void WriteObjectReferenceValues(const AnimationBindingSet& set, const halvane::animation::ValueArray& values);
void WriteSkeletonPose(const SkeletonBindingSet& skeleton, const halvane::animation::SkeletonPose& pose,
                       uint32_t firstNode);
void SendBindingTransformChanges(Transform& root);
