#pragma once

// Components whose fields refer to other objects, for the passes that follow
// or rewrite references (collection, cloning, the unused-asset marking).

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <vector>

// `strong` is followed by the collector, `weak` is not, and the elements of
// `strongList` are followed because the list itself carries the flag.
class ReferenceHolder : public Component
{
    ORVEX_DECLARE_CLASS(ReferenceHolder, Component, 250, false)
    ORVEX_DECLARE_SERIALIZE(ReferenceHolder)
public:
    ReferenceHolder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), strongList(label) {}

    PPtr<Object> strong;
    PPtr<Object> weak;
    dynamic_array<PPtr<Object>> strongList;
    int32_t value = 0;
};

// An object without game object that refers to nothing: a shared asset.
class SharedTestAsset : public Component
{
    ORVEX_DECLARE_CLASS(SharedTestAsset, Component, 251, false)
public:
    SharedTestAsset(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Notes the world position of its game object each time it is awoken.
class PlacementRecorder : public Component
{
    ORVEX_DECLARE_CLASS(PlacementRecorder, Component, 252, false)
public:
    PlacementRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    std::vector<Vector3f> positionsAtAwake;
};
